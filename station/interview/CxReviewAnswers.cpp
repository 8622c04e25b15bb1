/*
 * Holds the questions already asked, in the engine's order, lets the screen change each one's
 * current answer in memory, and sends the rows back through the session on Save. Fill must run
 * first: it builds m_rows and m_read side by side, and the row accessors index both without bounds
 * checks. MakeReport saves first, then asks the session for screening data and a text report built
 * from a fixed tag template.
 */
#include "station/interview/CxReviewAnswers.h"

#include "platform/StringUtil.h"
#include "station/app/CxVexaSession.h"
#include "vexa/vexaapi.h"

void CxReviewAnswers::Fill()
{
    m_rows.clear();
    m_read.clear();
    int32_t count = 0;
    CxCVLError err;
    // When the count cannot be read, both lists stay empty, so the review shows no rows; the error
    // is dropped.
    if (!m_session.GetQuestionsDoneCount(&count, err))
        return;
    for (int32_t i = 0; i < count; ++i) {
        CxQuestion q;
        CxCVLError rowErr;
        // A failed fetch still adds a row with whatever q holds, so row numbers keep matching the
        // engine's indices; m_read records the failure so that Save skips the row.
        m_read.push_back(m_session.GetQuestionDoneAt(i, q, rowErr));
        m_rows.push_back(q);
    }
}

std::string CxReviewAnswers::ColumnText(int32_t row, int32_t column) const
{
    const CxQuestion& q = Row(row);
    // Line feeds become blanks so that a question spanning several lines fits one cell.
    if (column == 0)
        return vexa::ReplaceAll(vexa::Utf16ToUtf8(q.GetText()), "\n", " ");
    if (column != 1)
        return {};
    CxAnswer answer;
    // The current answer is looked up among the question's answers. A value of -2 that matches
    // none is shown as "Skip", and any other unmatched value gives an empty cell.
    if (q.FindAnswer(q.GetCurrentAnswer(), answer))
        return vexa::Utf16ToUtf8(answer.GetText());
    return q.GetCurrentAnswer() == -2 ? "Skip" : "";
}

std::vector<std::pair<std::string, int32_t>> CxReviewAnswers::Choices(int32_t row) const
{
    std::vector<std::pair<std::string, int32_t>> out;
    for (const CxAnswer& a : Row(row).Answers())
        out.emplace_back(vexa::Utf16ToUtf8(a.GetText()), a.GetID());
    if (m_bSkipAllowed)
        out.emplace_back("Skip", -2);
    return out;
}

void CxReviewAnswers::SetAnswer(int32_t row, int32_t idAnswer)
{
    // There is no range check, so row must be below RowCount.
    m_rows[static_cast<size_t>(row)].SetCurrentAnswer(idAnswer);
}

void CxReviewAnswers::ResetToOriginal()
{
    // Every row gets back its original answer, unread rows included; Save still skips those.
    for (CxQuestion& q : m_rows)
        q.SetCurrentAnswer(q.GetOriginalAnswer());
}

bool CxReviewAnswers::Save(const std::function<void(const CxCVLError&)>& onError)
{
    bool bAll = true;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Unread rows are never sent, so the engine keeps its own answer for them.
        if (!m_read[i])
            continue;
        const CxQuestion& q = m_rows[i];
        CxCVLError err;
        // Rows are sent whether they changed or not. A failure is reported, and the loop goes on
        // with the next row.
        if (!m_session.ChangeAnswer(q, err)) {
            bAll = false;
            if (onError)
                onError(err);
        }
    }
    return bAll;
}

std::string CxReviewAnswers::RefreshTemplate()
{
    // The report template is these tags joined in this order with no separator between them.
    static const char* const tags[] = {"<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>",
                                       "<%{VEXA_PARAM_TERMINOLOGY}=HVDOCTOR%>",
                                       "<%{VEXA_PARAM_INCLUDE_HPI_SYMPTOM_MODIFIERS}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HPI_NEGATIVES}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_SCALE_POSITIVES}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_SCALE_NEGATIVES}=1%>",
                                       "<%{VEXA_PARAM_SCALE_CHART}=default%>",
                                       "<%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_ICD9CM_CODES}=1%>",
                                       "<%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=0%>",
                                       "<%{VEXA_PARAM_UPPERCASE_HEADINGS}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_PATIENT_SIGNATURE}=0%>",
                                       "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=1%>",
                                       "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=txt3%>",
                                       "<%{VEXA_PARAM_INCLUDE_CARE_PLAN}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE}=1%>",
                                       "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=1%>"};
    std::string out;
    for (const char* tag : tags)
        out += tag;
    return out;
}

bool CxReviewAnswers::MakeReport(std::string& text, const std::function<void(const CxCVLError&)>& onError)
{
    // Save's result is ignored. Its failures reach onError, and the report is still made from
    // whatever the engine then holds.
    Save(onError);
    const std::string templ = RefreshTemplate();
    CxScreeningData data;
    CxCVLError err;
    QReportTemplateInfo templateInfo{};
    // Each struct's cbSize is set to its own size before the session calls.
    templateInfo.cbSize = static_cast<int32_t>(sizeof templateInfo);
    templateInfo.lKind = 0;
    templateInfo.pszTemplate = templ.c_str();
    QReportInfo report{};
    report.cbSize = static_cast<int32_t>(sizeof report);
    // Either failure reports err once and returns false, leaving text untouched.
    if (!m_session.GetScreeningData(data, err) || !m_session.CreateReport(data, &templateInfo, &report, err)) {
        if (onError)
            onError(err);
        return false;
    }
    // A null report text gives an empty report rather than a failure.
    const std::string raw = report.pszReportRet != nullptr ? report.pszReportRet : "";
    // CR LF first becomes LF, so the second pass can turn every LF into CR LF without doubling the
    // CR. For example, "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text = vexa::ReplaceAll(vexa::ReplaceAll(raw, "\r\n", "\n"), "\n", "\r\n");
    return true;
}
