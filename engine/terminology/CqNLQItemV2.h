#pragma once
// Complaint phrases of the second-generation lookup, kept in normalised form
// (trimmed, lower case, words sorted), and their list sorted by that form.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"
#include "services/CxBitArray.h"

class CArchive;

class CqNLQItemV2 : public CObject {
    DECLARE_SERIAL(CqNLQItemV2)
public:
    static constexpr uint32_t kVersion = 3;

    CqNLQItemV2() = default;
    CqNLQItemV2(const CqNLQItemV2& other);
    ~CqNLQItemV2() override;
    void Serialize(CArchive& ar) override;
    virtual CqNLQItemV2& operator=(const CqNLQItemV2& other);

    // Trimmed, lower-cased, words (split at blank and full stop) sorted.
    static std::string Normalize(const std::string& phrase);

    // The third text is normalised by the caller (words sorted); it is only
    // trimmed and lower-cased here.
    void Set(int32_t id, int32_t id2, const std::string& phrase, const std::string& phrase2,
             const std::string& normalized, int32_t idUmls, bool bConceptFlag, int32_t idInterview);
    void Clear();
    void Copy(const CqNLQItemV2& other);

    int32_t GetId() const { return m_id; }
    int32_t GetSecondId() const { return m_id2; }
    const std::string& GetPhrase() const { return m_strPhrase; }
    const std::string& GetSecondPhrase() const { return m_strPhrase2; }
    const std::string& GetNormalizedPhrase() const { return m_strNormalized; }
    const std::string& GetExtraText() const { return m_strExtra; }
    void SetExtraText(const std::string& s) { m_strExtra = s; }
    int32_t GetInterviewId() const { return m_idInterview; }
    const std::string& GetLookupPhrase() const { return m_strLookupPhrase; }
    void SetLookupPhrase(const std::string& s) { m_strLookupPhrase = s; }
    float GetScore() const { return m_fScore; }
    void SetScore(float f) { m_fScore = f; }
    int32_t GetUmlsConceptId() const { return m_idUmls; }
    bool GetConceptFlag() const { return m_bConceptFlag; }
    const CxBitArray* GetSpecialtySet() const { return m_pSpecialties.get(); }
    // As for the first-generation items.
    void SetSpecialty(int32_t idSpecialty, bool bOn);

    int CompareNormalized(const CqNLQItemV2& other) const;
    int CompareNormalized(const std::string& text) const;
    int ComparePhrase(const CqNLQItemV2& other) const;
    int ComparePhrase(const std::string& text) const;

private:
    void Swap(CqNLQItemV2& o) noexcept;

    int32_t m_id = -1;
    int32_t m_id2 = -1;
    std::string m_strPhrase;
    std::string m_strPhrase2;
    std::string m_strNormalized;
    std::string m_strExtra;
    int32_t m_idInterview = -1;
    std::unique_ptr<CxBitArray> m_pSpecialties;  // see CqNLQItem
    std::string m_strLookupPhrase;               // results only, never stored
    float m_fScore = 0.0f;                       // results only, never stored
    int32_t m_idUmls = -1;
    bool m_bConceptFlag = false;
};

// The knowledge base's list is stored in ascending order of normalised
// phrase (case ignored); Find depends on it and loading does not sort.
class CqNLQItemV2PtrArray : public CqTermPtrArray<CqNLQItemV2> {
    DECLARE_SERIAL(CqNLQItemV2PtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    CqNLQItemV2PtrArray();
    ~CqNLQItemV2PtrArray() override;

    int32_t Add(CqNLQItemV2* p);
    void InsertAt(int32_t i, CqNLQItemV2* p);
    void SetAt(int32_t i, CqNLQItemV2* p);
    void RemoveAt(int32_t i);
    void RemoveAll();
    void DeleteAll();
    // Moves every item of the other list to the end of this one; the other
    // list is left empty.
    void TakeAll(CqNLQItemV2PtrArray& other);

    void Sort();
    // Binary search for the normalised form of the phrase (at most 50
    // probes); index or -1.
    int32_t Find(const std::string& phrase) const;
    // Appends to results a copy of every item whose normalised phrase scores
    // at least fThreshold (exactly -1: 0.75) against the normalised form of
    // the phrase, in list order, each with the phrase as passed in as its
    // lookup phrase and its score. True when results is not empty
    // afterwards. The same as scoring every item; a length and letter-count
    // index skips the items that cannot reach the threshold.
    bool FindSimilar(const std::string& phrase, CqNLQItemV2PtrArray& results, float fThreshold) const;
    // Items changed in place through GetAt need this before the next search;
    // the list's own operations call it.
    void InvalidateSearchIndex();

    // Reading appends.
    void Serialize(CArchive& ar) override;

private:
    struct SearchIndex;
    std::shared_ptr<const SearchIndex> GetSearchIndex() const;

    mutable std::mutex m_mutexIndex;
    mutable std::shared_ptr<const SearchIndex> m_pSearchIndex;
};
