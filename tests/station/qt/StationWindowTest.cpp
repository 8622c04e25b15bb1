// The station's main window and wizard, offscreen, on the scripted engine:
// the wizard typed through page by page for several option sets (every
// page grabbed into a PNG kept beside the build), menu enable rules with a
// question page up, the language menu, the stop dialog's cancel, the end
// pages, the table of contents, printing to PDF, the about box, a language
// chosen while a question page is up, help, the exit password and the
// desktop launcher.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "../support/RecordingScreens.h"
#include "../support/StationTestSupport.h"
#include "PasswordPromptDriver.h"
#include "station/app/CxMenuCommands.h"
#include "station/app/CxApplicationPassword.h"
#include "station/qt/CxComplaintSheet.h"
#include "station/qt/CxDesktopLauncher.h"
#include "station/qt/CxEndPages.h"
#include "station/qt/CxFavoritesListCtrl.h"
#include "station/qt/CxSpecialtiesListCtrl.h"
#include "station/qt/CxMainWindow.h"
#include "station/qt/CxQuestionPanel.h"
#include "station/qt/CxReportPrinter.h"
#include "station/qt/CxTOCDialog.h"
#include "station/qt/CxWizardPages.h"

namespace {

// The script one drive of the wizard follows, and what that drive records. The defaults give a
// female patient born 3/4/1950 with the complaint "headache". A test overrides only the fields its
// page set reads.
struct WizardScript {
    QString name;  // grabs are named after it
    // The birth date is typed as text into the three date fields. The full option set types the
    // month as "March" and expects the wizard to accept it, just as the others accept "3".
    QString month = "3", day = "4", year = "1950";
    // Chooses which gender mnemonic key the driver presses on the patient page: F when true, M
    // when false.
    bool bFemale = true;
    QString password;  // typed on the password page
    QString complaint = "headache";
    // When set, the driver also ticks the pick-from-favorites box on the enter-complaint page. It
    // then checks the only nurse favorite offered, and the drive fails unless exactly one is
    // listed.
    bool bCheckFavorite = false;
    QString chiefComplaint;  // typed on the chief-complaint page
    // Each page id is pushed once per arrival. A page that stays after Enter is not pushed again,
    // so the order test can compare this list exactly with the expected page sequence.
    std::vector<int32_t> visited;
    // Collects every text the sheet's message sink receives, and the window's too once a test
    // routes it here. The option-set test demands this list stay empty through the whole wizard.
    QStringList messages;
};

}  // namespace

// A program folder and the scripted engine with a session logged on, for
// sheets run on their own.
struct SheetFixture {
    // The lookup and category are programmed in the body, before Logon, so the session logs on to
    // an engine that already knows "headache" as qset 2001.
    SheetFixture()
    {
        engine.lookups["headache"] = {2001, "Headache"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        CxCVLError err;
        // Only the success flag is kept; the error is dropped. Tests that need a live session
        // check bLoggedOn first.
        bLoggedOn = session.Logon(err);
    }
    // Member order matters: members are built in declaration order, so the engine exists before
    // the session that takes it by reference. The session is destroyed before the engine.
    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    // The session is bound to the engine member above it, so a fixture must not outlive or swap
    // its engine.
    CxVexaSession session{engine};
    bool bLoggedOn = false;
};

// The main window on the scripted engine in a program folder of its own,
// its messages caught.
struct WindowFixture {
    // The sink captures this, so messages collects every text the window reports for the fixture's
    // whole life.
    WindowFixture()
    {
        window.messageSink = [this](const QString& m) { messages << m; };
    }
    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    // Declared after the engine and before the window, so the scoped engine exists before the
    // window is constructed and is destroyed only after the window.
    station_test::ScopedStationEngine scoped{engine};
    CxMainWindow window{engine};
    QStringList messages;
};

// A Qt Test class: each private slot below runs as one test case, in order, under QTEST_MAIN at
// the bottom of the file.
class StationWindowTest : public QObject {
    Q_OBJECT

private:
    // Programs the engine with everything a complete interview needs. Two known complaints map to
    // qsets 2001 and 2002, both in the same HPI category, and two identical one-question pages are
    // added. Two language ids give the language menu its entries.
    void Program(FakeVexaEngine& engine)
    {
        engine.lookups["headache"] = {2001, "Headache"};
        engine.lookups["cough"] = {2002, "Cough"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        engine.qsetCategories[2002] = {4, 1, "HPI"};
        // One page for the settings page's trial run, one for the interview.
        for (int i = 0; i < 2; ++i)
            engine.AddPage({{1, "Where does it hurt?", {{11, "Front", 1}, {12, "Back", 1}}}});
        // The second id becomes the menu's second action. The language tests expect its text to be
        // "Swedish (Sweden)" and the stored ini value 0x41d, which is 1053 in hexadecimal.
        engine.languages = {1033, 1053};
    }

    // Saves a picture of the widget as station-screens/<name>.png under the build directory.
    // mkpath succeeds whether or not the folder exists. A later grab with the same name overwrites
    // the earlier one.
    static void Grab(QWidget& w, const QString& name)
    {
        const QString dir = QString(VEXA_BINARY_DIR) + "/station-screens";
        QDir().mkpath(dir);
        // A failing QVERIFY here returns only from this helper. The calling test is marked failed
        // but keeps running to its next step.
        QCoreApplication::processEvents();  // layouts settle first
        QVERIFY(w.grab().save(dir + "/" + name + ".png"));
    }

    // Gives the widget focus and sends each character as a key press. Nothing is cleared first, so
    // typing into a field that already holds text appends to it.
    static void TypeInto(QWidget* w, const QString& text)
    {
        // A missing child fails the test and returns from the helper without typing. The caller
        // still goes on to its next line.
        QVERIFY(w != nullptr);
        w->setFocus();
        QTest::keyClicks(w, text);
    }

    // Drives the sheet as a patient would, with keys and clicks, one page at
    // a time, until it ends or a page stays twice.
    static bool DriveSheet(CxComplaintSheet& sheet, WizardScript& script)
    {
        // Replaces any sink the caller set, so every sheet message lands in the script. The script
        // is captured by reference and must outlive the sheet's use of the sink.
        sheet.messageSink = [&](const QString&, const QString& text) { script.messages << text; };
        sheet.show();
        // A sheet that never becomes exposed counts as a failed drive before any page is touched.
        if (!QTest::qWaitForWindowExposed(&sheet))
            return false;
        // last starts at -1 so the first page always counts as new. stays counts passes on the
        // same page. The loop test runs before each pass, so a stuck page gets three Enter presses
        // (first visit, stays 1, stays 2) before the drive gives up.
        int32_t last = -1;
        int stays = 0;
        while (sheet.isVisible() && stays < 2) {
            const int32_t id = sheet.CurrentPageId();
            // A repeated id means the last Enter was refused and the page is filled again. Since
            // only the complaint field is cleared, the other fields get their text typed twice on
            // such a pass.
            if (id == last) {
                ++stays;
            } else {
                script.visited.push_back(id);
                stays = 0;
            }
            last = id;
            // Every case below looks up its children by object name and uses them without a null
            // check. The named widgets must exist on their pages.
            CxComplaintPage* page = sheet.CurrentPage();
            switch (id) {
            case pageLoginPassword:
                // The option-set test types "  pass word " while the full set's stored password is
                // "pass word". That set expects the page to accept it with no message.
                TypeInto(page->findChild<QLineEdit*>("loginPassword"), script.password);
                break;
            case pagePatientInfo: {
                TypeInto(page->findChild<QLineEdit*>("firstName"), "Ann");
                TypeInto(page->findChild<QLineEdit*>("lastName"), "Lee");
                TypeInto(page->findChild<QLineEdit*>("birthMonth"), script.month);
                TypeInto(page->findChild<QLineEdit*>("birthDay"), script.day);
                TypeInto(page->findChild<QLineEdit*>("birthYear"), script.year);
                // The social security field is typed only when the options make it visible. The
                // full set types "123-45-6789" and expects the engine to receive "QSetPatientSSN
                // 123456789", digits only.
                if (QLineEdit* ssn = page->findChild<QLineEdit*>("ssn"); ssn->isVisible())
                    TypeInto(ssn, "123-45-6789");
                // A bare letter on a button picks the gender by its mnemonic.
                page->findChild<QRadioButton*>("male")->setFocus();
                // The key is sent to the sheet itself, after focus moves to the male button. The
                // option-set test expects the engine's last user to carry gender 2 with the
                // default female answer.
                QTest::keyClick(&sheet, script.bFemale ? Qt::Key_F : Qt::Key_M);
                break;
            }
            case pageChooseProvider:
            case pageChooseLocation: {
                // Provider and location pages each hold one list. For the full set, Down then Up
                // picks "Dr Ash" and "North", which the engine receives as "QSetProviderInfo2 Dr
                // Ash||North|".
                auto* list = page->findChild<QListWidget*>();
                list->setFocus();
                // Down and Up: the first entry in sorted order, selected.
                QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Up);
                break;
            }
            case pageChiefComplaint:
                // The full set types "!!!LODHPI=1 my knee". The test then checks that it reaches
                // the session as the Patient-ChiefComplaint property and triggers no detail-level
                // settings call.
                TypeInto(page->findChild<QPlainTextEdit*>("chiefComplaintText"), script.chiefComplaint);
                break;
            case pageEnterComplaint2:
                // Cleared first because this page can be filled on more than one pass, and the
                // typed complaint must match a lookup such as "headache" exactly.
                page->findChild<QLineEdit*>("complaintText")->clear();
                TypeInto(page->findChild<QLineEdit*>("complaintText"), script.complaint);
                if (script.bCheckFavorite) {
                    auto* box = page->findChild<QCheckBox*>("pickFromFavorites");
                    box->setChecked(true);
                    auto* list = page->findChild<QTreeWidget*>("nurseFavorites");
                    // A favorite for another date of birth is not offered.
                    if (list->topLevelItemCount() != 1)
                        return false;
                    // In the order set the nurse list holds "Cough check" with no date limit and
                    // "Newborn check" limited to 1/1/2001. A patient born in 1950 leaves exactly
                    // one row, which is checked here.
                    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
                }
                break;
            case pageOrderComplaints: {
                auto* list = page->findChild<QListWidget*>("orderList");
                // Row 1 is selected and made the chief complaint. The order set then expects
                // "QAddComplaint 2002", the cough favorite's complaint, as the second-to-last add
                // call.
                list->setCurrentRow(1);
                list->currentItem()->setSelected(true);
                QTest::mouseClick(page->findChild<QPushButton*>("makeChiefComplaint"), Qt::LeftButton);
                break;
            }
            default:
                break;
            }
            // Taken on every pass, repeats included, before Enter is pressed. The picture
            // therefore shows the page as filled, and a repeated page overwrites its first
            // picture.
            Grab(sheet, QString("wizard-%1-%2").arg(script.name).arg(id));
            // Enter presses Next, or Finish on the last page.
            if (!sheet.NextButton()->isEnabled())
                return false;
            // A disabled Next ends the drive with false instead of pressing Enter into a page that
            // cannot move. Return then either moves on, finishes, or leaves the page for the stay
            // count above.
            QTest::keyClick(&sheet, Qt::Key_Return);
        }
        // The result is the sheet's own finished state. A sheet hidden by cancel, or a page that
        // stayed three times, both come out false.
        return sheet.Finished();
    }

