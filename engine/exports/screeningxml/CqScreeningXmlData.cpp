/*
 * Fills the plain document records from a report in one pass. FromReport reads the output type and
 * switches from the report parameters and template. It reads the patient, the provider, and the
 * derived care plan, risks and scales from the screening data, and each report item's heading and
 * narratives from the report texts. ReadCodes sorts each item's coded results into positive,
 * denied and reported lists.
 */
#include "exports/screeningxml/CqScreeningXmlData.h"

#include "interview/CqScreeningData.h"
#include "kbfiles/CqDataFile.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportItem.h"
#include "report/CqReportTexts.h"
#include "report/CqReportKeys.h"
#include "risk/CqCarePlanItem.h"
#include "risk/CqHealthRisk.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqMediNotesCode.h"

namespace {

// The five fields are copied in the member order of CqXmlMediNotesCode.
CqXmlMediNotesCode MediNotesOf(const CqMediNotesCode& code)
{
    return {code.GetId(), code.GetObjectId(), code.GetObjectType(), code.GetObjectText(), code.GetObjectChoice()};
}

// Appends to the section's three lists. A result with no HV code, or one that is neither positive
// nor negative, adds nothing.
void ReadCodes(const CqReport& report, const CqReportItem& item, CqXmlSection& section)
{
    // GetResultItems is dereferenced, so every item passed here must have a result list.
    const CqResultItemPtrArray& results = *item.GetResultItems();
    for (int32_t n = 0; n < results.GetSize(); ++n) {
        const CqResultItem* pResult = results.GetAt(n);
        if (pResult == nullptr || pResult->GetHVCodeRef().IsEmptyCode())
            continue;
        // The flags are tested in this order, so a result that is positive goes to the positive
        // list even if a negative flag also holds.
        std::vector<CqXmlCodeEntry>* pList = pResult->IsPositive()           ? &section.positiveCodes
                                             : pResult->IsNegativeDenied()   ? &section.deniedCodes
                                             : pResult->IsNegativeReported() ? &section.reportedCodes
                                                                             : nullptr;
        if (pList == nullptr)
            continue;
        const CqHVCode& hv = pResult->GetHVCodeRef();
        CqXmlCodeEntry entry;
        entry.nHVId = hv.GetId();
        // An HV id of -1 still yields an entry, with empty texts but with its Medcin and MediNotes
        // codes.
        if (entry.nHVId != -1) {
            // The code's text as for an item that carries nothing but it.
            CqResultItem only;
            only.SetHVCode(hv);
            entry.narrative = report.Texts().HVCodeDisplayText(only, 1);
            // What the patient typed into the code stays as typed.
            const CqDataFile* pData = report.Context().DataFile();
            // This is null when there is no data file or it has no answer code for this id; the
            // pointer is passed on as is.
            const CqHVCode* pUnfilled = pData != nullptr ? pData->GetAnswerHVCode(hv.GetId()) : nullptr;
            entry.doctorText = hv.GetDisplayDoctorText(pUnfilled);
            entry.patientText = hv.GetDisplayPatientText(pUnfilled);
            entry.abbrDoctorText = hv.GetDisplayAbbrDoctorText(pUnfilled);
        }
        // Read for every entry; GetCodeGroupElement leaves out a 0 id.
        entry.nMedcinId = pResult->GetMedcinCode().GetId();
        entry.mediNotes = MediNotesOf(pResult->GetMediNotesCode());
        pList->push_back(std::move(entry));
    }
}

}  // namespace

bool CqScreeningXmlData::IsSOAPWare() const
{
    return vexa::EqualsNoCase(outputType, "SOAPWare");
}

