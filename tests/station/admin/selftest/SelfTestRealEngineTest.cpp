// The self-test on the real engine and the bundled sample knowledge base:
// several workers at once, each with sessions of its own (CI runs this
// program under ThreadSanitizer), Stop in the middle of a run, and every
// sample screening run to its end with its reports written.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../support/StationTestSupport.h"
#include "station/admin/CxSelfTestRun.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxScreeningOutputFolder.h"

namespace {

namespace fs = std::filesystem;

class SelfTestRealEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The practice's EMR import folder: a run must leave it alone.
        CxScreeningOutputFolder emr;
        emr.SetEMRFolder();
        emr.SetPath((folder.Path() / "EMRImport").string());
        options.SetReportEMROutputFolders({emr});
        options.SetEMROutputOn(true);
    }

    // Files below a folder, none when it does not exist.
    static size_t FilesBelow(const fs::path& path)
    {
        size_t n = 0;
        if (fs::exists(path))
            for (const auto& entry : fs::recursive_directory_iterator(path))
                n += entry.is_regular_file() ? 1 : 0;
        return n;
    }

    // Seeded sources, so a failure can be repeated.
    static CqWorkerInfo::RandomSource Seeded(uint32_t seed)
    {
        auto state = std::make_shared<uint32_t>(seed);
        return [state](uint32_t bound) {
            *state = *state * 1664525u + 1013904223u;
            return (*state >> 8) % bound;
        };
    }

    station_test::TempProgramFolder folder;
    CxOptions options;
};

TEST_F(SelfTestRealEngineTest, FourWorkersTwentyFiveScreeningsEach)
{
    CxSelfTestRun run;
    run.makeRandom = Seeded;
    CxRunTestsSettings settings;
    settings.strThreads = "4";
    settings.strScreenings = "25";
    std::string message;
    ASSERT_TRUE(run.Start(settings, options, message)) << message;
    run.Join();

    EXPECT_FALSE(run.IsRunning());
    for (const auto& info : run.Workers())
        EXPECT_EQ(info->m_nDone.load(), 25);
    EXPECT_EQ(run.Poll().strProgress, "25 / 25");
    const std::vector<CxRunTestItem> rows = run.Results();
    ASSERT_EQ(rows.size(), 100u);
    std::set<std::string> originals;
    for (const CxRunTestItem& row : rows) {
        EXPECT_GT(row.m_nQuestions, 0) << row.m_complaint.GetName();
        EXPECT_EQ(row.m_arrAnswers.size(), static_cast<size_t>(row.m_nQuestions));
        EXPECT_TRUE(fs::is_regular_file(row.m_strOriginalFile)) << row.m_strOriginalFile;
        EXPECT_TRUE(fs::is_regular_file(row.m_strReviewFile)) << row.m_strReviewFile;
        originals.insert(row.m_strOriginalFile);
    }
    EXPECT_EQ(originals.size(), 100u) << "each screening has a file of its own";
    EXPECT_EQ(FilesBelow(folder.Path() / "EMRImport"), 0u);
    EXPECT_EQ(FilesBelow(run.CurrentTestFolder() / "EMR"), 100u);
    EXPECT_FALSE(fs::exists(folder.Path() / "Screenings" / "Original"));
}

TEST_F(SelfTestRealEngineTest, StopEndsEveryWorkerAfterItsCurrentScreening)
{
    CxSelfTestRun run;
    std::atomic<int> draws{0};
    // The first draw of any worker asks every worker to stop: each is then
    // inside its first screening, which it still finishes.
    run.makeRandom = [&](uint32_t seed) -> CqWorkerInfo::RandomSource {
        auto next = Seeded(seed);
        return [&run, &draws, next](uint32_t bound) {
            if (draws.fetch_add(1) == 0)
                run.Stop();
            return next(bound);
        };
    };
    CxRunTestsSettings settings;
    settings.strThreads = "3";
    settings.bBySeconds = true;
    settings.strSeconds = "3600";
    std::string message;
    ASSERT_TRUE(run.Start(settings, options, message)) << message;
    run.Join();

    EXPECT_FALSE(run.IsRunning());
    for (const auto& info : run.Workers()) {
        EXPECT_EQ(info->m_nState.load(), CqWorkerInfo::stateEnded);
        EXPECT_EQ(info->m_nDone.load(), 1);
    }
    EXPECT_TRUE(run.Poll().bOver);
    EXPECT_EQ(run.Results().size(), 3u) << "a row for each screening in progress at the stop";
}

TEST_F(SelfTestRealEngineTest, EverySampleScreeningRunsToItsEndWithReports)
{
    // The sample's complaints, as the table of contents offers them.
    std::vector<CxComplaint> complaints;
    {
        CxVexaSession session;
        CxCVLError err;
        ASSERT_TRUE(session.Logon(err)) << err.GetFullText();
        CxRunTestsSettings defaults;
        ASSERT_TRUE(session.SetPatient(defaults.MakePatient(), err)) << err.GetFullText();
        std::vector<CxTOCItem> items;
        ASSERT_TRUE(session.GetTOCItems("TOCNurseTop", 2, items, err)) << err.GetFullText();
        uint32_t count = 0;
        for (const CxTOCItem& item : items)
            count += item.GetQSetID() != CxTOCItem::kHeadingQSet ? 1 : 0;
        ASSERT_GT(count, 1u);
        for (uint32_t i = 0; i < count; ++i) {
            std::vector<CxComplaint> one;
            ASSERT_TRUE(session.GetRandomComplaint(one, i, err)) << err.GetFullText();
            ASSERT_EQ(one.size(), 1u) << i;
            complaints.push_back(one.front());
        }
    }
    for (int32_t threads : {1, 2}) {
        CxSelfTestRun run;
        run.makeRandom = Seeded;
        run.bRunInline = threads == 1;
        // Each worker works through every complaint once.
        std::string message;
        CxRunTestsSettings settings;
        settings.strThreads = std::to_string(threads);
        run.SetRangeComplaints(complaints);
        ASSERT_TRUE(run.Start(settings, options, message)) << message;
        run.Join();
        const std::vector<CxRunTestItem> rows = run.Results();
        ASSERT_EQ(rows.size(), complaints.size() * static_cast<size_t>(threads));
        std::set<std::string> seen;
        for (const CxRunTestItem& row : rows) {
            seen.insert(row.m_complaint.GetName());
            EXPECT_GT(row.m_nQuestions, 0) << row.m_complaint.GetName();
            ASSERT_TRUE(fs::is_regular_file(row.m_strReviewFile)) << row.m_complaint.GetName();
            EXPECT_GT(fs::file_size(row.m_strReviewFile), 0u) << row.m_complaint.GetName();
        }
        std::set<std::string> offered;
        for (const CxComplaint& complaint : complaints)
            offered.insert(complaint.GetName());
        EXPECT_EQ(seen, offered);
    }
    EXPECT_EQ(FilesBelow(folder.Path() / "EMRImport"), 0u);
}

}  // namespace