    // The main window with a sheet driver; the additional-complaint sheet
    // is answered No.
    static void InstallDriver(CxMainWindow& window, WizardScript& script, QStringList& ended)
    {
        // Sheets the window creates itself report through this sink, so their messages join the
        // ones the script already collects.
        window.sheetMessageSink = [&](const QString&, const QString& text) { script.messages << text; };
        // Every modal run the window starts comes here, and the returned bool is the outcome the
        // window acts on. Additional-complaint sheets are declined, other sheets are driven, and
        // any other dialog is only recorded by object name and reported as accepted without being
        // shown.
        window.runModal = [&](QDialog& d) {
            auto* sheet = qobject_cast<CxComplaintSheet*>(&d);
            // Only an additional-complaint sheet has the additional-start page, which is how the
            // two kinds of sheet are told apart.
            if (sheet != nullptr && sheet->Page(pageAdditionalStart) != nullptr) {
                sheet->show();
                Grab(*sheet, "wizard-additional-146");
                QTest::keyClick(sheet, Qt::Key_N);  // bare N: the No button
                // After the No key the sheet's finished state is passed back unchanged.
                // additionalComplaintSheet shows that No finishes the sheet without starting
                // another screening.
                return sheet->Finished();
            }
            if (sheet != nullptr)
                return DriveSheet(*sheet, script);
            // The option-set test expects exactly one such dialog, named "closingPage", after the
            // interview ends.
            ended << d.objectName();
            return true;
        };
    }

private slots:
    void wizardPagesForSeveralOptionSets()
    {
        // One row of the table: a name for the grabs, a setup applied to the window's options
        // before Start, the exact page ids the wizard must visit, and whether the driver picks a
        // favorite.
        struct OptionSet {
            const char* name;
            void (*setup)(CxOptions&);
            std::vector<int32_t> pages;
            bool bFavorite;
        };
        // The plain set visits four pages. The full set's settings add five more, for nine in all.
        // The order set adds one page after the same first three.
        const OptionSet sets[] = {
            {"plain", [](CxOptions&) {}, {141, 142, 184, 153}, false},
            {"full",
             [](CxOptions& o) {
                 // Each setting below adds or changes a page. The expected list for this set must
                 // change whenever one of them does.
                 o.SetLoginAuthorizeOption(2);
                 o.SetLoginAuthorizePassword("pass word");
                 CxProviderEntry a, b;
                 a.m_strName = "Dr Ash";
                 b.m_strName = "Dr Birch";
                 o.SetProviders({a, b});
                 o.SetLocations({"North", "South"});
                 o.SetPatientEnterChiefComplaintOption(0);
                 o.SetSWInterviewTemplateOption(1);
                 o.SetSSNVisible(1);
                 o.SetSSNRequired(1);
                 o.SetDOBEntryOrder(1);
             },
             {141, 203, 142, 162, 163, 207, 201, 184, 153},
             false},
            {"order",
             [](CxOptions& o) {
                 // The nurse favorite's screening text "cough" is looked up like typed text, so it
                 // resolves to qset 2002 through Program.
                 CxFavorite f;
                 f.m_strName = "Cough check";
                 f.m_strScreenings = "cough";
                 f.m_nListType = CxFavorite::listNurse;
                 // A copy of the first favorite with its own name and a date limit of 1/1/2001, so
                 // the driver's count check proves the limit filters it out.
                 CxFavorite other = f;
                 other.m_strName = "Newborn check";
                 other.m_dtLimit = COleDateTime(2001, 1, 1, 0, 0, 0);
                 o.SetFavorites({f, other});
             },
             {141, 142, 184, 144, 153},
             true},
        };
        // Each set gets its own folder, engine, scoped engine and window, so no option or call log
        // carries over from the set before.
        for (const OptionSet& set : sets) {
            station_test::TempProgramFolder folder;
            FakeVexaEngine engine;
            Program(engine);
            station_test::ScopedStationEngine scoped(engine);
            CxMainWindow window(engine);
            // Options are changed on the live controller after the window is built but before
            // Start, which is when the wizard reads them.
            set.setup(window.Controller().Options());
            WizardScript script;
            script.name = set.name;
            script.password = "  pass word ";
            script.chiefComplaint = "!!!LODHPI=1 my knee";
            script.bCheckFavorite = set.bFavorite;
            script.year = "1950";
            script.month = set.name == QString("full") ? "March" : "3";
            QStringList ended;
            InstallDriver(window, script, ended);
            // The window's own messages join the sheet's, so the empty check below covers both.
            window.messageSink = [&](const QString& m) { script.messages << m; };
            window.resize(1024, 768);
            window.show();
            // Start runs the whole wizard through runModal before returning. Everything checked
            // right after depends on the drive having finished inside this call.
            window.Controller().OnScreeningStart();
            QVERIFY2(script.messages.isEmpty(), qPrintable(script.messages.join("\n")));
            QCOMPARE(script.visited, set.pages);
            QVERIFY(window.QuestionPanel() != nullptr);
            QCOMPARE(engine.CallsStartingWith("QSetUserInfoUtf8 Ann Lee").size(), size_t{2});  // trial and real
            QCOMPARE(engine.lastUser.nGender, 2);
            Grab(window, QString("first-question-page-%1").arg(set.name));
            if (set.name == QString("full")) {
                // The typed dashes are gone in the engine call, and the call is made twice.
                QCOMPARE(engine.CallsStartingWith("QSetPatientSSN 123456789").size(), size_t{2});
                QCOMPARE(engine.CallsStartingWith("QSetProviderInfo2 Dr Ash||North|").size(), size_t{1});
                // The patient's own words: an ordinary text, never settings.
                QVERIFY(engine.CallsStartingWith("QSetQCategoryDetailLevelSettings").empty());
                QCOMPARE(
                    engine.CallsStartingWith("QSetSessionProperty Patient-ChiefComplaint=!!!LODHPI=1 my knee").size(),
                    size_t{1});
            }
            if (set.name == QString("order")) {
                // The favorite was made the chief complaint: it goes first.
                const std::vector<std::string> added = engine.CallsStartingWith("QAddComplaint");
                // rfind with position 0 matches only at the start, so this is a prefix test. At
                // least two add calls are needed before the second-to-last can be indexed.
                QVERIFY(added.size() >= 2);
                QVERIFY2(added[added.size() - 2].rfind("QAddComplaint 2002", 0) == 0, added[added.size() - 2].c_str());
            }

            // While the question page is up the patient cannot reach output
            // or settings through the menu.
            QVERIFY(!window.Action(cmdStart)->isEnabled());
            QVERIFY(window.Action(cmdStop)->isEnabled());
            for (int32_t id : {cmdOptions, cmdOpenCurrent, cmdPrintCurrent, cmdCopyCurrent, cmdPrintComplaintList})
                QVERIFY2(!window.Action(id)->isEnabled(), qPrintable(QString::number(id)));
            // The template editor opens a session of its own: not beside the
            // interview's. Kelvara Settings stays enabled (behind the options
            // password).
            QVERIFY(!window.Action(cmdInterviewTemplates)->isEnabled());
            QVERIFY(window.Action(cmdKelvaraSettings)->isEnabled());
            // The stored screenings stay reachable (behind the output password).
            for (int32_t id : {cmdOpenScreening, cmdManageScreenings})
                QVERIFY(window.Action(id)->isEnabled());
            QVERIFY(window.Action(cmdAbout)->isEnabled());
            // Only the plain set goes on to stop, answer, copy and print. The other sets end once
            // their wizard and menu checks pass.
            if (set.name != QString("plain"))
                continue;

            // Escape on the stop dialog goes on with the interview.
            window.runModal = [](QDialog& d) {
                // Escape rejects the stop dialog, so the window is told the stop was not accepted.
                // The session must stay logged on and the panel stay up.
                d.show();
                QTest::keyClick(&d, Qt::Key_Escape);
                return d.result() == QDialog::Accepted;
            };
            window.Action(cmdStop)->trigger();
            QVERIFY(window.Controller().Session().IsLoggedOn());
            QVERIFY(window.QuestionPanel() != nullptr);
            // A bare R chooses Resume; Enter confirms.
            QString stopTitle;
            // The title is caught so the test can check it, and the grab is taken after R and
            // before Return, so the picture shows Resume chosen.
            window.runModal = [&](QDialog& d) {
                d.show();
                stopTitle = d.windowTitle();
                QTest::keyClick(&d, Qt::Key_R);
                Grab(d, "stop-dialog");
                QTest::keyClick(&d, Qt::Key_Return);
                return d.result() == QDialog::Accepted;
            };
            window.Action(cmdStop)->trigger();
            QCOMPARE(stopTitle, QString("Stop Interview"));
            QVERIFY(window.Controller().Session().IsLoggedOn());
            QVERIFY(window.QuestionPanel() != nullptr && window.QuestionPanel()->isVisible());

            // Answering the page ends the interview: the additional
            // complaint is declined, the screening saved, the closing page.
            InstallDriver(window, script, ended);
            // The driver is installed again because the stop tests replaced runModal. Answering
            // the only question starts the ending dialogs it handles.
            QTest::mouseClick(window.QuestionPanel()->AnswerButton(0), Qt::LeftButton);
            // Polled with events processed, so the panel may be removed by work the click queues
            // rather than within the click itself.
            QTRY_VERIFY(window.QuestionPanel() == nullptr);
            QVERIFY(!window.Controller().Session().IsLoggedOn());
            QCOMPARE(ended, QStringList{"closingPage"});
            QVERIFY(window.Action(cmdStart)->isEnabled());
            QVERIFY(window.Controller().CurrentScreening() != nullptr);

            // Copy puts the screening on the clipboard in three forms at once.
            engine.reportText = "Line 1\nLine 2";
            window.Action(cmdCopyCurrent)->trigger();
            const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
            QVERIFY(copied != nullptr);
            QCOMPARE(copied->text(), QString("Line 1\r\nLine 2"));
            QCOMPARE(copied->data("text/rtf"), QByteArray("Line 1\nLine 2"));
            QVERIFY(copied->html().contains("<!--StartFragment-->Line 1"));

            // Print goes to the shell port with the written report.
            std::vector<std::pair<std::string, bool>> opened;
            // The shell port is replaced by a recorder that reports success. The file it is given
            // must still exist on disk, so the report really is written first.
            window.openReport = [&](const std::string& path, bool bPrint) {
                opened.emplace_back(path, bPrint);
                return true;
            };
            window.Action(cmdPrintCurrent)->trigger();
            QCOMPARE(opened.size(), size_t{1});
            QVERIFY(opened[0].second);
            QVERIFY(QFile::exists(QString::fromStdString(opened[0].first)));
        }
    }

