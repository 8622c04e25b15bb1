// The Interview Login page in the screening wizard and the Kelvara
// Settings dialog, offscreen, on the scripted engine.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "../support/FakeVexaEngine.h"
#include "../support/StationTestSupport.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPasswordHash.h"
#include "station/app/CxVexaSession.h"
#include "station/qt/CxComplaintSheet.h"
#include "station/qt/CxLoginSettingsDialogs.h"

// Each test builds its screen over a scripted engine or bare options, drives the widgets found by
// object name, and checks both the messages the screen raised and what its data or options hold
// afterwards.
class LoginPagesTest : public QObject {
    Q_OBJECT

    static void Grab(QWidget& w, const QString& name)
    {
        // The PNG goes under the build tree's station-screens folder; mkpath also succeeds when
        // the folder is already there, so repeated runs overwrite the same files.
        const QString dir = QString(VEXA_BINARY_DIR) + "/station-screens";
        QDir().mkpath(dir);
        // Pending events are handled first so the grab shows the widget after its latest layout
        // and text changes.
        QCoreApplication::processEvents();
        // A QVERIFY failure here returns from Grab only; the test is still marked failed, but the
        // calling slot goes on.
        QVERIFY(w.grab().save(dir + "/" + name + ".png"));
    }

    static void Type(QWidget* parent, const char* name, const QString& text)
    {
        // Typing goes key by key through QTest, so the edit handles it as it would a user's keys,
        // unlike setText; clearing first makes the field hold exactly the given text.
        auto* edit = parent->findChild<QLineEdit*>(name);
        QVERIFY(edit != nullptr);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

private slots:
    // The wizard finds the patient in an HL7 folder: a record must be found before Next leaves the
    // page, a month number out of range is refused, a month name is accepted, and the reason
    // carried by the message ends the wizard.
    void loginFindsTheRecordAndTrustsTheReason()
    {
        station_test::TempProgramFolder folder;
        const std::filesystem::path reg = folder.Path() / "reg";
        std::filesystem::create_directories(reg);
        // One ADT message whose segments end in carriage returns, as HL7 wants; binary mode keeps
        // them from being translated. PID gives the name, birth date and gender the lookup matches
        // against, and PV2 gives the reason that becomes the chief complaint.
        std::ofstream(reg / "a.hl7", std::ios::binary)
            << "MSH|^~\\&|DESK|CLINIC|CVL|ST|20261214080000||ADT^A04|1|P|2.3\rPID|1||MRN7||Harlow^Edith||19580317|F\r"
               "PV2||||||||||||headache\r";
        FakeVexaEngine engine;
        engine.lookups["headache"] = {2001, "Headache"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        for (int i = 0; i < 2; ++i)
            engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
        CxVexaSession session{engine};
        CxCVLError err;
        QVERIFY(session.Logon(err));
        CxOptions options;
        // Option 1 with an HL7 folder is what makes Return on the first page lead to pageLoginHL7,
        // as the check below confirms.
        options.SetLoginAuthorizeOption(1);
        options.SetLoginAuthorizeHL7Folder(reg.string());
        CxComplaintSheet sheet(&session, options, true);
        QStringList messages;
        sheet.messageSink = [&](const QString&, const QString& text) { messages << text; };
        sheet.BuildChiefComplaintPages();
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QTest::keyClick(&sheet, Qt::Key_Return);
        QCOMPARE(sheet.CurrentPageId(), int32_t{pageLoginHL7});
        QWidget* page = sheet.CurrentPage();

        // Next without a record stays.
        sheet.NextButton()->click();
        QCOMPARE(sheet.CurrentPageId(), int32_t{pageLoginHL7});
        QVERIFY(messages.last().startsWith("Please enter your last name"));

        // The last name is typed in lower case and still finds the record filed under its
        // capitalized form.
        Type(page, "loginLastName", "harlow");
        Type(page, "loginMonth", "13");
        Type(page, "loginDay", "17");
        Type(page, "loginYear", "1958");
        page->findChild<QPushButton*>("findMyRecord")->click();
        QVERIFY(messages.last().startsWith("The Month is not valid"));
        Type(page, "loginMonth", "Mar");
        page->findChild<QPushButton*>("findMyRecord")->click();
        // The found record is shown as first name then last name, and the birth date as
        // month/day/year.
        QCOMPARE(page->findChild<QLineEdit*>("recordName")->text(), QString("Edith Harlow"));
        QCOMPARE(page->findChild<QLineEdit*>("recordDOB")->text(), QString("03/17/1958"));
        // Only one message is in the folder, so the nextRecord button stays hidden.
        QVERIFY(!page->findChild<QPushButton*>("nextRecord")->isVisible());
        Grab(sheet, "wizard-login-204");

        sheet.NextButton()->click();
        // The reason was accepted: the settings page finished the wizard.
        QVERIFY(sheet.Finished());
        QCOMPARE(sheet.Data().GetPatient().GetLastName(), std::string("Harlow"));
        // Gender 2 comes from the F in the PID segment.
        QCOMPARE(sheet.Data().GetPatient().GetGender(), int32_t{2});
        QCOMPARE(sheet.Data().GetChiefComplaint(), std::string("headache"));
        QVERIFY(sheet.Data().GetHL7Accepted());
        QCOMPARE(sheet.GetHL7Login().GetPatientID(), std::string("MRN7"));
    }

    void kelvaraRefusesGuardsWithoutPasswordThenStores()
    {
        station::SetCheapPasswordHashing(true);
        station_test::TempProgramFolder folder;
        CxOptions options;
        CxKelvaraSettingsDialog dialog(options);
        QStringList messages;
        dialog.showMessage = [&](const QString&, const QString& text) { messages << text; };
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Showing the dialog is enough for an HL7Login folder to exist in the program folder.
        QVERIFY(std::filesystem::is_directory(folder.Path() / "HL7Login"));
        Type(&dialog, "hl7Folder", QString::fromStdString((folder.Path() / "hl7").string()));
        Type(&dialog, "cdaFolder", QString::fromStdString((folder.Path() / "cda").string()));
        dialog.findChild<QPushButton*>("hl7FolderCreate")->click();
        QCOMPARE(dialog.findChild<QLabel*>("hl7FolderStatus")->text(), QString("Available"));
        dialog.findChild<QPushButton*>("resetOtherSettings")->click();
        Grab(dialog, "kelvara-settings");
        // OK with no password typed is refused: the dialog stays unaccepted and shows
        // kNoPasswordText. The next pair differs only in letter case and is refused as a mismatch.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messages.last(), QString::fromUtf8(CxKelvaraSettings::kNoPasswordText));
        Type(&dialog, "password", "Desk 7");
        Type(&dialog, "confirmPassword", "desk 7");
        dialog.accept();
        QCOMPARE(messages.last(), QString::fromUtf8(CxKelvaraSettings::kMismatchText));
        Type(&dialog, "confirmPassword", "Desk 7");
        dialog.accept();
        // Once both entries match, OK goes through, and the options the dialog hands back turn on
        // HL7 login and the exit guard and hold the typed password.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetOptions().GetLoginAuthorizeOption(), int32_t{1});
        QVERIFY(dialog.GetOptions().GetPasswordToExit());
        QVERIFY(dialog.GetOptions().CheckApplicationPassword("Desk 7"));
        QCOMPARE(dialog.GetOptions().GetReportEMRFileType().GetFileType(), int32_t{43});
    }
};

// Creates the application and runs the private slots in declaration order.
QTEST_MAIN(LoginPagesTest)
#include "LoginPagesTest.moc"
