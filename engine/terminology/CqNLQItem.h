#pragma once
// Complaint phrases of the first-generation lookup, which are also the
// session's records of recognised complaints, and their sorted list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"
#include "services/CxBitArray.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqNLQItem : public CObject {
    DECLARE_SERIAL(CqNLQItem)
public:
    static constexpr uint32_t kVersion = 6;

    CqNLQItem() = default;
    CqNLQItem(const CqNLQItem& other);
    ~CqNLQItem() override;
    void Serialize(CArchive& ar) override;
    virtual CqNLQItem& operator=(const CqNLQItem& other);

    // Trims, then drops one leading/trailing comma and one trailing ".", "!"
    // and "?" (in that order), then trims again.
    static std::string CleanPhrase(const std::string& text);
    // Splits at "|"; exactly three pieces give the first two and the flag
    // (third piece "1", any case); otherwise empty texts and false.
    static void ParseConceptText(const std::string& text, std::string& first, std::string& second, bool& bFlag);

    void Set(int32_t id, const std::string& phrase, const std::string& corrected, int32_t idTarget, int32_t idUmls,
             bool bConceptFlag, int32_t idA4Complaint, int32_t idMediNotes, int32_t idReportCategory, int32_t idMedWord,
             const std::string& code, const std::string& conceptText, const std::string& text1,
             const std::string& text2, const std::string& text3);
    void Clear();
    void Copy(const CqNLQItem& other);

    void SetId(int32_t id) { m_id = id; }
    void SetPhrase(const std::string& s) { m_strPhrase = CleanPhrase(s); }
    void SetCorrectedPhrase(const std::string& s) { m_strCorrected = CleanPhrase(s); }
    void SetQueueKey(const std::string& s) { m_strQueueKey = CleanPhrase(s); }
    void SetTargetId(int32_t id) { m_idTarget = id; }
    void SetA4ComplaintId(int32_t id) { m_idA4Complaint = id; }
    void SetMediNotesCodeId(int32_t id) { m_idMediNotes = id; }
    void SetReportCategoryId(int32_t id) { m_idReportCategory = id; }
    void SetMedWordId(int32_t id) { m_idMedWord = id; }
    void SetConceptText(const std::string& s) { m_strConceptText = s; }
    void SetCode(const std::string& s) { m_strCode = s; }
    void SetExtraNumber(int32_t n) { m_nExtra = n; }
    void SetTexts(const std::string& t1, const std::string& t2, const std::string& t3);
    void SetUmlsConceptId(int32_t id) { m_idUmls = id; }
    void SetConceptFlag(bool b) { m_bConceptFlag = b; }
    // Text (or "|" when empty), then "|" and "1" or "0".
    void SetConcept(const std::string& text, bool bFlag);

    int32_t GetId() const { return m_id; }
    const std::string& GetPhrase() const { return m_strPhrase; }
    const std::string& GetCorrectedPhrase() const { return m_strCorrected; }
    int32_t GetTargetId() const { return m_idTarget; }
    int32_t GetA4ComplaintId() const { return m_idA4Complaint; }
    int32_t GetMediNotesCodeId() const { return m_idMediNotes; }
    int32_t GetReportCategoryId() const { return m_idReportCategory; }
    int32_t GetMedWordId() const { return m_idMedWord; }
    const std::string& GetCode() const { return m_strCode; }
    const std::string& GetConceptText() const { return m_strConceptText; }
    int32_t GetExtraNumber() const { return m_nExtra; }
    const std::string& GetQueueKey() const { return m_strQueueKey; }
    const std::string& GetText1() const { return m_strText1; }
    const std::string& GetText2() const { return m_strText2; }
    const std::string& GetText3() const { return m_strText3; }
    int32_t GetUmlsConceptId() const { return m_idUmls; }
    bool GetConceptFlag() const { return m_bConceptFlag; }
    // Bit n set: offered for the speciality with id n. Null when the item
    // names no specialities, which is not the same as an empty set.
    const CxBitArray* GetSpecialtySet() const { return m_pSpecialties.get(); }
    // Creates the set when absent; a negative id only creates it.
    void SetSpecialty(int32_t idSpecialty, bool bOn) { SetSpecialty(m_pSpecialties, idSpecialty, bOn); }
    // True without a set, for an empty list, or when any listed id's bit is set.
    bool IsAllowedForSpecialties(const std::vector<int32_t>& specialtyIds) const;
    // Every set bit in ascending order; empty without a set.
    void GetSpecialtyIds(std::vector<int32_t>& ids) const;

    // The text split at blanks without its filler words ("a", "my",
    // "hurts", "re-check", a free-standing ",", ...), joined with single
    // blanks.
    static std::string StripFillerWords(const std::string& text);
    void RemoveFillerWords() { m_strPhrase = StripFillerWords(m_strPhrase); }
    // Every "-" of the phrase replaced by the text.
    void ReplaceInPhrase(const std::string& replacement);

    // The exported record: zeroed, then the question set (-1 for the null
    // question set), the phrase, the corrected phrase (the phrase when
    // empty), code, concept text and queue key, each cut to its field.
    // 179 for a null record, 180 for a wrong size.
    bool CopyToInfo(QNLQItemInfo* pInfo, CqStatus& status) const;

    int ComparePhrase(const CqNLQItem& other) const;
    bool HasSamePhrase(const CqNLQItem& other) const { return ComparePhrase(other) == 0; }
    std::string GetLogLine() const { return m_strPhrase + "\n"; }

    // Shared with the second-generation items. A stored reference to a set
    // read earlier is copied, never shared, so every item owns its set.
    static std::unique_ptr<CxBitArray> ReadSpecialtySet(CArchive& ar);
    static std::unique_ptr<CxBitArray> CloneSpecialtySet(const CxBitArray* p);
    static void SetSpecialty(std::unique_ptr<CxBitArray>& pSet, int32_t idSpecialty, bool bOn);

