/*
 * Builds the partner session data from a report, lets the base form writer produce the FDF text
 * while m_pSession points at that session, and then hands the properties recorded during writing
 * back to the report's screening data.
 */
#include "exports/pdfforms/CqPartnerPDFForm.h"

#include "interview/CqScreeningData.h"
#include "report/CqReport.h"

std::string CqPartnerSessionData::GetProperty(const std::string& name) const
{
    // A value recorded by this report is looked up first, so it hides an interview property of the
    // same name.
    auto it = recorded.find(name);
    if (it != recorded.end())
        return it->second;
    it = properties.find(name);
    return it != properties.end() ? it->second : std::string();
}

CqPartnerSessionData CqPartnerSessionData::FromReport(const CqReport& report)
{
    CqPartnerSessionData data;
    const CqScreeningData& screening = report.GetReportScreeningData();
    for (const auto& [name, value] : screening.Properties().GetStringProperties())
        data.properties[name] = value;
    data.medWords = screening.Derived().GetMedWords();
    data.speciality = screening.People().GetProvider().GetMainSpeciality();
    data.birthDate = screening.People().GetPatientBirthDate();
    data.gender = screening.People().GetPatientGender();
    return data;
}

void CqPartnerSessionData::ApplyTo(CqReport& report) const
{
    // With nothing recorded, the report's screening properties are left as they were.
    if (!recorded.empty())
        report.SetScreeningStringProperties(recorded);
}

void CqPartnerPDFForm::WriteReport(CqReport& report)
{
    CqPartnerSessionData session = CqPartnerSessionData::FromReport(report);
    const CqPDFFormData data = CqPDFFormData::FromReport(report);
    report.SetReport(WriteForm(data, session));
    // This must come after the text is written, because the subclass records its properties while
    // the form is being written.
    session.ApplyTo(report);
}

std::string CqPartnerPDFForm::WriteForm(const CqPDFFormData& data, CqPartnerSessionData& session)
{
    // The pointer is valid only while the base class writes. It is reset afterwards so that no
    // pointer to the caller's session outlives this call.
    m_pSession = &session;
    std::string text = CqReportPDFForm::WriteForm(data);
    m_pSession = nullptr;
    return text;
}
