/*
 * Tests the trace facility. A switch file under the VEXA_ROOT folder decides whether tracing is
 * on, InitTrace reads it and opens the trace file, and WriteTrace formats text into lines that
 * begin with a time stamp and the process and thread ids. The fixture points VEXA_ROOT at a fresh
 * temporary folder for each test, with an HVDLL subfolder. Afterwards it turns tracing off and
 * restores the old value. Each test must therefore write its switch file before calling InitTrace.
 * Tests that check the stamp install a fake or stepping clock for their duration.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "platform/Clock.h"
#include "services/CxTrace.h"
#include "platform/StringUtil.h"
#include "SteppingClock.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A missing file gives an empty string, because the stream then
// yields no characters.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True when the line is a whole trace line: the prefix with blank-padded
// numbers and hex ids, then the body.
bool IsWholeLine(const std::string& line, const std::string& body)
{
    // Each '#' matches a digit or a blank, because the prefix pads numbers with blanks instead of
    // zeros. Every other character must match exactly.
    const std::string mask = "####-##-## ##:##:##:#### ";
    if (line.size() < mask.size())
        return false;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char ch = line[i];
        if (mask[i] == '#' ? !(ch == ' ' || std::isdigit(static_cast<unsigned char>(ch))) : ch != mask[i])
            return false;
    }
    size_t pos = mask.size();
    // Each id must be a lower-case hex number of at least one digit between the tag and '> '. An
    // upper-case hex digit ends the number, so the line then fails the check.
    for (const char* id : {"<pid=x", "<tid=x"}) {
        if (line.compare(pos, std::string(id).size(), id) != 0)
            return false;
        pos += std::string(id).size();
        const size_t digits = pos;
        while (pos < line.size() && std::isxdigit(static_cast<unsigned char>(line[pos])) &&
               !std::isupper(static_cast<unsigned char>(line[pos])))
            ++pos;
        if (pos == digits || line.compare(pos, 2, "> ") != 0)
            return false;
        pos += 2;
    }
    // Everything after the second id is the body and must match exactly, so a line mixing text
    // from two writes fails.
    return line.substr(pos) == body;
}

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name contains the process id and the test name, so separate runs and separate
        // tests do not share files. The folder is removed first in case an earlier run left it
        // behind.
        m_root = fs::temp_directory_path() / ("vexa-trace-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "HVDLL");
        // The previous VEXA_ROOT is saved so TearDown can restore it. An empty saved value is
        // treated as unset.
        const char* previous = std::getenv("VEXA_ROOT");
        m_previousRoot = previous ? previous : "";
        ::setenv("VEXA_ROOT", m_root.c_str(), 1);
    }
    void TearDown() override
    {
        // Tracing is switched off before the folder is deleted, so later tests start with tracing
        // disabled.
        SetTraceEnabled(0);
        if (m_previousRoot.empty())
            ::unsetenv("VEXA_ROOT");
        else
            ::setenv("VEXA_ROOT", m_previousRoot.c_str(), 1);
        fs::remove_all(m_root);
    }
    void WriteSwitchFile(const std::string& content)
    {
        // Writes to the path the trace computes from VEXA_ROOT, so SetUp must already have set the
        // root.
        std::ofstream(GetTraceSwitchFilePath(), std::ios::binary) << content;
    }

    fs::path m_root;
    std::string m_previousRoot;
};

TEST_F(TraceTest, FilesLiveUnderTheRootWithTheirNames)
{
    EXPECT_EQ(GetTraceSwitchFilePath(), m_root / "HVDLL" / "XTRACE.INI");
    EXPECT_EQ(GetDefaultTraceFilePath(), m_root / "HVDLL" / "VEXALOG.TXT");
}

TEST_F(TraceTest, WithoutSwitchFileNothingIsWritten)
{
    // Enabling tracing by a call is not enough. Without a switch file, InitTrace leaves tracing
    // off and nothing is written.
    SetTraceEnabled(1);
    InitTrace(GetDefaultTraceFilePath().string());
    EXPECT_FALSE(IsTraceEnabled());
    WriteTrace("hello\n");
    EXPECT_EQ(ReadAll(GetDefaultTraceFilePath()), "");
}

TEST_F(TraceTest, LinePrefixPadsWithBlanksAndWritesHexIds)
{
    // This switch file uses CRLF line ends and also sets the assert level, which is read back as
    // 3.
    WriteSwitchFile("[Diagnostics]\r\nFileTraceEnabled=1\r\nAssertLevel=3\r\n");
    vexa::FakeClock clock(COleDateTime(2026, 3, 5, 9, 7, 2));
    clock.SetMillisecond(15);
    vexa::ScopedClock scoped(clock);
    InitTrace(GetDefaultTraceFilePath().string());
    EXPECT_TRUE(IsTraceEnabled());
    EXPECT_EQ(GetTraceAssertLevel(), 3);
    WriteTrace("QLogon(%d, %s)\n", 42, "x");
    // Each stamp field is padded with blanks to its width: hour 9 becomes ' 9' and 15 milliseconds
    // becomes '  15'. The line ends in CRLF even though the text ended in LF.
    const std::string expected = vexa::Format("2026- 3- 5  9: 7: 2:  15 <pid=x%x> <tid=x%x> QLogon(42, x)\r\n",
                                              static_cast<unsigned>(::getpid()), static_cast<unsigned>(::gettid()));
    EXPECT_EQ(ReadAll(GetDefaultTraceFilePath()), expected);
}

// The second and the millisecond come from one reading of the clock: a
// clock read twice near a second's end would give a stamp earlier than
// the moment before it.
TEST_F(TraceTest, StampIsOneReadingOfTheClock)
{
    WriteSwitchFile("[Diagnostics]\r\nFileTraceEnabled=1\r\n");
    // The clock starts 700 ms into second 2 and advances 600 ms on every reading, giving the
    // moments listed below.
    testclock::SteppingClock clock(COleDateTime(2026, 3, 5, 9, 7, 2), 700, 600);
    vexa::ScopedClock scoped(clock);
    InitTrace(GetDefaultTraceFilePath().string());
    WriteTrace("first\n");
    const std::string text = ReadAll(GetDefaultTraceFilePath());
    // Whatever the trace read before, its stamp is one reading: a whole
    // moment of the stepping clock (9:07:02.700, 9:07:03.300, ...).
    int nSecond = -1, nMs = -1;
    ASSERT_EQ(std::sscanf(text.c_str(), "2026- 3- 5  9: 7:%d:%d", &nSecond, &nMs), 2) << text;
    const int nTotalMs = nSecond * 1000 + nMs;
    // For example, a reading of 9:07:03.300 gives 3 and 300, a total of 3300, and 3300 - 2700 is a
    // multiple of 600. Taking the second from 2.700 and the milliseconds from 3.300 would give
    // 2300, which fails both checks.
    EXPECT_EQ((nTotalMs - 2700) % 600, 0) << text;
    EXPECT_GE(nTotalMs, 2700) << text;
}

TEST_F(TraceTest, WindowsTracePathIsPlacedUnderTheRoot)
{
    // Switch files with LF-only line ends are accepted too.
    WriteSwitchFile("[Diagnostics]\nFileTraceEnabled=1\n");
    // kTraceFile is given as the path, and the banner is expected in the default file under the
    // root.
    InitTrace(kTraceFile);
    WriteTrace("banner\n");
    EXPECT_NE(ReadAll(GetDefaultTraceFilePath()).find("> banner\r\n"), std::string::npos);
}

TEST_F(TraceTest, SwitchTakesOnlyZeroAndOne)
{
    WriteSwitchFile("[Diagnostics]\nFileTraceEnabled=1\n");
    InitTrace(GetDefaultTraceFilePath().string());
    // 2 is rejected and leaves the state unchanged.
    EXPECT_FALSE(SetTraceEnabled(2));
    EXPECT_TRUE(IsTraceEnabled());
    EXPECT_TRUE(SetTraceEnabled(0));
    EXPECT_FALSE(IsTraceEnabled());
    WriteTrace("off\n");
    EXPECT_EQ(ReadAll(GetDefaultTraceFilePath()), "");
    // -1 is rejected as well and leaves tracing off.
    EXPECT_FALSE(SetTraceEnabled(-1));
    EXPECT_FALSE(IsTraceEnabled());
}

TEST_F(TraceTest, MissingFolderAtStartUpLosesEveryLine)
{
    WriteSwitchFile("[Diagnostics]\nFileTraceEnabled=1\n");
    // The folder of the trace file does not exist when InitTrace runs. Creating the folder and the
    // file afterwards does not bring tracing back.
    const fs::path path = m_root / "later" / "VEXALOG.TXT";
    InitTrace(path.string());
    fs::create_directories(path.parent_path());
    std::ofstream(path).flush();
    WriteTrace("lost\n");
    EXPECT_EQ(ReadAll(path), "");
}

TEST_F(TraceTest, LongTextIsCutAt14999Characters)
{
    WriteSwitchFile("[Diagnostics]\nFileTraceEnabled=1\n");
    InitTrace(GetDefaultTraceFilePath().string());
    const std::string text(20000, 'x');
    WriteTrace("%s", text.c_str());
    const std::string written = ReadAll(GetDefaultTraceFilePath());
    // Counts the characters after the '> ' that ends the thread id. They must total 14999 out of
    // the 20000 given.
    const size_t prefixEnd = written.find("> ", written.find("<tid=")) + 2;
    EXPECT_EQ(written.size() - prefixEnd, 14999u);
}

TEST_F(TraceTest, TwoThreadsWriteWholeLines)
{
    WriteSwitchFile("[Diagnostics]\nFileTraceEnabled=1\n");
    InitTrace(GetDefaultTraceFilePath().string());
    // Two threads write long bodies many times, so any torn or interleaved line would show up in
    // the check below.
    constexpr int kLines = 200;
    const std::string bodyA(300, 'a');
    const std::string bodyB(300, 'b');
    std::thread first([&] {
        for (int i = 0; i < kLines; ++i)
            WriteTrace("%s\n", bodyA.c_str());
    });
    std::thread second([&] {
        for (int i = 0; i < kLines; ++i)
            WriteTrace("%s\n", bodyB.c_str());
    });
    first.join();
    second.join();

    std::istringstream in(ReadAll(GetDefaultTraceFilePath()));
    int count = 0;
    // getline splits at LF, so each line keeps its CR. That is why the expected bodies end in
    // '\r'.
    for (std::string text; std::getline(in, text); ++count)
        ASSERT_TRUE(IsWholeLine(text, bodyA + "\r") || IsWholeLine(text, bodyB + "\r")) << text.substr(0, 80);
    // Every write must produce exactly one line, with none lost or split.
    EXPECT_EQ(count, 2 * kLines);
}

}  // namespace
