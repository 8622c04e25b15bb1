// The trace lines of the interview calls whose lines carry more than the
// session handle.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "services/CxTrace.h"
#include "PagesTestFixture.h"
#include "platform/StringUtil.h"

namespace {

// Sends the trace to a temporary file for each test and reads it back, so a test can look for the
// lines that one call writes.
class TraceLinesTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();  // the engine has started: its start no longer switches the trace
        // A file of this process's own: test processes run side by side.
        m_path = std::filesystem::temp_directory_path() / ("vexa-trace-lines-" + std::to_string(::getpid()) + ".txt");
        InitTrace(m_path.string());
        ASSERT_TRUE(SetTraceEnabled(1));
    }
    void TearDown() override
    {
        SetTraceEnabled(0);
        std::error_code ec;
        // The error_code form of remove does not throw, so a missing file cannot fail TearDown.
        std::filesystem::remove(m_path, ec);
        PagesTest::TearDown();
    }
    // The file is truncated before each call, so the read-back holds only that call's lines.
    void Clear() { std::filesystem::resize_file(m_path, 0); }
    std::string TraceText() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string out;
        // Carriage returns are dropped so the expected lines can end in a bare newline.
        for (char ch : text.str())
            if (ch != '\r')
                out += ch;
        return out;
    }

    std::filesystem::path m_path;
};

// Rows run in order on one session, and each checks its lines as substrings, so other lines around
// them do not matter. The handle appears in hexadecimal. A refused call, such as the one for
// question 4242, writes its leaving line with bSuccess=0 and then the ERROR banner.
TEST_F(TraceLinesTest, EntryAndLeavingLines)
{
    SetPatient(1);
    QQuestionInfo info = Record<QQuestionInfo>();
    QAnswerInfo answer = Record<QAnswerInfo>();
    int32_t id = 0;
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    const std::string h = vexa::Format("<hQSession=x%x>", m_h);
    const std::string done = "       *Done <bSuccess=";
    const std::string question = "<bControl=0> <cAnswers=2> <szText=Is this visit about a new problem?>\n";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"current question",
         [&] { QGetCurrentQuestion(m_h, &id, &info, &m_erc); },
         {"QGetCurrentQuestion " + h + " <cbSize=32>\n", done + "1> <erc=0> <idQuestion=100> " + question}},
        {"question info",
         [&] { QGetQuestionInfo(m_h, 100, &info, &m_erc); },
         {"QGetQuestionInfo " + h + " <idQuestion=100> <cbSize=32>\n", done + "1> <erc=0> " + question}},
        {"question info refused",
         [&] { QGetQuestionInfo(m_h, 4242, &info, &m_erc); },
         {done + "0> <erc=111> <bControl=0> <cAnswers=0> <szText=>\n", "**********ERROR**********\n"}},
        {"answer info", [&] { QGetAnswerInfo(m_h, N, &answer, &m_erc); }, {"QGetAnswerInfo " + h + " <cbSize=24>\n"}},
        {"current ids",
         [&] { QGetCurrentQuestionIds(m_h, &pIds, &cIds, &m_erc); },
         {"QGetCurrentQuestionIds " + h + "\n", done + "1> <erc=0> <cQuestionIdsRet=1>\n"}},
        {"next ids pending",
         [&] { QGetNextQuestionIds(m_h, &pIds, &cIds, &m_erc); },
         {done + "0> <erc=109> <cQuestionIdsRet=0>\n"}},
        {"done at", [&] { QGetQuestionDoneAt(m_h, 3, &id, &m_erc); }, {"QGetQuestionDoneAt " + h + " <iQuestion=3>\n"}},
        {"to-do", [&] { QAddToDoQSetEx(m_h, 50, 1, &m_erc); }, {"QAddToDoQSetEx " + h + " <idQSet=50>\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        c.call();
        const std::string trace = TraceText();
        // Each expected line must appear somewhere, and the whole trace is printed on failure.
        for (const std::string& line : c.lines)
            EXPECT_NE(trace.find(line), std::string::npos) << line << "\nin\n" << trace;
    }
}

// Personal data never reaches the trace: the social security number, form
// responses, screening file names and field values.
TEST_F(TraceLinesTest, PatientDataStaysOutOfTheTrace)
{
    SetPatient(1);
    // The trace is cleared after SetPatient, so only the calls below are in it.
    Clear();
    const char* psz = nullptr;
    QSetPatientSSN(m_h, "123-45-6789", &m_erc);
    QGetPatientSSN(m_h, &psz, &m_erc);
    QAnswerQuestionForm(m_h, 1, "{\"Answer\": \"private-response-4412\"}", &psz, &m_erc);
    QWriteScreeningData(m_h, "/nonexistent-folder/Private-Patient-Name.cv2", &m_erc);
    QReadScreeningData(m_h, "/nonexistent-folder/Private-Patient-Name.cv2", &m_erc);
    QLookupAnswerField(m_h, 1, 1, 1, &psz, &m_erc);
    const std::string trace = TraceText();
    // The call names must be present, which shows the trace was on while their arguments stayed
    // out of it.
    EXPECT_NE(trace.find("QAnswerQuestionForm"), std::string::npos) << trace;
    EXPECT_NE(trace.find("QWriteScreeningData"), std::string::npos) << trace;
    // The number is looked for both with and without dashes.
    for (const char* secret : {"123-45-6789", "123456789", "private-response-4412", "Private-Patient-Name"})
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret << "\nin\n" << trace;
}

}  // namespace
