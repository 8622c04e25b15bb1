// The self-test's answer rule, its workers and its run on the scripted
// engine: one worker at a time on the calling thread, with an injected
// random source so that no result depends on a random draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/StationTestSupport.h"
#include "station/admin/CqWorkerInfo.h"
#include "station/admin/CxAnswerRule.h"
#include "station/admin/CxSelfTestRun.h"
#include "station/admin/CxSelfTestWorker.h"
#include "station/app/CxVexaSession.h"

namespace {

namespace fs = std::filesystem;

// Serves the same pages to every new session, as the engine serves a
// complaint's questions to each screening.
class ReplayEngine : public FakeVexaEngine {
public:
    // Pages served to each session in order; each inner vector is one page of questions.
    std::vector<std::vector<FakeQuestion>> script;
    // Every logon rebuilds the fake's pages from script before the base logon runs, so each new
    // session starts again from the first page.
    QBOOL QLogon(QHSESSION* ph, int32_t* pErc) override
    {
        pages.clear();
        for (const auto& page : script)
            AddPage(page);
        return FakeVexaEngine::QLogon(ph, pErc);
    }
};

FakeQuestion ThreeAnswers(int32_t id)
{
    return FakeQuestion{id, "Question", {{id * 10 + 1, "Yes"}, {id * 10 + 2, "No"}, {id * 10 + 3, "Unsure"}}};
}

// Only the QSet id and the name are set; the category and the last text are empty.
CxComplaint Complaint(int32_t idQSet, const std::string& name)
{
    CxComplaint complaint;
    complaint.Set(CxQSet(idQSet), CxQCategory(), name, std::string());
    return complaint;
}

// A worker record as Start makes it, on the scripted engine.
struct InlineWorker {
    // RunTestThread reads these fields. The lock, counter and results pointers point into this
    // struct itself, so it must outlive the run and must not be copied or moved while info is in
    // use. Reports are off, one screening is asked for, and the patient is fixed.
    explicit InlineWorker(IxVexaEngine& engine)
    {
        info.m_nState = CqWorkerInfo::stateCreated;
        info.m_pEngine = &engine;
        info.m_pLock = &lock;
        info.m_pCounter = &counter;
        info.m_pResults = &results;
        info.m_bCreateReport = false;
        info.m_nCount = 1;
        info.m_patient.SetName("Test", "", "Patient");
        info.m_patient.SetDateOfBirth(1950, 1, 31);
        // The first answer whenever a draw is made.
        info.m_random = [](uint32_t) { return 0u; };
    }
    CqWorkerInfo info;
    std::mutex lock;
    int32_t counter = 0;
    std::vector<CxRunTestItem> results;
};

// From the cases: digits are kept with their spaces removed; "ALL" in any case, trimmed, keeps the
// text and sets choices 1 to 8. Outside forms mode, braces give a choice range: {2-4} gives 2..4,
// "{ 5 }" gives 5..5, the reversed {3-1} gives 3..3, and {0} gives no range. In forms mode, braces
// and '|' text are kept as typed. Empty text gives nothing.
TEST(AnswerRuleTest, TypedTextGivesTheRule)
{
    struct Case {
        const char* typed;
        bool bFormsMode;
        const char* kept;
        int32_t first, last;
    };
    const Case cases[] = {
        {"1 2 0 3", false, "1203", -1, -1}, {"ALL", false, "ALL", 1, 8},
        {" all ", true, "all", 1, 8},       {"{3-1}", false, "", 3, 3},
        {"{2-4}", false, "", 2, 4},         {"{ 5 }", false, "", 5, 5},
        {"{5}", true, "{5}", -1, -1},       {"{0}", false, "", -1, -1},
        {"yes|no", true, "yes|no", -1, -1}, {"", false, "", -1, -1},
    };
    for (const Case& c : cases) {
        const CxAnswerRule rule = CxAnswerRule::Parse(c.typed, c.bFormsMode);
        EXPECT_EQ(rule.strAnswerWith, c.kept) << c.typed;
        EXPECT_EQ(rule.nFirstChoice, c.first) << c.typed;
        EXPECT_EQ(rule.nLastChoice, c.last) << c.typed;
    }
    // Digits become zero-based answer indexes and a 0 is dropped, so "1 2 0 3" gives 0, 1, 2.
    // FormAnswers splits on '|' and drops the empty pieces.
    EXPECT_EQ(CxAnswerRule::AnswerIndexes("1 2 0 3"), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(CxAnswerRule::FormAnswers("a||b|"), (std::vector<std::string>{"a", "b"}));
}

// Three typed answers meet four questions on two pages. The first three questions take indexes 0,
// 1 and 2. The fourth falls back to the random source, which returns bound-1, the last of its
// three answers. The answered ids 11, 22, 33 and 43 confirm this, and GetAnswersText prints the
// indexes one-based, each followed by a space.
TEST(SelfTestWorkerTest, AnswerTextFirstThenTheRandomSource)
{
    station_test::TempProgramFolder folder;
    ReplayEngine engine;
    engine.script = {{ThreeAnswers(1), ThreeAnswers(2)}, {ThreeAnswers(3), ThreeAnswers(4)}};
    InlineWorker worker(engine);
    // Only the kept text of the parsed rule is copied; no choice range is set, so choices stay
    // off.
    worker.info.m_strAnswerWith = CxAnswerRule::Parse("1 2 0 3", false).strAnswerWith;
    worker.info.m_random = [](uint32_t bound) { return bound - 1; };  // the last answer when drawn
    worker.info.m_arrComplaints = {Complaint(2001, "Headache")};
    RunTestThread(worker.info);

    ASSERT_EQ(worker.results.size(), 1u);
    EXPECT_EQ(worker.results[0].m_arrAnswers, (std::vector<uint32_t>{0, 1, 2, 2}));
    EXPECT_EQ(worker.results[0].GetAnswersText(), "1 2 3 3 ");
    EXPECT_EQ(worker.results[0].m_nQuestions, 4);
    EXPECT_EQ(engine.answered[1], 11);
    EXPECT_EQ(engine.answered[2], 22);
    EXPECT_EQ(engine.answered[3], 33);
    EXPECT_EQ(engine.answered[4], 43);
    // After RunTestThread returns, the worker's state reads as ended.
    EXPECT_EQ(worker.info.m_nState.load(), CqWorkerInfo::stateEnded);
    EXPECT_EQ(worker.info.m_patient.GetMiddleName(), "1");
}

// ALL tries choice 1 upward, and a choice past a question's last answer is sent as -2. The call
// log shows question 2 skipped at choices 3 and 4, and question 1 only at 4. The answer text still
// shows the capped position for a skipped question ("4 3 "), and the patient's middle name records
// the last choice as "AC4".
TEST(SelfTestWorkerTest, AllChoicesSkipBeyondTheAnswersAndStopWhenEverythingWasSkipped)
{
    station_test::TempProgramFolder folder;
    ReplayEngine engine;
    FakeQuestion twoAnswers{2, "Second", {{21, "Yes"}, {22, "No"}}};
    engine.script = {{ThreeAnswers(1), twoAnswers}};
    InlineWorker worker(engine);
    const CxAnswerRule rule = CxAnswerRule::Parse("ALL", false);
    worker.info.m_nFirstChoice = rule.nFirstChoice;
    worker.info.m_nLastChoice = rule.nLastChoice;
    worker.info.m_arrComplaints = {Complaint(2001, "Headache")};
    RunTestThread(worker.info);

    // Choice 4 is beyond both questions: every answer a skip, so the run
    // for the complaint ends before choice 8.
    ASSERT_EQ(worker.results.size(), 4u);
    const char* const expected[] = {"1 1 ", "2 2 ", "3 3 ", "4 3 "};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(worker.results[i].GetAnswersText(), expected[i]) << i;
    EXPECT_EQ(engine.CallsStartingWith("QAnswerQuestion 2 -2").size(), 2u);
    EXPECT_EQ(engine.CallsStartingWith("QAnswerQuestion 1 -2").size(), 1u);
    EXPECT_EQ(worker.info.m_patient.GetMiddleName(), "AC4");
}

// From the expected order, with a count of 2 the first range complaint runs twice and each later
// one once: four rows in all. m_nDone and the shared counter both reach 4.
TEST(SelfTestWorkerTest, RangeComplaintsWithCountTwoGiveTwoOneOne)
{
    station_test::TempProgramFolder folder;
    ReplayEngine engine;
    engine.script = {{ThreeAnswers(1)}};
    InlineWorker worker(engine);
    worker.info.m_nCount = 2;
    worker.info.m_arrRangeComplaints = {Complaint(1, "First"), Complaint(2, "Second"), Complaint(3, "Third")};
    RunTestThread(worker.info);

    std::vector<std::string> names;
    for (const CxRunTestItem& row : worker.results)
        names.push_back(row.m_complaint.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "First", "Second", "Third"}));
    EXPECT_EQ(worker.info.m_nDone.load(), 4);
    EXPECT_EQ(worker.counter, 4);
}

