/*
 * Column texts and orderings for the content monitor's two lists, the questions already asked and
 * the per-answer property rows. The Text and Compare functions of each list take the same column
 * numbers. Compare functions return -1, 0 or 1, and every unknown column compares as equal.
 */
#include "station/interview/CxContentMonitor.h"

#include "platform/StringUtil.h"
#include "platform/Utf8Case.h"

namespace CxContentMonitor {

void SetQQAProperty(std::vector<CxQQAProps>& rows, int32_t answerIndex, const std::string& name,
                    const std::string& value)
{
    // Linear search by exact name, so each name keeps a single row and rows stay in first-seen
    // order.
    for (CxQQAProps& row : rows) {
        if (row.GetName() == name) {
            row.SetValue(answerIndex, value);
            return;
        }
    }
    CxQQAProps row;
    row.SetName(name);
    row.SetValue(answerIndex, value);
    rows.push_back(row);
}

std::string AnswerCategoryText(int32_t category)
{
    // Codes 1 to 7 have fixed labels; any other code gives "unknown".
    switch (category) {
    case 1:
        return "Positive";
    case 2:
        return "Neg Denied";
    case 3:
        return "Sometimes";
    case 4:
        return "Don't Know";
    case 5:
        return "Not Applicable";
    case 6:
        return "eAnswerSkipped";
    case 7:
        return "Neg Reported";
    default:
        return "unknown";
    }
}

int32_t CompareText(const std::string& a, const std::string& b)
{
    // Both sides are upper-cased before the comparison, so "abc" and "ABC" compare equal. The
    // compare result is reduced to its sign.
    const int c = vexa::MakeUpperUtf8(a).compare(vexa::MakeUpperUtf8(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int32_t CompareNumber(int64_t a, int64_t b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

std::vector<std::string> QuestionsDoneHeadings()
{
    return {"#", "QSetId", "QSet", "QuestionId", "Question Text", "Answer", "Followup"};
}

std::string QuestionDoneText(const CxQuestionDone& q, int32_t column)
{
    switch (column) {
    case 0:
        // Numbers are formatted through long so the text matches the values in the numeric
        // columns.
        return vexa::Format("%ld", static_cast<long>(q.GetNumber()));
    case 1:
        return vexa::Format("%ld", static_cast<long>(q.GetQSetID()));
    case 2:
        return q.GetQSetName();
    case 3:
        return vexa::Format("%ld", static_cast<long>(q.GetQuestionID()));
    case 4:
        return q.GetQuestionText();
    case 5:
        return q.GetAnswerText();
    case 6:
        return q.GetFollowUpText();
    default:
        return {};
    }
}

int32_t CompareQuestionsDone(const CxQuestionDone& a, const CxQuestionDone& b, int32_t column)
{
    // Columns 0, 1 and 3 compare as numbers, so 10 sorts after 9. Columns 2 and 4 to 6 compare
    // their texts without regard to case.
    switch (column) {
    case 0:
        return CompareNumber(a.GetNumber(), b.GetNumber());
    case 1:
        return CompareNumber(a.GetQSetID(), b.GetQSetID());
    case 3:
        return CompareNumber(a.GetQuestionID(), b.GetQuestionID());
    case 2:
    case 4:
    case 5:
    case 6:
        return CompareText(QuestionDoneText(a, column), QuestionDoneText(b, column));
    default:
        return 0;
    }
}

std::string QQAPropsText(const CxQQAProps& row, int32_t column)
{
    if (column == 0)
        return row.GetName();
    // Columns 1 to 8 map to answer values 0 to 7.
    if (column >= 1 && column <= 8)
        return row.GetValue(column - 1);
    return {};
}

int32_t CompareQQAProps(const CxQQAProps& a, const CxQQAProps& b, int32_t column)
{
    // Column 0 (the name) and the answer columns all compare as case-insensitive text.
    if (column < 0 || column > 8)
        return 0;
    return CompareText(QQAPropsText(a, column), QQAPropsText(b, column));
}

}  // namespace CxContentMonitor
