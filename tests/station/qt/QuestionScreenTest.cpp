// The question screen offscreen on the scripted engine: answer buttons
// clicked through three pages (answer ids, -2 for Skip, -1 for the in-page
// Back, the undo at the top of a page), the keyboard rules, the idle
// time-out, the end posted once, a failed page that ends the interview with
// its message, a question with more answers than buttons, and the question
// font fitted alike before and after Back.
#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "../support/StationTestSupport.h"
#include "station/app/CxOptions.h"
#include "station/qt/CxInterviewTraceWindow.h"
#include "station/qt/CxQuestionPanel.h"
#include "station/qt/CxReviewAnswersDialog.h"

// Each slot builds its own Rig, scripts pages on the fake engine, drives the panel with real mouse
// and key events, and then checks the engine's call log, the collected messages and the end
// counter rather than what is drawn.
class QuestionScreenTest : public QObject {
    Q_OBJECT

    struct Rig {
        // Members are built in declaration order, so engine exists before session takes it, and
        // the folder exists before the constructor body writes the ini that options.Load() reads.
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        CxVexaSession session{engine};
        CxOptions options;
        QWidget host;
        // Fake clock handed to the panel in Make; tests move it forward by hand and call IdleTick,
        // so no real waiting decides the idle time-out.
        double now = 0;
        // Declared after host so it is destroyed first: the panel leaves its parent before host
        // dies, and host never deletes a child the unique_ptr still owns.
        std::unique_ptr<CxQuestionPanel> panel;
        QStringList messages;
        int ended = 0;

        // The ini text is placed under a [General] header; an empty string gives a bare section,
        // so every option keeps its default.
        explicit Rig(const std::string& ini)
        {
            folder.WriteIni("[General]\n" + ini);
            options.Load();
            CxCVLError err;
            session.Logon(err);
            session.SetPatient(CxPatient(), err);
            host.resize(1024, 700);
        }
        // The panel is made and the host shown before the first page loads, unlike
        // OpenOverShownWindow.
        bool Open()
        {
            Make();
            host.show();
            return panel->LoadFirstPage(false, -1, nullptr);
        }
        // As the main window does it: the screen is made over a window that
        // is already up, gets its first page, and only then is shown.
        bool OpenOverShownWindow()
        {
            host.show();
            if (!QTest::qWaitForWindowExposed(&host))
                return false;
            Make();
            if (!panel->LoadFirstPage(false, -1, nullptr))
                return false;
            panel->show();
            return true;
        }
        // Messages are collected instead of shown, every confirmation answers yes, and each end is
        // counted so tests can prove it was posted exactly once.
        void Make()
        {
            panel = std::make_unique<CxQuestionPanel>(session, options, &host, [this] { return now; });
            panel->showMessage = [this](const QString& m) { messages << m; };
            panel->confirm = [](const QString&) { return true; };
            panel->onInterviewEnded = [this] { ++ended; };
        }
        // Keeps only answer, process and undo calls; rfind with position 0 is a prefix test, so
        // "QAnswerQuestion 1 12" is kept and "QChangeAnswer 1 12" is dropped.
        std::vector<std::string> Calls() const
        {
            std::vector<std::string> out;
            for (const std::string& c : engine.calls)
                if (c.rfind("QAnswerQuestion ", 0) == 0 || c == "QProcessAnswers" || c == "QUndoProcessAnswers")
                    out.push_back(c);
            return out;
        }
        void Click(int i) { QTest::mouseClick(panel->AnswerButton(i), Qt::LeftButton); }
    };

    // Page one holds two questions and pages two and three hold one each, so the path covers an
    // in-page Back, an undo across a page and a last page.
    static void ThreePages(FakeVexaEngine& engine)
    {
        engine.AddPage({{1, "Did the headache start today?", {{11, "Yes", 1}, {12, "No", 2, 0}}},
                        {2, "Is it worse in the morning?", {{21, "Yes", 1}, {22, "No", 2}}}});
        engine.AddPage({{3, "Any nausea?", {{31, "Yes", 1}, {32, "No", 2}}}});
        engine.AddPage({{4, "Any fever?", {{41, "Yes", 1}, {42, "No", 2}}}});
    }

