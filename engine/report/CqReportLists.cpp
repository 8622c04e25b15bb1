// The list sections of a report: the ICD-9-CM codes of the positive
// findings and the questions asked with the patient's answers.
#include "kbfiles/CqDataFile.h"
#include "model/CqQuestionForm.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "services/CqResourceManager.h"

namespace {

// Result-item options of the lists: codes 1 + 2 + 4 + 8, without the
// merging of items that share an ICD-9-CM code (16), so every coded finding
// keeps its own entry; questions and answers 64 + 128 (every item with a
// question, in the order of answering).
constexpr int32_t kIcdResultOptions = 15;
constexpr int32_t kQuestionResultOptions = 192;

}  // namespace

// --- ICD-9-CM codes ---------------------------------------------------------------------------

std::string CqReportLists::GetICD9CMHeading() const
{
    // A level-1 heading wraps the escaped "ICD9CM" label, which the sections helper uppercases or
    // leaves as it is. The helper then adjusts the finished heading in place.
    std::string heading = m_ctx.Template().GetHeadingBegin(1) +
                          m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings("ICD9CM")) +
                          m_ctx.Template().GetHeadingEnd(1);
    m_sections.AddDoubleSpaceHeading(heading);
    return heading;
}

std::string CqReportLists::GetICD9CMText(bool bCodes, bool bDescriptions) const
{
    std::vector<CqResultItem> items;
    m_ctx.Screening().Results().CopyResultItems(kIcdResultOptions, items);
    std::string list;
    for (const CqResultItem& item : items) {
        const CqICD9CMCode code = item.GetICD9CMCode();
        // Only positive findings are listed, and items whose code id is 0 or 1 are left out.
        if (!item.IsPositive() || code.GetId() == 0 || code.GetId() == 1)
            continue;
        // The begin marker is added at the first listed item, so a screening with no qualifying
        // items yields an empty string, which ProcessICD9CMTags uses to drop the heading.
        if (list.empty())
            list = m_ctx.Template().GetValue("VEXA_FMT_ICD9CM_BEGIN");
        std::vector<std::string> parts;
        if (bCodes && !code.GetCode().empty())
            parts.push_back(code.GetCode());
        if (bDescriptions && !code.GetText().empty())
            parts.push_back(code.GetText());
        // With both flags, a code "786.2" and text "Cough" give "786.2 Cough"; with codes only,
        // "786.2". If both parts are empty no entry is written, but the begin marker already was,
        // so the list can be non-empty with no entries.
        const std::string entry = vexa::Join(parts, " ");
        if (!entry.empty())
            list += m_ctx.Template().GetValue("VEXA_FMT_ICD9CM_ITEM_BEGIN") + m_escaping.EscapeData(entry) +
                    m_ctx.Template().GetValue("VEXA_FMT_ICD9CM_ITEM_END");
    }
    if (!list.empty())
        list += m_ctx.Template().GetValue("VEXA_FMT_ICD9CM_END");
    return list;
}

void CqReportLists::ProcessICD9CMTags(std::string& text) const
{
    // The switch is read once; when it is off, every ICD9CM tag is replaced by an empty string.
    const bool bOn = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_ICD9CM_CODES");
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_ICD9CM}=", [&](const std::string& option) -> std::string {
        if (!bOn)
            return {};
        // Options match without regard to case; an unknown option becomes an empty string.
        if (vexa::EqualsNoCase(option, "HEADING"))
            return GetICD9CMHeading();
        if (vexa::EqualsNoCase(option, "POSITIVE_CODES"))
            return GetICD9CMText(true, false);
        if (vexa::EqualsNoCase(option, "POSITIVE_DESCRIPTIONS"))
            return GetICD9CMText(false, true);
        if (vexa::EqualsNoCase(option, "POSITIVE_CODES_AND_DESCRIPTIONS"))
            return GetICD9CMText(true, true);
        if (vexa::EqualsNoCase(option, "ALL")) {
            const std::string text = GetICD9CMText(true, true);
            // The heading is written only above a non-empty list.
            return text.empty() ? text : GetICD9CMHeading() + text;
        }
        return {};
    });
}

// --- questions and answers -----------------------------------------------------------------------

std::string CqReportLists::GetQuestionsAnswersHeading() const
{
    std::string heading;
    // The spacing helper runs on an empty string, so whatever it adds comes before the heading,
    // whereas the ICD-9-CM heading applies it after assembly.
    m_sections.AddDoubleSpaceHeading(heading);
    return heading + m_sections.InsertCssId(m_ctx.Template().GetHeadingBegin(1), "Questions_Answers_Heading") +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetQuestionsAndResponsesLabel(m_ctx.Parameters().GetReportLanguage()))) +
           m_ctx.Template().GetHeadingEnd(1);
}