    void wizardRefusesAndRetries()
    {
        SheetFixture fixture;
        QVERIFY(fixture.bLoggedOn);
        CxVexaSession& session = fixture.session;
        // Password option 2 with "secret" puts the password page right after the welcome page, as
        // the id checks below show.
        CxOptions options;
        options.SetLoginAuthorizeOption(2);
        options.SetLoginAuthorizePassword("secret");
        CxComplaintSheet sheet(&session, options, true);
        QStringList messages;
        sheet.messageSink = [&](const QString&, const QString& text) { messages << text; };
        // Pages are built before show, so the welcome page is current the moment the sheet is
        // exposed.
        sheet.BuildChiefComplaintPages();
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(sheet.CurrentPageId(), int32_t{pageWelcome});
        QVERIFY(!sheet.BackButton()->isVisible());
        QTest::keyClick(&sheet, Qt::Key_Return);
        QCOMPARE(sheet.CurrentPageId(), int32_t{pageLoginPassword});
        auto* password = sheet.CurrentPage()->findChild<QLineEdit*>("loginPassword");
        // The field hides what is typed.
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        TypeInto(password, "guess");
        Grab(sheet, "wizard-password-203");
        QTest::keyClick(&sheet, Qt::Key_Return);
        QCOMPARE(sheet.CurrentPageId(), int32_t{pageLoginPassword});
        QCOMPARE(messages.last(),
                 QString("That password is incorrect. Please enter the correct password and click Next."));
        // After a refused password Next is disabled at once, and the test waits up to ten seconds
        // for it to come back before typing the right one.
        QVERIFY2(!sheet.NextButton()->isEnabled(), "a refused try makes the next one wait");
        QTRY_VERIFY_WITH_TIMEOUT(sheet.NextButton()->isEnabled(), 10000);
        TypeInto(password, "secret");
        QTest::keyClick(&sheet, Qt::Key_Return);
        QCOMPARE(sheet.CurrentPageId(), int32_t{pagePatientInfo});

        // The patient page's checks, one table row each.
        const struct {
            // Each row is a birth date the page must refuse and a fragment of the message
            // expected. For example, April has 30 days, so 4/31/1950 must be refused as a date.
            const char *month, *day, *year;
            const char* message;
        } cases[] = {{"13", "1", "1950", "The Month"},
                     {"0", "1", "1950", "The Month"},
                     {"4", "31", "1950", "The date of birth is not"},
                     {"1", "1", "1869", "The Year"},
                     {"1", "1", "2999", "in the future"}};
        CxComplaintPage* page = sheet.CurrentPage();
        // All four fields are cleared before each row because typing appends, and the first name
        // is needed so only the date can fail.
        for (const auto& c : cases) {
            for (const char* name : {"firstName", "birthMonth", "birthDay", "birthYear"})
                page->findChild<QLineEdit*>(name)->clear();
            TypeInto(page->findChild<QLineEdit*>("firstName"), "Bo");
            TypeInto(page->findChild<QLineEdit*>("birthMonth"), c.month);
            TypeInto(page->findChild<QLineEdit*>("birthDay"), c.day);
            TypeInto(page->findChild<QLineEdit*>("birthYear"), c.year);
            // The gender is set directly here, unlike the driver's key press, so only the date
            // decides each row.
            page->findChild<QRadioButton*>("male")->setChecked(true);
            QTest::keyClick(&sheet, Qt::Key_Return);
            QCOMPARE(sheet.CurrentPageId(), int32_t{pagePatientInfo});
            QVERIFY2(messages.last().contains(c.message), qPrintable(messages.last()));
        }
        // Back returns to the page really shown before, then stays.
        sheet.PressBack();
        // The password page was the last page actually shown before the patient page, even though
        // the wizard stayed on the patient page for five refused tries.
        QCOMPARE(sheet.CurrentPageId(), int32_t{pageLoginPassword});

        // Cancel asks the application password when the options want it; a
        // refused password keeps the wizard open.
        options.SetPasswordToExitScreeningWizard(true);
        bool bAnswer = false;
        int asked = 0;
        // Counts each time the sheet asks and answers with whatever bAnswer holds at that moment.
        sheet.askCancelPassword = [&] {
            ++asked;
            return bAnswer;
        };
        // The refused answer keeps the wizard open. The accepted one on the second Escape closes
        // it, and a cancelled sheet is not finished.
        QTest::keyClick(&sheet, Qt::Key_Escape);
        QCOMPARE(asked, 1);
        QVERIFY(sheet.isVisible());
        bAnswer = true;
        QTest::keyClick(&sheet, Qt::Key_Escape);
        QVERIFY(!sheet.isVisible());
        QVERIFY(!sheet.Finished());
    }