    // QVERIFY inside this helper returns only from the helper; the failure is still recorded
    // against the running test.
    static void Grab(QWidget& w, const QString& name)
    {
        const QString dir = QString(VEXA_BINARY_DIR) + "/station-screens";
        QDir().mkpath(dir);
        QVERIFY(w.grab().save(dir + "/" + name + ".png"));
    }

private slots:
    // SkipQuestions shows Skip, label type 3 numbers the buttons, and bUndoable lets Back at the
    // top of page two undo page one.
    void clicksThroughThreePages()
    {
        Rig rig("SkipQuestions=1\nAnswerButtonLabelType=3\n");
        ThreePages(rig.engine);
        rig.engine.bUndoable = true;
        QVERIFY(rig.Open());
        QCOMPARE(rig.panel->AnswerButton(0)->text(), QString("&1. Yes"));
        QVERIFY(rig.panel->AnswerButton(1)->isVisible());
        QVERIFY(!rig.panel->AnswerButton(2)->isVisible());
        QVERIFY(rig.panel->SkipButton()->isVisible());
        QVERIFY(!rig.panel->QuitButton()->isVisible());
        QVERIFY(!rig.panel->BackButton()->isEnabled());
        QCOMPARE(rig.panel->QuestionText()->toPlainText(), QString("Did the headache start today?"));
        Grab(rig.host, "question-screen");

        // Back on question 2 sends -1 and returns to question 1; Skip on question 2, the page's
        // last, sends -2 and then processes the page.
        rig.Click(1);                                                // 12
        QTest::mouseClick(rig.panel->BackButton(), Qt::LeftButton);  // -1 on question 2
        rig.Click(0);                                                // 11
        QTest::mouseClick(rig.panel->SkipButton(), Qt::LeftButton);  // -2, page processed
        QCOMPARE(rig.panel->QuestionText()->toPlainText(), QString("Any nausea?"));
        QVERIFY(rig.panel->BackButton()->isEnabled());
        QTest::mouseClick(rig.panel->BackButton(), Qt::LeftButton);  // undo at index 0
        QCOMPARE(rig.panel->QuestionText()->toPlainText(), QString("Is it worse in the morning?"));
        rig.Click(1);            // 22
        rig.Click(0);            // 31
        rig.Click(1);            // 42, the last page
        // Still zero right after the last click because the end is posted; QTRY_COMPARE spins the
        // event loop until it runs.
        QCOMPARE(rig.ended, 0);  // posted, not run inside the click
        QTRY_COMPARE(rig.ended, 1);
        const std::vector<std::string> expected = {
            "QAnswerQuestion 1 12", "QAnswerQuestion 2 -1", "QAnswerQuestion 1 11", "QAnswerQuestion 2 -2",
            "QProcessAnswers",      "QUndoProcessAnswers",  "QAnswerQuestion 2 22", "QProcessAnswers",
            "QAnswerQuestion 3 31", "QProcessAnswers",      "QAnswerQuestion 4 42", "QProcessAnswers"};
        QCOMPARE(rig.Calls(), expected);
        QVERIFY(rig.messages.isEmpty());
        // Clicking on after the end posts nothing more.
        rig.Click(0);
        // The wait lets any posted end run, so a second end from the late click would show up as
        // 2.
        QTest::qWait(20);
        QCOMPARE(rig.ended, 1);
        QVERIFY(!rig.panel->TimedOut());
    }

    // Label type 1 makes the second answer "&No", which gives N as its mnemonic.
    void keyboardRules()
    {
        Rig rig("AnswerButtonLabelType=1\n");
        ThreePages(rig.engine);
        QVERIFY(rig.Open());
        // Enter and Escape neither answer nor end; Backspace with Back
        // disabled does nothing.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Backspace})
            QTest::keyClick(rig.panel->AnswerButton(0), key);
        // An empty log proves none of the four keys answered, went back or processed anything.
        QCOMPARE(rig.Calls(), std::vector<std::string>{});
        // A bare key presses the button of its mnemonic: "&No" is N.
        QTest::keyClick(rig.panel.get(), Qt::Key_N);
        QCOMPARE(rig.Calls(), std::vector<std::string>{"QAnswerQuestion 1 12"});
        // Backspace with Back enabled goes back within the page.
        QTest::keyClick(rig.panel->AnswerButton(0), Qt::Key_Backspace);
        QCOMPARE(rig.Calls().back(), std::string("QAnswerQuestion 2 -1"));
        QCOMPARE(rig.ended, 0);
    }

