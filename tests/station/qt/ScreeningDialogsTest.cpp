// The screening management dialogs offscreen on the scripted engine:
// Manage Screenings (entries, sorting, selection rules, Delete, Resume,
// Mark as Completed, Print through the launcher, the unsaved screenings),
// Open a Screening, the output-location dialogs and the complaint list's
// print dialog.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/RecordingScreens.h"
#include "../support/StationTestSupport.h"
#include "station/app/CxOptions.h"
#include "station/app/CxReportFileType.h"
#include "station/app/CxScreeningOutputFileLog.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxUnsavedScreenings.h"
#include "station/qt/CxManageScreeningsDialog.h"
#include "station/qt/CxOpenScreeningDialog.h"
#include "station/qt/CxOutputLocationsDialog.h"
#include "station/qt/CxPrintTOCDialog.h"
#include "station/qt/CxPreviewQuestionListView.h"
#include "station/qt/CxScreeningFileListView.h"

namespace {

// Writes one binary screening through an output folder, the default one unless another is given.
// The patient has a fixed name and date of birth, and the screening carries three bytes of data.
// hoursAgo is used as the minutes of the screening time and as the hours by which the file's
// modification time is set back, so larger values give older files. The file's path is returned.
std::string SaveScreening(const char* first, const char* last, int hoursAgo,
                          const CxScreeningOutputFolder& here = CxScreeningOutputFolder())
{
    CxScreeningOutputFileBinary file;
    CxPatient p;
    p.SetName(first, "", last);
    p.SetDateOfBirth(1950, 3, 4);
    p.SetScreeningDate(COleDateTime(2026, 1, 15, 9, hoursAgo, 0), 0);
    file.SetPatient(p);
    CxScreeningData data;
    const uint8_t bytes[] = {1, 2, 3};
    data.SetBytes(bytes, 3);
    file.SetScreeningData(data);
    CxCVLError err;
    // The folder is given the file first and Write comes second; the path returned below is read
    // only after both.
    here.SaveFile(file, true, err);
    file.Write(err);
    // The timestamp is set after Write, which would otherwise leave it at the present. The
    // newest-first order in Manage Screenings follows it.
    std::filesystem::last_write_time(file.GetPath(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    return file.GetPath();
}

// Saves a paused interview with one byte of state in the default output folder and returns its
// path. Only the paused-interview entries of Manage Screenings list it.
std::string SavePaused()
{
    CxScreeningFileInProgress paused;
    CxPatient p;
    p.SetName("Cy", "", "Paused");
    paused.SetPatient(p);
    const uint8_t state[] = {9};
    paused.SetScreeningState(1, state);
    CxCVLError err;
    CxScreeningOutputFolder here;
    here.SaveFile(paused, true, err);
    paused.Write(err);
    return paused.GetPath();
}

}  // namespace

class ScreeningDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Walks Manage Screenings through two original screenings and one paused interview: listing,
    // sorting, Print, review files, the EMR and paused entries, and Delete.
    void manageScreenings()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        station_test::ScopedStationEngine scoped(engine);
        const std::string older = SaveScreening("Ann", "Lee", 5);
        const std::string newer = SaveScreening("Bo", "Ek", 1);
        const std::string paused = SavePaused();
        CxOptions options;
        RecordingLauncher launcher;
        CxManageScreeningsDialog manage(options, launcher);
        QStringList messages;
        manage.showMessage = [&](const QString& m) { messages << m; };
        manage.confirm = [](const QString&) { return true; };
        manage.show();

        // Original screenings, newest first, Review and Print enabled.
        CxScreeningFileListView* list = manage.List();
        // Only the two originals are listed here, because the paused interview belongs to another
        // entry. Bo Ek is first, being one hour old against five.
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 0)->text(), QString("Bo Ek"));
        QCOMPARE(manage.Number(), QString("2"));
        QVERIFY(manage.Button("createReview")->isEnabled());
        QVERIFY(!manage.Button("resume")->isEnabled());

        // Sorting by Name survives a change of entry within the patient set.
        list->SortByColumn(0, true);
        QCOMPARE(list->item(0, 0)->text(), QString("Ann Lee"));

        // Print makes the review report and hands it to the launcher.
        list->selectRow(1);
        // The launcher receives the report path paired with true, the flag that marks a print
        // rather than a view, and the progress reads one of one.
        manage.Print();
        QCOMPARE(launcher.launched.size(), size_t{1});
        QVERIFY(launcher.launched[0].second);
        QVERIFY(std::filesystem::exists(launcher.launched[0].first));
        QCOMPARE(manage.Progress(), QString("1 / 1"));

        // Create Review Files writes the report and logs the event.
        list->selectRow(0);
        // The log lives under Screenings in the program folder. Its "Print interview" line comes
        // from the Print above, so that call must stay before this check.
        manage.CreateReviewFiles();
        const std::string log = (folder.Path() / "Screenings" / "CVLLog.txt").string();
        QVERIFY(std::filesystem::exists(log));
        std::ifstream logFile(log);
        // The extra parentheses around the first iterator keep this a variable definition rather
        // than a function declaration.
        const std::string logText((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        QVERIFY2(logText.find("Create interview preview report") != std::string::npos, logText.c_str());
        QVERIFY2(logText.find("Print interview") != std::string::npos, logText.c_str());

        // Nothing selected: the selection message and nothing else.
        list->clearSelection();
        // With nothing selected, Delete shows only the selection message and touches no file.
        manage.Delete();
        QCOMPARE(messages, QStringList{"Please select a screening file."});

        // The EMR entry: file columns, by file name, no commands.
        manage.SetShowEntry(6);
        // The EMR entry lists files in four columns headed by Filename and disables Print.
        QCOMPARE(list->columnCount(), 4);
        QCOMPARE(list->horizontalHeaderItem(0)->text(), QString("Filename"));
        QVERIFY(!manage.Button("print")->isEnabled());

        // Paused interviews: Resume needs exactly one; Mark as Completed
        // saves the screening, then removes the paused file.
        manage.SetShowEntry(4);
        QCOMPARE(list->rowCount(), 1);
        QVERIFY(manage.Button("markCompleted")->isEnabled());
        // Marking as completed needs a page from the engine to finish the interview, so one is
        // added before the call.
        engine.AddPage({{1, "Cough?", {{11, "Yes", 1}}}});
        list->selectRow(0);
        manage.MarkAsCompleted();
        QVERIFY(!std::filesystem::exists(paused));
        QCOMPARE(list->rowCount(), 0);
        manage.SetShowEntry(0);
        // The completed screening was saved just now, so it is the newest of the three and comes
        // first, whatever order the list was sorted in before.
        QCOMPARE(list->rowCount(), 3);
        // Every refresh starts from the entry's own sort: newest first.
        QCOMPARE(list->item(0, 0)->text(), QString("Cy Paused"));

        // Delete removes the selected files and lists again.
        list->selectAll();
        manage.Delete();
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(!std::filesystem::exists(older));
        QVERIFY(!std::filesystem::exists(newer));
    }

    // Report failures are shown to the user. The preview type is set to HTML (45, "htm"), the
    // engine refuses the HTMLCSS writer, and the EMR report is replaced by a hook that always
    // fails.
    void reportFailuresAreShown()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        station_test::ScopedStationEngine scoped(engine);
        SaveScreening("Ann", "Lee", 5);
        const std::string root = (folder.Path() / "root").string();
        // VEXA_ROOT is pointed at a folder inside the temporary program folder, and its earlier
        // value is put back at the end.
        const QByteArray previousRoot = qgetenv("VEXA_ROOT");
        qputenv("VEXA_ROOT", QByteArray::fromStdString(root));
        CxOptions options;
        CxReportFileType html;
        html.SetFileType(45);
        html.SetFileExt("htm");
        options.SetReportPreviewFileType(html);
        RecordingLauncher launcher;
        CxManageScreeningsDialog manage(options, launcher);
        QStringList messages;
        manage.showMessage = [&](const QString& m) { messages << m; };
        int emrReports = 0;
        // The hook counts its calls and fails with the report-file error, so the EMR message
        // carries that error's text and code.
        manage.createEMRReport = [&](CxScreeningOutputFile&, const CxOptions&, CxCVLError& err) {
            ++emrReports;
            err.SetEngineError(VEXA_ERC_REPORT_FILE);
            return false;
        };
        manage.show();
        manage.List()->selectRow(0);

        // An engine without the type's writer: the review file is refused
        // and the user is told why.
        engine.unwritableOutputTypes.insert("HTMLCSS");
        manage.CreateReviewFiles();
        QCOMPARE(messages.size(), 1);
        // The message names the report type and the patient, then the engine's reason with its
        // code in parentheses after a blank line.
        QCOMPARE(messages.front(), QString("The HTML report of Ann Lee could not be made.\n\n%1 (216)")
                                       .arg(QString::fromUtf8(kNoReportOfTypeText)));
        manage.CreateEMRFiles();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(emrReports, 1);
        // The EMR message's type name comes from GetFileTypeText for the options' EMR type, so the
        // check stays right if the default EMR type changes.
        QVERIFY2(messages.back().startsWith(QString("The %1 report of Ann Lee could not be made.\n\n")
                                                .arg(QString::fromStdString(CxReportFileType::GetFileTypeText(
                                                    options.GetReportEMRFileType().GetFileType(), false)))),
                 qPrintable(messages.back()));
        QVERIFY2(messages.back().endsWith("The report file could not be written. (216)"), qPrintable(messages.back()));

        // Each label's mnemonic reaches its field.
        for (const char* label : {"screeningsLabel", "showLabel"})
            QVERIFY2(manage.findChild<QLabel*>(label)->buddy() != nullptr, label);
        // Alt mnemonics only act in the active window, so the test waits for activation before
        // pressing Alt+H.
        manage.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&manage));
        QTest::keyClick(&manage, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(manage.focusWidget(), manage.findChild<QComboBox*>("show"));

        // Create All Reports: one message naming every type not made.
        messages.clear();
        // One combined message lists each type that failed with its number; the RTF report
        // succeeded, so it is absent.
        manage.CreateAllReports();
        QCOMPARE(messages.size(), 1);
        const QString all = messages.front();
        QVERIFY2(all.startsWith("These reports could not be created:"), qPrintable(all));
        QVERIFY2(all.contains("HTML (45): "), qPrintable(all));
        QVERIFY2(!all.contains("Rich Text Format (0)"), "the RTF report was written");
        QVERIFY2(all.contains("Cerner HL-7 (31): "), qPrintable(all));
        qputenv("VEXA_ROOT", previousRoot);
    }

    // Resume needs exactly one selected interview and the user's confirmation before the dialog
    // accepts and hands over the file.
    void resumeNeedsOneInterview()
    {
        station_test::TempProgramFolder folder;
        SavePaused();
        SavePaused();
        CxOptions options;
        RecordingLauncher launcher;
        CxManageScreeningsDialog manage(options, launcher);
        QStringList messages;
        manage.showMessage = [&](const QString& m) { messages << m; };
        bool bAnswer = false;
        manage.confirm = [&](const QString&) { return bAnswer; };
        manage.SetShowEntry(5);
        // Entry 5 lists both paused interviews saved above.
        QCOMPARE(manage.List()->rowCount(), 2);
        manage.List()->selectAll();
        manage.ResumeInterview();
        QCOMPARE(messages, QStringList{"Please select one interview to resume."});
        manage.List()->selectRow(0);
        manage.ResumeInterview();  // answered No
        // Answering No to the confirmation leaves the dialog open with no resume file.
        QVERIFY(manage.TakeResumeFile() == nullptr);
        bAnswer = true;
        manage.ResumeInterview();
        // Answering Yes accepts the dialog, and TakeResumeFile then returns a file.
        QCOMPARE(manage.result(), int(QDialog::Accepted));
        QVERIFY(manage.TakeResumeFile() != nullptr);
    }

    // Open a Screening reviews originals, copies them through a hook, then switches to the
    // reviewed files to print and delete the report it made.
    void openScreening()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        station_test::ScopedStationEngine scoped(engine);
        SaveScreening("Ann", "Lee", 3);
        CxOptions options;
        RecordingLauncher launcher;
        CxOpenScreeningDialog open(options, launcher);
        QStringList messages, questions;
        open.showMessage = [&](const QString& m) { messages << m; };
        open.confirm = [&](const QString& q) {
            questions << q;
            return true;
        };
        // While originals are shown, the open button reads "Review". Its call writes a report
        // under a Reviewed folder and launches it for viewing, with false.
        QCOMPARE(open.OpenButton()->text(), QString("Review"));
        QCOMPARE(open.List()->rowCount(), 1);
        open.OpenOrPrint(false);
        QCOMPARE(launcher.launched.size(), size_t{1});
        QVERIFY(!launcher.launched[0].second);
        const std::string report = launcher.launched[0].first;
        QVERIFY(report.find("/Reviewed/") != std::string::npos);

        // Copy to Clipboard of an original screening goes to the station.
        int copied = 0;
        open.copyScreening = [&](const CxScreeningOutputFile&) { ++copied; };
        open.CopyToClipboard();
        QCOMPARE(copied, 1);

        // Switching to reviewed files relabels the button "Open" and lists the one report made
        // above. Printing it passes the same path with true.
        open.ShowReviewed(true);
        QCOMPARE(open.OpenButton()->text(), QString("Open"));
        QCOMPARE(open.List()->rowCount(), 1);
        open.OpenOrPrint(true);
        QCOMPARE(launcher.launched.back(), (std::pair<std::string, bool>(report, true)));
        open.CopyToClipboard();
        // Only originals can be copied; a reviewed file gets a message instead.
        QVERIFY(messages.last().startsWith("Reviewed files cannot be copied"));
        open.Delete();
        // Delete asks with the full path and, once confirmed, removes the file and refreshes the
        // list.
        QCOMPARE(questions.last(), QString("Are you sure you want to delete %1 ?").arg(QString::fromStdString(report)));
        QVERIFY(!std::filesystem::exists(report));
        QCOMPARE(open.List()->rowCount(), 0);
        open.OpenOrPrint(false);
        QCOMPARE(messages.last(), QString("Please select a screening file."));
    }

    // A screening that no output folder took is listed by Manage Screenings
    // ("Unsaved screenings", only while there is one) and by Open a
    // Screening, and Save Again puts it into the first preview folder that
    // takes it; a folder that still refuses it is named with the reason.
    void unsavedScreenings()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        station_test::ScopedStationEngine scoped(engine);
        const QByteArray previousRoot = qgetenv("VEXA_ROOT");
        // VEXA_ROOT points at a data folder inside the temporary folder, so the output locations
        // below resolve there.
        qputenv("VEXA_ROOT", QByteArray::fromStdString((folder.Path() / "data").string()));
        CxOptions options;
        RecordingLauncher launcher;
        {
            // Built in its own block before any unsaved screening exists: seven entries, and Save
            // Again hidden.
            CxManageScreeningsDialog none(options, launcher);
            QCOMPARE(none.Show()->count(), 7);
            QVERIFY(!none.Button("saveAgain")->isVisibleTo(&none));
        }
        // The screening is written straight into the unsaved-screenings folder, as if no output
        // folder had taken it.
        const std::string kept = SaveScreening("Zoe", "Kept", 2, CxUnsavedScreenings::Folder());
        QVERIFY(std::filesystem::exists(kept));
        const std::filesystem::path original = folder.Path() / "Screenings" / "Original";
        std::filesystem::create_directories(original.parent_path());
        // A plain file sits where the Screenings/Original directory would be, so every save into
        // it fails with "Not a directory".
        station_test::WriteFile(original, {0});  // the folder cannot be made

        CxManageScreeningsDialog manage(options, launcher);
        QStringList messages;
        manage.showMessage = [&](const QString& m) { messages << m; };
        // With one unsaved screening present, an eighth entry appears. Save Again becomes visible
        // but stays disabled until that entry is shown.
        QCOMPARE(manage.Show()->count(), 8);
        QCOMPARE(manage.Show()->itemText(7), QString("Unsaved screenings"));
        QVERIFY(manage.Button("saveAgain")->isVisibleTo(&manage));
        QVERIFY(!manage.Button("saveAgain")->isEnabled());
        manage.SetShowEntry(7);
        QVERIFY(manage.Button("saveAgain")->isEnabled());
        QVERIFY(manage.Button("createReview")->isEnabled());
        QCOMPARE(manage.List()->rowCount(), 1);
        QCOMPARE(manage.List()->item(0, 0)->text(), QString("Zoe Kept"));
        manage.List()->selectRow(0);
        manage.SaveAgain();
        // The failed Save Again names the refusing folder and its reason, and leaves the file and
        // its row in place.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().startsWith(QString("The screening could not be saved in %1: Not a directory.")
                                                 .arg(QString::fromStdString(original.string()))),
                 qPrintable(messages.front()));
        QVERIFY(std::filesystem::exists(kept));
        QCOMPARE(manage.List()->rowCount(), 1);

        // Open a Screening reviews it where it waits.
        CxOpenScreeningDialog open(options, launcher);
        const auto* locations = open.findChild<QComboBox*>("locations");
        // Open a Screening gains the same extra location as its third entry.
        QCOMPARE(locations->count(), 3);
        QCOMPARE(locations->itemText(2), QString("Unsaved screenings"));
        open.SelectLocation(2);
        QCOMPARE(open.List()->rowCount(), 1);
        open.OpenOrPrint(false);
        QCOMPARE(launcher.launched.size(), size_t{1});

        // Once the blocking file is gone, Save Again succeeds without a message. The file leaves
        // the unsaved folder for Screenings/Original under its own name.
        std::filesystem::remove(original);
        manage.List()->selectRow(0);
        manage.SaveAgain();
        QCOMPARE(messages.size(), 1);
        QVERIFY(!std::filesystem::exists(kept));
        QCOMPARE(manage.List()->rowCount(), 0);
        QVERIFY(std::filesystem::exists(original / std::filesystem::path(kept).filename()));
        manage.SetShowEntry(0);
        QCOMPARE(manage.List()->rowCount(), 1);
        // Save Again is enabled only on the unsaved entry, even though entry 0 now lists the saved
        // screening.
        QVERIFY(!manage.Button("saveAgain")->isEnabled());
        qputenv("VEXA_ROOT", previousRoot);
    }

    // A complaint list that cannot be written is reported before the
    // dialog closes, with the file it was to be; nothing is opened.
    void complaintListFailureIsReported()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        engine.reportText = "<html>list</html>";
        // The blocked pass must run first: it leaves a directory at the list's path, which the
        // second pass removes before writing.
        for (bool bBlocked : {true, false}) {
            const std::filesystem::path list = folder.Path() / "CVLComplaintsProvider.htm";
            if (bBlocked)
                std::filesystem::create_directories(list / "in the way");
            else
                std::filesystem::remove_all(list);
            CxPrintTOCDialog dialog(engine);
            QStringList messages;
            std::vector<std::string> opened;
            dialog.showMessage = [&](const QString& m) { messages << m; };
            dialog.openFile = [&](const std::string& path) { opened.push_back(path); };
            dialog.accept();
            // The dialog is accepted either way; only a failure produces a message, and only a
            // success opens the written list.
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            if (bBlocked) {
                QCOMPARE(messages.size(), 1);
                QVERIFY2(messages.front().startsWith(QString("The complaint list could not be created in %1.")
                                                         .arg(QString::fromStdString(list.string()))),
                         qPrintable(messages.front()));
                QVERIFY(opened.empty());
            } else {
                QVERIFY2(messages.isEmpty(), qPrintable(messages.join("|")));
                QCOMPARE(opened, std::vector<std::string>{list.string()});
            }
        }
    }

    void previewQuestions()
    {
        std::vector<CxPreviewQuestion> questions;
        // The first line gives the count. Each record starts with the order and the level, then
        // the category, then the question text after one more field. Chills has order 1, and Skin
        // is the only level 1.
        ParsePreviewQuestions(
            "4\n3|2|General|9|Any fever?|Both|All\n1|3|General|9|Any chills?|Both|All\n"
            "2|1|Skin|9|Any rash?|Female|18-99\n4|2|Ears|9|Ear pain?|Both|All\n",
            questions);
        QCOMPARE(questions.size(), size_t{4});
        const std::map<std::string, int32_t> levels{{"General", 2}};
        CxPreviewQuestionListView view;
        view.SetQuestions(&questions);
        view.SetCategoryLevels(&levels);
        view.Fill();
        QCOMPARE(view.rowCount(), 4);
        QCOMPARE(view.horizontalHeaderItem(1)->text(), QString("Question"));
        // The default order is by the order field, so Any chills? (order 1) comes first.
        QCOMPARE(view.item(0, 1)->text(), QString("Any chills?"));  // by Order
        // By Category, then Level, then Question.
        view.SortByColumn(2);
        // Ears sorts before General. Within General, level 2 (Any fever?) precedes level 3 (Any
        // chills?).
        QCOMPARE(view.item(0, 2)->text(), QString("Ears"));
        QCOMPARE(view.item(1, 1)->text(), QString("Any fever?"));
        QCOMPARE(view.item(2, 1)->text(), QString("Any chills?"));
        // Level: 1 before 2 before 3; again: the other way round.
        view.SortByColumn(3);
        QCOMPARE(view.item(0, 3)->text(), QString("1"));
        // Sorting the same column again reverses it, putting level 3 first.
        view.SortByColumn(3);
        QCOMPARE(view.item(0, 3)->text(), QString("3"));
        // The filter hides the General question above level 2; Skin and Ears
        // are not in the map and stay.
        view.SetFilterByLevel(true);
        view.Fill();
        // Only categories in the map are limited. General allows up to level 2, so Any chills?
        // (level 3) is hidden and the other three stay.
        QCOMPARE(view.rowCount(), 3);
        view.SetCategoryLevels(nullptr);
        view.Fill();
        // With the filter still on and no level map, every question is hidden.
        QCOMPARE(view.rowCount(), 0);
    }

    // Each location's status moves between Unknown, Unavailable and Available through testing,
    // creating and editing it.
    void outputLocations()
    {
        station_test::TempProgramFolder folder;
        CxScreeningOutputFolder only;
        // A non-EMR dialog given one folder still shows a second path box, left empty.
        CxOutputLocationsDialog dialog(false, {only});
        QStringList messages;
        dialog.showMessage = [&](const QString& m) { messages << m; };
        QVERIFY(dialog.PathBox(1)->text().isEmpty());
        const QString target = QString::fromStdString((folder.Path() / "new" / "place").string());
        dialog.PathBox(0)->setText(target + "/");
        dialog.TestLocation(0);
        // Testing a path that does not exist marks it Unavailable, and the message gives the
        // reason.
        QCOMPARE(dialog.Status(0), QString("Unavailable"));
        QVERIFY2(messages.last().contains("the path is bad"), qPrintable(messages.last()));
        dialog.CreateLocation(0);
        QCOMPARE(dialog.Status(0), QString("Available"));
        // Creating a non-EMR location builds Screenings/Original beneath the given path.
        QVERIFY(std::filesystem::is_directory((folder.Path() / "new" / "place" / "Screenings" / "Original")));
        dialog.TestLocation(0);
        QCOMPARE(dialog.Status(0), QString("Available"));
        QCOMPARE(dialog.Status(1), QString("Unknown"));
        QTest::keyClicks(dialog.PathBox(0), "x");
        // Any edit of a path puts its status back to Unknown until it is tested again.
        QCOMPARE(dialog.Status(0), QString("Unknown"));
        dialog.PathBox(0)->setText(target + "/");
        dialog.SaveLocations();
        QCOMPARE(dialog.Folders().size(), size_t{1});
        // The saved path has lost the trailing slash it was typed with.
        QCOMPARE(QString::fromStdString(dialog.Folders()[0].GetPath()), target);

        // An EMR folder is probed in the folder itself.
        CxScreeningOutputFolder emr;
        emr.SetEMRFolder();
        CxOutputLocationsDialog emrDialog(true, {emr, emr});
        const QString emrTarget = QString::fromStdString((folder.Path() / "emr").string());
        emrDialog.PathBox(1)->setText(emrTarget);
        // For an EMR folder, creating the location makes only the folder itself, with no
        // Screenings/Original beneath it.
        emrDialog.CreateLocation(1);
        QCOMPARE(emrDialog.Status(1), QString("Available"));
        QVERIFY(std::filesystem::is_directory(emrTarget.toStdString()));
    }
};

QTEST_MAIN(ScreeningDialogsTest)
#include "ScreeningDialogsTest.moc"