std::string CqReportLists::GetQuestionsAnswersText() const
{
    const CxLanguage language = m_ctx.Parameters().GetReportLanguage();
    std::vector<CqResultItem> items;
    m_ctx.Screening().Results().CopyResultItems(kQuestionResultOptions, items);
    int32_t previous = -1;
    int32_t counter = 1;
    int32_t answerCounter = 1;
    std::string result;
    for (const CqResultItem& item : items) {
        const int32_t q = item.GetQuestionId();
        const std::string own = item.GetQuestionText();
        std::string question = CqResourceManager::GetQuestionText(m_ctx.DataFile(), language, q, own);
        // A question whose own text starts with '{' and has at least two characters is a form;
        // CqQuestionForm rebuilds its display text from the id and the looked-up text.
        const bool bForm = own.size() >= 2 && own[0] == '{';
        if (bForm)
            question = CqQuestionForm(q, question).GetText();
        if (m_ctx.Flags().bOutputIDs)
            question += vexa::Format("[{Seq=%d}{QSetID=%d}{QuestionID=%d}{AnswerID=%d}]", item.GetSequence(),
                                     item.GetQSetId(), q, item.GetAnswerRef().GetId());
        std::string answer;
        bool bNoValue = false;
        // An answer comes from one of three sources: the skipped label, the form label and value
        // (for example "Pain: (no answer)" when the value is empty), or the looked-up answer text.
        if (item.IsSkipped()) {
            answer = CqResourceManager::GetSkippedLabel(language);
        } else if (bForm) {
            const std::string label = item.GetFormLabel(), value = item.GetFormValue();
            bNoValue = value.empty();
            if (!label.empty())
                answer = label + (value.empty() ? ": (no answer)" : ": " + value);
            else
                answer = value;
        } else {
            answer = CqResourceManager::GetAnswerText(m_ctx.DataFile(), language, item.GetAnswerRef().GetId(),
                                                      item.GetAnswerRef().GetText());
        }
        // The code suffix is added only to answered, non-empty answers, and only when ids are
        // shown.
        if (m_ctx.Flags().bOutputIDs && !item.IsSkipped() && !answer.empty())
            answer += m_findings.GetHVCodeText(item, 2);
        if (answer.empty())
            answer = "(no answer)";
        if (result.empty())
            result = m_ctx.Template().GetValue("VEXA_FMT_QUESTIONS_ANSWERS_BEGIN");
        // Answers are numbered as the questions are, so that every id is unique.
        const std::string answerBlock =
            m_sections.AppendCssIdSuffix(m_ctx.Template().GetValue("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN"),
                                         &answerCounter, true, nullptr, false) +
            m_escaping.EscapeData(answer) + m_ctx.Template().GetValue("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END");
        // Consecutive items with the same question id share one question line: ids 5, 5, 7 give
        // question 5 with two answers and question 7 with one. A repeated form item with no value
        // adds nothing.
        if (q != previous) {
            result += m_sections.AppendCssIdSuffix(
                          m_ctx.Template().GetValue("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN"), &counter, true,
                          nullptr, false) +
                      m_escaping.EscapeData(question) +
                      m_ctx.Template().GetValue("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END") + answerBlock;
        } else if (!(bForm && bNoValue)) {
            result += answerBlock;
        }
        // Only the last item's id is kept, so the same question appearing again after another one
        // gets its question line again.
        previous = q;
    }
    if (!result.empty())
        result += m_ctx.Template().GetValue("VEXA_FMT_QUESTIONS_ANSWERS_END");
    return result;
}

void CqReportLists::ProcessQuestionsAnswersTags(std::string& text) const
{
    // The section is on when the switch is set or when the output type always asks for it.
    const bool bEnabled = m_ctx.Parameters().IsSwitchOn(VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS) ||
                          m_ctx.Parameters().HasTypeFlag(CqOutputType::kQuestionsAnswersAlways);
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_QUESTIONS_ANSWERS}=", [&](const std::string& option) -> std::string {
        if (!bEnabled)
            return {};
        if (vexa::EqualsNoCase(option, "HEADING"))
            return GetQuestionsAnswersHeading();
        if (vexa::EqualsNoCase(option, "TEXT"))
            return GetQuestionsAnswersText();
        if (vexa::EqualsNoCase(option, "ALL")) {
            const std::string text = GetQuestionsAnswersText();
            return text.empty() ? text : GetQuestionsAnswersHeading() + text;
        }
        return {};
    });
}
