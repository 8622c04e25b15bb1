// The data-tag processors of the screening date, the skipped questions and
// the special status, the marked-item texts they share, and the processors
// whose sections are written elsewhere.
#include "kbfiles/CqDataFile.h"
#include "model/CqQuestionForm.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "services/CqResourceManager.h"

std::string CqReportTags::GetQuestionTextOf(const CqResultItem& item) const
{
    std::string text = CqResourceManager::GetQuestionText(
        m_report.m_pDataFile, m_report.Parameters().GetReportLanguage(), item.GetQuestionId(), item.GetQuestionText());
    if (CqQuestionForm::IsFormText(text))
        text = CqQuestionForm(item.GetQuestionId(), text).GetText();
    return text;
}

// --- screening date ---------------------------------------------------------------------

void CqReportTags::ProcessScreeningDateTags()
{
    const COleDateTime start = m_report.ScreeningData().Encounter().GetStartTime();
    const std::string begin = m_report.m_template.GetValue(VEXA_FMT_SCREENING_DATE_BEGIN);
    const std::string end = m_report.m_template.GetValue(VEXA_FMT_SCREENING_DATE_END);
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_SCREENING_DATE}=", [&](const std::string& option) {
        std::string text;
        if (vexa::EqualsNoCase(option, "DATE"))
            text = start.Format("%m/%d/%Y");
        else if (vexa::EqualsNoCase(option, "DATENOCENTURY"))
            text = start.Format("%m/%d/%y");
        else if (vexa::EqualsNoCase(option, "TIME"))
            text = start.Format("%I:%M %p");
        else if (vexa::EqualsNoCase(option, "DATETIMENOCENTURY")) {
            text = start.Format("%m/%d/%y : %I:%M %p");
            if (m_report.m_bPP8xRTF || m_report.m_bPPNarrative)
                text = ".D: " + text;
        } else {
            text = start.Format("%b %#d, %Y %#I:%M %p");
        }
        if (start.GetStatus() == COleDateTime::null)
            text.clear();
        else if (start.GetStatus() == COleDateTime::invalid)
            text = "Invalid DateTime";
        return begin + m_report.Escaping().EscapeData(text) + end;
    });
}

// --- skipped questions -----------------------------------------------------------------

std::string CqReportTags::GetSkippedQuestionsHeading() const
{
    std::string heading;
    m_report.Sections().AddDoubleSpaceHeading(heading);
    heading += m_report.Sections().InsertCssId(m_report.m_template.GetHeadingBegin(1), "Skipped_Questions_Heading") +
               m_report.Escaping().EscapeData(m_report.Sections().ApplyUppercaseHeadings(
                   CqResourceManager::GetSkippedQuestionsLabel(m_report.Parameters().GetReportLanguage()))) +
               m_report.m_template.GetHeadingEnd(1);
    return heading;
}

std::string CqReportTags::GetSkippedQuestionsText() const
{
    std::string text;
    int32_t nId = 1;
    const std::string itemBegin = m_report.m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN);
    for (const CqResultItem& item : m_report.m_arrResultItems) {
        if (!item.IsSkipped())
            continue;
        if (text.empty())
            text = m_report.m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_BEGIN);
        text += m_report.Sections().AppendCssIdSuffix(itemBegin, &nId, true, nullptr, false) +
                m_report.Escaping().EscapeData(GetQuestionTextOf(item)) +
                m_report.m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_ITEM_END);
    }
    if (!text.empty())
        text += m_report.m_template.GetValue(VEXA_FMT_SKIPPED_QUESTIONS_END);
    return text;
}

void CqReportTags::ProcessSkippedQuestionsTags()
{
    const bool bOn = m_report.Parameters().IsSwitchOn(VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS);
    m_report.Escaping().ReplaceDataTags(
        "<%{VEXA_DATA_SKIPPED_QUESTIONS}=", [&](const std::string& option) -> std::string {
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
    for (CqResultItem& item : m_report.m_arrResultItems)
        if (vexa::EqualsNoCase(item.GetHVCodeRef().GetAbbrDoctorText(), marker))
            local.FileResultItem(item);
    if (local.GetResultItems()->IsEmpty())
        return {};
    std::string scratch;
    const std::string paragraph = m_report.Sections().GetPositiveParagraph(local, false, scratch, false);
    const size_t colon = paragraph.find(": ");
    return colon == std::string::npos ? paragraph : vexa::Trim(paragraph.substr(colon + 2));
}

std::string CqReportTags::GetSpecialStatusHeading() const
{
    return m_report.m_template.GetHeadingBegin(1) +
           m_report.Escaping().EscapeData(m_report.Sections().ApplyUppercaseHeadings(
               CqResourceManager::GetMessage(m_report.Parameters().GetReportLanguage(), 40))) +
           m_report.m_template.GetHeadingEnd(1);
}

std::string CqReportTags::GetSpecialStatusText() const
{
    const std::string items = GetSpecialStatusItems();
    if (items.empty())
        return {};
    return m_report.m_template.GetParagraphBegin(1, true) +
           m_report.Escaping().EscapeData(
               CqResourceManager::GetMessage(m_report.Parameters().GetReportLanguage(), 41)) +
           items + m_report.m_template.GetParagraphEnd(1, true);
}

void CqReportTags::ProcessSpecialStatusTags()
{
    std::string previous;
    m_report.Escaping().ReplaceDataTags("<%{VEXA_DATA_SPECIAL_STATUS}=", [&](const std::string& option) {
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

// A type's own data tag (the health-strengths chart, whose page belongs to
// the output formats and whose filling to the forms layer) is written by
// the tag writer of its descriptor.
void CqReportTags::WriteHealthStrengthsChart()
{
    const CqOutputType* pType = m_report.Parameters().GetOutputTypeDescriptor();
    if (pType != nullptr && pType->tagWriter)
        pType->tagWriter(m_report);
}