    // With ScreeningIdleTimeout=1, a tick at 60.0 on the fake clock does not end the interview but
    // one at 60.5 does; the two ticks after that point still end it once.
    void idleTimeoutEndsOnce()
    {
        Rig rig("ScreeningIdleTimeout=1\n");
        ThreePages(rig.engine);
        QVERIFY(rig.Open());
        rig.now = 60.0;
        rig.panel->IdleTick();
        QTest::qWait(10);
        QCOMPARE(rig.ended, 0);
        rig.now = 60.5;
        rig.panel->IdleTick();
        rig.panel->IdleTick();
        QTRY_COMPARE(rig.ended, 1);
        QVERIFY(rig.panel->TimedOut());
        QTest::qWait(10);
        QCOMPARE(rig.ended, 1);
    }

    // The second click finishes page one's two questions, so processing runs and fails; exactly
    // one message appears and the interview still ends.
    void failedPageShowsTheErrorAndEnds()
    {
        Rig rig("");
        ThreePages(rig.engine);
        QVERIFY(rig.Open());
        rig.engine.FailNext("QProcessAnswers", {150});
        rig.Click(0);
        rig.Click(0);
        QCOMPARE(rig.messages.size(), 1);
        QTRY_COMPARE(rig.ended, 1);
    }

    // Quit answers every remaining question on the page with -2 and processes the page, as the
    // expected log shows for both questions of page one.
    void quitSkipsTheRest()
    {
        Rig rig("QuitInterviewAllowed=1\n");
        ThreePages(rig.engine);
        QVERIFY(rig.Open());
        QVERIFY(rig.panel->QuitButton()->isVisible());
        QTest::mouseClick(rig.panel->QuitButton(), Qt::LeftButton);
        const std::vector<std::string> expected = {"QAnswerQuestion 1 -2", "QAnswerQuestion 2 -2", "QProcessAnswers"};
        QCOMPARE(rig.Calls(), expected);
        QTRY_COMPARE(rig.ended, 1);
    }

    // Ten answers and "More answers..." on button 7 mean the first view shows Choice 0 to 6; after
    // it, button 0 is Choice 7, so button 2 is Choice 9, id 100 + 9 = 109.
    void moreAnswersThanButtons()
    {
        Rig rig("AnswerButtonLabelType=0\n");
        std::vector<FakeAnswer> answers;
        for (int32_t i = 0; i < 10; ++i)
            answers.push_back({100 + i, "Choice " + std::to_string(i), 1});
        rig.engine.AddPage({{5, "Which one describes it best?", answers}});
        QVERIFY(rig.Open());
        QCOMPARE(rig.panel->AnswerButton(7)->text(), QString("&More answers..."));
        rig.Click(7);
        QCOMPARE(rig.panel->AnswerButton(0)->text(), QString("&Choice 7"));
        rig.Click(2);
        QCOMPARE(rig.Calls().front(), std::string("QAnswerQuestion 5 109"));
    }

