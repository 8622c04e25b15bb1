/*
 * Bundles a question, its answer, question set, category, when and who values and four medical
 * codes with a number and a flag, and archives them with version kVersion. The answer-state tests
 * delegate to the answer, except IsSkipped, which tests the answer id itself.
 */
#pragma once
// One answered item of a screening as older screening files carry it.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "station/app/CxInterviewRecords.h"
#include "station/app/CxMedicalCodes.h"
#include "station/app/CxQCategory.h"

class CxResultItem : public CObject {
    DECLARE_SERIAL(CxResultItem)
public:
    // Written by Serialize; archives below version 2 load without the flag.
    static constexpr uint32_t kVersion = 2;
    CxResultItem() = default;
    CxResultItem(const CxResultItem&) = default;
    CxResultItem& operator=(const CxResultItem&) = default;

    int32_t GetNumber() const { return m_nNumber; }
    void SetNumber(int32_t n) { m_nNumber = n; }
    const CxQSet& GetQSet() const { return m_qset; }
    const CxQuestion& GetQuestion() const { return m_question; }
    const CxAnswer& GetAnswer() const { return m_answer; }
    void SetQSet(const CxQSet& qset) { m_qset = qset; }
    void SetQuestion(const CxQuestion& q) { m_question = q; }
    void SetAnswer(const CxAnswer& a) { m_answer = a; }
    CxQCategory GetQCategory() const { return m_qcategory; }
    CxWhen GetWhen() const { return m_when; }
    CxWho GetWho() const { return m_who; }
    CxICD9CMCode GetICD9CMCode() const { return m_icd9; }
    // Sets all four codes at once; there is no separate setter for each, and the doctor, patient
    // and medcin codes are read back only as text or a number.
    void SetCodes(const CxHVDoctorCode& doctor, const CxHVPatientCode& patient, const CxMedcinCode& medcin,
                  const CxICD9CMCode& icd9);
    std::string GetDoctorCodeText() const { return m_doctorCode.GetText(); }
    std::string GetPatientCodeText() const { return m_patientCode.GetText(); }
    // The medcin code's text converted by vexa::ToInt32.
    int32_t GetMedcinCodeNumber() const;
    // The question text converted from UTF-16 to UTF-8.
    std::string GetQuestionTextUTF8() const;
    void SetQCategory(const CxQCategory& category) { m_qcategory = category; }
    void SetWho(const CxWho& who) { m_who = who; }
    void SetWhen(const CxWhen& when) { m_when = when; }
    // Changes only the position inside this item's own copy of the category.
    void SetQCategoryPosition(int32_t position) { m_qcategory.SetPosition(position); }
    bool GetFlag() const { return m_bFlag; }
    void SetFlag(bool b) { m_bFlag = b; }

    bool IsPositive() const { return m_answer.IsPositive(); }
    bool IsNegative() const { return m_answer.IsNegative(); }
    bool IsNegativeDenied() const { return m_answer.IsNegativeDenied(); }
    bool IsNegativeReported() const { return m_answer.IsNegativeReported(); }
    bool IsSkipped() const { return m_answer.GetID() == -2; }
    bool IsControlQuestion() const { return m_question.IsControl(); }

    void Serialize(CArchive& ar) override;

private:
    int32_t m_nNumber = 0;
    CxQSet m_qset;
    CxQuestion m_question;
    CxAnswer m_answer;
    CxQCategory m_qcategory;
    CxWhen m_when;
    CxWho m_who;
    // Archived after the four codes, last in the layout.
    bool m_bFlag = false;
    CxHVDoctorCode m_doctorCode;
    CxHVPatientCode m_patientCode;
    CxMedcinCode m_medcinCode;
    CxICD9CMCode m_icd9;
};