// No choice range is set here, so the early end does not apply. All three screenings give rows,
// although each answers the same single question.
TEST(SelfTestWorkerTest, OnlyAChoiceRunEndsEarlyWhenNothingNewWasAnswered)
{
    station_test::TempProgramFolder folder;
    ReplayEngine engine;
    // The only answer has id 4, as "don't know" has in the sample.
    engine.script = {{FakeQuestion{1, "Unsure?", {{4, "Don't know"}}}}};
    InlineWorker worker(engine);
    worker.info.m_nCount = 3;
    worker.info.m_arrComplaints = {Complaint(2001, "Headache")};
    RunTestThread(worker.info);
    EXPECT_EQ(worker.results.size(), 3u);
}

// QAddComplaint fails on every call, so no screening produces a row. m_nDone still reaches the
// full count of 3, and the worker ends normally.
TEST(SelfTestWorkerTest, RefusedComplaintGivesNoRowAndTheRunEnds)
{
    station_test::TempProgramFolder folder;
    ReplayEngine engine;
    engine.FailAlways("QAddComplaint", 182);
    InlineWorker worker(engine);
    worker.info.m_nCount = 3;
    worker.info.m_arrComplaints = {Complaint(2001, "Headache")};
    RunTestThread(worker.info);
    EXPECT_TRUE(worker.results.empty());
    EXPECT_EQ(worker.info.m_nDone.load(), 3);
    EXPECT_EQ(worker.info.m_nState.load(), CqWorkerInfo::stateEnded);
}

