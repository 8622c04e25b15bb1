#pragma once
// Synonyms of the complaint lookup, grouped into numbered variant sets, and
// the engine that rewrites a typed phrase into the variant of one set.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqNLQSynonym : public CObject {
    DECLARE_SERIAL(CqNLQSynonym)
public:
    static constexpr uint32_t kVersion = 1;

    CqNLQSynonym() = default;
    CqNLQSynonym(const CqNLQSynonym& other) : CObject() { Copy(other); }
    ~CqNLQSynonym() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqNLQSynonym& operator=(const CqNLQSynonym& other);

    void Set(int32_t id, const std::string& word, const std::string& replacement, int32_t nVariant);
    void Clear();
    void Copy(const CqNLQSynonym& other);

    int32_t GetId() const { return m_id; }
    const std::string& GetWord() const { return m_strWord; }
    const std::string& GetReplacement() const { return m_strReplacement; }
    int32_t GetVariantNumber() const { return m_nVariant; }
    // More than one piece at blanks.
    bool IsMultiWord() const;
    int CompareWord(const CqNLQSynonym& other) const { return CompareWord(other.m_strWord); }
    int CompareWord(const std::string& word) const;

private:
    int32_t m_id = -1;
    std::string m_strWord;  // lower case: word groups are matched with case counting
    std::string m_strReplacement;
    int32_t m_nVariant = 0;
};

// The synonyms of one variant set and one kind; single-word lists are kept
// in ascending order of word (case ignored) for the exact search.
class CqNLQSynonymPtrArray : public CqTermPtrArray<CqNLQSynonym> {
    DECLARE_SERIAL(CqNLQSynonymPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    int32_t Add(CqNLQSynonym* p) { return AddElement(p); }
    void RemoveAt(int32_t i) { RemoveElement(i); }
    void RemoveAll() { RemoveAllElements(); }
    void DeleteAll() { DeleteElements(); }

    void Sort();
    // Threshold exactly 1: binary search for an equal word (case ignored,
    // at most 50 probes). Otherwise the first synonym in list order whose
    // word is at least that similar. Index, or -1 with the replacement
    // left unchanged.
    int32_t FindReplacement(const std::string& word, float fThreshold, std::string& replacement) const;

    // Reading appends.
    void Serialize(CArchive& ar) override;
};

class CqNLQSynonymEngine : public CObject {
    DECLARE_SERIAL(CqNLQSynonymEngine)
public:
    static constexpr uint32_t kVersion = 1;
    using SetMap = std::map<int32_t, CqNLQSynonymPtrArray*>;

    CqNLQSynonymEngine() = default;
    CqNLQSynonymEngine(const CqNLQSynonymEngine&) = delete;
    ~CqNLQSynonymEngine() override;
    void Serialize(CArchive& ar) override;
    // Copies nothing.
    virtual CqNLQSynonymEngine& operator=(const CqNLQSynonymEngine&) { return *this; }

    // The phrase lower-cased, word groups of set n replaced (first
    // occurrence, whole words only), then single words; the words joined
    // with single blanks (sorted when bSortWords). Returns the number of
    // replacements; 0 leaves `variant` unchanged.
    int32_t MakeVariant(const std::string& phrase, std::string& variant, int32_t nVariant, bool bSortWords,
                        float fWordThreshold) const;
    int32_t GetMaxVariant() const { return m_nMaxVariant; }
    // The engine takes the synonym over (when it owns its lists).
    void AddSynonym(CqNLQSynonym* pSynonym);
    void SortAll();
    void DeleteAll();

    void SetOwnsElements(bool b) { m_bOwnsElements = b; }
    bool GetOwnsElements() const { return m_bOwnsElements; }
    const SetMap& GetSingleWordSets() const { return m_single; }
    const SetMap& GetWordGroupSets() const { return m_groups; }
    const CqNLQSynonymPtrArray* GetSingleWordSet(int32_t n) const;
    const CqNLQSynonymPtrArray* GetWordGroupSet(int32_t n) const;

private:
    void ReleaseLists(SetMap& single, SetMap& groups, bool bOwns) noexcept;

    bool m_bOwnsElements = true;
    SetMap m_single;
    SetMap m_groups;
    int32_t m_nMaxVariant = -1;
    // Lists a load reached through back-references belong to someone else.
    std::unordered_set<const CqNLQSynonymPtrArray*> m_borrowed;
};