    void readyComplaintsAndTheChiefComplaintText()
    {
        // A registration whose reason the lookup accepts finishes the wizard
        // as soon as the settings page comes up.
        {
            // Two pages are added, one for each run that uses a question page, as in Program.
            SheetFixture fixture;
            QVERIFY(fixture.bLoggedOn);
            for (int i = 0; i < 2; ++i)
                fixture.engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
            CxOptions options;
            CxComplaintSheet sheet(&fixture.session, options, true);
            // The registration's reason "headache" is known to the lookup, so the wizard accepts
            // it. DriveSheet sees only the first two pages before the sheet finishes on the
            // settings page.
            sheet.Data().SetHL7Message({{"PV2.12", "headache"}});
            sheet.BuildChiefComplaintPages();
            WizardScript script;
            script.name = "registration";
            QVERIFY(DriveSheet(sheet, script));
            QCOMPARE(script.visited, (std::vector<int32_t>{141, 142}));  // the settings page is never seen
            QCOMPARE(sheet.CurrentPageId(), int32_t{pageConfirmSettings});
            QVERIFY(sheet.Data().GetHL7Accepted());
            QVERIFY(sheet.Data().GetStartScreening());
        }
        // A default complaint the engine does not know keeps the wizard on
        // the page before it, with the administrator's message.
        {
            SheetFixture fixture;
            CxOptions options;
            CxComplaintSheet sheet(&fixture.session, options, true);
            // An unknown default complaint makes Enter on the second page fail. The driver sees
            // that page stay three times and returns false, and the first message is the
            // administrator's error text.
            sheet.Data().SetDefaultComplaint("no such thing");
            sheet.BuildChiefComplaintPages();
            WizardScript script;
            script.name = "default";
            QVERIFY(!DriveSheet(sheet, script));
            QCOMPARE(script.visited, (std::vector<int32_t>{141, 142}));
            QVERIFY(script.messages.first().startsWith("The software has encountered an error"));
        }
        // The patient's own words: kept to 1000 characters.
        {
            SheetFixture fixture;
            CxOptions options;
            options.SetPatientEnterChiefComplaintOption(0);
            CxComplaintSheet sheet(&fixture.session, options, true);
            sheet.BuildChiefComplaintPages();
            WizardScript script;
            script.name = "long";
            // 1500 characters are typed into a field the sheet keeps to 1000, so the stored chief
            // complaint must come out at exactly 1000.
            script.chiefComplaint = QString(1500, QChar('a'));
            sheet.messageSink = [&](const QString&, const QString& text) { script.messages << text; };
            DriveSheet(sheet, script);
            QVERIFY(script.visited.size() >= 3 && script.visited[2] == pageChiefComplaint);
            QCOMPARE(sheet.Data().GetChiefComplaint().size(), size_t{1000});
        }
    }