// Progress follows the worker that has done the least: 9 and 7 show "7 / 10". With a count of 0,
// it shows elapsed over seconds, "4 / 20". A single worker's status joins its m_nAnswered value
// ("Headache - 5"); with two workers the status text stays empty. bOver is false while any worker
// runs and true once all have ended.
TEST(SelfTestRunTest, ProgressOfTheSlowestWorker)
{
    struct Case {
        std::vector<int32_t> done;
        int32_t count, seconds, elapsed;
        std::string status;
        const char* progress;
        const char* statusText;
    };
    const Case cases[] = {
        {{9, 7}, 10, 0, 0, "Headache", "7 / 10", ""},
        {{3}, 10, 0, 0, "Headache", "3 / 10", "Headache - 5"},
        {{3}, 0, 20, 4, "", "4 / 20", ""},
    };
    for (const Case& c : cases) {
        // workers owns the records, and view holds the raw pointers that Progress takes.
        std::vector<std::unique_ptr<CqWorkerInfo>> workers;
        std::vector<const CqWorkerInfo*> view;
        for (int32_t done : c.done) {
            auto info = std::make_unique<CqWorkerInfo>();
            info->m_nState = CqWorkerInfo::stateRunning;
            info->m_nCount = c.count;
            info->m_nSeconds = c.seconds;
            info->m_nDone = done;
            info->m_nElapsed = c.elapsed;
            info->m_nAnswered = 5;
            info->SetStatus(c.status);
            view.push_back(info.get());
            workers.push_back(std::move(info));
        }
        CxRunProgress progress = CxSelfTestRun::Progress(view);
        EXPECT_FALSE(progress.bOver);
        EXPECT_EQ(progress.strProgress, c.progress);
        EXPECT_EQ(progress.strStatus, c.statusText);
        // Every state is set to ended only after the first check, so the same view can show bOver
        // turning true.
        for (auto& info : workers)
            info->m_nState = CqWorkerInfo::stateEnded;
        EXPECT_TRUE(CxSelfTestRun::Progress(view).bOver);
    }
}

