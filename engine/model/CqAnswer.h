#pragma once
// One choice the knowledge base offers for a question: id, answer category,
// text, and the values a patient typed into the text's fields (only ever in
// a session's own copy).
#include <cstdint>
#include <string>

#include "platform/CMap.h"
#include "model/CqDataItem.h"
#include "model/CqTypedPtrArray.h"
#include "vexa/vexaapi.h"

class CqStatus;

class CqAnswer : public CqDataItem {
    DECLARE_SERIAL(CqAnswer)
public:
    // Versionable: an answer is accepted under any stored schema and the
    // version word decides.
    static constexpr uint32_t kVersion = 2;

    enum Category : int32_t {
        catPositive = 1,
        catNegativeDenied = 2,
        catSometimes = 3,
        catDontKnow = 4,
        catNotApplicable = 5,
        catSkipped = 6,
        catNegativeReported = 7,
        // The session's own answer for a question form left without one.
        catNoAnswer = 8,
    };
    // Stands for any answer of a question in care-plan rule keys.
    static constexpr int32_t kAnyAnswerId = 2509;

    enum Field : int32_t { fieldId = 0, fieldDescription = 1, fieldCategory = 2 };

    using FieldValueMap = CMap<int32_t, int32_t, std::string, const std::string&>;

    CqAnswer();
    CqAnswer(const CqAnswer& other);
    CqAnswer& operator=(const CqAnswer& other);
    ~CqAnswer() override = default;

    void Clear();
    void Copy(const CqAnswer& other);
    // Stores the three fields and removes all field values.
    void Set(int32_t id, int32_t lCategory, const std::string& strText);

    int32_t GetId() const { return m_id; }
    int32_t GetCategory() const { return m_lCategory; }
    std::string GetText() const { return m_strText; }
    // The text buffer itself, for the record fills.
    const std::string& GetTextRef() const { return m_strText; }
    void SetText(const std::string& strText) { m_strText = strText; }
    void SetId(int32_t id) { m_id = id; }
    void SetCategory(int32_t lCategory) { m_lCategory = lCategory; }

    // "P", "ND", "NR", "NA" regardless of letter case; any other code leaves
    // the category as it is.
    void SetCategoryCode(const std::string& strCode);
    // The category of a questionnaire-file word ("Positive" ...
    // "NegativeReported", regardless of letter case). An unknown word is
    // refused (false, lCategoryRet unchanged) rather than taken as Positive,
    // so the reader can log it instead of recording a false finding.
    static bool CategoryFromName(const std::string& strWord, int32_t& lCategoryRet);

    bool IsPositive() const { return m_lCategory == catPositive; }
    bool IsNegativeDenied() const { return m_lCategory == catNegativeDenied; }
    bool IsNegativeReported() const { return m_lCategory == catNegativeReported; }
    bool IsNegative() const { return IsNegativeDenied() || IsNegativeReported(); }
    // Same category and texts equal regardless of letter case.
    bool IsEqual(const CqAnswer& other) const;

    // Stores the value trimmed of white space, replacing an earlier one.
    void SetFieldText(int32_t idField, const std::string& strValue);
    // Empty when the field has no value.
    std::string GetFieldText(int32_t idField) const;
    const FieldValueMap& GetFieldValues() const { return m_mapFieldValues; }
    // The text with every "[digits]" placeholder replaced, in one left-to-
    // right pass: by the field's value, or "(not entered)" when the field has
    // none or an empty one. Other bracketed text (patient input, values just
    // inserted) is left as it stands.
    std::string FillFieldValues(const std::string& strText) const;

    // Fill the exported records; a record of the wrong size fails with 117
    // and stays untouched. cbSize stays at the record's size.
    bool CopyTo(QAnswerInfo* pInfo, CqStatus& status) const;
    bool FillItemInfo(QAnswerItemInfo* pItem, CqStatus& status) const;

    static int32_t GetAnyAnswerId() { return kAnyAnswerId; }

    // Reads versions 1 and 2; any other version fails the read.
    void Serialize(CArchive& ar) override;
    CqDataItem* Clone() const override;
    int CompareField(const CObject* pOther, int32_t nField) const override;
    void GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const override;
    CqVariant GetFieldValue(int32_t nField) const override;
    CqDataItem* Assign(const CObject* pOther) override;
    bool SetFieldValue(int32_t nField, const CqVariant& value) override;

    int32_t m_id;
    int32_t m_lCategory;
    std::string m_strText;
    FieldValueMap m_mapFieldValues;
};

// Owned form, read by position (SetSize, then SetAt); indexed by answer id.
class CqAnswerPtrArray : public CqTypedPtrArray<CqAnswer, true> {
    DECLARE_SERIAL(CqAnswerPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    // The first element for which IsEqual holds.
    CqAnswer* FindEqual(const CqAnswer& answer) const;
    // The first element with that category and that text regardless of
    // letter case; false, null and -1 when none.
    bool FindByTextAndCategory(const std::string& strText, int32_t lCategory, CqAnswer*& pAnswer,
                               int32_t& nPosition) const;

    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, false); }
};
