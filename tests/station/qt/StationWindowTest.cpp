// The station's main window and wizard, offscreen, on the scripted engine:
// menu enable rules, the language menu, the wizard typed through to the
// first question page, the stop dialog's cancel and the about box. Every
// wizard page is grabbed into a PNG kept beside the build.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../support/StationTestSupport.h"
#include "station/app/CxMenuCommands.h"
#include "station/qt/CxMainWindow.h"
#include "station/qt/CxQuestionPanel.h"
#include "station/qt/CxScreeningWizard.h"

class StationWindowTest : public QObject {
    Q_OBJECT

private:
    void Program(FakeVexaEngine& engine)
    {
        engine.lookups["headache"] = {2001, "Headache"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        engine.AddPage({{1, "Where does it hurt?", {{11, "Front", 1}, {12, "Back", 1}}}});
        engine.languages = {1033, 1053};
    }

    static void Grab(QWidget& w, const QString& name)
    {
        const QString dir = QString(VEXA_BINARY_DIR) + "/station-screens";
        QDir().mkpath(dir);
        QVERIFY(w.grab().save(dir + "/" + name + ".png"));
    }

    // Drives the wizard as a patient would: keys and clicks.
    static bool FillWizard(QDialog& dialog, const char* month, const char* day, const char* year, bool bFemale)
    {
        auto* wizard = qobject_cast<CxScreeningWizard*>(&dialog);
        if (wizard == nullptr)
            return false;
        wizard->show();
        if (!QTest::qWaitForWindowExposed(wizard))
            return false;
        QTest::keyClicks(wizard->findChild<QLineEdit*>("firstName"), "Ann");
        QTest::keyClicks(wizard->findChild<QLineEdit*>("lastName"), "Lee");
        QTest::keyClicks(wizard->findChild<QLineEdit*>("birthMonth"), month);
        QTest::keyClicks(wizard->findChild<QLineEdit*>("birthDay"), day);
        QTest::keyClicks(wizard->findChild<QLineEdit*>("birthYear"), year);
        QRadioButton* gender = wizard->findChild<QRadioButton*>(bFemale ? "female" : "male");
        gender->setFocus();
        QTest::keyClick(gender, Qt::Key_Space);
        Grab(*wizard, "wizard-patient");
        QTest::mouseClick(wizard->NextButton(), Qt::LeftButton);
        if (wizard->CurrentPage() != CxScreeningWizard::pageComplaint) {
            qInfo() << "patient page refused:" << wizard->ErrorText();
            return false;
        }
        QTest::keyClicks(wizard->findChild<QLineEdit*>("complaintText"), "headache");
        Grab(*wizard, "wizard-complaint");
        QTest::keyClick(wizard->findChild<QLineEdit*>("complaintText"), Qt::Key_Return);
        if (wizard->result() != QDialog::Accepted)
            qInfo() << "complaint page refused:" << wizard->ErrorText();
        return wizard->result() == QDialog::Accepted;
    }

private slots:
    void wizardToFirstQuestionPage()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        Program(engine);
        station_test::ScopedStationEngine scoped(engine);
        CxMainWindow window(engine);
        QStringList messages;
        window.messageSink = [&](const QString& m) { messages << m; };
        window.runModal = [&](QDialog& d) { return FillWizard(d, "3", "4", "1950", true); };
        window.resize(1024, 768);
        window.show();
        window.Controller().OnScreeningStart();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("\n")));
        QVERIFY(window.QuestionPanel() != nullptr);
        QCOMPARE(window.QuestionPanel()->Page().Page().size(), size_t{1});
        QCOMPARE(engine.CallsStartingWith("QSetUserInfoUtf8 Ann Lee").size(), size_t{1});
        QCOMPARE(engine.CallsStartingWith("QAddComplaint 2001 headache").size(), size_t{1});
        QCOMPARE(engine.lastUser.nGender, 2);
        Grab(window, "first-question-page");

        // While the question page is up the patient cannot reach output or
        // settings through the menu.
        QVERIFY(!window.Action(cmdStart)->isEnabled());
        QVERIFY(window.Action(cmdStop)->isEnabled());
        for (int32_t id : {cmdOptions, cmdOpenCurrent, cmdPrintCurrent, cmdCopyCurrent, cmdPrintComplaintList})
            QVERIFY2(!window.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        QVERIFY(window.Action(cmdAbout)->isEnabled());

        // Escape on the stop dialog goes on with the interview.
        window.runModal = [](QDialog& d) {
            d.show();
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result() == QDialog::Accepted;
        };
        window.Action(cmdStop)->trigger();
        QVERIFY(window.Controller().Session().IsLoggedOn());
        QVERIFY(window.QuestionPanel() != nullptr);

        // Answering the page ends the interview: saved, logged off, closing page.
        QStringList closing;
        window.runModal = [&](QDialog& d) {
            closing << d.objectName();
            return true;
        };
        QTest::mouseClick(window.QuestionPanel()->AnswerButton(0), Qt::LeftButton);
        QTRY_VERIFY(window.QuestionPanel() == nullptr);
        QVERIFY(!window.Controller().Session().IsLoggedOn());
        QCOMPARE(closing, QStringList{"closingPage"});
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
        QVERIFY(engine.lastTemplate.find("OUTPUT_FILE_TYPE}=HTMLTable") != std::string::npos);
    }

    void wizardRefusesBadInput()
    {
        const struct {
            const char *month, *day, *year;
            bool bValid;
            const char* message;
        } cases[] = {{"13", "1", "1950", false, "The Month"}, {"4", "31", "1950", false, "The date of birth is not"},
                     {"1", "1", "1869", false, "The Year"},   {"1", "1", "2999", false, "in the future"},
                     {"March", "4", "1950", true, ""},        {"12", "31", "1999", true, ""}};
        for (const auto& c : cases) {
            station_test::TempProgramFolder folder;
            FakeVexaEngine engine;
            Program(engine);
            CxVexaSession session(engine);
            CxCVLError err;
            QVERIFY(session.Logon(err));
            CxOptions options;
            CxScreeningWizard wizard(session, options, "");
            QVERIFY(!FillWizard(wizard, c.month, c.day, c.year, false) || c.bValid);
            QCOMPARE(wizard.CurrentPage() == CxScreeningWizard::pageComplaint || wizard.result() == QDialog::Accepted,
                     c.bValid);
            if (!c.bValid)
                QVERIFY2(wizard.ErrorText().contains(c.message), qPrintable(wizard.ErrorText()));
        }
    }

    void languageMenuAndAbout()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        Program(engine);
        station_test::ScopedStationEngine scoped(engine);
        CxMainWindow window(engine);
        window.messageSink = [](const QString&) {};
        QCOMPARE(window.LanguageMenu()->actions().size(), 1);
        QVERIFY2(!window.LanguageMenu()->actions().front()->isEnabled(), "only the placeholder before Start");
        window.runModal = [](QDialog&) { return false; };  // the wizard is cancelled
        window.Controller().OnScreeningStart();
        const QList<QAction*> languages = window.LanguageMenu()->actions();
        QCOMPARE(languages.size(), 2);
        QCOMPARE(languages[1]->text(), QString("Swedish (Sweden)"));
        languages[1]->trigger();
        QCOMPARE(window.Controller().Options().GetLanguage().GetLangId(), uint16_t{1053});
        QCOMPARE(window.LanguagePaneText(), QString("Swedish (Sweden)"));
        QVERIFY(QString::fromStdString(folder.ReadIni()).contains("Language=0x41d"));

        QString engineVersion;
        window.runModal = [&](QDialog& d) {
            d.show();
            Grab(d, "about-box");
            engineVersion = d.findChild<QLabel*>("engineVersion")->text();
            return true;
        };
        window.ShowAbout();
        QCOMPARE(engineVersion, QString("Vexalon Version 2.0.0.0"));
        engine.FailAlways("QGetVersionInfo", 134);
        window.ShowAbout();
        QCOMPARE(engineVersion, QString("Vexalon Version <not available>"));
    }
};

QTEST_MAIN(StationWindowTest)
#include "StationWindowTest.moc"