    void additionalComplaintSheet()
    {
        SheetFixture fixture;
        QVERIFY(fixture.bLoggedOn);
        CxVexaSession& session = fixture.session;
        CxOptions options;
        {
            // The third argument is false here, and with the additional pages built the first page
            // shows Finish instead of Next.
            CxComplaintSheet sheet(&session, options, false);
            sheet.BuildAdditionalComplaintPages();
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            QVERIFY(!sheet.NextButton()->isVisible());
            QVERIFY(sheet.FinishButton()->isVisible());
            // N answers No. The sheet finishes with the finish result but will not start another
            // screening.
            QTest::keyClick(&sheet, Qt::Key_N);
            QVERIFY(sheet.Finished());
            QCOMPARE(sheet.result(), CxComplaintSheet::kWizardFinish);
            QVERIFY(!sheet.Data().GetStartScreening());
        }
        {
            CxComplaintSheet sheet(&session, options, false);
            sheet.BuildAdditionalComplaintPages();
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            // Y answers Yes and moves to the enter-complaint page.
            QTest::keyClick(&sheet, Qt::Key_Y);
            QCOMPARE(sheet.CurrentPageId(), int32_t{pageEnterComplaint2});
            // One more complaint: it goes to the settings page (never the
            // order page) and Finish hands it to the session.
            fixture.engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
            // The patient is given to both the session and the sheet's data before the complaint
            // is typed, so the settings step has a patient to work with.
            CxPatient patient;
            patient.SetName("Ann", "", "Lee");
            CxCVLError err;
            session.SetPatient(patient, err);
            sheet.Data().StorePatient(patient);
            TypeInto(sheet.CurrentPage()->findChild<QLineEdit*>("complaintText"), "headache");
            QTest::keyClick(&sheet, Qt::Key_Return);
            QCOMPARE(sheet.CurrentPageId(), int32_t{pageConfirmSettings});
            // The summary names the complaint by its looked-up display text, "Headache", not by
            // the typed "headache".
            QVERIFY(sheet.CurrentPage()
                        ->findChild<QPlainTextEdit*>("settingsSummary")
                        ->toPlainText()
                        .contains("Additional complaint: Headache"));
            QTest::keyClick(&sheet, Qt::Key_Return);
            QVERIFY(sheet.Finished());
            QVERIFY(sheet.Data().GetStartScreening());
            QCOMPARE(fixture.engine.CallsStartingWith("QAddComplaint 2001").size(), size_t{2});  // trial and real
        }
    }

    void tableOfContentsTree()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        Program(engine);
        // Levels give the nesting. The level-5 "Deep" after level-2 "Cough" becomes Cough's child,
        // one step down, as the check on "Deep" below shows.
        const struct {
            int32_t level, id;
            const char* text;
        } items[] = {{0, 38, "Top"}, {1, 38, "Head"}, {2, 2001, "Headache"}, {2, 2002, "Cough"}, {5, 2002, "Deep"}};
        for (const auto& i : items) {
            QTOCItemInfo info{};
            info.cbSize = sizeof info;
            info.nLevel = i.level;
            info.idQSet = i.id;
            engine.tocItems.push_back(info);
            engine.tocTexts.push_back(i.text);
        }
        // The dialog is built on the fake engine's table of contents, and Initialise fills the
        // tree before it is shown.
        CxTOCDialog dialog(engine, "");
        dialog.SetShowGender(false);
        QStringList messages;
        dialog.messageSink = [&](const QString& m) { messages << m; };
        dialog.Initialise();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CxCheckTree* tree = dialog.Tree();
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("Corvalis"));
        QTreeWidgetItem* head = tree->topLevelItem(0)->child(0);
        // Heading rows cannot be checked. Only the level-2 and deeper items take check marks.
        QVERIFY(!(head->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(head->child(1)->child(0)->text(0), QString("Deep"));
        // Accepting with nothing checked only produces the reminder message. The dialog still ends
        // Accepted later, once an item is checked.
        dialog.accept();
        QCOMPARE(messages.last(),
                 QString("Please select an item from the table of contents and click OK to start a screening."));
        tree->expandAll();
        tree->setFocus();
        tree->setCurrentItem(head->child(0));
        // Space toggles the current item's check. The summary lists checked names in tree order,
        // joined by ", ".
        QTest::keyClick(tree, Qt::Key_Space);
        tree->setCurrentItem(head->child(1)->child(0));
        QTest::keyClick(tree, Qt::Key_Space);
        QTest::keyClick(tree, Qt::Key_C);  // letters never jump to items
        QCOMPARE(tree->currentItem(), head->child(1)->child(0));
        QCOMPARE(dialog.SummaryEdit()->toPlainText(), QString("Headache, Deep"));
        tree->setCurrentItem(head);
        // Space on a heading changes nothing, so the summary keeps its two names.
        QTest::keyClick(tree, Qt::Key_Space);  // a heading stays as it is
        QCOMPARE(dialog.SummaryEdit()->toPlainText(), QString("Headache, Deep"));
        Grab(dialog, "toc-dialog");
        // Switching view rebuilds the tree through a new QGetTOCItems call and drops all check
        // marks. The summary empties.
        dialog.SetView(2);  // provider index: rebuilt, check marks gone
        QVERIFY(!engine.CallsStartingWith("QGetTOCItems TOCNurseTop 5").empty());
        QCOMPARE(dialog.SummaryEdit()->toPlainText(), QString());
        tree->expandAll();
        // The fake returns the same items for the new view, so the first leaf is still Headache,
        // and accepting yields its qset 2001.
        tree->topLevelItem(0)->child(0)->child(0)->setCheckState(0, Qt::Checked);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Names(), std::vector<std::string>{"Headache"});
        QCOMPARE(dialog.Complaint().GetQSet().GetID(), int32_t{2001});
    }

