// The station controller's road through a screening, against the scripted
// engine and recording screens: one shared log shows the order of engine
// calls and screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "../support/RecordingScreens.h"
#include "../support/StationTestSupport.h"
#include "station/interview/CxStationController.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/app/CxReportFileType.h"
#include "station/app/CxScreeningOutputFolder.h"
#include "station/interview/IxStationScreens.h"

namespace {

// The fake engine knows one phrase and one question page with one answer. screens and controller
// are built from engine and engine.calls, so engine must be declared before them.
class StationControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.lookups["headache"] = {2001, "Headache"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
    }

    // The log without the calls that only read.
    std::vector<std::string> Steps() const
    {
        std::vector<std::string> steps;
        for (const std::string& s : engine.calls)
            for (const char* keep : {"QLogon", "QLogoff", "QCreateReport", "QGetScreeningData", "QSetSessionProperty",
                                     "wizard", "question screen", "close", "review", "closing", "post", "print",
                                     "message", "skip", "hide", "show", "additional", "shell", "clipboard"})
                if (s.rfind(keep, 0) == 0) {
                    steps.push_back(s);
                    break;
                }
        return steps;
    }

    // The program name "CVL" is prepended as argv[0]. args is a copy, so the caller's list is
    // untouched, and it lives until InitInstance returns.
    bool Start(std::vector<const char*> args = {})
    {
        args.insert(args.begin(), "CVL");
        return controller.InitInstance(static_cast<int>(args.size()), args.data());
    }

    // The controller's session logged on with a patient, as after the wizard.
    void LogOnPatient()
    {
        CxCVLError err;
        ASSERT_TRUE(controller.Session().Logon(err));
        CxPatient patient;
        patient.SetName("Ann", "", "Lee");
        ASSERT_TRUE(controller.Session().SetPatient(patient, err));
    }

    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    station_test::ScopedStationEngine scopedEngine{engine};
    RecordingScreens screens{engine.calls};
    CxStationController controller{screens, engine};
};

// The INI turns on review, the preview file, EMR output, auto print, auto restart and the log, and
// gives "cough" as the wizard's default complaint.
TEST_F(StationControllerTest, FinishOrder)
{
    folder.WriteIni(
        "[General]\r\nVersion=2\r\nAllowReviewAnswers=1\r\nAutoCreateReportPreviewFile=1\r\n"
        "EMROutputOn=1\r\nAutoPrintScreening=1\r\nAutoRestartScreening=1\r\nInitialComplaintOption=1\r\n"
        "DefaultComplaint=cough\r\n[Options]\r\nLogOutput=1\r\n");
    ASSERT_TRUE(Start());
    controller.OnScreeningStart();
    // The single QLogon shows that the second start message did not open a second session.
    controller.OnScreeningStart();  // a second start message while the interview runs does nothing
    EXPECT_EQ(engine.CallsStartingWith("QLogon").size(), 1u);
    controller.EndInterview();
    // The log, preview and EMR reports each run in their own QLogon/QCreateReport/QLogoff bracket.
    // The screening's own session is logged off only after all three, then printing, the closing
    // page and the restart follow.
    const std::vector<std::string> expected = {
        "post start",
        "QLogon",
        "wizard cough",
        "QSetSessionProperty PV1.3=Ward 3",
        "QSetSessionProperty PV1.7=",
        "QSetSessionProperty PV1.19=",
        "QSetSessionProperty MSH.4.2=",
        "question screen",
        "close question screen",
        "additional wizard",
        "review",
        "QGetScreeningData",  // the screening
        "QGetScreeningData",  // its log
        "QLogon",             // the log's own session
        "QCreateReport",
        "QLogoff",
        "QLogon",  // the preview report
        "QCreateReport",
        "QLogoff",
        "QGetScreeningData",  // the EMR report
        "QLogon",
        "QCreateReport",
        "QLogoff",
        "QLogoff",  // the screening's session
        "print",
        "closing page ",
        "post start",
    };
    EXPECT_EQ(Steps(), expected);
    ASSERT_NE(controller.CurrentScreening(), nullptr);
    // The screening file is saved on disk, and LogOutput=1 writes CVLLog.txt under Screenings.
    EXPECT_TRUE(std::filesystem::exists(controller.CurrentScreening()->GetPath()));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Screenings" / "CVLLog.txt"));
}

