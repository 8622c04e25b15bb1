// The question screen's rules on the scripted engine: labels, the idle
// clock, the walk through pages with Skip, in-page Back and the undo at the
// top of a page, the end posted once, failures that end the interview, more
// answers than buttons, and the layout from the placement area.
#include <gtest/gtest.h>

#include "../support/StationTestSupport.h"
#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"
#include "station/interview/CxQuestionPage.h"
#include "vexa/vexaapi.h"

namespace {

// The session is logged on with an empty patient before each test. now is a clock the page reads
// through a callback, so tests move time by adding to it.
struct QuestionPageFixture : ::testing::Test {
    FakeVexaEngine engine;
    CxVexaSession session{engine};
    double now = 1000.0;

    void SetUp() override
    {
        CxCVLError err;
        ASSERT_TRUE(session.Logon(err));
        ASSERT_TRUE(session.SetPatient(CxPatient(), err));
    }

    // Builds a page with the given idle limit and Skip allowed. The clock callback captures this,
    // so the page must not outlive the fixture.
    CxQuestionPage MakePage(int32_t idleSeconds = 60)
    {
        CxQuestionPage::Settings s;
        s.nIdleLimitSeconds = idleSeconds;
        s.bSkipAllowed = true;
        return CxQuestionPage(session, s, [this] { return now; });
    }

    // Keeps only answer, process, undo and next-question calls, in order, so a walk through the
    // pages can be compared call by call.
    std::vector<std::string> AnswerCalls() const
    {
        std::vector<std::string> out;
        for (const std::string& c : engine.calls)
            if (c.rfind("QAnswerQuestion ", 0) == 0 || c == "QProcessAnswers" || c == "QUndoProcessAnswers" ||
                c == "QGetNextQuestionIds")
                out.push_back(c);
        return out;
    }