// Each case changes one field of default settings, and the default settings themselves pass with
// an empty message. A screening name is refused until bChecked is true. The messages are compared
// word for word.
TEST(SelfTestRunTest, StartRefusesIncompleteInputs)
{
    struct Case {
        void (*change)(CxRunTestsSettings&);
        bool bChecked;
        const char* message;
    };
    const Case cases[] = {
        {[](CxRunTestsSettings&) {}, false, ""},
        {[](CxRunTestsSettings& s) { s.strScreenings = "0"; }, false, "Please enter the number of screenings to run"},
        {[](CxRunTestsSettings& s) {
             s.bBySeconds = true;
             s.strSeconds = "";
         },
         false, "Please enter the number of seconds to run"},
        {[](CxRunTestsSettings& s) { s.strThreads = "0"; }, false, "Please enter the number of threads to use."},
        {[](CxRunTestsSettings& s) { s.strDay = "x"; }, false, "Please enter a valid date of birth"},
        {[](CxRunTestsSettings& s) { s.bUseScreening = true; }, false,
         "Please click Check to validate the screening name you enetered."},
        {[](CxRunTestsSettings& s) { s.bUseScreening = true; }, true, ""},
    };
    for (const Case& c : cases) {
        CxRunTestsSettings settings;
        c.change(settings);
        EXPECT_EQ(CxSelfTestRun::StartRefusal(settings, c.bChecked), c.message);
    }
}

// Check on "{3-1}" makes one QDoCommand 5 call, for id 3, finds Headache and keeps one range
// complaint. " { 2 - 4 } " makes three calls and keeps three complaints. After the lookups are
// cleared, the range finds nothing and the check is lost. An unknown plain name gets the not-found
// list, and blank text asks for a screening. No session may stay open afterwards.
TEST(SelfTestRunTest, CheckOfARangeAsksEachIdAndKeepsTheComplaintsFound)
{
    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    engine.commandTexts[5] = "Name\tHeadache\n";
    engine.lookups["!!!Headache"] = FakeLookup{2001, "Headache"};
    engine.qsetCategories[2001] = FakeCategory{7, 0, "Neurology"};
    CxSelfTestRun run(&engine);
    CxRunTestsSettings settings;
    settings.bUseScreening = true;
    std::string message;

    settings.strScreening = "{3-1}";
    EXPECT_TRUE(run.Check(settings, message)) << message;
    EXPECT_EQ(engine.CallsStartingWith("QDoCommand 5 ").size(), 1u);
    EXPECT_EQ(engine.CallsStartingWith("QDoCommand 5 3 ").size(), 1u);
    ASSERT_EQ(run.RangeComplaints().size(), 1u);
    EXPECT_TRUE(run.IsChecked());

    // The call log is cleared so the counts below cover only the second check.
    engine.calls.clear();
    settings.strScreening = " { 2 - 4 } ";
    // The edited text is marked unchecked before Check runs again, so the new range is asked
    // afresh.
    run.ScreeningTextEdited();
    EXPECT_TRUE(run.Check(settings, message));
    EXPECT_EQ(engine.CallsStartingWith("QDoCommand 5 ").size(), 3u);
    EXPECT_EQ(run.RangeComplaints().size(), 3u);
    // The random choice keeps a checked range.
    run.ChooseRandomScreening();
    EXPECT_EQ(run.RangeComplaints().size(), 3u);

    engine.lookups.clear();
    run.ScreeningTextEdited();
    EXPECT_FALSE(run.Check(settings, message));
    EXPECT_EQ(message, "No complaints found for the range of QSet IDs entered.");
    EXPECT_FALSE(run.IsChecked());

    settings.strScreening = "nosuch";
    EXPECT_FALSE(run.Check(settings, message));
    EXPECT_EQ(message,
              "One or more of the screenings are not valid. The following screenings were not found:\nnosuch\n");
    settings.strScreening = "  ";
    EXPECT_FALSE(run.Check(settings, message));
    EXPECT_EQ(message, "Please enter one or more screenings.");
    EXPECT_TRUE(engine.openSessions.empty()) << "Check closes its session";
}

