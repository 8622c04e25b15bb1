/*
 * Fills the flat export record from a report. It reads the patient, provider, encounter and
 * template fields first, then the narrative, the coded observations and the requested section
 * texts. Bit flags then select the clinical-document body and the risk-assessment request. Each
 * reader copies values out of the screening data and the report's text builders, so the writers
 * never reach back into the report. ReadDocumentScale turns one scale into its clinical-document
 * form with score bands.
 */
#include "exports/hl7/CqHL7MessageData.h"

#include "interview/CqScreeningData.h"
#include "platform/CStringArray.h"
#include "risk/CqHealthRisk.h"
#include "scales/CqScale.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMedicalCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "report/CqReport.h"
#include "report/CqReportItem.h"
#include "report/CqReportTexts.h"
#include "report/CqReportKeys.h"

// Returns a copy: a missing key and a key stored with an empty value both give an empty string.
std::string CqHL7MessageData::Property(const std::string& key) const
{
    auto it = properties.find(key);
    return it != properties.end() ? it->second : std::string();
}

std::string CqHL7MessageData::SectionText(const std::string& tagName) const
{
    auto it = sectionTexts.find(tagName);
    return it != sectionTexts.end() ? it->second : std::string();
}

// The screening data is reached through the report's pointer and read at once, so the report must
// already hold it.
CqHL7MessageData CqHL7MessageData::FromReport(CqReport& report, const std::vector<std::string>& sectionTags,
                                              uint32_t nParts)
{
    CqHL7MessageData data;
    const CqScreeningData& screening = (*report.GetScreeningData());
    data.patientId = screening.People().GetPatientId();
    data.lastName = screening.People().GetPatientLastName();
    data.firstName = screening.People().GetPatientFirstName();
    data.middleName = screening.People().GetPatientMiddleName();
    data.birthDate = screening.People().GetPatientBirthDate();
    data.nGender = screening.People().GetPatientGender().GetGender();
    data.providerId = screening.People().GetProvider().GetId();
    data.providerName = screening.People().GetProvider().GetName();
    data.providerLocation = screening.People().GetProvider().GetLocation();
    data.startTime = screening.Encounter().GetStartTime();
    for (const CqComplaint& complaint : screening.GetComplaints())
        data.complaints.push_back({complaint.GetText(), complaint.GetName()});
    // Assigning into the map copies every string property, so Property answers from this snapshot.
    data.properties = screening.Properties().GetStringProperties();

    const CqReportTemplate& tmpl = report.GetTemplate();
    data.interviewType = tmpl.GetValue("VEXA_PARAM_INTERVIEW_TYPE");
    data.pid18 = tmpl.GetValue("VEXA_PARAM_HL7_PID18");
    data.txa10 = tmpl.GetValue("VEXA_PARAM_HL7_TXA10");
    data.txa15 = tmpl.GetValue("VEXA_PARAM_HL7_TXA15");
    data.obx4 = tmpl.GetValue("VEXA_PARAM_HL7_OBX4");
    data.obr18 = tmpl.GetValue(VEXA_PARAM_HL7_OBR18);
    // Chooses which of the two category tag name lists the observation writer reads.
    data.nCategoryVersion = report.Context().Parameters().GetDocCategoryVersion();

    data.narrative = report.GetReport();

    for (const CqLogicianObservation& o : screening.Derived().GetLogicianObservations())
        data.observations.push_back(
            {o.GetTerm().GetCode(), o.GetTerm().GetDescription(), o.GetValueText(), o.GetUnits()});
    data.chiefComplaintList = report.Texts().ChiefComplaintList();
    // Only non-empty texts are stored, so SectionText cannot tell a missing tag from an empty
    // section, and a tag listed twice rewrites the same entry.
    for (const std::string& tag : sectionTags) {
        std::string text = report.Texts().ObservationText(tag);
        if (!text.empty())
            data.sectionTexts[tag] = std::move(text);
    }
    // nParts is a bit set: kReadMessage (0) reads neither extra part, and 3 reads both.
    if ((nParts & kReadClinicalDocument) != 0)
        data.ReadClinicalDocument(report);
    if ((nParts & kReadRiskAssessment) != 0)
        data.ReadRiskAssessment(report);
    return data;
}