// A preview report that no folder takes is shown to the user; before, the
// preview after the interview failed silently.
TEST_F(StationControllerTest, APreviewReportThatCannotBeWrittenIsShown)
{
    folder.WriteIni(
        "[General]\r\nVersion=2\r\nAutoCreateReportPreviewFile=1\r\nInitialComplaintOption=1\r\n"
        "DefaultComplaint=cough\r\n");
    // A file stands where the reports' folder goes.
    std::filesystem::create_directories(folder.Path() / "Screenings");
    // A one-byte file named Reviewed takes the path where the reviewed-reports folder would be
    // created.
    station_test::WriteFile(folder.Path() / "Screenings" / "Reviewed", {0});
    ASSERT_TRUE(Start());
    controller.OnScreeningStart();
    controller.EndInterview();
    ASSERT_NE(controller.CurrentScreening(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(controller.CurrentScreening()->GetPath())) << "the screening itself is saved";
    // Exactly one message is expected, with its text compared whole.
    ASSERT_EQ(screens.messages.size(), 1u);
    EXPECT_EQ(screens.messages.front(), "Bad path. (3)");
}

TEST_F(StationControllerTest, ATimedOutInterviewSkipsReviewAndClosingPageAndRestarts)
{
    folder.WriteIni("[General]\r\nVersion=2\r\nAllowReviewAnswers=1\r\n");
    ASSERT_TRUE(Start());
    controller.OnScreeningStart();
    // The timeout is set only after the start, so it affects only EndInterview. Clearing the log
    // leaves only EndInterview's steps.
    screens.bTimedOut = true;
    engine.calls.clear();
    controller.EndInterview();
    const std::vector<std::string> steps = Steps();
    for (const char* absent : {"review", "closing page ", "additional wizard"})
        EXPECT_EQ(std::find(steps.begin(), steps.end(), absent), steps.end()) << absent;
    // The INI here has no AutoRestartScreening line, yet the last step is still the restart post.
    EXPECT_EQ(steps.back(), "post start") << "restarts even without AutoRestartScreening";
}

TEST_F(StationControllerTest, CancelledWizardLogsOffAndWizardOffStartsFromTheCommandLine)
{
    // "/wizardoff 1" with patient data and one complaint lets the first screening start without
    // the wizard: the first name reaches QSetUserInfoUtf8, and headache is added by its id 2001.
    ASSERT_TRUE(Start({"/wizardoff", "1", "/fn", "Bo", "/g", "male", "/dob", "1/2/1960", "/complaint1", "headache"}));
    controller.OnScreeningStart();
    EXPECT_TRUE(engine.CallsStartingWith("wizard").empty());
    EXPECT_EQ(engine.CallsStartingWith("QSetUserInfoUtf8 Bo").size(), 1u);
    EXPECT_EQ(engine.CallsStartingWith("QAddComplaint 2001 headache").size(), 1u);
    EXPECT_FALSE(controller.CommandLine().IsWizardOff()) << "only the first screening skips the wizard";
    controller.EndInterview();

    // A cancelled wizard undoes the logon made for it. Its default complaint is empty here because
    // the INI is not written.
    screens.bWizardFinishes = false;
    engine.calls.clear();
    controller.OnScreeningStart();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"QLogon", "wizard ", "QLogoff"}));
    EXPECT_FALSE(controller.Session().IsLoggedOn());
}

// Message entries in the log hold a shortened prefix of the shown text, as the expected strings
// show.
TEST_F(StationControllerTest, NoQuestionsClosesTheSession)
{
    engine.pages.clear();
    ASSERT_TRUE(Start());
    controller.OnScreeningStart();
    const std::vector<std::string> steps = Steps();
    ASSERT_GE(steps.size(), 3u);
    // With no pages, the question screen is closed and the session logged off before the user is
    // told.
    EXPECT_EQ(steps[steps.size() - 3], "close question screen");
    EXPECT_EQ(steps[steps.size() - 2], "QLogoff");
    EXPECT_EQ(steps.back(), "message There are no questio");
}

TEST_F(StationControllerTest, StopPausesResumesAndSaves)
{
    ASSERT_TRUE(Start());
    controller.OnScreeningStart();
    // A pause writes exactly one file into Screenings/InProgress; std::distance over the directory
    // iterator counts its entries.
    screens.stopChoice = IxStationScreens::stopPause;
    controller.OnScreeningStop();
    ASSERT_TRUE(controller.IsPaused());
    const auto paused = folder.Path() / "Screenings" / "InProgress";
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(paused), std::filesystem::directory_iterator{}), 1);
    controller.OnScreeningResume();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(paused), std::filesystem::directory_iterator{}), 0)
        << "resuming deletes the paused file";
    // stopResume leaves the screening running, so no step is logged.
    screens.stopChoice = IxStationScreens::stopResume;  // what Escape gives
    engine.calls.clear();
    controller.OnScreeningStop();
    EXPECT_TRUE(Steps().empty()) << "cancelling the stop dialog never finishes the screening";
    // Saving skips the remaining questions and closes the question screen first, then finishes:
    // nothing paused is left, and the session is logged off.
    screens.stopChoice = IxStationScreens::stopSave;
    controller.OnScreeningStop();
    const std::vector<std::string> steps = Steps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "skip remaining");
    EXPECT_EQ(steps[1], "close question screen");
    EXPECT_FALSE(controller.IsPaused());
    EXPECT_FALSE(controller.Session().IsLoggedOn());
}

