/*
 * Produces the RTF form report. BuildForm chooses form names from the provider's main speciality
 * and the screening's medical condition names, falls back to the default form when nothing is
 * chosen, and loads every chosen file into one CqRTFForm. WriteReport fills that form's
 * placeholders from the screening and stores the resulting text in the report. BuildForm does
 * nothing while m_pReport is null, and WriteReport sets it only for its own duration.
 */
#include "formservices/CqReportRTFForm.h"

#include <string>
#include <vector>

#include "common/TextEscape.h"
#include "formservices/CqRTFForm.h"
#include "formservices/CqFormSettings.h"
#include "formservices/CqFormsFolder.h"
#include "formservices/CqScreeningDataQuery.h"
#include "report/CqReport.h"
#include "interview/CqScreeningData.h"

IMPLEMENT_SERIAL(CqReportRTFForm, CObject, 1)

CqReportRTFForm& CqReportRTFForm::operator=(const CqReportRTFForm& other)
{
    if (this != &other)
        m_pReport = other.m_pReport;
    return *this;
}

void CqReportRTFForm::BuildForm(CqRTFForm& form) const
{
    if (m_pReport == nullptr)
        return;
    const CqScreeningData& data = m_pReport->GetReportScreeningData();
    const CqFormSettings settings;
    std::vector<std::string> conditions;
    for (const CqMedicalCondition& condition : data.Derived().GetMedicalConditions())
        conditions.push_back(condition.GetName());
    // Skin is asked about on every screening.
    conditions.push_back("Skin");
    std::vector<std::string> chosen;
    settings.ChooseForms(data.People().GetProvider().GetMainSpeciality().GetName(), conditions, false, chosen);
    if (chosen.empty())
        chosen.push_back(settings.GetDefaultForm());
    // Every file goes into the same form, so the order of chosen decides the order in which the
    // bodies are merged.
    for (const std::string& name : chosen) {
        std::string path;
        settings.GetFormFilename(name, path);
        form.LoadFile(path);
    }
}

void CqReportRTFForm::WriteReport(CqReport& report)
{
    m_pReport = &report;
    CqRTFForm form;
    BuildForm(form);
    CqScreeningDataQuery query;
    // Only values from the screening pass through the escaper, so the template's own RTF control
    // words stay intact.
    query.SetValueEscaper([](std::string_view value) { return vexa::EscapeRtf(value); });
    form.FillFields(report.GetReportScreeningData(), query);
    report.SetReport(form.GetText());
    m_pReport = nullptr;
}

void CqReportRTFForm::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