// Builds the clinical-document body as one category per report item, in report order. Each
// category holds its positive, denied and reported paragraphs, plus one finding for each answered
// result that carries coded properties. The scales, skipped questions and the additional-comments
// parameter follow.
void CqHL7MessageData::ReadClinicalDocument(CqReport& report)
{
    const CqScreeningData& screening = (*report.GetScreeningData());
    patientGuid = screening.People().GetPatientGuid();
    startStamp = screening.Encounter().GetStartStamp();
    // Read once by FromReport, the only caller.
    body.chiefComplaintList = chiefComplaintList;
    for (const auto& pItem : report.GetReportItems()) {
        const CqReportItem& item = *pItem;
        const CqQSetCategory& category = item.GetCategory();
        CqCDACategory section;
        section.nLevel = category.GetLevel();
        section.title = category.GetTitle();
        section.oid = category.GetOID();
        section.bHPI = category.IsFlag1();
        section.bROS = category.IsFlag3();
        std::string raw;
        // The raw text output is discarded; only the returned paragraph goes into the section.
        section.positive = report.Texts().PositiveParagraph(item, false, raw, false);
        report.Texts().NegativeParagraph(item, section.denied, section.reported, true);
        const CqResultItemPtrArray& results = *item.GetResultItems();
        for (int32_t n = 0; n < results.GetSize(); ++n) {
            const CqResultItem* pResult = results.GetAt(n);
            const CqPEDCodePropertyPtrArray* pProperties = pResult->GetPEDCodeProperties();
            // A result becomes a finding only when it is positive or negative and has at least one
            // coded property.
            if (pResult == nullptr || !(pResult->IsPositive() || pResult->IsNegative()) || pProperties == nullptr ||
                pProperties->GetSize() == 0)
                continue;
            CqCDAFinding finding;
            finding.bDenied = pResult->IsNegativeDenied();
            // Null properties are skipped. A property may carry a name, a value, both or neither,
            // and the bHas flags record which were present.
            for (int32_t i = 0; i < pProperties->GetSize(); ++i) {
                const CqPEDCodeProperty* pProperty = pProperties->GetAt(i);
                if (pProperty == nullptr)
                    continue;
                CqCDAQualifier qualifier;
                if (const CqPEDCodeName* pName = pProperty->GetName()) {
                    qualifier.bHasName = true;
                    qualifier.nameOid = pName->GetOIDRef().GetText();
                    qualifier.nameText = pName->GetName();
                }
                if (const CqPEDCodeValue* pValue = pProperty->GetValue()) {
                    qualifier.bHasValue = true;
                    qualifier.valueOid = pValue->GetOIDRef().GetText();
                    qualifier.valueText = pValue->GetText();
                }
                finding.qualifiers.push_back(std::move(qualifier));
            }
            // The coded id and the ICD-9-CM code and text come from the result itself, not from
            // its properties.
            finding.nMedcinId = pResult->GetMedcinCode().GetId();
            finding.icd9Code = pResult->GetICD9CMCode().GetCode();
            finding.icd9Text = pResult->GetICD9CMCode().GetText();
            section.findings.push_back(std::move(finding));
        }
        body.categories.push_back(std::move(section));
    }
    for (const CqScale& scale : screening.Derived().GetScales())
        body.scales.push_back(ReadDocumentScale(report, scale));
    // Each skipped result item adds its question text, in result order.
    for (const CqResultItem& item : report.GetResultItems())
        if (item.IsSkipped())
            body.skippedQuestions.push_back(item.GetQuestionText());
    body.additionalComments = report.GetTemplate().GetValue("VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS");
}

// The three lists are zipped up to the shortest one: 4 band texts with 3 lower and 3 upper bounds
// give 3 bands, each holding a lower bound, an upper bound and a text.
CqCDAScale ReadDocumentScale(const CqReport& report, const CqScale& scale)
{
    CqCDAScale out;
    std::vector<std::string> bandTexts;
    report.Texts().ScaleTexts(scale, out.name, out.description, out.reference, out.interpretation, bandTexts);
    out.oid = scale.GetOID().GetText();
    out.scoreText = scale.GetScoreText();
    out.bPercentOfMaximum = scale.IsPercentOfMaximum();
    CStringArray keyTexts;
    std::vector<int32_t> lower, upper;
    scale.GetScoringKey(keyTexts, lower, upper);
    for (size_t i = 0; i < bandTexts.size() && i < lower.size() && i < upper.size(); ++i)
        out.bands.push_back({lower[i], upper[i], bandTexts[i]});
    return out;
}

// Copies the employer, the patient name, height and weight, and each non-null health risk with its
// non-null factors, in source order. It then reads the SOAP header and namespace values from the
// template.
void CqHL7MessageData::ReadRiskAssessment(CqReport& report)
{
    const CqScreeningData& screening = (*report.GetScreeningData());
    riskAssessment.employerName = screening.People().GetEmployerName();
    riskAssessment.patientFullName = screening.People().GetPatientFullName(false);
    riskAssessment.nHeightInches = screening.Properties().GetPatientHeight();
    riskAssessment.nWeightPounds = screening.Properties().GetPatientWeight();
    const CqHealthRiskPtrArray& risks = screening.Derived().GetHealthRisks();
    for (int32_t r = 0; r < risks.GetSize(); ++r) {
        const CqHealthRisk* pRisk = risks.GetAt(r);
        if (pRisk == nullptr)
            continue;
        // Each factor keeps both flags, so a factor that is neither positive nor negative is
        // carried with both false.
        CqHealthRiskData risk{pRisk->GetName(), pRisk->GetRiskLevel(), {}};
        const CqRiskFactorPtrArray& factors = pRisk->GetRiskFactors();
        for (int32_t f = 0; f < factors.GetSize(); ++f)
            if (const CqRiskFactor* pFactor = factors.GetAt(f))
                risk.factors.push_back({pFactor->GetName(), pFactor->IsPositive(), pFactor->IsNegative()});
        riskAssessment.risks.push_back(std::move(risk));
    }
    const CqReportTemplate& tmpl = report.GetTemplate();
    riskAssessment.userName = tmpl.GetValue("VEXA_PARAM_SOAP_HEADER_USERNAME");
    riskAssessment.password = tmpl.GetValue("VEXA_PARAM_SOAP_HEADER_PASSWORD");
    riskAssessment.domain = tmpl.GetValue("VEXA_PARAM_SOAP_HEADER_DOMAIN");
    riskAssessment.hraNamespace = tmpl.GetValue("VEXA_PARAM_HRA_NAMESPACE");
}
