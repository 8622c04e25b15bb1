/*
 * Drives the log file manager with a fake clock and a temporary folder. The tests check when
 * logging is on, which kind folders are created, how counters become tab-separated lines, and when
 * files roll over. Each test writes a configuration file whose Logging section points into its own
 * folder, loads it, and calls CreateLogFiles before counting anything. WriteAll writes only the
 * kinds whose period has passed, and destroying the manager writes whatever is still pending. The
 * fixture installs the fake clock for the whole test, so file names and line stamps follow from
 * the fixed start time plus the advances, with the millisecond held at 5.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/Clock.h"
#include "services/CqLogFileManager.h"
#include "services/CqVexaConfig.h"
#include "platform/RootPath.h"
#include "SteppingClock.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char* kStamp = "2026-03-05_09.07.02";

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep the folders of parallel runs and of different
        // tests apart.
        m_folder = fs::temp_directory_path() / ("vexa-logs-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing the folder first clears anything an earlier aborted run left behind.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // This is why every stamp in the expected lines ends in .0005.
        m_clock.SetMillisecond(5);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A configuration with the given Logging children, logging into the
    // test folder.
    CqVexaConfig Config(const std::string& logging)
    {
        const fs::path path = m_folder / "vexa.config";
        // The Logging children are inserted unchanged, so callers must pass well-formed XML
        // fragments.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << "<Configuration><Logging><LogFilePath>" << (m_folder / "logs").string() << "</LogFilePath>" << logging
            << "</Logging></Configuration>";
        CqVexaConfig config;
        // EXPECT_TRUE does not stop the test on failure, so a failed load is reported and the test
        // goes on with that config.
        EXPECT_TRUE(config.LoadFromFile(path.string()));
        return config;
    }
    // The run folder carries the clock's start time at second precision, the same value as kStamp.
    fs::path RunFolder() const { return m_folder / "logs" / (std::string("VexaLogs-") + kStamp); }
    fs::path FileOf(const std::string& kind, int number) const
    {
        char name[64];
        // Numbers are zero-padded to six digits, so the first file of a kind ends in -000001.txt.
        std::snprintf(name, sizeof(name), "%s-%s-%06d.txt", kind.c_str(), kStamp, number);
        return RunFolder() / kind / name;
    }

    fs::path m_folder;
    // The clock is declared before m_scoped, so it is constructed before the scope installs it and
    // destroyed after the scope removes it.
    vexa::FakeClock m_clock{COleDateTime(2026, 3, 5, 9, 7, 2)};
    vexa::ScopedClock m_scoped{m_clock};
};

// Sets the global level and every kind to 1, for tests that need all kind folders.
const char* const kAllKinds =
    "<LogLevel>1</LogLevel><Sessions><LogLevel>1</LogLevel></Sessions><Questions><LogLevel>1</LogLevel></Questions>"
    "<NLQs><LogLevel>1</LogLevel></NLQs><QSets><LogLevel>1</LogLevel></QSets><Scales><LogLevel>1</LogLevel></Scales>"
    "<Interviews><LogLevel>1</LogLevel></Interviews>";

TEST_F(LogFileTest, OffWithoutGlobalLevel)
{
    // An empty Logging section and a global level of 0 both leave logging off, even when a kind is
    // set to level 1.
    for (const char* logging : {"", "<LogLevel>0</LogLevel><Sessions><LogLevel>1</LogLevel></Sessions>"}) {
        const CqVexaConfig config = Config(logging);
        CqLogFileManager manager;
        manager.CreateLogFiles(&config);
        EXPECT_FALSE(manager.IsEnabled());
        manager.CountLogon();
        m_clock.AdvanceSeconds(30000);
        manager.WriteAll();
        // When logging is disabled, nothing is created on disk, not even the logs folder.
        EXPECT_FALSE(fs::exists(m_folder / "logs")) << logging;
    }
    CqLogFileManager manager;
    // A null config is accepted and also leaves logging off.
    manager.CreateLogFiles(nullptr);
    EXPECT_FALSE(manager.IsEnabled());
}

TEST_F(LogFileTest, OnlyKindsWithAPositiveLevelGetAFolder)
{
    const CqVexaConfig config = Config(
        "<LogLevel>1</LogLevel><Sessions><LogLevel>1</LogLevel></Sessions><Questions><LogLevel>-1</LogLevel></"
        "Questions>");
    CqLogFileManager manager;
    manager.CreateLogFiles(&config);
    ASSERT_TRUE(manager.IsEnabled());
    // The run folder is reported with a trailing slash.
    EXPECT_EQ(manager.GetRunFolder(), RunFolder().string() + "/");
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(RunFolder()))
        folders.push_back(entry.path().filename().string());
    EXPECT_EQ(folders, std::vector<std::string>{"Sessions"});
    // A kind without a positive level has no log file object.
    EXPECT_EQ(manager.GetLogFile(CqLogFileManager::slotQuestions), nullptr);
    EXPECT_EQ(manager.GetLogFile(CqLogFileManager::slotSessions)->GetFolder(), RunFolder().string() + "/Sessions/");
}

TEST_F(LogFileTest, FilesRollOverWhenThePeriodHasPassed)
{
    const CqVexaConfig config = Config("<LogLevel>1</LogLevel><Sessions><LogLevel>1</LogLevel></Sessions>");
    CqLogFileManager manager;
    manager.CreateLogFiles(&config);
    for (int i = 0; i < 3; ++i)
        manager.CountLogon();
    manager.CountLogoff();

    // No WriteFrequency is given, so the period here is six hours. 2 h plus 4 h lands exactly on
    // it and writes nothing; one more second passes it.
    m_clock.AdvanceSeconds(2 * 3600);
    manager.WriteAll();
    m_clock.AdvanceSeconds(4 * 3600);  // exactly one period: not yet
    manager.WriteAll();
    EXPECT_FALSE(fs::exists(FileOf("Sessions", 1)));

    m_clock.AdvanceSeconds(1);
    manager.WriteAll();
    // Stamp 09.07.02 + 6 h + 1 s, then 3 logons, 1 logoff, and their difference 3 - 1 = 2.
    EXPECT_EQ(ReadAll(FileOf("Sessions", 1)), "2026-03-05_15.07.03.0005\t3\t1\t2\r\n");

    // The next period starts at the file just written; totals keep growing.
    manager.CountLogon();
    // 21601 s is six hours and one second after the write at 15.07.03, which gives 21.07.04. The
    // new logon raises the totals to 4 and 3.
    m_clock.AdvanceSeconds(21601);
    manager.WriteAll();
    EXPECT_EQ(ReadAll(FileOf("Sessions", 2)), "2026-03-05_21.07.04.0005\t4\t1\t3\r\n");
}

TEST_F(LogFileTest, CountingKindsWriteOneLinePerItem)
{
    const CqVexaConfig config = Config(std::string(kAllKinds) + "<WriteFrequency>10</WriteFrequency>");
    CqLogFileManager manager;
    manager.CreateLogFiles(&config);
    // NLQ texts are lower-cased and tabs become spaces, so these five calls give two lines of
    // count 2. The empty text is not counted.
    manager.CountNLQ("Headache");
    manager.CountNLQ("headache");
    manager.CountNLQ("");
    manager.CountNLQ("sore\tthroat");
    manager.CountNLQ("Sore throat");
    manager.CountQuestion(17);
    manager.CountQuestion(17);
    manager.CountQSet(38);
    manager.CountScale(5);
    // 11 s passes the 10-second frequency set for every kind, so one WriteAll writes them all.
    m_clock.AdvanceSeconds(11);
    manager.WriteAll();
    const std::string stamp = "2026-03-05_09.07.13.0005\t";
    EXPECT_EQ(ReadAll(FileOf("NLQs", 1)), stamp + "headache\t2\r\n" + stamp + "sore throat\t2\r\n");
    EXPECT_EQ(ReadAll(FileOf("Questions", 1)), stamp + "17\t2\r\n");
    EXPECT_EQ(ReadAll(FileOf("QSets", 1)), stamp + "38\t1\r\n");
    EXPECT_EQ(ReadAll(FileOf("Scales", 1)), stamp + "5\t1\r\n");
    // Sessions writes a line even with nothing counted, with three zero columns.
    EXPECT_EQ(ReadAll(FileOf("Sessions", 1)), stamp + "0\t0\t0\r\n");
}

TEST_F(LogFileTest, InterviewsWriteEndedEntriesWithComplaintsAndForgetEndedOnes)
{
    const CqVexaConfig config = Config(
        "<LogLevel>1</LogLevel><Interviews><LogLevel>1</LogLevel><WriteFrequency>60</WriteFrequency></Interviews>");
    CqLogFileManager manager;
    manager.CreateLogFiles(&config);
    // The cast assumes the Interviews slot holds a CqLogFileInterviews. The ASSERT only rules out
    // null.
    auto* interviews = static_cast<CqLogFileInterviews*>(manager.GetLogFile(CqLogFileManager::slotInterviews));
    ASSERT_NE(interviews, nullptr);

    const std::string done = "{11111111-1111-1111-1111-111111111111}";
    const std::string empty = "{22222222-2222-2222-2222-222222222222}";
    const std::string open = "{33333333-3333-3333-3333-333333333333}";
    // The texts are joined with ", ". Tabs and newlines inside a text become spaces, and the empty
    // text is skipped.
    manager.LogInterviewPatient(done, 2, 12000, m_clock.Now());
    manager.LogInterviewText(done, "headache");
    manager.LogInterviewText(done, "");
    manager.LogInterviewText(done, "cough\tand\nfever");
    // The 95 s between start and end appears as the duration column and moves the stamp to
    // 09.08.37.
    m_clock.AdvanceSeconds(95);
    manager.LogInterviewValue(done, 42);
    manager.LogInterviewStatus(done, 1);
    manager.LogInterviewEnd(done);
    manager.LogInterviewPatient(empty, 1, 100, m_clock.Now());
    manager.LogInterviewEnd(empty);
    manager.LogInterviewText(open, "rash");

    manager.WriteAll();
    // Only the entry with texts and a value writes a line. The entry ended with only patient data
    // writes none.
    EXPECT_EQ(ReadAll(FileOf("Interviews", 1)),
              "2026-03-05_09.08.37.0005\t" + done + "\t\t\t2\t12000\t42\t95\t1\t1\theadache, cough and fever\r\n");
    // After the write, ended entries are forgotten whether or not they produced a line, while the
    // open entry stays.
    EXPECT_FALSE(interviews->HasEntry(done));
    EXPECT_FALSE(interviews->HasEntry(empty));
    EXPECT_TRUE(interviews->HasEntry(open));
}

// A line's stamp is one reading of the clock (second and millisecond
// together), whatever else the log reads.
TEST_F(LogFileTest, LineStampIsOneReadingOfTheClock)
{
    const CqVexaConfig config = Config("<LogLevel>1</LogLevel><Sessions><LogLevel>1</LogLevel></Sessions>");
    {
        testclock::SteppingClock stepping(COleDateTime(2026, 3, 5, 9, 7, 2), 700, 600);
        vexa::ScopedClock scoped(stepping);
        CqLogFileManager manager;
        manager.CreateLogFiles(&config);
        manager.CountLogon();
    }
    std::string text;
    // The file is found by prefix because its stamp depends on the stepping clock.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder / "logs"))
        if (entry.path().filename().string().rfind("Sessions-", 0) == 0)
            text = ReadAll(entry.path());
    int nMinute = -1, nSecond = -1, nMs = -1;
    ASSERT_EQ(std::sscanf(text.c_str(), "2026-03-05_09.%d.%d.%d", &nMinute, &nSecond, &nMs), 3) << text;
    // The stamp is turned back into milliseconds after 09:00, so one check covers minute, second
    // and millisecond together. A stamp that mixed two readings would fall off the clock's 600 ms
    // step grid.
    const int nTotalMs = (nMinute * 60 + nSecond) * 1000 + nMs;
    EXPECT_GE(nTotalMs, 7 * 60000 + 2700) << text;
    EXPECT_EQ((nTotalMs - (7 * 60000 + 2700)) % 600, 0) << text;
}

TEST_F(LogFileTest, ShutDownWritesWhatIsPending)
{
    const CqVexaConfig config = Config(std::string(kAllKinds));
    {
        CqLogFileManager manager;
        manager.CreateLogFiles(&config);
        manager.CountLogon();
        manager.CountQSet(7);
        m_clock.AdvanceSeconds(60);
        // 60 s is well short of the period, so this write produces nothing.
        manager.WriteAll();
        EXPECT_FALSE(fs::exists(FileOf("Sessions", 1)));
    }
    // Destroying the manager wrote the pending counts, stamped with the clock as it then stood:
    // start plus 60 s.
    EXPECT_EQ(ReadAll(FileOf("Sessions", 1)), "2026-03-05_09.08.02.0005\t1\t0\t1\r\n");
    EXPECT_EQ(ReadAll(FileOf("QSets", 1)), "2026-03-05_09.08.02.0005\t7\t1\r\n");
    // Kinds with nothing recorded write no file.
    EXPECT_FALSE(fs::exists(FileOf("Scales", 1)));
    EXPECT_FALSE(fs::exists(FileOf("Interviews", 1)));
}

TEST_F(LogFileTest, WindowsLogPathsLiveUnderTheRoot)
{
    const std::string root = vexa::GetRootPath().string();
    // A drive path is moved under the root path, and an empty path falls back to the same folder.
    // A POSIX path is kept as it is and gets a trailing slash.
    EXPECT_EQ(CqLogFileManager::MapLogPath("C:\\HVDLL\\Logs"), root + "/HVDLL/Logs/");
    EXPECT_EQ(CqLogFileManager::MapLogPath(""), root + "/HVDLL/Logs/");
    EXPECT_EQ(CqLogFileManager::MapLogPath("/var/log/vexa"), "/var/log/vexa/");
}

}  // namespace
