#pragma once
// One item the interview can put to a patient: its text, the answers it
// offers, whom it applies to (gender and age range) and a control flag the
// client receives with it. The references are not owned.
#include <cstdint>
#include <string>

#include "platform/CMap.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswerSet.h"
#include "model/CqDataItem.h"
#include "model/CqGender.h"
#include "model/CqPatientAttributes.h"
#include "model/CqTypedPtrArray.h"
#include "vexa/vexaapi.h"

class CqJsonValue;
class CqStatus;

class CqQuestion : public CqDataItem {
    DECLARE_SERIAL(CqQuestion)
public:
    static constexpr uint32_t kVersion = 2;

    enum Field : int32_t {
        fieldId = 0,
        fieldText = 1,
        fieldAgeRange = 2,
        fieldGender = 3,
        fieldAnswerSet = 4,
        fieldControl = 5,
    };

    CqQuestion();
    CqQuestion(const CqQuestion& other);
    CqQuestion& operator=(const CqQuestion& other);
    ~CqQuestion() override = default;

    void Clear();
    // All seven fields; the references as pointers.
    void Copy(const CqQuestion& other);
    void Set(int32_t id, const std::string& strText, CqAnswerSet* pAnswerSet, CqGender* pGender, CqAgeRange* pAgeRange,
             bool bControl, const std::string& strExtraText);

    int32_t GetId() const { return m_id; }
    std::string GetText() const { return m_strText; }
    const std::string& GetTextRef() const { return m_strText; }
    CqAnswerSet* GetAnswerSet() const { return m_pAnswerSet; }
    CqGender* GetGender() const { return m_pGender; }
    CqAgeRange* GetAgeRange() const { return m_pAgeRange; }
    bool GetControl() const { return m_bControl != 0; }
    std::string GetExtraText() const { return m_strExtraText; }

    void SetId(int32_t id) { m_id = id; }
    void SetText(const std::string& strText) { m_strText = strText; }
    void SetAnswerSet(CqAnswerSet* pAnswerSet) { m_pAnswerSet = pAnswerSet; }
    void SetGender(CqGender* pGender) { m_pGender = pGender; }
    void SetAgeRange(CqAgeRange* pAgeRange) { m_pAgeRange = pAgeRange; }
    void SetControl(bool bControl) { m_bControl = bControl ? 1 : 0; }
    void SetExtraText(const std::string& strText) { m_strExtraText = strText; }

    // The question's gender matches the patient's and the patient's age in
    // days lies in its range; a question without gender or age range
    // applies to nobody.
    bool IsApplicable(const CqPatientAttributes& patient) const;
    bool IsApplicable(const CqGender& patientGender, int32_t lAgeDays) const;
    // Longer than one character and beginning with "{".
    bool IsJsonText() const;
    // Contains "<?xml".
    bool IsXmlText() const;
    // Same content whatever the ids and extra texts.
    bool IsEqual(const CqQuestion& other) const;

    // The last answer of the answer set with that id; null when none.
    CqAnswer* FindAnswerById(int32_t idAnswer) const;
    bool HasAnswer(int32_t idAnswer) const { return FindAnswerById(idAnswer) != nullptr; }
    CqAnswer* FindAnswerByVariable(const std::string& strName, const CqJsonValue* pValue) const;

    // Each reference becomes the pointer the map holds for it, or null.
    void Remap(const CMap<void*, void*, void*, void*>& mapPointers);

    // 112 null record, 113 wrong size; the record stays untouched then.
    bool CopyTo(QQuestionInfo* pInfo, CqStatus& status) const;

    // Reads versions 1 and 2; any other version fails the read.
    void Serialize(CArchive& ar) override;
    CqDataItem* Clone() const override;
    int CompareField(const CObject* pOther, int32_t nField) const override;
    void GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const override;
    CqVariant GetFieldValue(int32_t nField) const override;
    CqDataItem* Assign(const CObject* pOther) override;
    bool SetFieldValue(int32_t nField, const CqVariant& value) override;

    int32_t m_id;
    std::string m_strText;
    CqAgeRange* m_pAgeRange;
    CqGender* m_pGender;
    CqAnswerSet* m_pAnswerSet;
    int32_t m_bControl;
    std::string m_strExtraText;
};

// Counted form (no owns flag), reading appends with Add; indexed by id.
class CqQuestionPtrArray : public CqTypedPtrArray<CqQuestion, true> {
    DECLARE_SERIAL(CqQuestionPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    CqQuestion* FindEqual(const CqQuestion& question) const;
    // The first element whose fields 1 to 5 compare equal to the probe's.
    bool FindMatching(const CqQuestion& probe, CqQuestion*& pQuestion, int32_t& nPosition) const;
    // By ascending question id (stable).
    void Sort();

    void Serialize(CArchive& ar) override { SerializeCountedForm(ar); }
};
