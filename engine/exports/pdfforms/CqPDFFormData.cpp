/*
 * Reads a CqReport into the flat CqPDFFormData record. FromReport first copies the three template
 * parameters and the encounter, patient and provider fields. It then fills care plans, historian,
 * findings, scales, skipped questions and the pedigree through the helpers below, and each helper
 * appends in the order its source yields. The care plan reader works on the screening data, the
 * finding reader on the report's texts, and the scale reader on both.
 */
#include "exports/pdfforms/CqPDFFormData.h"

#include "interview/CqBRCAPedigreeBuilder.h"
#include "interview/CqScreeningData.h"
#include "report/CqReport.h"
#include "report/CqReportItem.h"
#include "report/CqReportTexts.h"
#include "risk/CqCarePlanRule.h"

namespace {

std::vector<std::string> PDFFormStrings(const CStringArray& arr)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < arr.GetSize(); ++i)
        out.push_back(arr[i]);
    return out;
}

void ReadPDFFormCarePlans(const CqScreeningData& screening, CqPDFFormData& data)
{
    // The session records its care plan as the selected rules; a screening
    // that carries items of its own counts as well.
    data.bHasCarePlanItems =
        !screening.Derived().GetCarePlanItems().empty() || !screening.Derived().GetCarePlanRules().empty();
    // carePlans gets one entry per rule, so bHasCarePlanItems can be true while carePlans stays
    // empty, when the screening has items but no rules.
    for (const CqCarePlanRule& rule : screening.Derived().GetCarePlanRules()) {
        CqPDFFormCarePlan plan;
        plan.heading = rule.GetHeading();
        CStringArray subHeadings;
        rule.GetSubHeadings(subHeadings);
        plan.subHeadings = PDFFormStrings(subHeadings);
        // Key runs from 0 through subHeadings.size() inclusive, so items always holds one more
        // list than there are sub-headings: a rule with two sub-headings yields three lists, keys
        // 0, 1 and 2.
        for (size_t key = 0; key <= plan.subHeadings.size(); ++key) {
            CStringArray first, second;
            std::vector<bool> matched;
            rule.GetPlanItems(static_cast<int32_t>(key), screening.People().GetPatient(), first, second, matched);
            std::vector<std::string> texts;
            // Each text joins the first string with the second string of the same index; a first
            // string without a partner stands alone, and the match flags are not read.
            for (int32_t i = 0; i < first.GetSize(); ++i)
                texts.push_back(first[i] + (i < second.GetSize() ? second[i] : std::string()));
            plan.items.push_back(std::move(texts));
        }
        data.carePlans.push_back(std::move(plan));
    }
}

void ReadPDFFormFindings(CqReport& report, CqPDFFormData& data)
{
    for (const std::unique_ptr<CqReportItem>& pItem : report.GetReportItems()) {
        // Null entries are skipped, so findings can hold fewer entries than the report has items.
        if (!pItem)
            continue;
        CqPDFFormFinding finding;
        finding.heading = report.Texts().ItemHeading(*pItem);
        finding.nLevel = pItem->GetLevel();
        report.Texts().PositiveParagraph(*pItem, false, finding.positive, true);
        report.Texts().NegativeParagraph(*pItem, finding.negative1, finding.negative2, true);
        data.findings.push_back(std::move(finding));
    }
}

void ReadPDFFormScales(const CqReport& report, const CqScreeningData& screening, CqPDFFormData& data)
{
    for (const CqScale& scale : screening.Derived().GetScales()) {
        CqPDFFormScale out;
        report.Texts().ScaleTexts(scale, out.name, out.description, out.reference, out.interpretation, out.keyLines);
        out.scoreText = scale.GetScoreText() + (scale.IsPercentOfMaximum() ? "%" : "");
        // Only the lower and upper bounds are kept; the key's text lines come from ScaleTexts
        // instead.
        CStringArray unused;
        scale.GetScoringKey(unused, out.lower, out.upper);
        data.scales.push_back(std::move(out));
    }
}

}  // namespace

CqPDFFormData CqPDFFormData::FromReport(CqReport& report)
{
    CqPDFFormData data;
    const CqReportTemplate& tmpl = report.GetTemplate();
    // Kept as the raw parameter texts, not turned into flags here.
    data.includeCarePlan = tmpl.GetValue("VEXA_PARAM_INCLUDE_CARE_PLAN");
    data.scaleChart = tmpl.GetValue("VEXA_PARAM_SCALE_CHART");
    data.includeSkippedQuestions = tmpl.GetValue("VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS");

    const CqScreeningData& screening = report.GetReportScreeningData();
    data.screeningDate = screening.Encounter().GetStartTime().Format("%m-%d-%Y");
    data.patientFullName = screening.People().GetPatientFullName(false);
    data.nGender = screening.People().GetPatientGender().GetGender();
    data.patientDOB = screening.People().GetPatientBirthDate().Format("%m-%d-%Y");
    data.patientId = screening.People().GetPatientId();
    data.providerName = screening.People().GetProvider().GetName();
    data.providerLocation = screening.People().GetProvider().GetLocation();
    data.chiefComplaint = report.Texts().ChiefComplaintList();

    ReadPDFFormCarePlans(screening, data);
    data.historian = report.Texts().HistorianName(false);
    ReadPDFFormFindings(report, data);
    ReadPDFFormScales(report, screening, data);
    // Skipped questions keep the order of the result items.
    for (const CqResultItem& item : report.GetResultItems())
        if (item.IsSkipped())
            data.skippedQuestions.push_back(item.GetQuestionText());
    BuildBRCAPedigree(screening, data.pedigree);
    return data;
}