    void listBasesSortCheckAndCopy()
    {
        // A month of 0 leaves the favorite with no date limit, which the list shows as "Any".
        // Other months limit it to the first of that month in 2001.
        auto favorite = [](const char* name, const char* description, int month) {
            CxFavorite f;
            f.m_strName = name;
            f.m_strDescription = description;
            if (month > 0)
                f.m_dtLimit = COleDateTime(2001, month, 1, 0, 0, 0);
            return f;
        };
        const std::vector<CxFavorite> favorites = {favorite("beta", "same", 0), favorite("Alpha", "same", 12),
                                                   favorite("gamma", "a", 2)};
        CxFavoritesListCtrl list(false);
        list.SetFavorites(&favorites);
        list.Fill();
        list.show();
        auto names = [&list] {
            QStringList shown;
            for (int r = 0; r < list.ItemCount(); ++r)
                shown << list.topLevelItem(r)->text(0);
            return shown;
        };
        // Before any sort the rows are by name, ignoring case, so "Alpha" comes before "beta".
        QCOMPARE(names(), (QStringList{"Alpha", "beta", "gamma"}));  // never sorted: column 0 ascending
        // Sorting again on column 0, the column already in use, reverses the order.
        list.SortByColumn(0, true);
        QCOMPARE(names(), (QStringList{"gamma", "beta", "Alpha"}));
        // Descriptions "a" and "same" put gamma first. Alpha and beta tie on "same" and fall back
        // to their names.
        list.SortByColumn(1, true);  // another column: ascending, ties by name
        QCOMPARE(names(), (QStringList{"gamma", "Alpha", "beta"}));
        // Dates are compared as their texts: "02/01/2001" before "12/01/2001", and "Any" after
        // both.
        list.SortByColumn(2, true);  // dates as texts: months first, "Any" last
        QCOMPARE(names(), (QStringList{"gamma", "Alpha", "beta"}));
        QCOMPARE(list.topLevelItem(2)->text(2), QString("Any"));

        // Three rows selected: checking one checks all three.
        for (int r = 0; r < 3; ++r)
            list.topLevelItem(r)->setSelected(true);
        // Three selected rows give no single item value, so 0 comes back.
        QCOMPARE(list.GetSelectedItemData(), qint64{0});  // several selected: no single value
        // Checking one of the selected rows checks all three.
        list.topLevelItem(1)->setCheckState(0, Qt::Checked);
        QCOMPARE(list.GetCheckedFavorites().size(), size_t{3});
        list.ClearAllChecks();
        list.ClearSelection();
        list.SetSingleSelect(true);
        // In single-select mode, checking row 2 clears the check on row 0.
        list.SetCheck(0, 1);
        list.SetCheck(2, 1);
        QVERIFY(!list.IsChecked(0));
        QVERIFY(list.IsChecked(2));
        list.SetSingleSelect(false);
        // Row 0 is checked while several checks are allowed, so rows 0 and 2 are both checked when
        // single-select mode comes back.
        list.SetCheck(0, 1);
        list.SetSingleSelect(true);
        list.ToggleCheck(1);  // unchecks only the first checked row
        QVERIFY(!list.IsChecked(0));
        QVERIFY(list.IsChecked(1));
        QVERIFY(list.IsChecked(2));
        // The copied text splits into five lines. The heading row comes second and gamma's row
        // third, with its date limit written as 02/01/2001.
        const QStringList lines = list.ClipboardText("now").split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[1], QString("Name\tDescription\tDOB"));
        QCOMPARE(lines[2], QString("gamma\ta\t02/01/2001"));

        // The nurse list: Name, Description, Screenings, DOB, compared
        // exactly (capitals before small letters), ties by name.
        std::vector<CxFavorite> nurse = favorites;
        // Only the case of the screenings differs, so the exact comparison below puts "Cough"
        // before "cough".
        nurse[0].m_strScreenings = "cough";
        nurse[1].m_strScreenings = "Cough";
        nurse[2].m_strScreenings = "cough";
        nurse[2].m_strName = "Gamma";
        CxFavoritesListCtrl nurseList(true);
        nurseList.SetFavorites(&nurse);
        nurseList.Fill();
        auto nurseNames = [&nurseList] {
            QStringList shown;
            for (int r = 0; r < nurseList.ItemCount(); ++r)
                shown << nurseList.topLevelItem(r)->text(0);
            return shown;
        };
        // The nurse list has four columns, one more than the plain favorites list.
        QStringList headings;
        for (int c = 0; c < nurseList.columnCount(); ++c)
            headings << nurseList.headerItem()->text(c);
        QCOMPARE(headings, (QStringList{"Name", "Description", "Screenings", "DOB"}));
        // Exact comparison puts the capitalised names first: Alpha, Gamma, then beta.
        QCOMPARE(nurseNames(), (QStringList{"Alpha", "Gamma", "beta"}));
        QCOMPARE(nurseList.topLevelItem(0)->text(2), QString("Cough"));
        QCOMPARE(nurseList.topLevelItem(0)->text(3), QString("12/01/2001"));
        // Alpha's "Cough" sorts first. Gamma and beta tie on "cough" and are ordered by name
        // exactly, Gamma first.
        nurseList.SortByColumn(2, true);  // "Cough" before "cough"; then by name
        QCOMPARE(nurseNames(), (QStringList{"Alpha", "Gamma", "beta"}));
        // Gamma's 02/01/2001 comes before Alpha's 12/01/2001, and beta's "Any" is last.
        nurseList.SortByColumn(3, true);  // dates as texts, "Any" last
        QCOMPARE(nurseNames(), (QStringList{"Gamma", "Alpha", "beta"}));