TEST_F(StationControllerTest, APausedFileResumedFromManageScreeningsGoesOnceSaved)
{
    ASSERT_TRUE(Start());
    controller.OnScreeningStart();
    screens.stopChoice = IxStationScreens::stopPause;
    controller.OnScreeningStop();
    // A default-constructed output folder lists the paused files of the program folder under test.
    // pausedFiles reads the folder afresh on each call.
    const CxScreeningOutputFolder here;
    auto pausedFiles = [&] {
        std::vector<std::unique_ptr<CxScreeningOutputFile>> files;
        here.ListFiles(CxScreeningOutputFolder::listInProgress, files);
        return files;
    };
    ASSERT_EQ(pausedFiles().size(), 1u);
    // Each resume adds a page so the resumed interview has a question to show. An ASSERT inside
    // the lambda returns only from the lambda.
    auto resume = [&] {
        auto files = pausedFiles();
        ASSERT_EQ(files.size(), 1u);
        auto* pPaused = dynamic_cast<CxScreeningFileInProgress*>(files.front().get());
        ASSERT_NE(pPaused, nullptr);
        engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
        controller.ResumeScreening(*pPaused);
        ASSERT_TRUE(screens.bScreen);
    };

    // The screening cannot be saved: its paused file stays to resume again.
    resume();
    EXPECT_EQ(pausedFiles().size(), 1u) << "kept while the resumed screening runs";
    // The next QGetScreeningData fails with code 150, so this EndInterview cannot save the
    // screening.
    engine.FailNext("QGetScreeningData", {150});
    controller.EndInterview();
    EXPECT_EQ(pausedFiles().size(), 1u);
    // Paused anew: the new file replaces the one it was resumed from.
    resume();
    controller.OnScreeningStop();
    EXPECT_EQ(pausedFiles().size(), 1u);
    // Saved: nothing paused is left.
    resume();
    controller.EndInterview();
    EXPECT_TRUE(pausedFiles().empty());
    EXPECT_NE(controller.CurrentScreening(), nullptr);
}

// The knowledge base offers 1033 and 1053. A question page is re-read only when a page is up and
// the engine call succeeded.
TEST_F(StationControllerTest, ALanguageChosenOnAQuestionPageRereadsThePage)
{
    struct Case {
        bool bScreen;
        uint16_t langId;
        int32_t failCode;  // the engine's answer to QSetLanguage, 0 for none
        bool bChosen;
        bool bRefreshed;
    } const cases[] = {
        {true, 1053, 0, true, true},
        // Not in the knowledge base: the engine falls back to US English,
        // which the page then shows; the choice is not kept.
        {true, 1044, 0, false, true},
        {true, 1053, 150, false, false},  // a failed call changes nothing
        {false, 1053, 0, true, false},    // no question page up
    };
    // The language list is set before Start.
    engine.languages = {1033, 1053};
    ASSERT_TRUE(Start());
    CxCVLError err;
    ASSERT_TRUE(controller.Session().Logon(err));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.langId);
        screens.bScreen = c.bScreen;
        if (c.failCode != 0)
            engine.FailNext("QSetLanguage", {c.failCode});
        engine.calls.clear();
        CxCVLError chosen;
        EXPECT_EQ(controller.ChooseLanguage(CxLanguage(c.langId), chosen), c.bChosen);
        EXPECT_EQ(chosen.IsSet(), c.failCode != 0);
        EXPECT_EQ(std::count(engine.calls.begin(), engine.calls.end(), "refresh question texts"), c.bRefreshed ? 1 : 0);
    }
}