TEST(SelfTestRunTest, FilesGoBelowTheTestFolderAndDeleteRemovesOnlyTheRunsOwn)
{
    station_test::TempProgramFolder folder;
    ReplayEngine engine;
    station_test::ScopedStationEngine scoped(engine);
    engine.script = {{ThreeAnswers(1)}};
    engine.tocItems.resize(2);
    engine.tocItems[0].idQSet = 38;  // a heading is never drawn
    engine.tocItems[1].idQSet = 2001;
    engine.tocTexts = {"Heads", "Headache"};
    engine.qsetCategories[2001] = FakeCategory{7, 0, "Neurology"};

    CxOptions options;
    CxScreeningOutputFolder emr;
    emr.SetEMRFolder();
    emr.SetPath((folder.Path() / "EMRImport").string());
    options.SetReportEMROutputFolders({emr});
    options.SetEMROutputOn(true);

    CxSelfTestRun run(&engine);
    // With bRunInline the workers run on the calling thread, so Start returns with the results
    // ready and no Join is needed.
    run.bRunInline = true;
    // makeRandom builds one source per worker; here every source always returns 0.
    run.makeRandom = [](uint32_t) { return [](uint32_t) { return 0u; }; };
    CxRunTestsSettings settings;
    settings.strScreenings = "2";
    std::string message;
    ASSERT_TRUE(run.Start(settings, options, message)) << message;
    // The test folder is Screenings/SelfTest below the program folder. Originals go under its
    // Screenings/Original and reviews under its Screenings. Neither the configured EMR import
    // folder nor the program-level Screenings/Original may be created.
    const fs::path test = folder.Path() / "Screenings" / "SelfTest";
    EXPECT_EQ(run.CurrentTestFolder(), test);
    const std::vector<CxRunTestItem> rows = run.Results();
    ASSERT_EQ(rows.size(), 2u);
    for (const CxRunTestItem& row : rows) {
        EXPECT_EQ(row.m_complaint.GetName(), "Headache");
        EXPECT_EQ(row.m_strOriginalFile.rfind((test / "Screenings" / "Original").string(), 0), 0u)
            << row.m_strOriginalFile;
        EXPECT_EQ(row.m_strReviewFile.rfind((test / "Screenings").string(), 0), 0u) << row.m_strReviewFile;
        EXPECT_TRUE(fs::exists(row.m_strOriginalFile));
        EXPECT_TRUE(fs::exists(row.m_strReviewFile));
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "EMRImport"));
    EXPECT_FALSE(fs::exists(folder.Path() / "Screenings" / "Original"));

    // A file the run did not write stays, even beside the run's own.
    const fs::path foreign = fs::path(rows[0].m_strOriginalFile).parent_path() / "kept.cvl";
    std::ofstream(foreign) << "x";
    // DeleteScreeningFiles removes the files named by the run's rows and clears Results, but
    // leaves any other file in the same folder.
    run.DeleteScreeningFiles();
    EXPECT_TRUE(run.Results().empty());
    for (const CxRunTestItem& row : rows) {
        EXPECT_FALSE(fs::exists(row.m_strOriginalFile));
        EXPECT_FALSE(fs::exists(row.m_strReviewFile));
    }
    EXPECT_TRUE(fs::exists(foreign));
}