        FakeVexaEngine engine;
        // Four specialties, one of them without an abbreviation. All four are listed, but only
        // those with abbreviations can enter the filter.
        engine.AddSpeciality("CARD", "Cardiology", "Medicine");
        engine.AddSpeciality("FP", "Family practice", "Primary care");
        engine.AddSpeciality("", "Unnamed", "Medicine");
        engine.AddSpeciality("ANES", "Anesthesia", "Medicine");
        CxSpecialtiesListCtrl specialties;
        specialties.InsertColumns();
        specialties.LoadSpecialties(engine);
        QCOMPARE(specialties.ItemCount(), 4);
        // Loading opens a session of its own and closes it again, so the engine has no open
        // sessions afterward.
        QVERIFY2(engine.openSessions.empty(), "its own session, closed again");
        // " CARD |FP| " is split on the bar and each part trimmed. The empty last part is dropped,
        // and the result is joined again as "CARD | FP".
        specialties.CheckAbbreviations(" CARD |FP| ");  // exact abbreviations, blanks trimmed
        QCOMPARE(QString::fromStdString(specialties.GetCheckedAbbreviations()), QString("CARD | FP"));
        QCOMPARE(specialties.topLevelItem(0)->foreground(1).color(), QColor(Qt::blue));
        specialties.SetCheck(2, 1);  // no abbreviation: never part of the filter
        QCOMPARE(QString::fromStdString(specialties.GetCheckedAbbreviations()), QString("CARD | FP"));
        // Sorting by group and then name puts the three Medicine rows first, Anesthesia then
        // Cardiology, ahead of the Primary care row.
        specialties.SortByColumn(1, false);  // by group, then name
        QCOMPARE(specialties.topLevelItem(0)->text(3), QString("Anesthesia"));
        QCOMPARE(specialties.topLevelItem(1)->text(3), QString("Cardiology"));
        std::string group, abbreviation;
        // With nothing selected the call returns -1. Selecting row 3, the Family practice row in
        // this order, returns 1 and gives its abbreviation FP.
        QCOMPARE(specialties.GetSelection(group, abbreviation), -1);
        specialties.SelectItem(3);
        QCOMPARE(specialties.GetSelection(group, abbreviation), 1);
        QCOMPARE(QString::fromStdString(abbreviation), QString("FP"));
    }

    void endPagesOfferOnlyFinish()
    {
        CxEndPage page(CxEndPage::pageScreeningComplete, "Please wait for the nurse.");
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Escape does nothing on an end page. It stays visible until Return accepts it.
        QTest::keyClick(&page, Qt::Key_Escape);
        QVERIFY(page.isVisible());
        QCOMPARE(page.findChild<QLabel*>("closingMessage")->text(), QString("Please wait for the nurse."));
        Grab(page, "closing-page");
        QTest::keyClick(&page, Qt::Key_Return);
        QVERIFY(!page.isVisible());
        QCOMPARE(page.result(), int(QDialog::Accepted));

        CxEndPage review(CxEndPage::pageReviewAnswers, QString());
        int opened = 0;
        review.onReviewAnswers = [&] { ++opened; };
        review.show();
        QVERIFY(QTest::qWaitForWindowExposed(&review));
        // Each click runs the review callback and leaves the page up, so two clicks count two.
        QTest::mouseClick(review.findChild<QPushButton*>("reviewAnswers"), Qt::LeftButton);
        QTest::mouseClick(review.findChild<QPushButton*>("reviewAnswers"), Qt::LeftButton);
        QCOMPARE(opened, 2);
        Grab(review, "review-page");
    }

    void printWithoutPrinterWritesPdf()
    {
        station_test::TempProgramFolder folder;
        // The report goes into the temporary folder, and the PDF must appear beside it with the
        // same base name.
        const QString html = QString::fromStdString((folder.Path() / "report.htm").string());
        QFile file(html);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><h1>Screening</h1><p>Headache</p></body></html>");
        file.close();
        QString pdf;
        // With no printer to use, printing writes a PDF, and its path comes back through the
        // pointer. The file must begin with the PDF signature.
        QVERIFY(PrintReportFile(html, &pdf));
        QCOMPARE(pdf, QString::fromStdString((folder.Path() / "report.pdf").string()));
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(out.read(5) == "%PDF-");
        // A report file that does not exist makes printing fail.
        QVERIFY(!PrintReportFile(html + ".missing"));
        bool bHtml = false;
        const QString rtf = QString::fromStdString((folder.Path() / "r.rtf").string());
        QFile rf(rtf);
        QVERIFY(rf.open(QIODevice::WriteOnly));
        rf.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Chief complaint\\par Headache}");
        rf.close();
        // RTF control words are read as a document, so the plain text contains the word Headache.
        QVERIFY(ReportDocumentText(rtf, bHtml).contains("Headache"));
    }

    void startupSettings()
    {
        station_test::TempProgramFolder folder;
        // With this ini and the /hidemenu argument, the menu bar is hidden and the window has no
        // minimise or maximise buttons.
        folder.WriteIni("[General]\r\nRunMaximizedOnly=1\r\n");
        FakeVexaEngine engine;
        Program(engine);
        station_test::ScopedStationEngine scoped(engine);
        CxMainWindow window(engine);
        int wizards = 0;
        // Every modal run counts as a wizard start and reports cancelled, so Start leaves the
        // session logged off.
        window.runModal = [&](QDialog&) {
            ++wizards;
            return false;
        };
        const char* args[] = {"CVL", "/hidemenu", "1"};
        // The count 3 matches the three entries in args.
        QVERIFY(window.Controller().InitInstance(3, args));
        window.show();
        window.ApplyStartupSettings();
        QVERIFY(window.menuBar()->isHidden());
        QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
        // The start-up's own Start runs once the event loop does.
        QTRY_COMPARE(wizards, 1);
        // The wizard ran once, was cancelled, and logged the session off.
        QVERIFY(!window.Controller().Session().IsLoggedOn());
    }

    void languageMenuAndAbout()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        Program(engine);
        station_test::ScopedStationEngine scoped(engine);
        // With RunToolsOn the tools command exists, but tool items stay disabled until Start has
        // built the language menu.
        folder.WriteIni("[General]\r\nRunToolsOn=1\r\n");
        CxMainWindow window(engine);
        window.messageSink = [](const QString&) {};
        window.ApplyStartupSettings();
        QVERIFY(window.Action(cmdRunTests) != nullptr);
        QVERIFY2(!window.Action(cmdContentMonitor)->isEnabled(), "tool items wait for the Language menu");
        QCOMPARE(window.LanguageMenu()->actions().size(), 1);
        QVERIFY2(!window.LanguageMenu()->actions().front()->isEnabled(), "only the placeholder before Start");
        window.runModal = [](QDialog&) { return false; };  // the wizard is cancelled
        // A cancelled wizard still builds the language menu and then logs off. After
        // RefreshCommands the tool commands are enabled.
        window.Controller().OnScreeningStart();
        QVERIFY2(!window.Controller().Session().IsLoggedOn(), "a cancelled wizard logs off");
        window.RefreshCommands();
        QVERIFY(window.Action(cmdContentMonitor)->isEnabled());
        QVERIFY(window.Action(cmdRunTests)->isEnabled());
        const QList<QAction*> languages = window.LanguageMenu()->actions();
        QCOMPARE(languages.size(), 2);
        QCOMPARE(languages[1]->text(), QString("Swedish (Sweden)"));
        // Choosing the second language sets the option to 1053, shows it in the language pane, and
        // writes "Language=0x41d" to the ini.
        languages[1]->trigger();
        QCOMPARE(window.Controller().Options().GetLanguage().GetLangId(), uint16_t{1053});
        QCOMPARE(window.LanguagePaneText(), QString("Swedish (Sweden)"));
        QVERIFY(QString::fromStdString(folder.ReadIni()).contains("Language=0x41d"));

        QString engineVersion;
        window.runModal = [&](QDialog& d) {
            d.show();
            Grab(d, "about-box");
            // The about box is shown and grabbed, and the engine version label is read while the
            // dialog is up.
            engineVersion = d.findChild<QLabel*>("engineVersion")->text();
            return true;
        };
        window.ShowAbout();
        QCOMPARE(engineVersion, QString("Vexalon Version 2.0.0.0"));
        // With the version call always failing, the box shows "<not available>" in place of the
        // number.
        engine.FailAlways("QGetVersionInfo", 134);
        window.ShowAbout();
        QCOMPARE(engineVersion, QString("Vexalon Version <not available>"));

        // The complaint list is written beside the program and opened.
        std::vector<std::string> opened;
        // Records where the complaint list would be opened, without starting a viewer.
        window.openReport = [&](const std::string& path, bool) {
            opened.push_back(path);
            return true;
        };
        // Accepts the dialog at once without showing it, so the complaint list is written and
        // opened.
        window.runModal = [](QDialog& d) {
            QMetaObject::invokeMethod(&d, "accept");
            return true;
        };
        window.PrintComplaintList();
        // The list is written as CVLComplaintsProvider.htm in the program folder and opened once.
        QCOMPARE(opened, std::vector<std::string>{(folder.Path() / "CVLComplaintsProvider.htm").string()});
    }

    void languageChangeRereadsTheQuestionPage()
    {
        WindowFixture f;
        FakeVexaEngine& engine = f.engine;
        CxMainWindow& window = f.window;
        const QStringList& messages = f.messages;
        Program(engine);
        // The translation for language 1053, question 1, is given as UTF-8 bytes. The comparisons
        // below decode the same bytes with fromUtf8.
        engine.translatedTexts[1053][1] = "Var g\xC3\xB6r det ont?";
        window.resize(1024, 768);
        window.show();
        CxVexaSession& session = window.Controller().Session();
        CxCVLError err;
        QVERIFY(session.Logon(err));
        QVERIFY(session.SetPatient(CxPatient(), err));
        window.BuildLanguageMenu();
        // A logged-on session with a patient is needed before the question screen can open on the
        // first programmed page.
        QVERIFY(window.OpenQuestionScreen(session, false, -1, nullptr));
        QTextEdit* text = window.QuestionPanel()->QuestionText();
        QCOMPARE(text->toPlainText(), QString("Where does it hurt?"));

        const QList<QAction*> languages = window.LanguageMenu()->actions();
        QCOMPARE(languages.size(), 2);
        // Choosing the second language rereads the page, so the same text widget now shows the
        // translation.
        languages[1]->trigger();
        QCOMPARE(text->toPlainText(), QString::fromUtf8("Var g\xC3\xB6r det ont?"));
        QCOMPARE(window.LanguagePaneText(), QString("Swedish (Sweden)"));
        Grab(window, "question-page-swedish");
        // A failed call leaves the page as it is, and says so.
        engine.FailNext("QSetLanguage", {150});
        // The next QSetLanguage call fails. The text stays translated, one message is shown, and
        // the check mark stays on the second language.
        languages[0]->trigger();
        QCOMPARE(text->toPlainText(), QString::fromUtf8("Var g\xC3\xB6r det ont?"));
        QCOMPARE(messages.size(), 1);
        QVERIFY(languages[1]->isChecked());
        // The retry succeeds with no new message, and the page and check mark return to the first
        // language.
        languages[0]->trigger();
        QCOMPARE(text->toPlainText(), QString("Where does it hurt?"));
        QVERIFY(languages[0]->isChecked());
        QCOMPARE(messages.size(), 1);
    }

    void helpTopicsOpensTheHelpPage()
    {
        WindowFixture f;
        CxMainWindow& window = f.window;
        const QStringList& messages = f.messages;
        RecordingLauncher launcher;
        // The launcher records each request instead of opening anything.
        window.resultsLauncher = &launcher;
        QAction* help = window.Action(cmdHelpTopics);
        QVERIFY(help->isEnabled());
        QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
        // Without the page beside the program the user is told.
        help->trigger();
        // Nothing is launched without the page. The single message names the missing CVLHelp.htm.
        QVERIFY(launcher.launched.empty());
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.front().contains("CVLHelp.htm"));
        // The page the build puts beside the program, through the launcher.
        const std::filesystem::path page = f.folder.Path() / "CVLHelp.htm";
        // The page built with the program is copied into the temporary program folder, where the
        // help command looks for it.
        const QString built = QString(VEXA_BINARY_DIR) + "/station/CVLHelp.htm";
        QVERIFY(QFile::copy(built, QString::fromStdString(page.string())));
        // A page that HTML Tidy reads without a warning.
        const QString tidy = QStandardPaths::findExecutable("tidy");
        // tidy run quiet with errors-only output exits 0 only when it reports neither warnings nor
        // errors, so any finding fails the test with tidy's own text.
        QVERIFY2(!tidy.isEmpty(), "tidy (scripts/install-deps) checks the help page");
        QProcess check;
        check.start(tidy, {"-q", "-e", built});
        QVERIFY(check.waitForFinished(20000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardError().constData());
        help->trigger();
        // The help page is opened for viewing, not printing, and no message is added.
        const std::vector<std::pair<std::string, bool>> expected = {{page.string(), false}};
        QCOMPARE(launcher.launched, expected);
        QCOMPARE(messages.size(), 1);
    }

    void closingAsksTheExitPassword()
    {
        WindowFixture f;
        CxMainWindow& window = f.window;
        // With an application password and the exit option set, closing the window asks for the
        // password.
        window.Controller().Options().SetApplicationPassword("open sesame");
        window.Controller().Options().SetPasswordToExit(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        station_test::PromptDriver driver;
        // Two answers are queued: a wrong one and an empty one. The close is refused after both,
        // with a single wrong-password message.
        driver.answers = {"guess", ""};
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(driver.prompts, 2);
        QCOMPARE(f.messages, QStringList{kWrongPasswordText});
        // The right password on a third prompt lets the window close.
        driver.answers = {"open sesame"};
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(driver.prompts, 3);
    }

    void desktopLauncherOpensAndPrints()
    {
        station_test::TempProgramFolder folder;
        // A viewer in the desktop's place: it writes down its arguments.
        const std::filesystem::path bin = folder.Path() / "bin";
        std::filesystem::create_directories(bin);
        // The fake viewer writes its arguments to a .part file and renames it when done. The test
        // polls only for the final name, so it never reads a half-written file.
        const std::filesystem::path args = folder.Path() / "viewer-args.txt";
        {
            QFile viewer(QString::fromStdString((bin / "xdg-open").string()));
            QVERIFY(viewer.open(QIODevice::WriteOnly));
            viewer.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args.string() + ".part'\nmv '" + args.string() +
                          ".part' '" + args.string() + "'\n")
                             .c_str());
            viewer.close();
            // The script must be executable, or the launcher cannot run it in place of the desktop
            // viewer.
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        const QByteArray path = qgetenv("PATH");
        // The fake viewer's folder goes first on PATH, so its xdg-open is found before the system
        // one. The old value is restored at the end.
        qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + path);
        // The report's name starts with a dash and holds a blank. The recorded arguments must be
        // exactly the path on one line: one argument, neither split nor preceded by others.
        const std::filesystem::path report = folder.Path() / "-my report.htm";
        {
            QFile file(QString::fromStdString(report.string()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html><body><p>Headache</p></body></html>");
        }
        CxDesktopLauncher launcher;
        // Opening for viewing runs the viewer, and the test then waits for its argument file to
        // appear.
        const bool bOpened = launcher.Launch(report.string(), false);
        QVERIFY(bOpened);
        QTRY_VERIFY(std::filesystem::exists(args));
        const std::vector<uint8_t> seen = station_test::ReadFile(args);
        QCOMPARE(std::string(seen.begin(), seen.end()), report.string() + "\n");
        // Printing goes through the one print path: on a machine without a
        // printer, a PDF beside the report.
        QVERIFY(launcher.Launch(report.string(), true));
        // Printing takes the same PDF route as PrintReportFile, writing "-my report.pdf" beside
        // the report.
        QVERIFY(std::filesystem::exists(folder.Path() / "-my report.pdf"));
        const std::string missing = (folder.Path() / "gone.htm").string();
        // A missing report fails both opening and printing.
        QVERIFY(!launcher.Launch(missing, false));
        QVERIFY(!launcher.Launch(missing, true));
        qputenv("PATH", path);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(StationWindowTest)
#include "StationWindowTest.moc"