CqScreeningXmlData CqScreeningXmlData::FromReport(const CqReport& report)
{
    CqScreeningXmlData data;
    const CqReportTemplate& tmpl = report.GetTemplate();
    const CqReportParameters& params = report.Context().Parameters();
    data.outputType = params.GetOutputType();
    // These report switches come from the parameters. The two question switches below are template
    // values and count as on only when exactly "1".
    data.bCarePlan = params.IsSwitchOn("VEXA_PARAM_INCLUDE_CARE_PLAN");
    data.bHealthRisks = params.IsSwitchOn("VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT");
    data.bRiskHigh = params.IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH");
    data.bRiskAverage = params.IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE");
    data.bRiskLow = params.IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW");
    data.bHpiPerComplaint = params.IsSwitchOn(VEXA_PARAM_HPI_SECTION_PER_COMPLAINT);
    data.bSkippedQuestions = tmpl.GetValue("VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS") == "1";
    data.bQuestionsAsked = tmpl.GetValue("VEXA_PARAM_INCLUDE_QUESTIONS_ASKED") == "1";

    const CqScreeningData& screening = report.ScreeningData();
    data.startTime = screening.Encounter().GetStartTime();
    data.firstName = screening.People().GetPatientFirstName();
    data.middleName = screening.People().GetPatientMiddleName();
    data.lastName = screening.People().GetPatientLastName();
    data.nGender = screening.People().GetPatientGender().GetGender();
    data.birthDate = screening.People().GetPatientBirthDate();
    data.patientId = screening.People().GetPatientId();
    data.providerName = screening.People().GetProvider().GetName();
    data.providerLocation = screening.People().GetProvider().GetLocation();
    data.providerId = screening.People().GetProvider().GetId();

    for (const CqCarePlanItem& item : screening.Derived().GetCarePlanItems())
        data.carePlan.push_back(item.GetNarrative());
    const CqHealthRiskPtrArray& risks = screening.Derived().GetHealthRisks();
    // Null risks and null factors are skipped. A factor that is not positive is recorded with
    // score 0, whatever its value.
    for (int32_t r = 0; r < risks.GetSize(); ++r) {
        const CqHealthRisk* pRisk = risks.GetAt(r);
        if (pRisk == nullptr)
            continue;
        CqXmlHealthRisk risk{pRisk->GetName(), pRisk->GetRiskLevel(), pRisk->GetScore(), {}};
        const CqRiskFactorPtrArray& factors = pRisk->GetRiskFactors();
        for (int32_t f = 0; f < factors.GetSize(); ++f)
            if (const CqRiskFactor* pFactor = factors.GetAt(f))
                risk.factors.push_back({pFactor->GetName(), pFactor->IsModifiable(), pFactor->GetAnswerText(),
                                        pFactor->IsPositive() ? pFactor->GetValue() : 0});
        data.healthRisks.push_back(std::move(risk));
    }

    data.historian = report.Texts().HistorianText();
    data.chiefComplaintHeading = report.Texts().ChiefComplaintHeading();
    data.chiefComplaintNarrative = report.Texts().ChiefComplaintParagraph(true);
    data.chiefComplaintCode = MediNotesOf(report.Texts().FirstComplaintMediNotesCode());

    // Each report item is dereferenced, so the list must hold no null pointers here. Sections
    // without narratives are kept in item order; PruneSections removes such sections from a list.
    for (const auto& pItem : report.GetReportItems()) {
        CqReportItem& item = *pItem;
        CqXmlSection section;
        section.tag = item.GetCategory().GetShortName();
        section.heading = report.Texts().ItemHeading(item);
        section.nLevel = item.GetLevel();
        report.Texts().PositiveParagraph(item, false, section.positive, false);
        report.Texts().NegativeParagraph(item, section.denied, section.reported, true);
        ReadCodes(report, item, section);
        data.sections.push_back(std::move(section));
    }
    // WriteSectionTree compares this without case to mark the per-complaint section.
    data.hpiShortName = report.Texts().HPICategory().GetShortName();

    for (const CqScale& scale : screening.Derived().GetScales())
        data.scales.push_back(ReadDocumentScale(report, scale));
    // Every result item, skipped or not, is added in report order, and the flag records which.
    for (const CqResultItem& item : report.GetResultItems())
        data.questions.push_back({item.GetQuestionText(), item.GetAnswer().GetText(), item.IsSkipped()});
    return data;
}
