// The data-tag processors of the screening date, the skipped questions and
// the special status, the marked-item texts they share, and the processors
// whose sections are written elsewhere.
#include "kbfiles/CqDataFile.h"
#include "model/CqQuestionForm.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "services/CqResourceManager.h"

std::string CqReport::GetQuestionTextOf(const CqResultItem& item) const
{
    std::string text = CqResourceManager::GetQuestionText(m_pDataFile, GetReportLanguage(), item.GetQuestionId(),
                                                          item.GetQuestionText());
    if (CqQuestionForm::IsFormText(text))
        text = CqQuestionForm(item.GetQuestionId(), text).GetText();
    return text;
}

// --- screening date ---------------------------------------------------------------------

void CqReport::ProcessScreeningDateTags()
{
    const COleDateTime start = m_screeningData.GetStartTime();
    const std::string begin = m_template.GetValue(VEXA_FMT_SCREENING_DATE_BEGIN);
    const std::string end = m_template.GetValue(VEXA_FMT_SCREENING_DATE_END);
    ReplaceDataTags("<%{VEXA_DATA_SCREENING_DATE}=", [&](const std::string& option) {
        std::string text;
        if (vexa::EqualsNoCase(option, "DATE"))
            text = start.Format("%m/%d/%Y");
        else if (vexa::EqualsNoCase(option, "DATENOCENTURY"))
            text = start.Format("%m/%d/%y");
        else if (vexa::EqualsNoCase(option, "TIME"))
            text = start.Format("%I:%M %p");
        else if (vexa::EqualsNoCase(option, "DATETIMENOCENTURY")) {
            text = start.Format("%m/%d/%y : %I:%M %p");
            if (m_bPP8xRTF || m_bPPNarrative)
                text = ".D: " + text;
        } else {
            text = start.Format("%b %#d, %Y %#I:%M %p");
        }
        if (start.GetStatus() == COleDateTime::null)
            text.clear();
        else if (start.GetStatus() == COleDateTime::invalid)
            text = "Invalid DateTime";
        return begin + EscapeData(text) + end;
    });
}

// --- skipped questions -----------------------------------------------------------------

std::string CqReport::GetSkippedQuestionsHeading() const
{
    std::string heading;
    AddDoubleSpaceHeading(heading);
    heading += InsertCssId(m_template.GetHeadingBegin(1), "Skipped_Questions_Heading") +
               EscapeData(ApplyUppercaseHeadings(CqResourceManager::GetSkippedQuestionsLabel(GetReportLanguage()))) +
               m_template.GetHeadingEnd(1);
    return heading;
}

std::string CqReport::GetSkippedQuestionsText() const
{
    std::string text;
    int32_t nId = 1;
    const std::string itemBegin = m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN);
    for (const CqResultItem& item : m_arrResultItems) {
        if (!item.IsSkipped())
            continue;
        if (text.empty())
            text = m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_BEGIN);
        text += AppendCssIdSuffix(itemBegin, &nId, true, nullptr, false) + EscapeData(GetQuestionTextOf(item)) +
                m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_ITEM_END);
    }
    if (!text.empty())
        text += m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_END);
    return text;
}

void CqReport::ProcessSkippedQuestionsTags()
{
    const bool bOn = IsSwitchOn(VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS);
    ReplaceDataTags("<%{VEXA_DATA_SKIPPED_QUESTIONS}=", [&](const std::string& option) -> std::string {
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

std::string CqReport::GetMarkedItemsText(const std::string& marker) const
{
    CqReportItem local;
    for (const CqResultItem& item : m_arrResultItems)
        if (vexa::EqualsNoCase(item.GetHVCodeRef().GetAbbrDoctorText(), marker))
            local.AddResultItem(item);
    if (local.GetResultItems()->IsEmpty())
        return {};
    std::string scratch;
    const std::string paragraph = GetPositiveParagraph(local, false, scratch, false);
    const size_t colon = paragraph.find(": ");
    return colon == std::string::npos ? paragraph : vexa::Trim(paragraph.substr(colon + 2));
}

std::string CqReport::GetSpecialStatusHeading() const
{
    return m_template.GetHeadingBegin(1) +
           EscapeData(ApplyUppercaseHeadings(CqResourceManager::GetMessage(GetReportLanguage(), 40))) +
           m_template.GetHeadingEnd(1);
}

std::string CqReport::GetSpecialStatusText() const
{
    const std::string items = GetSpecialStatusItems();
    if (items.empty())
        return {};
    return m_template.GetParagraphBegin(1, true) + EscapeData(CqResourceManager::GetMessage(GetReportLanguage(), 41)) +
           items + m_template.GetParagraphEnd(1, true);
}

void CqReport::ProcessSpecialStatusTags()
{
    std::string previous;
    ReplaceDataTags("<%{VEXA_DATA_SPECIAL_STATUS}=", [&](const std::string& option) {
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

// --- sections written by later parts of the engine ----------------------------------------
// Their tags stay in the text until the end of the report removes them.

void CqReport::WriteHealthStrengthsChart() {}
