/*
 * Builds the record the risk-factor document reads from a report's screening data. FromReport
 * first fills the patient's identity, birth date and age, then appends the scored scales, copies
 * of the health risks and two views of the answers, in that order. The two helpers only push onto
 * the record's vectors and never clear them, so they expect a fresh record.
 */
#include "exports/riskfactors/CqRiskFactorsData.h"

#include "interview/CqScreeningData.h"
#include "report/CqReport.h"
#include "report/CqReportPatient.h"
#include "terminology/CqPEDCodeProperty.h"

namespace {

// Result-item options: without control questions (1), sorted by question
// with repeated answers left out (2).
constexpr int32_t kMeasurementItemOptions = 3;

void ReadRiskFactorScales(const CqScreeningData& screening, CqRiskFactorsData& data)
{
    for (const CqScale& scale : screening.Derived().GetScales()) {
        CqRiskFactorsScale out;
        out.title = scale.GetName();
        out.description = scale.GetDescription();
        out.reference = scale.GetReference();
        out.scoreText = scale.GetScoreText();
        out.bPercentOfMaximum = scale.IsPercentOfMaximum();
        out.interpretation = scale.GetInterpretation();
        CStringArray texts;
        // Fills the band texts and the lower and upper bounds at once; the texts are copied in
        // order, so index i of all three vectors describes the same band.
        scale.GetScoringKey(texts, out.lower, out.upper);
        for (int32_t i = 0; i < texts.GetSize(); ++i)
            out.bandTexts.push_back(texts[i]);
        data.scales.push_back(std::move(out));
    }
}

void ReadRiskFactorAnswers(const CqScreeningData& screening, CqRiskFactorsData& data)
{
    std::vector<CqResultItem> items;
    // 3 sets both option bits: control questions are left out and the items come sorted by
    // question, without repeated answers.
    screening.Results().CopyResultItems(kMeasurementItemOptions, items);
    for (const CqResultItem& item : items) {
        const CqPEDCodePropertyPtrArray* pProperties = item.GetPEDCodeProperties();
        // Only positive answers that carry at least one property give an entry, so an empty
        // property list never reaches the record.
        if (!item.IsPositive() || pProperties == nullptr || pProperties->GetSize() == 0)
            continue;
        std::vector<CqRiskFactorsProperty> properties;
        for (int32_t i = 0; i < pProperties->GetSize(); ++i)
            if (const CqPEDCodeProperty* p = pProperties->GetAt(i))
                properties.push_back({p->GetNameOidText(), p->GetValueOidText()});
        data.measurementAnswers.push_back(std::move(properties));
    }
    items.clear();
    // With no option bits, control questions and repeated answers stay in, so this list can be
    // longer than the first.
    screening.Results().CopyResultItems(0, items);
    for (const CqResultItem& item : items)
        data.answers.emplace_back(item.GetQuestionId(), item.GetAnswerRef().GetId());
}

}  // namespace

CqRiskFactorsData CqRiskFactorsData::FromReport(const CqReport& report)
{
    CqRiskFactorsData data;
    const CqScreeningData& screening = report.GetReportScreeningData();
    const CqScreeningPeople& people = screening.People();
    data.patientId = people.GetPatientId();
    data.firstName = people.GetPatientFirstName();
    data.middleName = people.GetPatientMiddleName();
    data.lastName = people.GetPatientLastName();
    data.gender = people.GetPatientGender().GetName();
    const COleDateTime birth = people.GetPatientBirthDate();
    // On an invalid date the three birth fields keep their default of -1.
    if (birth.GetStatus() == COleDateTime::valid) {
        data.nBirthYear = birth.GetYear();
        data.nBirthMonth = birth.GetMonth();
        data.nBirthDay = birth.GetDay();
    }
    // The month count is read and then discarded; only the full years are stored.
    int32_t nMonths = -1;
    FormatAgeText(screening.Encounter().GetStartTime(), birth, data.nAgeYears, nMonths);

    ReadRiskFactorScales(screening, data);
    for (const CqHealthRisk* p : screening.Derived().GetHealthRisks())
        if (p != nullptr)
            data.healthRisks.push_back(*p);
    ReadRiskFactorAnswers(screening, data);
    return data;
}
