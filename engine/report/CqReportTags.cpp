// The data-tag processors of the screening date, the skipped questions and
// the special status, the marked-item texts they share, and the processors
// whose sections are written elsewhere.
#include "kbfiles/CqDataFile.h"
#include "model/CqQuestionForm.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "services/CqResourceManager.h"

std::string CqReportTags::GetQuestionTextOf(const CqResultItem& item) const
{
    std::string text = CqResourceManager::GetQuestionText(m_ctx.DataFile(), m_ctx.Parameters().GetReportLanguage(),
                                                          item.GetQuestionId(), item.GetQuestionText());
    if (CqQuestionForm::IsFormText(text))
        text = CqQuestionForm(item.GetQuestionId(), text).GetText();
    return text;
}

// --- screening date ---------------------------------------------------------------------

void CqReportTags::ProcessScreeningDateTags(std::string& text) const
{
    const COleDateTime start = m_ctx.Screening().Encounter().GetStartTime();
    const std::string begin = m_ctx.Template().GetValue(VEXA_FMT_SCREENING_DATE_BEGIN);
    const std::string end = m_ctx.Template().GetValue(VEXA_FMT_SCREENING_DATE_END);
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SCREENING_DATE}=", [&](const std::string& option) {
        std::string text;
        if (vexa::EqualsNoCase(option, "DATE"))
            text = start.Format("%m/%d/%Y");
        else if (vexa::EqualsNoCase(option, "DATENOCENTURY"))
            text = start.Format("%m/%d/%y");
        else if (vexa::EqualsNoCase(option, "TIME"))
            text = start.Format("%I:%M %p");
        else if (vexa::EqualsNoCase(option, "DATETIMENOCENTURY")) {
            text = start.Format("%m/%d/%y : %I:%M %p");
            if (m_ctx.Flags().bPP8xRTF || m_ctx.Flags().bPPNarrative)
                text = ".D: " + text;
        } else {
            text = start.Format("%b %#d, %Y %#I:%M %p");
        }
        if (start.GetStatus() == COleDateTime::null)
            text.clear();
        else if (start.GetStatus() == COleDateTime::invalid)
            text = "Invalid DateTime";
        return begin + m_escaping.EscapeData(text) + end;
    });
}

// --- skipped questions -----------------------------------------------------------------

std::string CqReportTags::GetSkippedQuestionsHeading() const
{
    std::string heading;
    m_sections.AddDoubleSpaceHeading(heading);
    heading += m_sections.InsertCssId(m_ctx.Template().GetHeadingBegin(1), "Skipped_Questions_Heading") +
               m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
                   CqResourceManager::GetSkippedQuestionsLabel(m_ctx.Parameters().GetReportLanguage()))) +
               m_ctx.Template().GetHeadingEnd(1);
    return heading;
}

std::string CqReportTags::GetSkippedQuestionsText() const
{
    std::string text;
    int32_t nId = 1;
    const std::string itemBegin = m_ctx.Template().GetValue(VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN);
    for (const CqResultItem& item : m_ctx.ResultItems()) {
        if (!item.IsSkipped())
            continue;
        if (text.empty())
            text = m_ctx.Template().GetValue(VEXA_FMT_SKIPPED_QUESTIONS_BEGIN);
        text += m_sections.AppendCssIdSuffix(itemBegin, &nId, true, nullptr, false) +
                m_escaping.EscapeData(GetQuestionTextOf(item)) +
                m_ctx.Template().GetValue(VEXA_FMT_SKIPPED_QUESTIONS_ITEM_END);
    }
    if (!text.empty())
        text += m_ctx.Template().GetValue(VEXA_FMT_SKIPPED_QUESTIONS_END);
    return text;
}

void CqReportTags::ProcessSkippedQuestionsTags(std::string& text) const
{
    const bool bOn = m_ctx.Parameters().IsSwitchOn(VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS);
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SKIPPED_QUESTIONS}=", [&](const std::string& option) -> std::string {
        if (!bOn)
            return {};
        if (vexa::EqualsNoCase(option, "HEADING"))
            return GetSkippedQuestionsHeading();
        if (vexa::EqualsNoCase(option, "TEXT"))
            return GetSkippedQuestionsText();
        if (vexa::EqualsNoCase(option, "ALL")) {
            const std::string text = GetSkippedQuestionsText();
            return text.empty() ? text : GetSkippedQuestionsHeading() + text;
        }
        return {};
    });
}

// --- special status and marked items ----------------------------------------------------

std::string CqReportTags::GetMarkedItemsText(const std::string& marker) const
{
    CqReportItem local;
    for (const CqResultItem& item : m_ctx.ResultItems())
        if (vexa::EqualsNoCase(item.GetHVCodeRef().GetAbbrDoctorText(), marker))
            local.FileResultItem(item);
    if (local.GetResultItems()->IsEmpty())
        return {};
    std::string scratch;
    const std::string paragraph = m_sections.GetPositiveParagraph(local, false, scratch, false);
    const size_t colon = paragraph.find(": ");
    return colon == std::string::npos ? paragraph : vexa::Trim(paragraph.substr(colon + 2));
}

std::string CqReportTags::GetSpecialStatusHeading() const
{
    return m_ctx.Template().GetHeadingBegin(1) +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetMessage(m_ctx.Parameters().GetReportLanguage(), 40))) +
           m_ctx.Template().GetHeadingEnd(1);
}

std::string CqReportTags::GetSpecialStatusText() const
{
    const std::string items = GetSpecialStatusItems();
    if (items.empty())
        return {};
    return m_ctx.Template().GetParagraphBegin(1, true) +
           m_escaping.EscapeData(CqResourceManager::GetMessage(m_ctx.Parameters().GetReportLanguage(), 41)) + items +
           m_ctx.Template().GetParagraphEnd(1, true);
}

void CqReportTags::ProcessSpecialStatusTags(std::string& text) const
{
    std::string previous;
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SPECIAL_STATUS}=", [&](const std::string& option) {
        if (vexa::EqualsNoCase(option, "HEADING")) {
            previous = GetSpecialStatusHeading();
        } else if (vexa::EqualsNoCase(option, "TEXT")) {
            previous = GetSpecialStatusText();
        } else if (vexa::EqualsNoCase(option, "ALL")) {
            const std::string text = GetSpecialStatusText();
            previous = text.empty() ? text : GetSpecialStatusHeading() + text;
        }
        return previous;
    });
}
