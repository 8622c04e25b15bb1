// Scripted interviews through the C interface: each script is a table of
// steps (add a set, build a page, answer, process) with the page ids or the
// code each step must give.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "InterviewTestKnowledgeBase.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::PatientInfo;
using interview_test::Record;

using interview_test::Op;
using interview_test::Step;

class InterviewScriptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static struct Install {
            Install() { InstallSampleKnowledgeBase(); }
        } install;
    }
    void SetUp() override { ASSERT_TRUE(QLogon(&m_h, &m_erc)) << m_erc; }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    void SetPatient(int32_t nGender, int32_t nYear = 1980)
    {
        QUserInfo info = PatientInfo(nGender, nYear);
        ASSERT_TRUE(QSetUserInfo(m_h, &info, &m_erc)) << m_erc;
    }

    void Run(const std::vector<Step>& script) { interview_test::RunSteps(m_h, script); }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

TEST_F(InterviewScriptTest, StartSetBranchingAndTheEnd)
{
    SetPatient(1);
    Run({
        {Op::Page, 0, 0, 0, {100}},     // nothing queued: the start set
        {Op::Page, 0, 0, 109},          // a page is pending
        {Op::Answer, 999, Y, 119},      // not on the page
        {Op::Answer, 100, 3, 177},      // an answer the question does not offer
        {Op::Answer, 100, 12345, 177},  // no such answer
        {Op::Answer, 100, Y},
        {Op::Process},                    // the follow-up map queues set 20
        {Op::Page, 0, 0, 0, {201, 203}},  // 202 is for women only
        {Op::PageIds, 0, 0, 0, {201, 203}},
        {Op::Answer, 201, Y},  // positive: the thread's follow-up 30
        {Op::Answer, 203, N},
        {Op::Process},
        {Op::Page, 0, 0, 0, {301}},
        {Op::Answer, 301, N},
        {Op::Process},
        {Op::AddTop, 40},
        {Op::Page, 0, 0, 0, {401}},  // 203 was answered in set 20
        {Op::Answer, 401, N},
        {Op::Process},
        {Op::AddTop, CqSession::kEndQSet},
        {Op::Page, 0, 0, 110},      // the end-of-interview set
        {Op::Page, 0, 0, 110},      // and again
        {Op::Answer, 401, N, 119},  // no page after the end
    });
    int32_t cDone = 0;
    ASSERT_TRUE(QGetQuestionsDoneCount(m_h, &cDone, &m_erc));
    EXPECT_EQ(cDone, 5);  // 203 stands twice: once in set 20, once in set 40
    int32_t idFirst = 0;
    ASSERT_TRUE(QGetQuestionDoneAt(m_h, 0, &idFirst, &m_erc));
    EXPECT_EQ(idFirst, 100);
    EXPECT_FALSE(QGetQuestionDoneAt(m_h, 5, &idFirst, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
    int32_t iOverall = 0;
    QBOOL bComplete = 0;
    ASSERT_TRUE(QGetInterviewCursor(m_h, &iOverall, &bComplete, &m_erc));
    EXPECT_EQ(bComplete, 1);

    QScreeningPropertyInfo property = Record<QScreeningPropertyInfo>();
    ASSERT_TRUE(QGetScreeningProperty(m_h, "HEADACHE", &property, &m_erc)) << m_erc;
    EXPECT_STREQ(property.szName, "Headache");
    EXPECT_STREQ(property.szValue, "present");
    EXPECT_FALSE(QGetScreeningProperty(m_h, "Fever", &property, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_SCREENING_PROPERTY);
}

TEST_F(InterviewScriptTest, DenialDoesNotBranch)
{
    SetPatient(1);
    Run({
        {Op::Page, 0, 0, 0, {100}},
        {Op::Answer, 100, N},
        {Op::Process},
        {Op::Page, 0, 0, 110},
    });
}

TEST_F(InterviewScriptTest, WomenAreAskedTheGenderFilteredQuestion)
{
    SetPatient(2);
    Run({
        {Op::AddTop, 20},
        {Op::Page, 0, 0, 0, {201, 202, 203}},  // a queued set comes before the start set
        {Op::Answer, 202, Y},                  // positive without follow-up: nothing queued
        {Op::Process},                         // unanswered questions get the default answer
        {Op::Page, 0, 0, 110},
    });
}

TEST_F(InterviewScriptTest, ToDoOrderOfTheTwoAdds)
{
    struct Case {
        Op add;
        std::vector<int32_t> pages;
    };
    const Case cases[] = {
        {Op::AddTop, {601, 501, 401}},   // each on top: the last added first
        {Op::AddLast, {401, 501, 601}},  // each at the bottom: in the order added
    };
    for (const Case& c : cases) {
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        std::swap(h, m_h);
        SetPatient(1);
        std::vector<Step> script = {{c.add, 40}, {c.add, 50}, {c.add, 60}, {c.add, 50}};  // 50 twice: queued once
        for (int32_t id : c.pages) {
            // Set 40 also holds 203, asked there for the first time.
            script.push_back(
                {Op::Page, 0, 0, 0, id == 401 ? std::vector<int32_t>{203, 401} : std::vector<int32_t>{id}});
            script.push_back({Op::Process});
        }
        script.push_back({Op::Page, 0, 0, 110});
        Run(script);
        std::swap(h, m_h);
        QLogoff(h, &m_erc);
    }
}

TEST_F(InterviewScriptTest, PageBeforeThePatientAndUnknownHandle)
{
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    EXPECT_FALSE(QGetNextQuestionIds(m_h, &pIds, &cIds, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_USER);
    EXPECT_FALSE(QAddToDoQSet(0x7fffffff, 20, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_SESSION);
}

TEST_F(InterviewScriptTest, QuestionAndAnswerInfo)
{
    SetPatient(1);
    QQuestionInfo question = Record<QQuestionInfo>();
    int32_t idQuestion = 0;
    ASSERT_TRUE(QGetCurrentQuestion(m_h, &idQuestion, &question, &m_erc)) << m_erc;
    EXPECT_EQ(idQuestion, 100);
    EXPECT_STREQ(question.pszText, "Is this visit about a new problem?");
    ASSERT_EQ(question.cAnswers, 2);
    EXPECT_EQ(question.rgAnswerItems[0].idAnswer, Y);
    EXPECT_FALSE(QGetQuestionInfo(m_h, 4242, &question, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_QUESTION);
    QAnswerInfo answer = Record<QAnswerInfo>();
    ASSERT_TRUE(QGetAnswerInfo(m_h, N, &answer, &m_erc));
    EXPECT_EQ(answer.lCategory, 2);
    EXPECT_STREQ(answer.pszText, "No");
    answer = Record<QAnswerInfo>();
    EXPECT_FALSE(QGetAnswerInfo(m_h, -2, &answer, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_ANSWER);
}

TEST_F(InterviewScriptTest, CursorWalksAcrossPages)
{
    SetPatient(1);
    // A bad move command is named first: before the cursor is set up, and
    // for a handle that names no session.
    const struct {
        QHSESSION h;
        int32_t move;
        int32_t erc;
    } early[] = {
        {m_h, 0, 231}, {m_h, 4, 231},         {m_h, -1, 231},         {m_h, 2, 230},
        {m_h, 3, 230}, {0x7FFFFFF0u, 1, 231}, {0x7FFFFFF0u, 99, 231}, {0x7FFFFFF0u, 2, 101},
    };
    for (const auto& c : early) {
        EXPECT_FALSE(QSetInterviewCursor(c.h, c.move, &m_erc)) << c.move;
        EXPECT_EQ(m_erc, c.erc) << "handle " << c.h << ", move " << c.move;
    }
    QQuestionInfo question = Record<QQuestionInfo>();
    int32_t idQuestion = 0;
    ASSERT_TRUE(QGetCurrentQuestion(m_h, &idQuestion, &question, &m_erc));
    EXPECT_EQ(idQuestion, 100);
    for (int32_t move : {0, 1, 4}) {
        EXPECT_FALSE(QSetInterviewCursor(m_h, move, &m_erc));
        EXPECT_EQ(m_erc, VEXA_ERC_CURSOR_MOVE);
    }
    EXPECT_FALSE(QSetInterviewCursor(m_h, 3, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_CURSOR_AT_BEGINNING);
    ASSERT_TRUE(QAnswerQuestion(m_h, 100, Y, &m_erc));
    ASSERT_TRUE(QSetInterviewCursor(m_h, 2, &m_erc)) << m_erc;  // processes the page, builds set 20's
    question = Record<QQuestionInfo>();
    ASSERT_TRUE(QGetCurrentQuestion(m_h, &idQuestion, &question, &m_erc));
    EXPECT_EQ(idQuestion, 201);
    ASSERT_TRUE(QSetInterviewCursor(m_h, 2, &m_erc));
    question = Record<QQuestionInfo>();
    ASSERT_TRUE(QGetCurrentQuestion(m_h, &idQuestion, &question, &m_erc));
    EXPECT_EQ(idQuestion, 203);
    ASSERT_TRUE(QSetInterviewCursor(m_h, 3, &m_erc));
    int32_t iOverall = -1;
    QBOOL bComplete = 1;
    ASSERT_TRUE(QGetInterviewCursor(m_h, &iOverall, &bComplete, &m_erc));
    EXPECT_EQ(iOverall, 1);
    EXPECT_EQ(bComplete, 0);
    ASSERT_TRUE(QSetInterviewCursor(m_h, 2, &m_erc));
    // Last question of the last page: the move ends the interview.
    EXPECT_FALSE(QSetInterviewCursor(m_h, 2, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_MORE_QUESTIONS);
    ASSERT_TRUE(QGetInterviewCursor(m_h, &iOverall, &bComplete, &m_erc));
    EXPECT_EQ(iOverall, 2);
    EXPECT_EQ(bComplete, 1);
}

// A page build ends even when the knowledge base keeps bringing sets back
// that give nothing to ask: set 84 follows a No to the fever question up
// with itself, and every time the page is processed at once (the fever
// question was answered before). It ends with its own code and no page
// pending. The bound grows with the to-do list: a sound list of more sets
// without a question for this patient than a fixed number of passes still
// reaches its page.
TEST_F(InterviewScriptTest, SetsComingBackWithoutEndEndThePageBuild)
{
    struct Case {
        int32_t idFever;               // the answer to the fever question in set 20
        int32_t cWomenOnly;            // repeatable sets for women queued above set 50
        std::vector<int32_t> pageIds;  // the page after set 20; empty: it fails
        int32_t erc;
    };
    const Case cases[] = {
        {N, 0, {}, VEXA_ERC_NO_PAGE},            // 84 follows itself up for ever
        {Y, 0, {}, VEXA_ERC_NO_MORE_QUESTIONS},  // 84 once, nothing follows
        {Y, 6000, {501}, 0},                     // 6000 sets dropped, then 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fever " + std::to_string(c.idFever) + ", " + std::to_string(c.cWomenOnly) + " sets");
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        std::swap(h, m_h);
        SetPatient(1);
        Run({
            {Op::AddTop, 20},
            {Op::Page, 0, 0, 0, {201, 203}},
            {Op::Answer, 201, N},
            {Op::Answer, 203, c.idFever},
            {Op::Process},
        });
        std::vector<Step> script;
        if (c.cWomenOnly > 0)
            script.push_back({Op::AddTop, 50});
        for (int32_t i = 0; i < c.cWomenOnly; ++i)
            script.push_back({Op::AddTop, 85});
        if (c.cWomenOnly == 0)
            script.push_back({Op::AddTop, 84});
        script.push_back({Op::Page, 0, 0, c.erc, c.pageIds});
        // No page is pending after a failure.
        if (c.erc != 0)
            script.push_back({Op::PageIds, 0, 0, 0, {}});
        Run(script);
        std::swap(h, m_h);
        QLogoff(h, &m_erc);
    }
}

}  // namespace

namespace {

class StopRuleTest : public InterviewScriptTest {};

TEST_F(StopRuleTest, FiresAtThreeQuartersPositiveOnly)
{
    struct Case {
        int32_t idQSet;
        int32_t cPositive;           // of the page's questions, the first ones answered Yes
        std::vector<int32_t> after;  // the next page; empty = the interview stopped (110)
    };
    const Case cases[] = {
        {80, 120, {}},     // 120 of 160 counted items positive: 75 %
        {80, 119, {820}},  // 74 %
        {81, 0, {820}},    // no answer choices: not counted, and no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cPositive);
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        std::swap(h, m_h);
        SetPatient(1);
        ASSERT_TRUE(QAddToDoQSet(m_h, 82, &m_erc));
        ASSERT_TRUE(QAddToDoQSet(m_h, c.idQSet, &m_erc));
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        ASSERT_TRUE(QGetNextQuestionIds(m_h, &pIds, &cIds, &m_erc));
        ASSERT_EQ(cIds, 160);
        const std::vector<int32_t> page(pIds, pIds + cIds);
        for (int32_t i = 0; i < c.cPositive; ++i)
            ASSERT_TRUE(QAnswerQuestion(m_h, page[static_cast<size_t>(i)], Y, &m_erc));
        for (int32_t i = c.cPositive; c.idQSet == 80 && i < cIds; ++i)
            ASSERT_TRUE(QAnswerQuestion(m_h, page[static_cast<size_t>(i)], N, &m_erc));
        ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
        Run({c.after.empty() ? Step{Op::Page, 0, 0, 110} : Step{Op::Page, 0, 0, 0, c.after}});
        std::swap(h, m_h);
        QLogoff(h, &m_erc);
    }
}

// A processed answer changed afterwards counts at the next page as it
// stands then: 119 Yes of 160 (74 %) does not stop; with one No changed to
// Yes and the next page's Yes, 121 of 161 (75 %) do. Changed back it counts
// once, and the change alone does not stop before a page is processed.
TEST_F(StopRuleTest, ChangedAnswersCountAtTheNextPage)
{
    struct Change {
        int32_t iQuestion;  // position on the page of 160
        int32_t idAnswer;
    };
    struct Case {
        std::vector<Change> changes;
        int32_t idSmokes;  // answer on the page after
        bool bStops;
    };
    const Case cases[] = {
        {{}, Y, false},                             // 120 of 161
        {{{119, Y}}, Y, true},                      // 121 of 161
        {{{119, Y}, {119, N}}, Y, false},           // No, Yes, No again: 120 of 161
        {{{119, Y}, {119, N}, {119, Y}}, Y, true},  // and Yes again: 121 of 161
        {{{0, N}, {119, Y}, {120, Y}}, Y, true},    // one less, two more: 121 of 161
        {{{119, Y}}, N, false},                     // 120 of 161
    };
    for (size_t iCase = 0; iCase < std::size(cases); ++iCase) {
        const Case& c = cases[iCase];
        SCOPED_TRACE("case " + std::to_string(iCase));
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        std::swap(h, m_h);
        SetPatient(1);
        // Asked in this order: 80, 82, then 50 unless the rule stopped the
        // interview.
        ASSERT_TRUE(QAddToDoQSet(m_h, 50, &m_erc));
        ASSERT_TRUE(QAddToDoQSet(m_h, 82, &m_erc));
        ASSERT_TRUE(QAddToDoQSet(m_h, 80, &m_erc));
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        ASSERT_TRUE(QGetNextQuestionIds(m_h, &pIds, &cIds, &m_erc));
        ASSERT_EQ(cIds, 160);
        const std::vector<int32_t> page(pIds, pIds + cIds);
        for (int32_t i = 0; i < cIds; ++i)
            ASSERT_TRUE(QAnswerQuestion(m_h, page[static_cast<size_t>(i)], i < 119 ? Y : N, &m_erc));
        ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
        for (const Change& change : c.changes)
            ASSERT_TRUE(QChangeAnswer(m_h, page[static_cast<size_t>(change.iQuestion)], change.idAnswer, &m_erc))
                << m_erc;
        Run({
            {Op::Page, 0, 0, 0, {820}},
            {Op::Answer, 820, c.idSmokes},
            {Op::Process},
            c.bStops ? Step{Op::Page, 0, 0, VEXA_ERC_NO_MORE_QUESTIONS} : Step{Op::Page, 0, 0, 0, {501}},
        });
        std::swap(h, m_h);
        QLogoff(h, &m_erc);
    }
}

TEST_F(InterviewScriptTest, ClientParametersDecideWhatReachesAPage)
{
    struct Case {
        uint32_t dwParams;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {0, {832}},            // neither XML nor forms; "<BLANK>" never
        {1, {830, 832}},       // XML questions
        {3, {830, 832, 833}},  // and question forms
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwParams);
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        std::swap(h, m_h);
        SetPatient(1);
        ASSERT_TRUE(QSetClientParameters(m_h, c.dwParams, &m_erc));
        Run({{Op::AddTop, 83}, {Op::Page, 0, 0, 0, c.ids}});
        std::swap(h, m_h);
        QLogoff(h, &m_erc);
    }
}

}  // namespace