// A composite type splits into two parts, each with its own file type and extension; for example
// 16 gives 10 "txt" and 11 "csv". Type 43 sends each part to its own folder; 10001 stays one part
// with the extension given.
TEST(EMRSplitTest, CompositeTypesBecomeTwoReports)
{
    struct Case {
        int32_t type;
        std::vector<std::tuple<int32_t, std::string, CxEMRReportPart::Folders>> parts;
    } const cases[] = {
        {8, {{7, "ht", CxEMRReportPart::allFolders}, {6, "hr", CxEMRReportPart::allFolders}}},
        {27, {{7, "ht", CxEMRReportPart::allFolders}, {6, "hr", CxEMRReportPart::allFolders}}},
        {55, {{54, "ht", CxEMRReportPart::allFolders}, {53, "hr", CxEMRReportPart::allFolders}}},
        {9, {{10, "pc1", CxEMRReportPart::allFolders}, {11, "pc2", CxEMRReportPart::allFolders}}},
        {16, {{10, "txt", CxEMRReportPart::allFolders}, {11, "csv", CxEMRReportPart::allFolders}}},
        {43, {{41, "hl7", CxEMRReportPart::firstFolder}, {40, "xml", CxEMRReportPart::secondFolder}}},
        {10001, {{10001, "asc", CxEMRReportPart::allFolders}}},
    };
    for (const Case& c : cases) {
        const std::vector<CxEMRReportPart> parts = CxStationController::SplitEMRType(c.type, "asc");
        ASSERT_EQ(parts.size(), c.parts.size()) << c.type;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].nFileType, std::get<0>(c.parts[i])) << c.type;
            EXPECT_EQ(parts[i].strExt, std::get<1>(c.parts[i])) << c.type;
            EXPECT_EQ(parts[i].folders, std::get<2>(c.parts[i])) << c.type;
        }
    }
}

TEST_F(StationControllerTest, Type43WritesEachPartIntoItsOwnFolder)
{
    // The first EMR type, 43, splits into hl7 and xml. The second, 16, splits into txt and csv.
    // Primary and Secondary are two folders inside the temporary program folder.
    folder.WriteIni(
        "[ReportEMRFileType]\r\nFileType=43\r\nFileExt=hl7\r\n[ReportEMRFileType-2]\r\nFileType=16\r\n"
        "[ReportEMROutputFolders]\r\nPrimary=" +
        (folder.Path() / "emr1").string() + "\r\nSecondary=" + (folder.Path() / "emr2").string() + "\r\n");
    ASSERT_TRUE(Start());
    CxCVLError err;
    ASSERT_TRUE(controller.Session().Logon(err));
    CxPatient patient;
    patient.SetName("Ann", "", "Lee");
    ASSERT_TRUE(controller.Session().SetPatient(patient, err));
    std::string path;
    // The engine as it is: no HL7 writer yet. The first part fails with its
    // code and nothing is written; the caller shows the error.
    EXPECT_FALSE(controller.CreateEMRReport(nullptr, false, controller.Options(), false, path, err));
    EXPECT_EQ(err.GetEngineError(), VEXA_ERC_REPORT_FILE);
    for (const char* emr : {"emr1", "emr2"})
        EXPECT_TRUE(!std::filesystem::exists(folder.Path() / emr) || std::filesystem::is_empty(folder.Path() / emr))
            << emr;
    // The run stops at the first part's failure, so only one report is requested.
    EXPECT_EQ(engine.CallsStartingWith("QCreateReport").size(), 1u);

    // An engine with every writer.
    engine.unwritableOutputTypes.clear();
    engine.calls.clear();
    // err is reset so the next check reads only the second run's result.
    err = CxCVLError();
    ASSERT_TRUE(controller.CreateEMRReport(nullptr, false, controller.Options(), false, path, err))
        << err.GetFullText();
    // Extensions are sorted, so the checks below test where files land, not the order they were
    // written in.
    auto names = [](const std::filesystem::path& dir) {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            out.push_back(e.path().extension().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(folder.Path() / "emr1"), (std::vector<std::string>{".csv", ".hl7", ".txt"}))
        << "the HL7 part, then the second EMR type's two parts in the first folder that takes them";
    EXPECT_EQ(names(folder.Path() / "emr2"), (std::vector<std::string>{".xml"}));
    const std::vector<std::string> reports = engine.CallsStartingWith("QCreateReport");
    // Two parts for each of the two EMR types give four reports.
    EXPECT_EQ(reports.size(), 4u);
}

// An EMR type that the station has no output type for (a hand-edited
// CVL.INI) is still written as RTF, but never without a word: the
// application log says so, once for each such type.
TEST_F(StationControllerTest, AnEMRTypeWithoutItsOwnOutputTypeIsLoggedOnce)
{
    const struct {
        int32_t nType;
        bool bNoted;
    } cases[] = {{52, true}, {10001, false}, {77, true}, {43, false}};
    ASSERT_TRUE(Start());
    LogOnPatient();
    engine.unwritableOutputTypes.clear();
    const std::filesystem::path log = folder.Path() / "Screenings" / "CVLLog.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        // The log is removed before each type, so the once-only check below counts only this
        // type's two runs.
        std::filesystem::remove(log);
        // The copy changes only the EMR type passed to CreateEMRReport; the controller's own
        // options keep theirs.
        CxOptions options = controller.Options();
        CxReportFileType type;
        type.SetFileType(c.nType);
        type.SetFileExt("wri");
        options.SetReportEMRFileType(type);
        for (int run = 0; run < 2; ++run) {
            std::string path;
            CxCVLError err;
            ASSERT_TRUE(controller.CreateEMRReport(nullptr, false, options, false, path, err)) << err.GetFullText();
            if (!c.bNoted)
                continue;
            // The template's output type parameter is checked on each run of a noted type.
            EXPECT_NE(engine.lastTemplate.find("{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%"), std::string::npos)
                << "the format stays what it was";
        }
        const std::vector<uint8_t> bytes =
            std::filesystem::exists(log) ? station_test::ReadFile(log) : std::vector<uint8_t>();
        const std::string text(bytes.begin(), bytes.end());
        const std::string line = "\tReport file type unknown: the EMR report file type " + std::to_string(c.nType) +
                                 " of CVL.INI has no output type of its own; its reports are written as Rich Text "
                                 "Format\r\n";
        const size_t at = text.find(line);
        if (c.bNoted) {
            EXPECT_NE(at, std::string::npos) << text;
            // Searching again from at + 1 finds a second copy if the second run wrote the line
            // again.
            EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "once: " << text;
        } else {
            EXPECT_EQ(text.find("Report file type unknown"), std::string::npos) << text;
        }
    }
}

