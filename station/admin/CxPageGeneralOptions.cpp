/*
 * Copies the general options into control values and back. Load normalises what it reads: flags
 * become bools, and out-of-range label types and date orders fall back to 0. A zero idle timeout
 * turns the restart off and puts "5" in the minutes box. Validate checks the minutes text, and
 * Store writes the values, clamping the same ranges again.
 */
#include "station/admin/CxPageGeneralOptions.h"

#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"

void CxPageGeneralOptions::Load(const CxOptions& o)
{
    m_strScreeningCompleteMessage = o.GetScreeningCompleteMessage();
    m_bSkipQuestions = o.GetSkipQuestions() == 1;
    m_bQuitInterview = o.GetQuitInterviewAllowed() == 1;
    m_bAdditionalComplaints = o.GetAllowAdditionalComplaints();
    m_bReviewAnswers = o.GetAllowReviewAnswers();
    // The stored option is inverted: 0 means the patient enters the chief complaint, so Store
    // writes 0 when the box is checked.
    m_bEnterChiefComplaint = o.GetPatientEnterChiefComplaintOption() == 0;
    m_bLoginDialog = o.GetLoginAuthorizeOption() != 0;
    const int32_t idle = o.GetScreeningIdleTimeout();
    m_bIdleRestart = idle != 0;
    m_strIdleMinutes = idle != 0 ? vexa::FormatInt(idle) : "5";
    m_bAutoRestart = o.GetAutoRestartScreening();
    m_bMaximizedOnly = o.GetRunMaximizedOnly();
    const int32_t label = o.GetAnswerButtonLabelType();
    m_nAnswerLabelType = label >= 0 && label <= 3 ? label : 0;
    const int32_t order = o.GetDOBEntryOrder();
    m_nDOBEntryOrder = order >= 0 && order <= 2 ? order : 0;
    m_bSSNVisible = o.GetSSNVisible() == 1;
    m_bSSNRequired = o.GetSSNRequired() == 1;
}

int32_t CxPageGeneralOptions::ParseIdleMinutes(const std::string& text)
{
    const std::string t = vexa::Trim(text);
    // The two-digit limit keeps the loop from overflowing. " 15 " gives 15, while "0", "61", "5m"
    // and "" all give 0.
    if (t.empty() || t.size() > 2)
        return 0;
    int32_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 60 ? n : 0;
}

std::string CxPageGeneralOptions::Validate() const
{
    if (ParseIdleMinutes(m_strIdleMinutes) == 0)
        return kIdleRangeText;
    return {};
}

void CxPageGeneralOptions::Store(CxOptions& o) const
{
    o.SetScreeningCompleteMessage(m_strScreeningCompleteMessage);
    o.SetSkipQuestions(m_bSkipQuestions ? 1 : 0);
    o.SetQuitInterviewAllowed(m_bQuitInterview ? 1 : 0);
    o.SetAllowAdditionalComplaints(m_bAdditionalComplaints);
    o.SetAllowReviewAnswers(m_bReviewAnswers);
    o.SetPatientEnterChiefComplaintOption(m_bEnterChiefComplaint ? 0 : 1);
    // Checked keeps the login method the sheet holds (the login options
    // dialog sets it); unchecked turns the login off.
    if (!m_bLoginDialog)
        o.SetLoginAuthorizeOption(0);
    // After Validate passes, the text parses to 1 to 60. Unchecked writes 0, which Load reads back
    // as the restart being off.
    o.SetScreeningIdleTimeout(m_bIdleRestart ? ParseIdleMinutes(m_strIdleMinutes) : 0);
    o.SetAutoRestartScreening(m_bAutoRestart);
    o.SetRunMaximizedOnly(m_bMaximizedOnly);
    o.SetAnswerButtonLabelType(m_nAnswerLabelType >= 0 && m_nAnswerLabelType <= 3 ? m_nAnswerLabelType : 0);
    o.SetDOBEntryOrder(m_nDOBEntryOrder >= 0 && m_nDOBEntryOrder <= 2 ? m_nDOBEntryOrder : 0);
    o.SetSSNVisible(m_bSSNVisible ? 1 : 0);
    // A required SSN that the page does not show could never be typed.
    o.SetSSNRequired(m_bSSNVisible && m_bSSNRequired ? 1 : 0);
}
