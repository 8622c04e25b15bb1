// The processors of the patient's identity and statements, the provider,
// the employer, the historian, the chief complaint with the patient's age,
// the reason for the visit, the completed-by-patient line and the property
// list.
#include "report/CqReportPatient.h"

#include "interview/CqScreeningMedWord.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "services/CqResourceManager.h"

namespace {

constexpr const char* kCompletionProperty = "Interview-CompletionTime";

std::string JoinQuotedReportItems(const std::vector<std::string>& items, const std::string& conjunction,
                                  bool bLeadingSpace)
{
    std::string list;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && items.size() >= 3)
            list += ",";
        if (i > 0 && i + 1 == items.size())
            list += " " + conjunction;
        if (i > 0 || bLeadingSpace)
            list += " ";
        list += "\"" + items[i] + "\"";
    }
    return list;
}

}  // namespace

// --- patient identity ---------------------------------------------------------------------

void CqReportPatientSections::ProcessPatientNameTags()
{
    const bool bCerner = m_report.Parameters().HasTypeFlag(CqOutputType::kNameInPatientIdCodes);
    m_report.Escaping().ReplaceDataTags(
        "<%{VEXA_DATA_SCREENING_PATIENT_NAME}=", [&](const std::string& option) -> std::string {
            std::string name = m_report.ScreeningData().People().GetPatientFullName(false);
            if (vexa::EqualsNoCase(option, "LASTFIRST")) {
                const std::string last = m_report.ScreeningData().People().GetPatientLastName(),
                                  first = m_report.ScreeningData().People().GetPatientFirstName();
                name = !last.empty() && !first.empty() ? last + ", " + first : last + first;
            }
            if (name.empty())
                return {};
            const std::string value = m_report.Escaping().EscapeData(name);
            return bCerner ? m_report.m_template.GetValue(VEXA_FMT_PATIENT_ID_BEGIN) + value +
                                 m_report.m_template.GetValue(VEXA_FMT_PATIENT_ID_END)
                           : value;
        });
}
void CqReportPatientSections::ProcessPatientDobTags()
{
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_SCREENING_PATIENT_DOB}=", [&](const std::string&) {
        const COleDateTime dob = m_report.ScreeningData().People().GetPatientBirthDate();
        return m_report.Escaping().EscapeData(dob.GetStatus() == COleDateTime::valid ? dob.Format("%m/%d/%Y")
                                                                                     : "<not available>");
    });
}
void CqReportPatientSections::ProcessPatientIdTags()
{
    const bool bInclude = m_report.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_PATIENT_ID");
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_SCREENING_PATIENT_ID}=", [&](const std::string&) -> std::string {
        const std::string id = m_report.ScreeningData().People().GetPatientId();
        if (!bInclude || id.empty())
            return {};
        return m_report.m_template.GetValue(VEXA_FMT_PATIENT_ID_BEGIN) + m_report.Escaping().EscapeData(id) +
               m_report.m_template.GetValue(VEXA_FMT_PATIENT_ID_END);
    });
}
void CqReportPatientSections::ProcessPatientGenderTags()
{
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_SCREENING_PATIENT_GENDER}=", [&](const std::string&) {
        return m_report.m_template.GetValue(VEXA_FMT_PATIENT_ID_BEGIN) +
               (m_report.ScreeningData().People().GetPatientGender().GetGender() == 1 ? "Male" : "Female") +
               m_report.m_template.GetValue(VEXA_FMT_PATIENT_ID_END);
    });
}
void CqReportPatientSections::ProcessPatientSsnTags()
{
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_SCREENING_PATIENT_SSN}=", [&](const std::string&) -> std::string {
        const std::string ssn = m_report.ScreeningData().People().GetPatient().GetSSN();
        if (ssn.empty())
            return {};
        // Formatted from its digits (blanks and dashes aside); anything but
        // nine digits prints as stored.
        std::string digits;
        bool bOnlyDigits = true;
        for (char ch : ssn) {
            if (ch >= '0' && ch <= '9')
                digits += ch;
            else if (ch != ' ' && ch != '-')
                bOnlyDigits = false;
        }
        const std::string text = bOnlyDigits && digits.size() == 9
                                     ? digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5, 4)
                                     : ssn;
        return m_report.m_template.GetValue(VEXA_FMT_PATIENT_ID_BEGIN) + m_report.Escaping().EscapeData(text) +
               m_report.m_template.GetValue(VEXA_FMT_PATIENT_ID_END);
    });
}
void CqReportPatientSections::ProcessPatientPayConsentTags()
{
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_PATIENT_PAY_CONSENT}=", [&](const std::string&) -> std::string {
        const std::string value = m_report.m_template.GetValue("VEXA_PARAM_PATIENT_PAY_CONSENT");
        if (value.empty())
            return {};
        return m_report.m_template.GetValue("VEXA_FMT_PATIENT_PAY_CONSENT_BEGIN") +
               m_report.Escaping().EscapeData(value) + m_report.m_template.GetValue("VEXA_FMT_PATIENT_PAY_CONSENT_END");
    });
}
std::string CqReportPatientSections::GetPatientAdditionalCommentsHeading() const
{
    std::string heading;
    m_report.Sections().AddDoubleSpaceHeading(heading);
    return heading + m_report.m_template.GetHeadingBegin(1) +
           m_report.Escaping().EscapeData(m_report.Sections().ApplyUppercaseHeadings(
               CqResourceManager::GetAdditionalCommentsLabel(m_report.Parameters().GetReportLanguage()))) +
           m_report.m_template.GetHeadingEnd(1);
}
std::string CqReportPatientSections::GetPatientAdditionalCommentsText() const
{
    std::string comments;
    m_report.ScreeningData().Properties().LookupStringProperty("PatientAdditionalComments", comments);
    const std::string extra = m_report.m_template.GetValue("VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS");
    const std::string text = !comments.empty() && !extra.empty() ? comments + " " + extra : comments + extra;
    if (text.empty())
        return {};
    return m_report.m_template.GetValue("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN") +
           m_report.Escaping().EscapeData(text) +
           m_report.m_template.GetValue("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_END");
}
void CqReportPatientSections::ProcessPatientAdditionalCommentsTags()
{
    if (m_report.m_template.GetValue("VEXA_PARAM_INCLUDE_SECTION_ADDITIONAL_COMMENTS") == "0")
        return;
    m_report.Escaping().ReplaceDataTags(
        "<%{VEXA_DATA_PATIENT_ADDITIONAL_COMMENTS}=", [&](const std::string& option) -> std::string {
            if (vexa::EqualsNoCase(option, "HEADING"))
                return GetPatientAdditionalCommentsHeading();
            if (vexa::EqualsNoCase(option, "TEXT"))
                return GetPatientAdditionalCommentsText();
            if (vexa::EqualsNoCase(option, "ALL")) {
                const std::string text = GetPatientAdditionalCommentsText();
                return text.empty() ? text : GetPatientAdditionalCommentsHeading() + text;
            }
            return {};
        });
}
void CqReportPatientSections::ProcessPatientSignatureTags()
{
    const bool bInclude = m_report.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_PATIENT_SIGNATURE");
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_PATIENT_SIGNATURE}=", [&](const std::string& option) {
        return bInclude && vexa::EqualsNoCase(option, "ALL") ? m_report.m_template.GetValue(VEXA_FMT_PATIENT_SIGNATURE)
                                                             : std::string();
    });
}
void CqReportPatientSections::ProcessProviderNameTags()
{
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_PROVIDER_NAME}=", [&](const std::string&) -> std::string {
        std::string name = m_report.ScreeningData().People().GetProvider().GetName();
        if (name.empty())
            return {};
        if (m_report.Parameters().HasTypeFlag(CqOutputType::kLabelledNames))
            name = "Provider: " + name;
        return m_report.m_template.GetValue("VEXA_FMT_PROVIDER_NAME_BEGIN") + m_report.Escaping().EscapeData(name) +
               m_report.m_template.GetValue("VEXA_FMT_PROVIDER_NAME_END");
    });
}
void CqReportPatientSections::ProcessProviderLocationTags()
{
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_PROVIDER_LOCATION}=", [&](const std::string&) -> std::string {
        const std::string location = m_report.ScreeningData().People().GetProvider().GetLocation();
        if (location.empty())
            return {};
        return m_report.m_template.GetValue("VEXA_FMT_PROVIDER_LOCATION_BEGIN") +
               m_report.Escaping().EscapeData(location) +
               m_report.m_template.GetValue("VEXA_FMT_PROVIDER_LOCATION_END");
    });
}
void CqReportPatientSections::ProcessEmployerNameTags()
{
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_EMPLOYER_NAME}=", [&](const std::string&) -> std::string {
        std::string name = m_report.ScreeningData().People().GetEmployerName();
        if (name.empty())
            return {};
        if (m_report.Parameters().HasTypeFlag(CqOutputType::kLabelledNames))
            name = "Employer: " + name;
        return m_report.m_template.GetValue("VEXA_FMT_EMPLOYER_NAME_BEGIN") + m_report.Escaping().EscapeData(name) +
               m_report.m_template.GetValue("VEXA_FMT_EMPLOYER_NAME_END");
    });
}
std::string CqReportPatientSections::GetHistorianHeading() const
{
    return m_report.m_template.GetHeadingBegin(1) +
           m_report.Escaping().EscapeData(m_report.Sections().ApplyUppercaseHeadings(
               CqResourceManager::GetHistorianLabel(m_report.Parameters().GetReportLanguage()))) +
           m_report.m_template.GetHeadingEnd(1);
}
std::string CqReportPatientSections::GetHistorianParagraph() const
{
    const std::string historian = m_report.Findings().GetHistorianText();
    if (historian.empty())
        return {};
    return m_report.m_template.GetParagraphBegin(1, true) +
           m_report.Escaping().EscapeSentence(
               CqResourceManager::GetHistorianLine(m_report.Parameters().GetReportLanguage(),
                                                   CqReportEscaping::DataMarker(0)),
               {historian}) +
           m_report.m_template.GetParagraphEnd(1, true);
}
void CqReportPatientSections::ProcessHistorianTags()
{
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_HISTORIAN}=", [&](const std::string& option) -> std::string {
        if (vexa::EqualsNoCase(option, "HEADING"))
            return GetHistorianHeading();
        if (vexa::EqualsNoCase(option, "TEXT"))
            return GetHistorianParagraph();
        if (vexa::EqualsNoCase(option, "ALL")) {
            const std::string text = GetHistorianParagraph();
            return text.empty() ? text : GetHistorianHeading() + text;
        }
        return {};
    });
}
std::string CqReportPatientSections::GetChiefComplaintProperty() const
{
    std::string value;
    m_report.ScreeningData().Properties().LookupStringProperty("Patient-ChiefComplaint", value);
    return value;
}
std::string CqReportPatientSections::GetChiefComplaintHeading() const
{
    return m_report.Sections().InsertCssId(m_report.m_template.GetHeadingBegin(1), "Chief_Complaint_Heading") +
           m_report.Escaping().EscapeData(m_report.Sections().ApplyUppercaseHeadings(
               CqResourceManager::GetChiefComplaintLabel(m_report.Parameters().GetReportLanguage()))) +
           m_report.m_template.GetHeadingEnd(1);
}
std::string CqReportPatientSections::GetChiefComplaintParagraph(bool bWithAge) const
{
    const int level = bWithAge ? 1 : 0;
    const CxLanguage language = m_report.Parameters().GetReportLanguage();
    const int32_t gender = m_report.ScreeningData().People().GetPatientGender().GetGender();
    const std::vector<CqComplaint>& complaints = m_report.ScreeningData().GetComplaints();
    std::string text = m_report.m_template.GetParagraphBegin(level, true);
    if (bWithAge) {
        int32_t years = -1, months = -1;
        FormatAgeText(m_report.ScreeningData().Encounter().GetStartTime(),
                      m_report.ScreeningData().People().GetPatientBirthDate(), years, months);
        // Without a birth date there is no age to state.
        if (years != -1 || months != -1)
            text += m_report.Escaping().EscapeSentence(
                        CqResourceManager::GetAgeSexSentence(language, CqReportEscaping::DataMarker(0), years, months,
                                                             gender),
                        {m_report.ScreeningData().People().GetPatientFullName(false)}) +
                    " ";
    }
    std::string subject = GetChiefComplaintProperty();
    if (subject.empty() && !complaints.empty())
        subject = complaints.front().GetText();
    if (!subject.empty())
        text += m_report.Escaping().EscapeSentence(
            CqResourceManager::GetReasonForVisitSentence(language, gender, CqReportEscaping::DataMarker(0)), {subject});

    const std::string conjunction = CqResourceManager::GetMessage(language, 16);
    std::vector<std::string> others;
    for (size_t i = 1; i < complaints.size(); ++i)
        if (!complaints[i].GetText().empty())
            others.push_back(complaints[i].GetText());
    if (!others.empty())
        text += " Additional complaints reported are:" +
                m_report.Escaping().EscapeData(JoinQuotedReportItems(others, conjunction, true)) + ".";
    std::vector<std::string> names;
    for (const CqComplaint& c : complaints)
        if (!c.GetName().empty())
            names.push_back(c.GetReportName().empty() ? c.GetName() : c.GetReportName());
    if (!names.empty()) {
        const std::string list = JoinQuotedReportItems(names, conjunction, false);
        text += " " +
                m_report.Escaping().EscapeSentence(
                    CqResourceManager::GetQuestionnairesAdministeredSentence(language, CqReportEscaping::DataMarker(0),
                                                                             static_cast<int32_t>(names.size())),
                    {list}) +
                " " + m_report.Escaping().EscapeData(CqResourceManager::GetPatientResponsesSentence(language, gender));
    }
    return m_report.Sections().InsertCssId(text, "Chief_Complaint_Paragraph") +
           m_report.m_template.GetParagraphEnd(level, true);
}
std::string CqReportPatientSections::GetChiefComplaintList() const
{
    std::vector<std::string> parts;
    for (const CqComplaint& c : m_report.ScreeningData().GetComplaints()) {
        if (!c.GetText().empty())
            parts.push_back(c.GetText());
        if (!c.GetName().empty())
            parts.push_back(c.GetName());
    }
    return vexa::Join(parts, ", ");
}
void CqReportPatientSections::ProcessChiefComplaintTags()
{
    if (m_report.m_template.GetValue(VEXA_PARAM_INCLUDE_SECTION_CHIEF_COMPLAINT) == "0")
        return;
    // A tag with an empty option ends the expansion; it and later ones stay.
    std::string wholeTag, option;
    const std::string prefix = "<%{VEXA_DATA_CHIEF_COMPLAINT}=";
    size_t from = 0;
    for (;;) {
        const size_t pos = m_report.m_strReport.find(prefix, from);
        if (pos == std::string::npos)
            return;
        const size_t close = m_report.m_strReport.find("%>", pos + prefix.size());
        if (close == std::string::npos || close == pos + prefix.size())
            return;
        option = m_report.m_strReport.substr(pos + prefix.size(), close - pos - prefix.size());
        std::string text;
        if (vexa::EqualsNoCase(option, "HEADING")) {
            text = GetChiefComplaintHeading();
        } else if (vexa::EqualsNoCase(option, "TEXT") || vexa::EqualsNoCase(option, "TEXTSHORT")) {
            text = GetChiefComplaintParagraph(true);
        } else if (vexa::EqualsNoCase(option, "ALL")) {
            text = GetChiefComplaintHeading() + GetChiefComplaintParagraph(true);
        } else if (vexa::EqualsNoCase(option, "A4")) {
            text = GetChiefComplaintParagraph(false);
        } else if (vexa::EqualsNoCase(option, "PP8x")) {
            const std::string list = m_report.Escaping().EscapeData(vexa::MakeUpper(GetChiefComplaintList()));
            if (!m_report.m_bPP8xRTF && !m_report.m_bPPNarrative) {
                text = list;
            } else {
                text = m_report.m_template.GetValue(VEXA_FMT_POS_PARAGRAPH_10_END) + ".T: " + list;
                const std::string provider = m_report.ScreeningData().People().GetProvider().GetId();
                if (!provider.empty())
                    text += m_report.m_template.GetValue(VEXA_FMT_POS_PARAGRAPH_10_BEGIN) +
                            m_report.m_template.GetValue(VEXA_FMT_POS_PARAGRAPH_10_END) +
                            ".PV:" + m_report.Escaping().EscapeData(provider);
                text += m_report.m_template.GetValue(VEXA_FMT_POS_PARAGRAPH_10_BEGIN);
            }
        }
        m_report.m_strReport.replace(pos, close + 2 - pos, text);
        from = pos + text.size();
    }
}
std::string CqReportPatientSections::GetReasonForVisitHeading() const
{
    return m_report.m_template.GetHeadingBegin(1) +
           m_report.Escaping().EscapeData(m_report.Sections().ApplyUppercaseHeadings(
               CqResourceManager::GetMessage(m_report.Parameters().GetReportLanguage(), 38))) +
           m_report.m_template.GetHeadingEnd(1);
}
std::string CqReportPatientSections::GetReasonForVisitParagraph() const
{
    const std::string text = m_report.Tags().GetReasonForVisitItems();
    if (text.empty())
        return {};
    return m_report.m_template.GetParagraphBegin(1, true) +
           m_report.Escaping().EscapeData(
               CqResourceManager::GetMessage(m_report.Parameters().GetReportLanguage(), 39)) +
           text + m_report.m_template.GetParagraphEnd(1, true);
}
void CqReportPatientSections::ProcessReasonForVisitTags()
{
    m_report.Escaping().ReplaceDataTags(
        "<%{VEXA_DATA_REASON_FOR_VISIT}=", [&](const std::string& option) -> std::string {
            if (vexa::EqualsNoCase(option, "HEADING"))
                return GetReasonForVisitHeading();
            if (vexa::EqualsNoCase(option, "TEXT"))
                return GetReasonForVisitParagraph();
            if (vexa::EqualsNoCase(option, "ALL")) {
                const std::string text = GetReasonForVisitParagraph();
                return text.empty() ? text : GetReasonForVisitHeading() + text;
            }
            return {};
        });
}
COleDateTime CqReportPatientSections::GetCompletionTime() const
{
    std::string text;
    COleDateTime completed;
    if (m_report.ScreeningData().Properties().LookupStringProperty(kCompletionProperty, text) &&
        completed.ParseDateTime(text))
        return completed;
    return m_report.ScreeningData().Encounter().GetStartTime();
}
void CqReportPatientSections::ProcessCompletedByPatientTags()
{
    const bool bInclude = m_report.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_COMPLETED_BY_PATIENT");
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_COMPLETED_BY_PATIENT}=", [&](const std::string&) -> std::string {
        if (!bInclude)
            return {};
        const std::string first = m_report.ScreeningData().People().GetPatientFirstName(),
                          last = m_report.ScreeningData().People().GetPatientLastName();
        const std::string name = !first.empty() && !last.empty() ? first + " " + last : first + last;
        // Dated by the screening, not by the day the report is made.
        const std::string date = GetCompletionTime().Format("%m/%d/%Y");
        const std::string line = name.empty() ? "This was completed by the patient on " + date
                                              : "This was completed by the patient " + name + " on " + date;
        return m_report.m_template.GetValue("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN") +
               m_report.Escaping().EscapeData(line) + m_report.m_template.GetValue("VEXA_FMT_COMPLETED_BY_PATIENT_");
    });
}
void CqReportPatientSections::AppendSessionProperties()
{
    if (!m_report.Parameters().IsDebugOutputProps())
        return;
    std::string block =
        m_report.Sections().InsertCssId(m_report.m_template.GetHeadingBegin(1), "Properties") +
        m_report.Escaping().EscapeData(m_report.Sections().ApplyUppercaseHeadings("Session-Properties")) +
        m_report.m_template.GetHeadingEnd(1);
    std::vector<std::string> names, values;
    m_report.ScreeningData().Properties().GetStringArrays(names, values);
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        block += m_report.m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_BEGIN) +
                 m_report.Escaping().EscapeData(names[i] + "=" + values[i]) +
                 m_report.m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_END);
    m_report.m_strReport += block;
}