TEST_F(StationControllerTest, EMRReportGoesIntoTheFoldersOfTheOptionsGiven)
{
    // Manage Screenings' test tree passes options of its own: its reports
    // must not land in the practice's EMR folder.
    folder.WriteIni("[ReportEMROutputFolders]\r\nPrimary=" + (folder.Path() / "practice").string() + "\r\n");
    ASSERT_TRUE(Start());
    LogOnPatient();
    CxCVLError err;
    CxOptions testTree = controller.Options();
    CxScreeningOutputFolder tree;
    // The test tree's only folder is marked as an EMR folder and points at "tree", so it is the
    // only EMR target these options give.
    tree.SetEMRFolder();
    tree.SetPath((folder.Path() / "tree").string());
    testTree.SetReportEMROutputFolders({tree});
    std::string path;
    ASSERT_TRUE(controller.CreateEMRReport(nullptr, false, testTree, false, path, err)) << err.GetFullText();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), folder.Path() / "tree");
    // The practice folder from the INI is never created.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "practice"));
}

TEST_F(StationControllerTest, PrintOpenAndCopyTheCurrentScreening)
{
    ASSERT_TRUE(Start());
    engine.calls.clear();
    // The three flags are print, copy and open in that order, as the later checks show; with no
    // current screening, each gives the same message.
    controller.ProcessCurrentScreening(true, false, false);
    controller.ProcessCurrentScreening(false, true, false);
    controller.ProcessCurrentScreening(false, false, true);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"message There is no current ", "message There is no current ",
                                                 "message There is no current "}));

    controller.OnScreeningStart();
    controller.EndInterview();
    ASSERT_NE(controller.CurrentScreening(), nullptr);
    engine.calls.clear();
    controller.ProcessCurrentScreening(true, false, false);
    controller.ProcessCurrentScreening(false, false, true);
    // Print and open each hand the shell a path, and the printed file exists by then.
    ASSERT_EQ(screens.openedPaths.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(screens.openedPaths[0])) << "the printed report is written first";
    engine.reportText = "a\nb";
    controller.ProcessCurrentScreening(false, true, false);
    // The copy puts three forms on the clipboard: the report text with CRLF line ends, the raw
    // text, and the HTML wrap of the raw text.
    EXPECT_EQ(screens.clipboard,
              (std::vector<std::string>{"a\r\nb", "a\nb", CxStationController::WrapClipboardHtml("a\nb")}));
    const std::vector<std::string> steps = Steps();
    const std::string ext = std::filesystem::path(screens.openedPaths[0]).extension().string();
    // Each shell entry carries the verb and the report file's extension, and each one occurs once.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "shell print " + ext), 1) << ::testing::PrintToString(steps);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "shell open " + ext), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "clipboard"), 1);

    // A viewer that cannot show the report: every folder is tried, then the
    // operator is told.
    screens.bShellWorks = false;
    engine.calls.clear();
    controller.ProcessCurrentScreening(false, false, true);
    EXPECT_EQ(Steps().back().rfind("message Unable to open", 0), 0u) << Steps().back();
}

}  // namespace
