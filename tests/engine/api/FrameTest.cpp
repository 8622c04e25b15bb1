// The export frame: trace lines, the code cell, caught exceptions, and the
// logon text kept out of the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "services/CxTrace.h"
#include "platform/Exceptions.h"
#include "api/VexaExportFrame.h"
#include "vexa/vexaapi.h"

namespace {

// Each test first starts the application, then points the trace at a file of its own, empties it
// and switches tracing on; TearDown switches tracing off and deletes the file, so every test reads
// only the lines its own calls wrote.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application starts first: its start reads the switch file,
        // which would switch the trace off again.
        ASSERT_TRUE(CVexaEngApp::GetApp().InitInstance());
        // A file of this process's own: test processes run side by side.
        m_path = std::filesystem::temp_directory_path() / ("vexa-frame-trace-" + std::to_string(::getpid()) + ".txt");
        // std::filesystem::resize_file throws if the path does not exist, so the file must already
        // be there after InitTrace; truncating it drops whatever an earlier run of the same
        // process id left behind.
        InitTrace(m_path.string());
        std::filesystem::resize_file(m_path, 0);
        // ASSERT rather than EXPECT: with tracing off, every trace check below would fail for a
        // reason unrelated to the call under test.
        ASSERT_TRUE(SetTraceEnabled(1));
    }
    void TearDown() override
    {
        SetTraceEnabled(0);
        // The error_code overload of remove does not throw, so a missing file cannot make TearDown
        // fail.
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }

    std::string TraceText() const
    {
        // Read in binary so that the CR of each CR LF line end reaches the loop below, which
        // strips it; the expectations can then be written with plain \n.
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The trace file is written in text mode: CR LF line ends.
        std::string lines = text.str();
        std::string out;
        for (char ch : lines)
            if (ch != '\r')
                out += ch;
        return out;
    }

    std::filesystem::path m_path;
};

TEST_F(FrameTest, FailedLogonIsTracedWithoutItsLogonText)
{
    // No knowledge-base reader is installed in this program: the logon fails.
    QHSESSION h = 0;
    int32_t erc = 0;
    // A failed logon returns 0, writes the code into the cell and sets the handle to -1.
    EXPECT_EQ(QLogonEx("secret-api-key", &h, &erc), 0);
    EXPECT_EQ(erc, VEXA_ERC_OPEN_DATA_FILE);
    EXPECT_EQ(h, static_cast<QHSESSION>(-1));
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("QLogonEx\n"), std::string::npos) << trace;
    // The closing line is indented seven spaces and gives each value in angle brackets: the code
    // in decimal (178 here) and the handle in hex behind an x, so -1 prints as xffffffff.
    EXPECT_NE(trace.find("       *Done <bSuccess=0> <erc=178> <hQSession=xffffffff>\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("**********ERROR**********\n"), std::string::npos);
    // The key passed to QLogonEx must not appear anywhere in the trace, not even on the call line.
    EXPECT_EQ(trace.find("secret-api-key"), std::string::npos) << "the logon text is a credential";
}

TEST_F(FrameTest, LinesOfASessionCall)
{
    int32_t erc = 0;
    // 0x1234abcd was never handed out as a session, so QLogoff fails with the invalid-session code
    // (101 in the trace).
    EXPECT_EQ(QLogoff(0x1234abcd, &erc), 0);
    EXPECT_EQ(erc, VEXA_ERC_INVALID_SESSION);
    const std::string trace = TraceText();
    // The call line names the function and gives the handle in hex without leading zeros,
    // x1234abcd.
    EXPECT_NE(trace.find("QLogoff <hQSession=x1234abcd>\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("       *Done <bSuccess=0> <erc=101>\n"), std::string::npos) << trace;
}

TEST_F(FrameTest, EndOfInterviewIsNoError)
{
    int32_t erc = 0;
    // VexaExport takes the code cell, a function that returns the call's trace line, and the body;
    // when the body returns false, its status code goes into the cell and the frame returns 0.
    EXPECT_EQ(VexaExport(
                  &erc, [] { return std::string("QGetNextQuestionIds\n"); },
                  [](CqEngine&, CqStatus& status) {
                      status.SetErc(VEXA_ERC_NO_MORE_QUESTIONS);
                      return false;
                  }),
              0);
    EXPECT_EQ(erc, VEXA_ERC_NO_MORE_QUESTIONS);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("       *Done <bSuccess=0> <erc=110>\n"), std::string::npos) << trace;
    // Running out of questions is traced as a failed call (bSuccess=0), but without the ERROR
    // banner that the failed logon gets.
    EXPECT_EQ(trace.find("ERROR"), std::string::npos) << trace;
}

TEST_F(FrameTest, ExceptionsBecomeCodes)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        int32_t erc;
    };
    // A file exception maps to the open-data-file code; every other exception, including a
    // non-std::exception value such as the int 42, maps to the internal code.
    const Case cases[] = {
        {"file", [] { throw CFileException(CFileException::hardIO, 5, "x"); }, VEXA_ERC_OPEN_DATA_FILE},
        {"archive", [] { throw CArchiveException(CArchiveException::endOfFile); }, VEXA_ERC_INTERNAL},
        {"memory", [] { throw std::bad_alloc(); }, VEXA_ERC_INTERNAL},
        {"other", [] { throw std::runtime_error("boom"); }, VEXA_ERC_INTERNAL},
        {"anything", [] { throw 42; }, VEXA_ERC_INTERNAL},
    };
    for (const Case& c : cases) {
        int32_t erc = 0;
        // A null trace-line function is accepted as well.
        EXPECT_EQ(VexaExport(&erc, nullptr,
                             [&](CqEngine&, CqStatus&) {
                                 c.raise();
                                 return true;
                             }),
                  0)
            << c.name;
        EXPECT_EQ(erc, c.erc) << c.name;
        // The same throw with a null code cell must still be caught, and the frame must still
        // return 0.
        EXPECT_EQ(VexaExport(nullptr, nullptr,
                             [&](CqEngine&, CqStatus&) {
                                 c.raise();
                                 return true;
                             }),
                  0)
            << c.name << ": a null code cell is not written";
    }
}

