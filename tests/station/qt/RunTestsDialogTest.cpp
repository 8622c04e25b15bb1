// Tools > Run Tests, offscreen on the scripted engine: the application
// password before the dialog, the controls' enabling, Start's refusals, a
// run with its progress and result rows, "Answered with:", double-click
// and "Delete screening files".
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "../support/StationTestSupport.h"
#include "station/app/CxMenuCommands.h"
#include "station/files/IxResultsLauncher.h"
#include "station/qt/CxMainWindow.h"
#include "station/qt/CxRunTestsDlg.h"

namespace {

// Stands in for the results launcher so that double-clicking a row can be checked without opening
// anything. Each requested path is kept in order, and every launch reports success.
class RecordingLauncher : public IxResultsLauncher {
public:
    // The second argument is ignored; only the path is recorded.
    bool Launch(const std::string& path, bool) override
    {
        launched.push_back(path);
        return true;
    }
    std::vector<std::string> launched;
};

// The same page for every session the workers open.
class ReplayingEngine : public FakeVexaEngine {
public:
    // Rebuilds the scripted pages on each logon, so every worker session sees the same two yes/no
    // questions, however many sessions a run opens.
    QBOOL QLogon(QHSESSION* ph, int32_t* pErc) override
    {
        // Without this clear, each logon would append another copy of the page to the ones left by
        // earlier sessions.
        pages.clear();
        AddPage({FakeQuestion{1, "Any pain?", {{11, "Yes"}, {12, "No"}}},
                 FakeQuestion{2, "Any fever?", {{21, "Yes"}, {22, "No"}}}});
        return FakeVexaEngine::QLogon(ph, pErc);
    }
};

// Gives the scripted engine one complaint. It is a single table-of-contents entry with question
// set 2001, titled "Headache" and filed under category 7, "Neurology". It is also found by a
// lookup of "headache", which is what Check validates in the dialog tests.
void ProgramSample(FakeVexaEngine& engine)
{
    engine.tocItems.resize(1);
    engine.tocItems[0].idQSet = 2001;
    engine.tocTexts = {"Headache"};
    engine.qsetCategories[2001] = FakeCategory{7, 0, "Neurology"};
    engine.lookups["headache"] = FakeLookup{2001, "Headache"};
}

}  // namespace

class RunTestsDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Before the Run Tests dialog is run, the application password is asked for. A rejected
    // "wrong" answer never reaches runModal, and the accepted right one reaches it once.
    void passwordComesFirst()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        station_test::ScopedStationEngine scoped(engine);
        CxMainWindow window(engine);
        window.messageSink = [](const QString&) {};
        window.Controller().Options().SetApplicationPassword("secret");
        int dialogs = 0;
        // Counts only CxRunTestsDlg instances among the dialogs run modally, and returns false so
        // that none of them is really shown.
        window.runModal = [&](QDialog& d) {
            dialogs += qobject_cast<CxRunTestsDlg*>(&d) != nullptr ? 1 : 0;
            return false;
        };
        // The prompt is answered by whoever finds it open.
        auto answer = [](const QString& text, bool bAccept) {
            // The zero-delay timer fires once the prompt's own modal loop is running. That is why
            // the answer is queued before RunTests is called and cannot be given after it returns.
            QTimer::singleShot(0, [text, bAccept] {
                auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(prompt != nullptr);
                prompt->setTextValue(text);
                bAccept ? prompt->accept() : prompt->reject();
            });
        };
        answer("wrong", false);
        window.RunTests();
        QCOMPARE(dialogs, 0);
        answer("secret", true);
        window.RunTests();
        QCOMPARE(dialogs, 1);
    }

    // Checks the dialog's starting state and field limits, then how Start and Check react to a
    // named screening before and after it is validated.
    void controlsAndRefusals()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        ProgramSample(engine);
        RecordingLauncher launcher;
        CxRunTestsDlg dialog(CxOptions(), &engine, launcher);
        QStringList messages;
        dialog.showMessage = [&](const QString& m) { messages << m; };
        // Before any choice, only Start is enabled, and the answer field is disabled until a named
        // screening is chosen.
        QVERIFY(dialog.Button("start")->isEnabled());
        QVERIFY(!dialog.Button("stop")->isEnabled());
        QVERIFY(!dialog.Button("check")->isEnabled());
        QVERIFY(!dialog.findChild<QLineEdit*>("answerWith")->isEnabled());
        QCOMPARE(dialog.findChild<QLineEdit*>("answerWith")->maxLength(), 65000);
        QCOMPARE(dialog.findChild<QLineEdit*>("day")->text(), QString("31"));
        QCOMPARE(dialog.findChild<QSpinBox*>("threads")->maximum(), 5000);

        // Choosing a named screening enables Check and the answer field. Start then refuses with a
        // message until the name has been checked.
        dialog.findChild<QRadioButton*>("useScreening")->click();
        QVERIFY(dialog.Button("check")->isEnabled());
        QVERIFY(dialog.findChild<QLineEdit*>("answerWith")->isEnabled());
        dialog.Button("start")->click();
        QCOMPARE(messages.takeFirst(), QString("Please click Check to validate the screening name you enetered."));

        // "headache" matches the engine's lookup, so Check accepts it silently, disables itself
        // and leaves exactly one chosen complaint. Any further keystroke makes the text unchecked
        // again.
        QTest::keyClicks(dialog.findChild<QLineEdit*>("screening"), "headache");
        dialog.Button("check")->click();
        QVERIFY(messages.isEmpty());
        QVERIFY2(!dialog.Button("check")->isEnabled(), "an accepted text needs no second Check");
        QCOMPARE(dialog.Run().ChosenComplaints().size(), size_t{1});
        QTest::keyClicks(dialog.findChild<QLineEdit*>("screening"), "x");
        QVERIFY(dialog.Button("check")->isEnabled());
    }

    void runShowsProgressRowsAndDeletes()
    {
        station_test::TempProgramFolder folder;
        ReplayingEngine engine;
        ProgramSample(engine);
        station_test::ScopedStationEngine scoped(engine);
        RecordingLauncher launcher;
        CxRunTestsDlg dialog(CxOptions(), &engine, launcher);
        QStringList messages;
        dialog.showMessage = [&](const QString& m) { messages << m; };
        // The second answer whenever one is drawn.
        dialog.Run().makeRandom = [](uint32_t) { return [](uint32_t) { return 1u; }; };
        dialog.findChild<QSpinBox*>("count")->setValue(3);
        dialog.Button("start")->click();
        QVERIFY(dialog.Button("stop")->isEnabled());
        QVERIFY(!dialog.Button("cancel")->isEnabled());
        QVERIFY(!dialog.Button("deleteFiles")->isEnabled());
        // The timer's tick finds the worker ended.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Button("start")->isEnabled(), 15000);
        QVERIFY(!dialog.Button("stop")->isEnabled());
        QCOMPARE(dialog.ProgressText(), QString("3 / 3"));
        CxRunTestItemListCtrl* list = dialog.Results();
        QCOMPARE(list->ItemCount(), 3);
        // Column 2 holds the complaint title. Column 3 reads "2", and the replayed page asks two
        // questions.
        QCOMPARE(list->topLevelItem(0)->text(2), QString("Headache"));
        QCOMPARE(list->topLevelItem(0)->text(3), QString("2"));
        // Column 0 shows a bare file name ending in .cvl, with no directory part.
        QVERIFY(list->topLevelItem(0)->text(0).endsWith(".cvl"));
        QVERIFY(!list->topLevelItem(0)->text(0).contains('/'));

        list->SelectItem(0);
        // Both questions took their second answer, so the text lists "2" twice, each followed by a
        // space.
        QCOMPARE(dialog.AnsweredWithText(), QString("2 2 "));
        dialog.grab().save(QStringLiteral(VEXA_BINARY_DIR "/tests/station/qt/run_tests_dialog.png"));
        // With a row selected, double-click hands one existing file to the launcher. With nothing
        // selected, it only asks for a selection.
        dialog.OnResultDoubleClicked();
        QCOMPARE(launcher.launched.size(), size_t{1});
        QVERIFY(std::filesystem::exists(launcher.launched.front()));
        list->ClearSelection();
        dialog.OnResultDoubleClicked();
        QCOMPARE(messages.takeFirst(), QString("Please select a item from the list."));

        // The rows are copied first, because Delete empties the list, and their file paths are
        // needed to check the disk afterwards.
        const std::vector<CxRunTestItem> rows = dialog.Run().Results();
        dialog.Button("deleteFiles")->click();
        QCOMPARE(list->ItemCount(), 0);
        for (const CxRunTestItem& row : rows) {
            QVERIFY(!std::filesystem::exists(row.m_strOriginalFile));
            QVERIFY(!std::filesystem::exists(row.m_strReviewFile));
        }
    }

    // Pressing Escape during a run stops the workers and joins them before the dialog returns
    // control.
    void escapeDuringARunStopsAndJoinsTheWorkers()
    {
        station_test::TempProgramFolder folder;
        ReplayingEngine engine;
        ProgramSample(engine);
        station_test::ScopedStationEngine scoped(engine);
        RecordingLauncher launcher;
        CxRunTestsDlg dialog(CxOptions(), &engine, launcher);
        // One hour by seconds on one thread keeps the run going well past the Escape below.
        dialog.findChild<QRadioButton*>("bySeconds")->setChecked(true);
        dialog.findChild<QSpinBox*>("seconds")->setValue(3600);
        dialog.findChild<QSpinBox*>("threads")->setValue(1);
        dialog.Button("start")->click();
        QVERIFY(dialog.Run().IsRunning());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // No wait is needed here, because Escape returns only after the worker has been joined.
        QVERIFY2(!dialog.Run().IsRunning(), "the worker ended after its screening and was joined");
        QCOMPARE(dialog.Run().Workers().front()->m_nState.load(), int32_t{CqWorkerInfo::stateEnded});
        // Every screening the worker counted as done is in the results, so the stop lost none of
        // them.
        QCOMPARE(dialog.Run().ResultCount(), size_t(dialog.Run().Workers().front()->m_nDone.load()));
        QVERIFY(dialog.Button("start")->isEnabled());
    }
};

QTEST_MAIN(RunTestsDialogTest)
#include "RunTestsDialogTest.moc"
