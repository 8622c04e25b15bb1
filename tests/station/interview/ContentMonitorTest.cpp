// The content monitor's property rows, category names and list orders.
#include <gtest/gtest.h>

#include <algorithm>

#include "station/interview/CxContentMonitor.h"

namespace {

// SetQQAProperty keeps one row per property name, matched with case, in the order names first
// appear. It takes a zero-based answer index, while QQAPropsText reads one-based answer columns:
// "Maybe" set at index 2 reads back as column 3.
TEST(ContentMonitor, PropertyRowsKeepFirstOrderAndValuesPerAnswer)
{
    std::vector<CxQQAProps> rows;
    CxContentMonitor::SetQQAProperty(rows, 0, "AnswerText", "Yes");
    CxContentMonitor::SetQQAProperty(rows, 0, "Code", "A1");
    CxContentMonitor::SetQQAProperty(rows, 2, "AnswerText", "Maybe");
    CxContentMonitor::SetQQAProperty(rows, 1, "code", "lower case is another row");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].GetName(), "AnswerText");
    EXPECT_EQ(CxContentMonitor::QQAPropsText(rows[0], 1), "Yes");
    // Answer index 1 was never set for "AnswerText", so column 2 is empty.
    EXPECT_EQ(CxContentMonitor::QQAPropsText(rows[0], 2), "");
    EXPECT_EQ(CxContentMonitor::QQAPropsText(rows[0], 3), "Maybe");
    EXPECT_EQ(CxContentMonitor::QQAPropsText(rows[0], 4), "");  // three answers: Answer 4 on are empty
    EXPECT_EQ(rows[2].GetName(), "code");
}

TEST(ContentMonitor, AnswerCategories)
{
    const struct {
        int32_t category;
        const char* text;
    } cases[] = {{1, "Positive"},       {2, "Neg Denied"},   {3, "Sometimes"}, {4, "Don't Know"}, {5, "Not Applicable"},
                 {6, "eAnswerSkipped"}, {7, "Neg Reported"}, {0, "unknown"},   {99, "unknown"}};
    // Categories 1 to 7 have fixed texts; 0, 99 and any other value give "unknown".
    for (const auto& c : cases)
        EXPECT_EQ(CxContentMonitor::AnswerCategoryText(c.category), c.text);
}

TEST(ContentMonitor, TraceOrdersNumbersAsNumbersAndTextWithoutCase)
{
    // Builds a finished question whose question-set id is seven times its number, so number 10 has
    // id 70.
    auto done = [](int32_t n, const char* qset, const char* answer) {
        CxQuestionDone q;
        q.SetNumber(n);
        q.SetQSetID(n * 7);
        q.SetQSetName(qset);
        q.SetAnswerTextUtf8(answer);
        return q;
    };
    std::vector<CxQuestionDone> rows = {done(10, "beta", "yes"), done(2, "Alpha", "No"), done(1, "älpha", "no")};
    // Column 0 compares numbers as numbers, so 2 sorts before 10. The stable sort keeps equal rows
    // in their input order.
    std::stable_sort(rows.begin(), rows.end(), [](const CxQuestionDone& a, const CxQuestionDone& b) {
        return CxContentMonitor::CompareQuestionsDone(a, b, 0) < 0;
    });
    EXPECT_EQ(rows[1].GetNumber(), 2);
    EXPECT_EQ(rows[2].GetNumber(), 10);
    // Column 5 compares answer texts without case, and column 2 compares question-set names
    // without case. These rows compare equal under column 9.
    EXPECT_EQ(CxContentMonitor::CompareQuestionsDone(rows[0], rows[1], 5), 0);   // "no" and "No"
    EXPECT_EQ(CxContentMonitor::CompareQuestionsDone(rows[1], rows[2], 2), -1);  // Alpha before beta
    EXPECT_EQ(CxContentMonitor::CompareQuestionsDone(rows[1], rows[2], 9), 0);
    // Column 1 is the question-set id as text: 10 × 7 = 70.
    EXPECT_EQ(CxContentMonitor::QuestionDoneText(rows[2], 1), "70");
}

}  // namespace