    // The interview is left with 11, a skip and 32, and the log is cleared so later checks see
    // only the review dialog's calls.
    void reviewRowsAndSave()
    {
        Rig rig("SkipQuestions=1\n");
        ThreePages(rig.engine);
        QVERIFY(rig.Open());
        rig.Click(0);                                                // 11
        QTest::mouseClick(rig.panel->SkipButton(), Qt::LeftButton);  // 2 skipped
        rig.Click(1);                                                // 32
        rig.engine.calls.clear();
        CxReviewAnswersDialog review(rig.session, true);
        QStringList messages;
        review.showMessage = [&](const QString& m) { messages << m; };
        review.confirm = [](const QString&) { return true; };
        review.show();
        QTableWidget* list = review.List();
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(list->item(0, 0)->text(), QString("Did the headache start today?"));
        QCOMPARE(list->item(0, 1)->text(), QString("Yes"));
        QCOMPARE(list->item(1, 1)->text(), QString("Skip"));
        QCOMPARE(list->item(2, 1)->text(), QString("No"));
        // The skipped row's question cell carries this background, unlike answered rows.
        QCOMPARE(list->item(1, 0)->background().color(), QColor(255, 255, 240));

        // The skipped question's list offers Skip, preselected; Escape keeps it.
        QComboBox* box = review.OpenAnswerList(1);
        QVERIFY(box != nullptr);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentText(), QString("Skip"));
        box->setCurrentIndex(1);
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(list->item(1, 1)->text(), QString("Skip"));
        // Choosing an answer and pressing Enter changes the row: blue.
        box = review.OpenAnswerList(0);
        box->setCurrentIndex(1);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(list->item(0, 1)->text(), QString("No"));
        QCOMPARE(list->item(0, 0)->foreground().color(), QColor(0, 0, 255));
        QDir().mkpath(QString(VEXA_BINARY_DIR) + "/station-screens");
        QVERIFY(review.grab().save(QString(VEXA_BINARY_DIR) + "/station-screens/review-dialog.png"));

        // The report preview sends the rows and shows the engine's report.
        rig.engine.reportText = "HPI\nheadache";
        // The report is refreshed after toggling; the template sent must ask for txt3 output, and
        // the shown text must be exactly the engine's reportText.
        review.ToggleReport();
        review.RefreshReport();
        QCOMPARE(review.CurrentReport(), QString("HPI\nheadache"));
        QVERIFY(rig.engine.lastTemplate.find("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=txt3%>") != std::string::npos);
        rig.engine.calls.clear();

        // Save sends every row, changed or not, in order; a failure is shown
        // and the next row still goes.
        rig.engine.FailNext("QChangeAnswer", {0, 150});
        review.Save();
        QCOMPARE(rig.engine.CallsStartingWith("QChangeAnswer"),
                 (std::vector<std::string>{"QChangeAnswer 1 12", "QChangeAnswer 2 -2", "QChangeAnswer 3 32"}));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(review.result(), int(QDialog::Accepted));

        // Reset brings back the original answers: no row blue.
        CxReviewAnswersDialog again(rig.session, false);
        QComboBox* b2 = again.OpenAnswerList(2);
        QCOMPARE(b2->count(), 2);
        b2->setCurrentIndex(0);
        QTest::keyClick(b2, Qt::Key_Return);
        QVERIFY(again.Model().IsChanged(2));
        again.confirm = [](const QString&) { return true; };
        again.Reset();
        for (int r = 0; r < again.Model().RowCount(); ++r)
            QVERIFY(!again.Model().IsChanged(r));

