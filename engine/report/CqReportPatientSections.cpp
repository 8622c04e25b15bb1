// The processors of the patient's identity and statements, the provider,
// the employer, the historian, the chief complaint with the patient's age,
// the reason for the visit, the completed-by-patient line and the property
// list.
#include "report/CqReportPatient.h"

#include "interview/CqScreeningMedWord.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "services/CqResourceManager.h"

namespace {

// Name of the screening property that GetCompletionTime parses before it falls back to the
// encounter start.
constexpr const char* kCompletionProperty = "Interview-CompletionTime";

// Quotes each item. A comma comes only with three or more items, and the conjunction only before
// the last one. With conjunction "and": {a,b} gives "a" and "b"; {a,b,c} gives "a", "b", and "c";
// {a} gives "a", with a leading blank when bLeadingSpace is set; an empty list gives "".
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

void CqReportPatientSections::ProcessPatientNameTags(std::string& text) const
{
    // Read once before the replacement. With this type flag, the name is wrapped in the patient-id
    // begin and end codes.
    const bool bCerner = m_ctx.Parameters().HasTypeFlag(CqOutputType::kNameInPatientIdCodes);
    m_escaping.ReplaceDataTags(text,
                               "<%{VEXA_DATA_SCREENING_PATIENT_NAME}=", [&](const std::string& option) -> std::string {
                                   std::string name = m_ctx.Screening().People().GetPatientFullName(false);
                                   // With LASTFIRST the result is "Last, First" when both parts
                                   // exist, otherwise whichever part is non-empty. Any other
                                   // option uses the full name.
                                   if (vexa::EqualsNoCase(option, "LASTFIRST")) {
                                       const std::string last = m_ctx.Screening().People().GetPatientLastName(),
                                                         first = m_ctx.Screening().People().GetPatientFirstName();
                                       name = !last.empty() && !first.empty() ? last + ", " + first : last + first;
                                   }
                                   // With no name the tag is removed entirely, and no id codes are
                                   // written.
                                   if (name.empty())
                                       return {};
                                   const std::string value = m_escaping.EscapeData(name);
                                   return bCerner ? m_ctx.Template().GetValue(VEXA_FMT_PATIENT_ID_BEGIN) + value +
                                                        m_ctx.Template().GetValue(VEXA_FMT_PATIENT_ID_END)
                                                  : value;
                               });
}
void CqReportPatientSections::ProcessPatientDobTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SCREENING_PATIENT_DOB}=", [&](const std::string&) {
        const COleDateTime dob = m_ctx.Screening().People().GetPatientBirthDate();
        // The date prints as month/day/year. An invalid birth date prints the escaped text "<not
        // available>" instead of being dropped.
        return m_escaping.EscapeData(dob.GetStatus() == COleDateTime::valid ? dob.Format("%m/%d/%Y")
                                                                            : "<not available>");
    });
}
void CqReportPatientSections::ProcessPatientIdTags(std::string& text) const
{
    // The id is written only when the switch is exactly "1" and the id is non-empty. Otherwise
    // each tag is replaced by nothing.
    const bool bInclude = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_PATIENT_ID");
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SCREENING_PATIENT_ID}=", [&](const std::string&) -> std::string {
        const std::string id = m_ctx.Screening().People().GetPatientId();
        if (!bInclude || id.empty())
            return {};
        return m_ctx.Template().GetValue(VEXA_FMT_PATIENT_ID_BEGIN) + m_escaping.EscapeData(id) +
               m_ctx.Template().GetValue(VEXA_FMT_PATIENT_ID_END);
    });
}
void CqReportPatientSections::ProcessPatientGenderTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SCREENING_PATIENT_GENDER}=", [&](const std::string&) {
        // Gender value 1 prints Male and any other value prints Female. The word is always wrapped
        // in the patient-id codes.
        return m_ctx.Template().GetValue(VEXA_FMT_PATIENT_ID_BEGIN) +
               (m_ctx.Screening().People().GetPatientGender().GetGender() == 1 ? "Male" : "Female") +
               m_ctx.Template().GetValue(VEXA_FMT_PATIENT_ID_END);
    });
}
void CqReportPatientSections::ProcessPatientSsnTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SCREENING_PATIENT_SSN}=", [&](const std::string&) -> std::string {
        const std::string ssn = m_ctx.Screening().People().GetPatient().GetSSN();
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
        // For example, "123 45 6789" yields the nine digits 123456789 and prints "123-45-6789".
        // "12-345" has only five digits, so it prints as stored.
        const std::string text = bOnlyDigits && digits.size() == 9
                                     ? digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5, 4)
                                     : ssn;
        return m_ctx.Template().GetValue(VEXA_FMT_PATIENT_ID_BEGIN) + m_escaping.EscapeData(text) +
               m_ctx.Template().GetValue(VEXA_FMT_PATIENT_ID_END);
    });
}
void CqReportPatientSections::ProcessPatientPayConsentTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_PATIENT_PAY_CONSENT}=", [&](const std::string&) -> std::string {
        // When the pay-consent parameter is empty, the tag is removed without its begin and end
        // codes.
        const std::string value = m_ctx.Template().GetValue("VEXA_PARAM_PATIENT_PAY_CONSENT");
        if (value.empty())
            return {};
        return m_ctx.Template().GetValue("VEXA_FMT_PATIENT_PAY_CONSENT_BEGIN") + m_escaping.EscapeData(value) +
               m_ctx.Template().GetValue("VEXA_FMT_PATIENT_PAY_CONSENT_END");
    });
}
std::string CqReportPatientSections::GetPatientAdditionalCommentsHeading() const
{
    std::string heading;
    // Unlike the historian heading, this one starts with whatever AddDoubleSpaceHeading puts into
    // the empty string, and only then the level-1 heading.
    m_sections.AddDoubleSpaceHeading(heading);
    return heading + m_ctx.Template().GetHeadingBegin(1) +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetAdditionalCommentsLabel(m_ctx.Parameters().GetReportLanguage()))) +
           m_ctx.Template().GetHeadingEnd(1);
}
std::string CqReportPatientSections::GetPatientAdditionalCommentsText() const
{
    std::string comments;
    m_ctx.Screening().Properties().LookupStringProperty("PatientAdditionalComments", comments);
    const std::string extra = m_ctx.Template().GetValue("VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS");
    // The property text and the template text are joined by one blank only when both exist.
    // "Tired" and "See note" give "Tired See note"; a single non-empty part is used alone.
    const std::string text = !comments.empty() && !extra.empty() ? comments + " " + extra : comments + extra;
    if (text.empty())
        return {};
    return m_ctx.Template().GetValue("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN") + m_escaping.EscapeData(text) +
           m_ctx.Template().GetValue("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_END");
}
void CqReportPatientSections::ProcessPatientAdditionalCommentsTags(std::string& text) const
{
    // When the section switch is exactly "0", the method returns before any replacement, so the
    // tags stay in the text as they are.
    if (m_ctx.Template().GetValue("VEXA_PARAM_INCLUDE_SECTION_ADDITIONAL_COMMENTS") == "0")
        return;
    m_escaping.ReplaceDataTags(
        text, "<%{VEXA_DATA_PATIENT_ADDITIONAL_COMMENTS}=", [&](const std::string& option) -> std::string {
            if (vexa::EqualsNoCase(option, "HEADING"))
                return GetPatientAdditionalCommentsHeading();
            if (vexa::EqualsNoCase(option, "TEXT"))
                return GetPatientAdditionalCommentsText();
            // ALL adds the heading only when there is comment text, so an empty section leaves
            // nothing. An unknown option also yields an empty string.
            if (vexa::EqualsNoCase(option, "ALL")) {
                const std::string text = GetPatientAdditionalCommentsText();
                return text.empty() ? text : GetPatientAdditionalCommentsHeading() + text;
            }
            return {};
        });
}
void CqReportPatientSections::ProcessPatientSignatureTags(std::string& text) const
{
    const bool bInclude = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_PATIENT_SIGNATURE");
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_PATIENT_SIGNATURE}=", [&](const std::string& option) {
        // The signature block is written only when the switch is "1" and the option is ALL. Every
        // other tag is emptied.
        return bInclude && vexa::EqualsNoCase(option, "ALL") ? m_ctx.Template().GetValue(VEXA_FMT_PATIENT_SIGNATURE)
                                                             : std::string();
    });
}
void CqReportPatientSections::ProcessProviderNameTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_PROVIDER_NAME}=", [&](const std::string&) -> std::string {
        std::string name = m_ctx.Screening().People().GetProvider().GetName();
        if (name.empty())
            return {};
        // The "Provider: " label is added before escaping, so it passes through EscapeData with
        // the name.
        if (m_ctx.Parameters().HasTypeFlag(CqOutputType::kLabelledNames))
            name = "Provider: " + name;
        return m_ctx.Template().GetValue("VEXA_FMT_PROVIDER_NAME_BEGIN") + m_escaping.EscapeData(name) +
               m_ctx.Template().GetValue("VEXA_FMT_PROVIDER_NAME_END");
    });
}
void CqReportPatientSections::ProcessProviderLocationTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_PROVIDER_LOCATION}=", [&](const std::string&) -> std::string {
        const std::string location = m_ctx.Screening().People().GetProvider().GetLocation();
        if (location.empty())
            return {};
        return m_ctx.Template().GetValue("VEXA_FMT_PROVIDER_LOCATION_BEGIN") + m_escaping.EscapeData(location) +
               m_ctx.Template().GetValue("VEXA_FMT_PROVIDER_LOCATION_END");
    });
}
void CqReportPatientSections::ProcessEmployerNameTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_EMPLOYER_NAME}=", [&](const std::string&) -> std::string {
        std::string name = m_ctx.Screening().People().GetEmployerName();
        if (name.empty())
            return {};
        if (m_ctx.Parameters().HasTypeFlag(CqOutputType::kLabelledNames))
            name = "Employer: " + name;
        return m_ctx.Template().GetValue("VEXA_FMT_EMPLOYER_NAME_BEGIN") + m_escaping.EscapeData(name) +
               m_ctx.Template().GetValue("VEXA_FMT_EMPLOYER_NAME_END");
    });
}
std::string CqReportPatientSections::GetHistorianHeading() const
{
    return m_ctx.Template().GetHeadingBegin(1) +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetHistorianLabel(m_ctx.Parameters().GetReportLanguage()))) +
           m_ctx.Template().GetHeadingEnd(1);
}
std::string CqReportPatientSections::GetHistorianParagraph() const
{
    // With no historian text from the findings, the paragraph is empty, and ProcessHistorianTags
    // then leaves out the heading for ALL.
    const std::string historian = m_findings.GetHistorianText();
    if (historian.empty())
        return {};
    // The resource line holds DataMarker(0) where the historian goes, and EscapeSentence is given
    // the historian as its only value.
    return m_ctx.Template().GetParagraphBegin(1, true) +
           m_escaping.EscapeSentence(CqResourceManager::GetHistorianLine(m_ctx.Parameters().GetReportLanguage(),
                                                                         CqReportEscaping::DataMarker(0)),
                                     {historian}) +
           m_ctx.Template().GetParagraphEnd(1, true);
}
void CqReportPatientSections::ProcessHistorianTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_HISTORIAN}=", [&](const std::string& option) -> std::string {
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
    m_ctx.Screening().Properties().LookupStringProperty("Patient-ChiefComplaint", value);
    return value;
}
std::string CqReportPatientSections::GetChiefComplaintHeading() const
{
    return m_sections.InsertCssId(m_ctx.Template().GetHeadingBegin(1), "Chief_Complaint_Heading") +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetChiefComplaintLabel(m_ctx.Parameters().GetReportLanguage()))) +
           m_ctx.Template().GetHeadingEnd(1);
}
std::string CqReportPatientSections::GetChiefComplaintParagraph(bool bWithAge) const
{
    // The A4 form, without the age, uses paragraph level 0. The other forms use level 1.
    const int level = bWithAge ? 1 : 0;
    const CxLanguage language = m_ctx.Parameters().GetReportLanguage();
    const int32_t gender = m_ctx.Screening().People().GetPatientGender().GetGender();
    const std::vector<CqComplaint>& complaints = m_ctx.Screening().GetComplaints();
    std::string text = m_ctx.Template().GetParagraphBegin(level, true);
    if (bWithAge) {
        // Both stay at -1 when FormatAgeText rejects the dates, which is what the test below
        // relies on.
        int32_t years = -1, months = -1;
        FormatAgeText(m_ctx.Screening().Encounter().GetStartTime(), m_ctx.Screening().People().GetPatientBirthDate(),
                      years, months);
        // Without a birth date there is no age to state.
        if (years != -1 || months != -1)
            text += m_escaping.EscapeSentence(CqResourceManager::GetAgeSexSentence(
                                                  language, CqReportEscaping::DataMarker(0), years, months, gender),
                                              {m_ctx.Screening().People().GetPatientFullName(false)}) +
                    " ";
    }
    // The Patient-ChiefComplaint property takes precedence. Only when it is empty does the first
    // complaint's text become the subject.
    std::string subject = GetChiefComplaintProperty();
    if (subject.empty() && !complaints.empty())
        subject = complaints.front().GetText();
    if (!subject.empty())
        text += m_escaping.EscapeSentence(
            CqResourceManager::GetReasonForVisitSentence(language, gender, CqReportEscaping::DataMarker(0)), {subject});

    // This resource message is used as the conjunction for both quoted lists below.
    const std::string conjunction = CqResourceManager::GetMessage(language, 16);
    std::vector<std::string> others;
    // The additional list starts at the second complaint and skips complaints whose text is empty.
    for (size_t i = 1; i < complaints.size(); ++i)
        if (!complaints[i].GetText().empty())
            others.push_back(complaints[i].GetText());
    if (!others.empty())
        text += " Additional complaints reported are:" +
                m_escaping.EscapeData(JoinQuotedReportItems(others, conjunction, true)) + ".";
    std::vector<std::string> names;
    // A complaint counts only when its name is non-empty. Its report name then replaces the name
    // when set.
    for (const CqComplaint& c : complaints)
        if (!c.GetName().empty())
            names.push_back(c.GetReportName().empty() ? c.GetName() : c.GetReportName());
    if (!names.empty()) {
        const std::string list = JoinQuotedReportItems(names, conjunction, false);
        text += " " +
                m_escaping.EscapeSentence(
                    CqResourceManager::GetQuestionnairesAdministeredSentence(language, CqReportEscaping::DataMarker(0),
                                                                             static_cast<int32_t>(names.size())),
                    {list}) +
                " " + m_escaping.EscapeData(CqResourceManager::GetPatientResponsesSentence(language, gender));
    }
    // The CSS id is inserted into text that begins with the paragraph-begin code, before the end
    // code is appended.
    return m_sections.InsertCssId(text, "Chief_Complaint_Paragraph") + m_ctx.Template().GetParagraphEnd(level, true);
}
std::string CqReportPatientSections::GetChiefComplaintList() const
{
    std::vector<std::string> parts;
    for (const CqComplaint& c : m_ctx.Screening().GetComplaints()) {
        if (!c.GetText().empty())
            parts.push_back(c.GetText());
        if (!c.GetName().empty())
            parts.push_back(c.GetName());
    }
    // Flattens each complaint into its text and then its name, skipping empty ones, and joins them
    // with ", ".
    return vexa::Join(parts, ", ");
}
void CqReportPatientSections::ProcessChiefComplaintTags(std::string& report) const
{
    if (m_ctx.Template().GetValue(VEXA_PARAM_INCLUDE_SECTION_CHIEF_COMPLAINT) == "0")
        return;
    // A tag with an empty option ends the expansion; it and later ones stay.
    std::string wholeTag, option;
    const std::string prefix = "<%{VEXA_DATA_CHIEF_COMPLAINT}=";
    size_t from = 0;
    for (;;) {
        const size_t pos = report.find(prefix, from);
        if (pos == std::string::npos)
            return;
        // The search for "%>" starts after the prefix, so a close marker earlier in the text is
        // not matched.
        const size_t close = report.find("%>", pos + prefix.size());
        if (close == std::string::npos || close == pos + prefix.size())
            return;
        option = report.substr(pos + prefix.size(), close - pos - prefix.size());
        std::string text;
        if (vexa::EqualsNoCase(option, "HEADING")) {
            text = GetChiefComplaintHeading();
        } else if (vexa::EqualsNoCase(option, "TEXT") || vexa::EqualsNoCase(option, "TEXTSHORT")) {
            // TEXT and TEXTSHORT produce the same paragraph, with the age.
            text = GetChiefComplaintParagraph(true);
        } else if (vexa::EqualsNoCase(option, "ALL")) {
            text = GetChiefComplaintHeading() + GetChiefComplaintParagraph(true);
        } else if (vexa::EqualsNoCase(option, "A4")) {
            text = GetChiefComplaintParagraph(false);
        } else if (vexa::EqualsNoCase(option, "PP8x")) {
            const std::string list = m_escaping.EscapeData(vexa::MakeUpper(GetChiefComplaintList()));
            // Without either PP flag, PP8x is just the upper-cased list. With one of them, the
            // list is framed by the position-paragraph codes as ".T:", followed by a ".PV:" line
            // when the provider has an id.
            if (!m_ctx.Flags().bPP8xRTF && !m_ctx.Flags().bPPNarrative) {
                text = list;
            } else {
                text = m_ctx.Template().GetValue(VEXA_FMT_POS_PARAGRAPH_10_END) + ".T: " + list;
                const std::string provider = m_ctx.Screening().People().GetProvider().GetId();
                if (!provider.empty())
                    text += m_ctx.Template().GetValue(VEXA_FMT_POS_PARAGRAPH_10_BEGIN) +
                            m_ctx.Template().GetValue(VEXA_FMT_POS_PARAGRAPH_10_END) +
                            ".PV:" + m_escaping.EscapeData(provider);
                text += m_ctx.Template().GetValue(VEXA_FMT_POS_PARAGRAPH_10_BEGIN);
            }
        }
        // The whole tag, including "%>", is replaced, and an unknown option removes it. Scanning
        // resumes after the inserted text, so a prefix inside that text is never expanded.
        report.replace(pos, close + 2 - pos, text);
        from = pos + text.size();
    }
}
std::string CqReportPatientSections::GetReasonForVisitHeading() const
{
    return m_ctx.Template().GetHeadingBegin(1) +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetMessage(m_ctx.Parameters().GetReportLanguage(), 38))) +
           m_ctx.Template().GetHeadingEnd(1);
}
std::string CqReportPatientSections::GetReasonForVisitParagraph() const
{
    const std::string text = m_tags.GetReasonForVisitItems();
    if (text.empty())
        return {};
    return m_ctx.Template().GetParagraphBegin(1, true) +
           m_escaping.EscapeData(CqResourceManager::GetMessage(m_ctx.Parameters().GetReportLanguage(), 39)) + text +
           m_ctx.Template().GetParagraphEnd(1, true);
}
void CqReportPatientSections::ProcessReasonForVisitTags(std::string& text) const
{
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_REASON_FOR_VISIT}=", [&](const std::string& option) -> std::string {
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
    // The completion property is used when it is present and parses. Otherwise the encounter's
    // start time is used.
    if (m_ctx.Screening().Properties().LookupStringProperty(kCompletionProperty, text) && completed.ParseDateTime(text))
        return completed;
    return m_ctx.Screening().Encounter().GetStartTime();
}
void CqReportPatientSections::ProcessCompletedByPatientTags(std::string& text) const
{
    const bool bInclude = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_COMPLETED_BY_PATIENT");
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_COMPLETED_BY_PATIENT}=", [&](const std::string&) -> std::string {
        if (!bInclude)
            return {};
        const std::string first = m_ctx.Screening().People().GetPatientFirstName(),
                          last = m_ctx.Screening().People().GetPatientLastName();
        // First and last name are joined by a blank only when both exist. With no name at all, the
        // line leaves the name out.
        const std::string name = !first.empty() && !last.empty() ? first + " " + last : first + last;
        // Dated by the screening, not by the day the report is made.
        const std::string date = GetCompletionTime().Format("%m/%d/%Y");
        const std::string line = name.empty() ? "This was completed by the patient on " + date
                                              : "This was completed by the patient " + name + " on " + date;
        return m_ctx.Template().GetValue("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN") + m_escaping.EscapeData(line) +
               m_ctx.Template().GetValue("VEXA_FMT_COMPLETED_BY_PATIENT_");
    });
}
void CqReportPatientSections::AppendSessionProperties(std::string& text) const
{
    // This runs only when the debug settings contain OutputProps.
    if (!m_ctx.Parameters().IsDebugOutputProps())
        return;
    std::string block = m_sections.InsertCssId(m_ctx.Template().GetHeadingBegin(1), "Properties") +
                        m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings("Session-Properties")) +
                        m_ctx.Template().GetHeadingEnd(1);
    std::vector<std::string> names, values;
    m_ctx.Screening().Properties().GetStringArrays(names, values);
    // Names and values are paired by index up to the shorter array. Each pair is written as
    // name=value inside the skipped-question format codes.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        block += m_ctx.Template().GetValue(VEXA_FMT_SKIPPED_QUESTIONS_BEGIN) +
                 m_escaping.EscapeData(names[i] + "=" + values[i]) +
                 m_ctx.Template().GetValue(VEXA_FMT_SKIPPED_QUESTIONS_END);
    text += block;
}
