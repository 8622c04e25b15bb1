/*
 * Gathers everything the practice writers need from a report into one struct: patient, provider
 * and encounter start from the screening data, the A4 code of each complaint, and one finding per
 * result item of every report item. The writers read only this struct, never the report.
 */
#include "exports/practice/CqPracticeExportData.h"

#include "interview/CqScreeningData.h"
#include "platform/IniFile.h"
#include "report/CqReport.h"
#include "report/CqReportTexts.h"
#include "report/CqReportItem.h"
#include "terminology/CqHVCode.h"

std::string CqPracticeExportData::GenderLetter() const
{
    // 1 gives "M", 2 gives "F", and any other value gives "U".
    return nGender == 1 ? "M" : nGender == 2 ? "F" : "U";
}

CqPracticeExportData CqPracticeExportData::FromReport(const CqReport& report)
{
    CqPracticeExportData data;
    const CqScreeningData& screening = report.GetReportScreeningData();
    const CqUser& patient = screening.People().GetPatient();
    data.patientGuid = patient.GetGuidText();
    data.firstName = patient.GetFirstName();
    data.middleName = patient.GetMiddleName();
    data.lastName = patient.GetLastName();
    // The three birth-date parts are written through pointers into the struct.
    patient.GetDateOfBirth(&data.nBirthMonth, &data.nBirthDay, &data.nBirthYear);
    data.nGender = patient.GetGender().GetGender();
    data.patientId = patient.GetPatientId();
    data.startTime = screening.Encounter().GetStartTime();
    data.providerName = screening.People().GetProvider().GetName();
    data.providerId = screening.People().GetProvider().GetId();
    data.providerLocation = screening.People().GetProvider().GetLocation();
    // Every complaint adds an entry, including those without an A4 code, so that positions match
    // the complaint list.
    for (const CqComplaint& complaint : screening.GetComplaints())
        data.complaintCodes.push_back(complaint.GetA4ComplaintCode());

    // Findings follow the order of the report items and then of each item's result items. The
    // include flags depend on both the item and the result.
    for (const auto& pItem : report.GetReportItems()) {
        for (const CqResultItem* pResult : pItem->GetResultItems()->GetElements()) {
            const CqResultItem& r = *pResult;
            CqPracticeFinding f;
            f.nHVCodeId = r.GetHVCodeRef().GetId();
            f.hvCodeText = report.Texts().HVCodeDisplayText(r, 1);
            f.bPositive = r.IsPositive();
            f.bNegativeDenied = r.IsNegativeDenied();
            f.bNegativeReported = r.IsNegativeReported();
            f.bPositiveIncluded = report.Texts().IsPositiveIncluded(*pItem, r);
            f.bNegativeIncluded = report.Texts().IsNegativeIncluded(*pItem, r);
            f.categoryTitle = r.GetCategory().GetTitle();
            f.a4Complaint = r.GetA4ComplaintCode();
            f.a4Detail = r.GetA4DetailCode();
            const CqHVCode a4HV = r.GetA4HVCode();
            f.nA4HVCodeId = a4HV.GetId();
            // The doctor text is filled only for a non-empty A4 HV code; otherwise it stays empty.
            if (!a4HV.IsEmptyCode())
                f.a4HVDoctorText = a4HV.GetDisplayDoctorText();
            f.flaggedAnswerText = r.GetA4AnswerText();
            f.nQSetId = r.GetQSetId();
            f.nQuestionId = r.GetQuestionId();
            f.questionText = r.GetQuestionText();
            f.nAnswerId = r.GetAnswerRef().GetId();
            f.answerText = r.GetAnswerRef().GetText();
            data.findings.push_back(std::move(f));
        }
    }
    return data;
}

bool CqPracticeExportData::ReadA4OutputQA(const std::filesystem::path& iniFile)
{
    // The [A4] OutputQA key defaults to 0, and any value other than 0 turns it on.
    return vexa::GetPrivateProfileInt("A4", "OutputQA", 0, iniFile) != 0;
}