private:
    void Swap(CqNLQItem& o) noexcept;

    int32_t m_id = -1;
    std::string m_strPhrase;
    std::string m_strCorrected;
    int32_t m_idTarget = -1;
    int32_t m_idA4Complaint = -1;
    int32_t m_idMediNotes = -1;
    int32_t m_idReportCategory = -1;
    int32_t m_idMedWord = -1;
    std::string m_strCode;
    std::string m_strConceptText;
    int32_t m_nExtra = 0;
    std::string m_strQueueKey;
    std::string m_strText1;
    std::string m_strText2;
    std::string m_strText3;
    std::unique_ptr<CxBitArray> m_pSpecialties;
    int32_t m_idUmls = -1;
    bool m_bConceptFlag = false;
};

// Held in ascending order of phrase (case ignored) for FindPhrase.
class CqNLQItemPtrArray : public CqTermPtrArray<CqNLQItem> {
    DECLARE_SERIAL(CqNLQItemPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    int32_t Add(CqNLQItem* p) { return AddElement(p); }
    void InsertAt(int32_t i, CqNLQItem* p) { InsertElement(i, p); }
    void SetAt(int32_t i, CqNLQItem* p) { SetElement(i, p); }
    void RemoveAt(int32_t i) { RemoveElement(i); }
    void RemoveAll() { RemoveAllElements(); }
    // Deletes the items this list may own and empties it.
    void DeleteAll() { DeleteElements(); }

    void Sort();
    // Binary search (at most 50 probes); index or -1.
    int32_t FindPhrase(const CqNLQItem& item) const;
    int32_t FindById(int32_t id, CqNLQItem*& pItem) const;
    CqNLQItem* FindSamePhrase(const CqNLQItem& item) const;
    bool FindByPhrase(const std::string& phrase, CqNLQItem*& pItem, int32_t* pIndex = nullptr) const;
    // Removes the first item of that phrase, deleting it when owned.
    void RemoveByPhrase(const std::string& phrase);

    // Reading sizes the list to the stored count and fills it in place.
    void Serialize(CArchive& ar) override;
};
