// The application log's line format and two processes writing at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "../support/StationTestSupport.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPatient.h"

namespace {

std::vector<std::string> LogLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines = vexa::Split(text.str(), '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

TEST(AppLogTest, LineFormat)
{
    station_test::TempProgramFolder folder;
    vexa::FakeClock clock(COleDateTime(2026, 5, 6, 9, 15, 2));
    vexa::ScopedClock scoped(clock);
    CxOptions options;
    std::filesystem::create_directories(folder.Path() / "Screenings");
    CxAppLog log;
    log.SetFileName(&options);
    EXPECT_EQ(log.GetFileName(), (folder.Path() / "Screenings" / "CVLLog.txt").string());
    CxPatient patient;
    log.SetPatientName(patient);
    log.SetDate(COleDateTime(2026, 5, 6, 8, 0, 0));
    ASSERT_TRUE(log.Write(CxAppLog::evOptionsChanged));
    CxPatient ann;
    ann.SetName("Ann\tB", "", "Lee");
    log.SetPatientName(ann);
    ASSERT_TRUE(log.Write(CxAppLog::evPause));
    ASSERT_TRUE(log.Write(42));
    const std::vector<std::string> lines = LogLines(log.GetFileName());
    const std::string user = CxAppLog::GetUserName();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "2026/05/06 09:15:02\t\t" + user + "\tnone\t2026/05/06 08:00:00\tApplication options changed\r");
    EXPECT_EQ(lines[1], "2026/05/06 09:15:02\t\t" + user + "\tAnn B Lee\t2026/05/06 08:00:00\tPause interview\r")
        << "a tab in a name would split the line";
    EXPECT_EQ(lines[2], "2026/05/06 09:15:02\t\t" + user + "\tAnn B Lee\t2026/05/06 08:00:00\t\r");
}

TEST(AppLogTest, TwoProcessesWritingAtOnceBothArrive)
{
    station_test::TempProgramFolder folder;
    const std::string path = (folder.Path() / "CVLLog.txt").string();
    constexpr int kLines = 200;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_NE(children[c], -1);
        if (children[c] == 0) {
            CxAppLog log;
            log.SetFileName(path);
            CxPatient patient;
            patient.SetName(c == 0 ? "Alpha" : "Beta", "", "");
            log.SetPatientName(patient);
            int failures = 0;
            for (int i = 0; i < kLines; ++i)
                failures += log.Write(i % 10) ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int alpha = 0, beta = 0;
    for (const std::string& line : LogLines(path)) {
        const std::vector<std::string> fields = vexa::Split(line, '\t');
        ASSERT_EQ(fields.size(), 6u) << "a line was torn: " << line;
        alpha += fields[3] == "Alpha";
        beta += fields[3] == "Beta";
    }
    EXPECT_EQ(alpha, kLines);
    EXPECT_EQ(beta, kLines);
}

}  // namespace