// A plain TEST without the fixture, so tracing stays off; every entry point must accept a null
// code cell, and QLogoffAll and QTerminate return 1 here while the others return 0.
TEST(ExportFrame, NullCodeCellIsAllowedEverywhere)
{
    QHSESSION h = 0;
    EXPECT_EQ(QLogon(&h, nullptr), 0);
    EXPECT_EQ(QLogoff(h, nullptr), 0);
    EXPECT_EQ(QLogoffEx(h, 1, nullptr), 0);
    EXPECT_EQ(QLogoffAll(nullptr), 1);
    EXPECT_EQ(QInitialize(nullptr, nullptr), 0);
    EXPECT_EQ(QGetVersionInfo(nullptr, nullptr), 0);
    EXPECT_EQ(QGetLanguages(nullptr, nullptr), 0);
    EXPECT_EQ(QGetInterviewDataSessionList(nullptr, nullptr), 0);
    EXPECT_EQ(QTerminate(nullptr), 1);
}

TEST(ExportFrame, LogonWithoutAHandleCell)
{
    int32_t erc = 0;
    // Without a cell to receive the handle, the logon fails with VEXA_ERC_MISSING before any
    // knowledge base is touched.
    EXPECT_EQ(QLogonEx("x", nullptr, &erc), 0);
    EXPECT_EQ(erc, VEXA_ERC_MISSING);
}

TEST(MemCpy, CopiesAnElementOrTheStart)
{
    const int32_t source[] = {10, 20, 30};
    int32_t dest = 0;
    // The last argument picks the element: -1 and 0 both copy source[0] (10), and 2 copies
    // source[2] (30); on success dest is returned.
    EXPECT_EQ(QMemCpy(&dest, source, sizeof(int32_t), -1), &dest);
    EXPECT_EQ(dest, 10);
    EXPECT_EQ(QMemCpy(&dest, source, sizeof(int32_t), 0), &dest);
    EXPECT_EQ(dest, 10);
    EXPECT_EQ(QMemCpy(&dest, source, sizeof(int32_t), 2), &dest);
    EXPECT_EQ(dest, 30);
    // A null destination or source, a negative size, or an index below -1 each return nullptr.
    EXPECT_EQ(QMemCpy(nullptr, source, 4, 0), nullptr);
    EXPECT_EQ(QMemCpy(&dest, nullptr, 4, 0), nullptr);
    EXPECT_EQ(QMemCpy(&dest, source, -1, 0), nullptr);
    EXPECT_EQ(QMemCpy(&dest, source, 4, -2), nullptr);
}

}  // namespace