// In PED code mode, three files per screening are written only when reports are created; without
// reports, the row's file paths are empty and no files appear. The folder name
// "QSet-02001-Headache" pads the QSet id to five digits and drops "!!!" and "/" from
// "!!!Head/ache". The CVL copy has the same size as the review file.
TEST(SelfTestRunTest, PEDCodeFilesOnlyWithReports)
{
    struct Case {
        bool bCreateReport;
        size_t files;
    };
    const Case cases[] = {{true, 3}, {false, 0}};
    for (const Case& c : cases) {
        station_test::TempProgramFolder folder;
        // The ini's relative folder "PED\Run" appears as PED/Run below the run's test folder.
        folder.WriteIni("[General]\r\nPEDCodeTestFolder=PED\\Run\r\n");
        ReplayEngine engine;
        station_test::ScopedStationEngine scoped(engine);
        engine.script = {{ThreeAnswers(1)}};
        CxOptions options;
        options.SetEMROutputOn(true);
        CxSelfTestRun run(&engine);
        run.bRunInline = true;
        run.SetRangeComplaints({Complaint(2001, "!!!Head/ache")});
        CxRunTestsSettings settings;
        settings.bCreateReport = c.bCreateReport;
        settings.bPEDCodeMode = true;
        std::string message;
        ASSERT_TRUE(run.Start(settings, options, message)) << message;
        ASSERT_EQ(run.Results().size(), 1u);
        EXPECT_EQ(run.Results()[0].m_strOriginalFile.empty(), !c.bCreateReport);
        EXPECT_EQ(run.Results()[0].m_strReviewFile.empty(), !c.bCreateReport);
        const fs::path ped = run.CurrentTestFolder() / "PED" / "Run" / "QSet-02001-Headache";
        std::vector<std::string> names;
        if (fs::exists(ped))
            for (const auto& entry : fs::directory_iterator(ped))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), c.files);
        if (c.files != 0) {
            EXPECT_EQ(names[0], "QSet-02001-Headache(AC0)-CVL.htm");
            EXPECT_EQ(names[1], "QSet-02001-Headache(AC0)-Medcin.xml");
            EXPECT_EQ(names[2], "QSet-02001-Headache(AC0)-Sage.rtf");
            EXPECT_EQ(fs::file_size(ped / names[0]), fs::file_size(run.Results()[0].m_strReviewFile));
        }
    }
}

// PEDFolder keeps a relative configured path below the test folder, with '/' separators and a
// trailing '/'. Empty, drive-letter, absolute and ".." paths fall back to PEDCodes, so the result
// never leaves the test folder.
TEST(SelfTestRunTest, PEDFolderStaysBelowTheTestFolder)
{
    struct Case {
        const char* configured;
        const char* expected;
    };
    const Case cases[] = {
        {"", "/t/SelfTest/PEDCodes/"},
        {"PED\\Run1\\", "/t/SelfTest/PED/Run1/"},
        {"C:\\PED", "/t/SelfTest/PEDCodes/"},
        {"/etc", "/t/SelfTest/PEDCodes/"},
        {"..\\..\\EMR", "/t/SelfTest/PEDCodes/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CxSelfTestRun::PEDFolder("/t/SelfTest", c.configured), c.expected) << c.configured;
}

}  // namespace