    // Page one holds questions 1 and 2, page two question 3 and page three question 4. Each
    // question has a "Yes" answer and a "No" answer.
    void ThreePages()
    {
        engine.AddPage({{1, "Headache today?", {{11, "Yes", 1}, {12, "No", 2}}},
                        {2, "Worse in the morning?", {{21, "Yes", 1}, {22, "No", 2}}}});
        engine.AddPage({{3, "Nausea?", {{31, "Yes", 1}, {32, "No", 2}}}});
        engine.AddPage({{4, "Fever?", {{41, "Yes", 1}, {42, "No", 2}}}});
    }
};

// Builds an answer with id 7, the given hot key and the text turned into UTF-16.
CxAnswer MakeAnswer(const std::string& text, int32_t hotKey)
{
    CxAnswer a;
    a.Set(7, hotKey, vexa::Utf8ToUtf16(text));
    return a;
}

TEST(QuestionPageLabels, ByLabelType)
{
    const struct {
        const char* text;
        int32_t hotKey, index, type;
        const char* label;
    } cases[] = {
        {"Yes", 0, 0, 0, "&Yes"},
        {"Yes", 0, 0, 1, "&Yes"},
        {"Not sure", 4, 2, 1, "Not &sure"},
        {"No", 9, 1, 1, "No"},
        {"Yes", 0, 4, 2, "&E. Yes"},
        {"Yes", 0, 4, 3, "&5. Yes"},
        {"Sometimes", 2, 0, 2, "&A. Sometimes"},
        {"No", 0, 7, 3, "&8. No"},
        {"Yes", 0, 0, 9, "&Yes"},
    };
    // Types 0 and 9 mark the first letter. Type 1 marks the hot-key position ("Not &sure" for 4),
    // and a hot key past the end of the text marks nothing. Type 2 adds a letter from the index (4
    // → "E", 0 → "A"), ignoring the hot key. Type 3 adds the one-based number (4 → "5").
    for (const auto& c : cases)
        EXPECT_EQ(vexa::Utf16ToUtf8(CxQuestionPage::AnswerLabel(MakeAnswer(c.text, c.hotKey), c.index, c.type)),
                  c.label)
            << c.text << " type " << c.type;
}

TEST(QuestionPageIdle, RoundedSecondsAboveTheLimitEnd)
{
    const struct {
        double idle;
        int32_t limit;
        bool expired;
    } cases[] = {{60.0, 60, false}, {60.49, 60, false}, {60.5, 60, true},    {61.0, 60, true},  {0.0, 0, false},
                 {0.5, 0, true},    {-5.0, 60, false},  {599.6, 600, false}, {600.5, 600, true}};
    // Idle seconds are rounded to the nearest whole second, and the clock runs out only when that
    // is above the limit: 60.49 rounds to 60 and holds, 60.5 rounds to 61 and ends. With limit 0,
    // 0.5 s already ends it, and negative idle time never does.
    for (const auto& c : cases)
        EXPECT_EQ(CxQuestionPage::IsIdleExpired(c.idle, c.limit), c.expired) << c.idle << " / " << c.limit;
}

TEST_F(QuestionPageFixture, IdleClockEndsAtTheTickAfterTheLimitOnceAndAnswersResetIt)
{
    ThreePages();
    CxQuestionPage page = MakePage(60);
    CxCVLError err;
    ASSERT_TRUE(page.Start(false, -1, nullptr, err));
    // At 1050 the answer resets the idle clock. At 1110 the rounded idle time is exactly 60, which
    // is not above the limit.
    now += 50;
    EXPECT_EQ(page.Answer(0, err), CxQuestionPage::outcomeShow);  // resets the clock
    now += 60.0;
    EXPECT_FALSE(page.Tick());
    EXPECT_FALSE(page.TakeEnd());
    // Back does not count as activity.
    EXPECT_EQ(page.Back(err), CxQuestionPage::outcomeShow);
    // Back did not reset the clock, so idle is now 60.5 s, which rounds to 61 and ends. TakeEnd
    // reports the end only once, and later ticks report nothing.
    now += 0.5;
    EXPECT_TRUE(page.Tick());
    EXPECT_TRUE(page.IsTimedOut());
    EXPECT_TRUE(page.TakeEnd());
    EXPECT_FALSE(page.TakeEnd());
    EXPECT_FALSE(page.Tick());
}

TEST_F(QuestionPageFixture, NoTimeoutWithLimitZero)
{
    ThreePages();
    CxQuestionPage page = MakePage(0);
    CxCVLError err;
    ASSERT_TRUE(page.Start(false, -1, nullptr, err));
    // With limit 0 the page keeps no idle timer, so even a million seconds never end it.
    EXPECT_FALSE(page.HasIdleTimer());
    now += 1e6;
    EXPECT_FALSE(page.Tick());
}

TEST_F(QuestionPageFixture, ThreePagesWithSkipBackAndUndo)
{
    ThreePages();
    engine.bUndoable = true;
    CxQuestionPage page = MakePage();
    CxCVLError err;
    ASSERT_TRUE(page.Start(false, -1, nullptr, err));
    EXPECT_FALSE(page.IsBackEnabled());  // first question, nothing to undo
    // Answer index 1 on question 1 sends its second answer, id 12.
    EXPECT_EQ(page.Answer(1, err), CxQuestionPage::outcomeShow);
    EXPECT_EQ(page.CurrentIndex(), 1);
    EXPECT_TRUE(page.IsBackEnabled());
    EXPECT_EQ(page.Back(err), CxQuestionPage::outcomeShow);  // in-page Back sends -1
    EXPECT_EQ(page.CurrentIndex(), 0);
    EXPECT_EQ(page.Answer(0, err), CxQuestionPage::outcomeShow);
    // Skip sends -2 for question 2. As the page's last question, it closes the page: the answers
    // are processed, then the next page is fetched.
    EXPECT_EQ(page.Answer(CxQuestionPage::kSkipAnswer, err), CxQuestionPage::outcomeShow);
    ASSERT_EQ(page.Current()->GetID(), 3);
    EXPECT_TRUE(page.IsBackEnabled());                       // the engine can undo
    EXPECT_EQ(page.Back(err), CxQuestionPage::outcomeShow);  // undo: last question of the page before
    EXPECT_EQ(page.Current()->GetID(), 2);
    EXPECT_EQ(page.Answer(1, err), CxQuestionPage::outcomeShow);
    EXPECT_EQ(page.Current()->GetID(), 3);
    EXPECT_EQ(page.Answer(0, err), CxQuestionPage::outcomeShow);
    EXPECT_EQ(page.Current()->GetID(), 4);
    // Question 4 is the last one, so after processing, the fetch finds no more questions and the
    // walk ends without an error.
    EXPECT_EQ(page.Answer(1, err), CxQuestionPage::outcomeEnd);
    EXPECT_FALSE(err.IsSet()) << "the end of the questions is no failure";
    // The undo is followed by a fetch that brings page one back at question 2. Only that question
    // is answered again (22); question 1 is not resent.
    const std::vector<std::string> expected = {"QGetNextQuestionIds",  "QAnswerQuestion 1 12", "QAnswerQuestion 2 -1",
                                               "QAnswerQuestion 1 11", "QAnswerQuestion 2 -2", "QProcessAnswers",
                                               "QGetNextQuestionIds",  "QUndoProcessAnswers",  "QGetNextQuestionIds",
                                               "QAnswerQuestion 2 22", "QProcessAnswers",      "QGetNextQuestionIds",
                                               "QAnswerQuestion 3 31", "QProcessAnswers",      "QGetNextQuestionIds",
                                               "QAnswerQuestion 4 42", "QProcessAnswers",      "QGetNextQuestionIds"};
    EXPECT_EQ(AnswerCalls(), expected);
    EXPECT_TRUE(page.TakeEnd());
    EXPECT_FALSE(page.TakeEnd());
    // After the end the buttons do nothing.
    const size_t calls = engine.calls.size();
    EXPECT_EQ(page.Answer(0, err), CxQuestionPage::outcomeNone);
    EXPECT_EQ(page.Back(err), CxQuestionPage::outcomeNone);
    EXPECT_EQ(engine.calls.size(), calls);
}

TEST_F(QuestionPageFixture, FailuresEndTheInterviewAndKeepTheAnswers)
{
    const struct {
        const char* call;
        int32_t erc;
        CxQuestionPage::Outcome outcome;
    } cases[] = {{"QProcessAnswers", 150, CxQuestionPage::outcomeErrorEnd},
                 {"QGetNextQuestionIds", 134, CxQuestionPage::outcomeErrorEnd},
                 {"QProcessAnswers", 110, CxQuestionPage::outcomeEnd},
                 {"QAnswerQuestion", 119, CxQuestionPage::outcomeError}};
    for (const auto& c : cases) {
        // Each case gets its own engine and session, so a scripted failure cannot carry into the
        // next case.
        FakeVexaEngine eng;
        CxVexaSession s(eng);
        CxCVLError err;
        ASSERT_TRUE(s.Logon(err));
        ASSERT_TRUE(s.SetPatient(CxPatient(), err));
        eng.AddPage({{1, "Cough?", {{11, "Yes", 1}}}});
        eng.AddPage({{2, "Fever?", {{21, "Yes", 1}}}});
        // Default settings and a clock fixed at 0, so idle time never ends these interviews.
        CxQuestionPage page(s, CxQuestionPage::Settings{}, [] { return 0.0; });
        ASSERT_TRUE(page.Start(false, -1, nullptr, err));
        // The first page fetch has happened; fail the next call of the kind.
        eng.FailNext(c.call, {c.erc});
        EXPECT_EQ(page.Answer(0, err), c.outcome) << c.call;
        // 110 is the ordinary end: the screen shows no message for it.
        if (c.erc != VEXA_ERC_NO_MORE_QUESTIONS) {
            EXPECT_EQ(err.GetEngineError(), c.erc);
        }
        // Every outcome except outcomeError ends the interview. A failed answer leaves the page on
        // the same question.
        const bool bEnds = c.outcome != CxQuestionPage::outcomeError;
        EXPECT_EQ(page.TakeEnd(), bEnds) << c.call;
        EXPECT_EQ(page.IsEnded(), bEnds);
        if (!bEnds) {
            EXPECT_EQ(page.Current()->GetID(), 1) << "a failed answer keeps the question";
        }
    }
}

TEST_F(QuestionPageFixture, NoPageAtStart)
{
    CxQuestionPage page = MakePage();
    CxCVLError err;
    std::string message;
    // With no page scripted, Start fails with a fixed message and no engine error. If the fetch
    // itself fails, the message stays empty and the engine error is set.
    EXPECT_FALSE(page.Start(false, -1, &message, err));
    EXPECT_EQ(message, "There are no questions to ask");
    EXPECT_FALSE(err.IsSet());
    engine.FailAlways("QGetNextQuestionIds", 134);
    message.clear();
    EXPECT_FALSE(page.Start(false, -1, &message, err));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(err.GetEngineError(), 134);
}

TEST_F(QuestionPageFixture, ResumeKeepsTheSavedIndexInsideThePage)
{
    ThreePages();
    CxCVLError err;
    std::vector<CxQuestion> first;
    // The first page is fetched before the page starts, so Start(true, …) resumes on that page and
    // does not ask for a new one.
    ASSERT_TRUE(session.GetNextQuestions(first, err));
    for (int32_t saved : {1, 5}) {
        CxQuestionPage page = MakePage();
        ASSERT_TRUE(page.Start(true, saved, nullptr, err));
        // Saved index 1 lies inside the two-question page and is kept; 5 lies outside it and falls
        // back to 0.
        EXPECT_EQ(page.CurrentIndex(), saved == 1 ? 1 : 0);
    }
}

TEST_F(QuestionPageFixture, RefreshTextsReadsThePageAgain)
{
    ThreePages();
    CxQuestionPage page = MakePage();
    CxCVLError err;
    ASSERT_TRUE(page.Start(false, -1, nullptr, err));
    // Only the engine's text changes. RefreshTexts reads the page again, so the new text appears
    // and the answer count stays 2.
    engine.questions[1].text = "Hade huvudvarken borjat i dag?";
    page.RefreshTexts();
    EXPECT_EQ(vexa::Utf16ToUtf8(page.Page()[0].GetText()), "Hade huvudvarken borjat i dag?");
    EXPECT_EQ(page.Page()[0].GetAnswerCount(), 2);
}

TEST_F(QuestionPageFixture, QuitSkipsTheRestOfThePage)
{
    ThreePages();
    CxQuestionPage page = MakePage();
    CxCVLError err;
    ASSERT_TRUE(page.Start(false, -1, nullptr, err));
    engine.calls.clear();
    // Quit sends -2 for every question left on the page, processes once and ends without setting
    // the timed-out flag.
    EXPECT_EQ(page.Quit(), CxQuestionPage::outcomeEnd);
    const std::vector<std::string> expected = {"QAnswerQuestion 1 -2", "QAnswerQuestion 2 -2", "QProcessAnswers"};
    EXPECT_EQ(AnswerCalls(), expected);
    EXPECT_FALSE(page.IsTimedOut());
    EXPECT_TRUE(page.TakeEnd());
}

TEST_F(QuestionPageFixture, MoreAnswersThanButtonsArePagedWithAWarning)
{
    std::vector<FakeAnswer> answers;
    for (int32_t i = 0; i < 10; ++i)
        answers.push_back({100 + i, "Answer " + std::to_string(i), 1});
    // Ten answers on one question, more than the page shows at once.
    engine.AddPage({{5, "Which one?", answers}});
    CxQuestionPage page = MakePage();
    std::vector<std::string> warnings;
    page.onKnowledgeBaseWarning = [&](const std::string& w) { warnings.push_back(w); };
    CxCVLError err;
    ASSERT_TRUE(page.Start(false, -1, nullptr, err));
    // Start reports the excess once through the warning callback, naming the question and its
    // answer count.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Question 5 has 10 answers"), std::string::npos);
    EXPECT_TRUE(page.HasMoreAnswers());
    page.NextAnswerGroup();
    // The answer buttons show seven at a time: the next group starts at 7, and the one after wraps
    // back to 0.
    EXPECT_EQ(page.AnswerOffset(), 7);
    page.NextAnswerGroup();
    EXPECT_EQ(page.AnswerOffset(), 0);
    // The tenth answer is answerable.
    EXPECT_EQ(page.Answer(9, err), CxQuestionPage::outcomeEnd);
    EXPECT_EQ(engine.CallsStartingWith("QAnswerQuestion 5 109").size(), 1u);
}

TEST(QuestionPageLayout, FromThePlacementArea)
{
    const struct {
        CxPageRect placement;
        bool monitor, small;
        CxPageRect screen, question;
        int32_t xAnswers, yNav, xBack, xQuit;
    } cases[] = {
        {{0, 0, 1000, 700}, false, false, {16, 12, 984, 688}, {12, 12, 568, 664}, 592, 634, 852, 722},
        {{0, 0, 1000, 700}, true, false, {16, 12, 984, 688}, {12, 12, 568, 326}, 592, 284, 852, 722},
        {{0, 0, 640, 480}, false, true, {8, 6, 632, 474}, {6, 6, 368, 462}, 380, 432, 516, 448},
        {{0, 0, 20, 20}, false, false, {0, 0, 20, 20}, {12, 12, 0, 8}, 24, -22, -96, -36},
    };
    for (const auto& c : cases) {
        // The monitor case keeps the same screen but shortens the question area and moves
        // navigation up to make room for the property list. The small layout uses smaller margins.
        // A 20×20 placement drops the screen margins and gives negative positions, which are
        // returned as they are.
        const CxQuestionLayout l = CxQuestionPage::ComputeLayout(c.placement, c.monitor, c.small, 30, 100, 100);
        EXPECT_EQ(l.rScreen, c.screen);
        EXPECT_EQ(l.rQuestion, c.question);
        EXPECT_EQ(l.xAnswers, c.xAnswers);
        EXPECT_EQ(l.yNavigation, c.yNav);
        EXPECT_EQ(l.xBack, c.xBack);
        EXPECT_EQ(l.xQuit, c.xQuit);
        EXPECT_EQ(l.bPropertyList, c.monitor);
        if (c.monitor) {
            // The property list starts 5 below the question area and takes the screen's width and
            // height.
            EXPECT_EQ(l.rPropertyList, (CxPageRect{0, c.question.bottom + 5, c.screen.Width(), c.screen.Height()}));
        }
    }
}

TEST(QuestionPageLayout, CommonAnswerWidthAndSmallFont)
{
    std::vector<bool> small;
    // The result is the widest of the minimum and the answer widths, capped at the maximum.
    // Answers wider than the cap are marked for the small font. Example: minimum 120 and widest
    // 150 under cap 400 gives 150; 500 and 300 over cap 250 give 250, and those two are marked.
    EXPECT_EQ(CxQuestionPage::FitAnswerWidth(120, {80, 150, 0}, 400, small), 150);
    EXPECT_EQ(small, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(CxQuestionPage::FitAnswerWidth(120, {80, 500, 300}, 250, small), 250);
    EXPECT_EQ(small, (std::vector<bool>{false, true, true}));
}

TEST(QuestionPageSettings, FromOptions)
{
    station_test::TempProgramFolder folder;
    CxOptions options;
    options.SetScreeningIdleTimeout(1);
    options.SetAnswerButtonLabelType(3);
    options.SetQuitInterviewAllowed(1);
    // An idle-timeout setting of 1 gives 60 seconds. The label type and Quit pass through
    // unchanged, and Skip stays off because these options do not turn it on.
    const CxQuestionPage::Settings s = CxQuestionPage::Settings::FromOptions(options);
    EXPECT_EQ(s.nIdleLimitSeconds, 60);
    EXPECT_EQ(s.nLabelType, 3);
    EXPECT_TRUE(s.bQuitAllowed);
    EXPECT_FALSE(s.bSkipAllowed);
}

}  // namespace