        // A row whose answer cannot be read is neither offered nor sent: it
        // would overwrite the engine's answer with "not answered".
        rig.engine.FailAlways("QLookupAnswer", 155);
        rig.engine.calls.clear();
        CxReviewAnswersDialog unread(rig.session, true);
        QCOMPARE(unread.List()->rowCount(), 3);
        QVERIFY(unread.OpenAnswerList(0) == nullptr);
        unread.Save();
        QVERIFY(rig.engine.CallsStartingWith("QChangeAnswer").empty());
    }

    // The monitor shows a three-row property table, appends + or - to each answer label and puts
    // the page position, "(1 of 2)", in the caption.
    void contentMonitorShowsAnswerProperties()
    {
        Rig rig("");
        ThreePages(rig.engine);
        QVERIFY(rig.Open());
        rig.panel->SetContentMonitor(true);
        auto* props = rig.panel->findChild<QTableWidget*>("questionProperties");
        QVERIFY(props->isVisible());
        QCOMPARE(props->rowCount(), 3);
        QCOMPARE(props->item(0, 0)->text(), QString("AnswerText"));
        QCOMPARE(props->item(0, 2)->text(), QString("No"));
        QCOMPARE(props->item(1, 1)->text(), QString("11"));
        QCOMPARE(props->item(2, 1)->text(), QString("Positive"));
        QCOMPARE(props->item(2, 3)->text(), QString(""));
        QCOMPARE(rig.panel->AnswerButton(0)->text(), QString("&Yes +"));
        QCOMPARE(rig.panel->AnswerButton(1)->text(), QString("&No -"));
        QVERIFY(rig.panel->Caption().contains("(1 of 2)"));
        // The question keeps the upper half; the list takes the rest.
        QVERIFY(rig.panel->QuestionText()->geometry().bottom() < props->geometry().top());
        rig.panel->SetContentMonitor(false);
        QVERIFY(!props->isVisible());
    }

    // The engine text is tab-separated with rows ended by \r; the first SortBy on a column sorts
    // numerically (1, 2, 10), the second reverses it, and column 2 sorts without case.
    void traceWindowListsAndSorts()
    {
        Rig rig("");
        rig.engine.commandTexts[4] =
            "2\t2001\tHeadache\t5\tWhere?\tFront\t\r"
            "10\t2002\tcough\t7\tHow long?\tDays\tfollow-up\r"
            "1\t2001\tHeadache\t3\tToday?\tYes\t\r";
        CxInterviewTraceWindow trace;
        trace.SetSession(&rig.session);
        trace.Refresh();
        QTableWidget* list = trace.List();
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(list->horizontalHeaderItem(4)->text(), QString("Question Text"));
        QCOMPARE(list->item(0, 0)->text(), QString("2"));  // the engine's order
        trace.SortBy(0);
        QCOMPARE(list->item(1, 0)->text(), QString("2"));  // 2 before 10
        QCOMPARE(list->item(2, 0)->text(), QString("10"));
        trace.SortBy(0);
        QCOMPARE(list->item(0, 0)->text(), QString("10"));
        trace.SortBy(2);  // text without case: "cough" before "Headache"
        QCOMPARE(list->item(0, 2)->text(), QString("cough"));
        QCOMPARE(list->item(0, 6)->text(), QString("follow-up"));
    }

    // Each case uses a fresh Rig opened over an already shown window, and the question font must
    // be 30 pixels both at first and after answering and going Back.
    void firstQuestionKeepsItsFontAfterBack()
    {
        struct Case {
            const char* name;
            std::string text;
        } const cases[] = {
            {"short", "Do you have a headache now?"},
            {"two lines", "Has the headache kept you from work, school or your usual activities this week?"},
        };
        for (const Case& c : cases) {
            Rig rig("");
            rig.engine.AddPage({{1, c.text, {{11, "Yes", 1}, {12, "No", 2}}},
                                {2, "Is it worse in the morning?", {{21, "Yes", 1}, {22, "No", 2}}}});
            QVERIFY(rig.OpenOverShownWindow());
            const QFont first = rig.panel->QuestionText()->font();
            Grab(rig.host, QString("first-question-%1").arg(c.name).replace(' ', '-'));
            rig.Click(0);
            QTest::mouseClick(rig.panel->BackButton(), Qt::LeftButton);
            QCOMPARE(rig.panel->QuestionText()->toPlainText(), QString::fromStdString(c.text));
            QCOMPARE(first.pixelSize(), rig.panel->QuestionText()->font().pixelSize());
            QCOMPARE(first.pixelSize(), 30);
        }
    }

    // 120 repeats of "sometimes " give 1200 characters, which must get a font below 30; the next,
    // short question must return to 30.
    void longQuestionTakesASmallerFont()
    {
        Rig rig("");
        std::string text;
        for (int i = 0; i < 120; ++i)
            text += "sometimes ";
        rig.engine.AddPage({{6, text, {{61, "Yes", 1}}}});
        rig.engine.AddPage({{7, "Short?", {{71, "Yes", 1}}}});
        QVERIFY(rig.Open());
        const int longSize = rig.panel->QuestionText()->font().pixelSize();
        rig.Click(0);
        QCOMPARE(rig.panel->QuestionText()->font().pixelSize(), 30);
        QVERIFY(longSize < 30);
    }
};

// QTEST_MAIN supplies main, which runs every private slot in turn; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(QuestionScreenTest)
#include "QuestionScreenTest.moc"
