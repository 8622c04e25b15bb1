// A patient whose name and complaint carry bytes that are not UTF-8: the
// documents that declare UTF-8 are read by their readers (xmllint for the
// XHTML types, jq for the JSON log), while the engine keeps the text as
// given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SampleScreening.h"
#include "common/TextEscape.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"

namespace {

using namespace report_test;

// A fixed clock time for every screening in the suite, so the reports do not depend on the real
// date.
const COleDateTime kUtf8ScreeningTime(2026, 3, 9, 14, 5, 0);

// A lone continuation byte, a cut sequence, an overlong slash and a
// Windows-1252 e acute.
const std::string kBadName = "Ren\xE9 \x80Sm\xC3 \xC0\xAFith";

// Each test gets a fresh session, run through the sample screening with the bad name and
// complaint, and its own temporary folder. TearDown logs the session off and removes the folder.
class SampleUtf8ReportTest : public ::testing::Test {
protected:
    // The engine is set up once for all tests in the suite. A nonzero result fails that setup.
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        m_patient.patientName = kBadName;
        m_patient.lastName = kBadName;
        // The first complaint's text also carries bytes that are not UTF-8, so it goes into the
        // reports next to the name.
        m_patient.complaints = {{2001, "head\xFFo\xE2\x82", "Headache"}, {2002, "cough", "Cough"}};
        m_h = RunSampleScreening(m_patient);
        // Using the fixture's address in the folder name gives fixtures that are alive at the same
        // time folders of their own.
        m_dir =
            std::filesystem::temp_directory_path() / ("vexa-utf8-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
        std::filesystem::remove_all(m_dir);
    }

    // Adds the questions and answers to the whole screening with the default layout. The error
    // code is checked for each output type.
    std::string Report(const std::string& outputType)
    {
        const std::string tmpl = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + outputType +
                                 "%><%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        int32_t erc = -1;
        std::string text = CreateReport(m_h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0) << outputType;
        return text;
    }

    // Members are built in declaration order, so the clock exists before the scoped clock that is
    // given it and still exists when the scoped clock is destroyed.
    vexa::FakeClock m_clock{kUtf8ScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    Patient m_patient;
    QHSESSION m_h = 0;
    std::filesystem::path m_dir;
};

TEST_F(SampleUtf8ReportTest, DocumentsThatDeclareUtf8AreReadByTheirReaders)
{
    struct Case {
        const char* outputType;
        // Inside single quotes in the command, %s is replaced by the path of the written report.
        const char* reader;  // %s is the file
    };
    const Case cases[] = {
        {"HTMLCSS", "xmllint --noout --nonet '%s'"},
        {"HTMLCSSList", "xmllint --noout --nonet '%s'"},
        {"HTMLBootstrap", "/usr/bin/python3 -c \"import sys; open(sys.argv[1], 'rb').read().decode('utf-8')\" '%s'"},
        {"JsonLog", "jq -e . '%s' > /dev/null"},
    };
    for (const Case& c : cases) {
        const std::string text = Report(c.outputType);
        // The document must be valid UTF-8 and still hold at least one U+FFFD. That shows the bad
        // bytes were replaced and not dropped.
        EXPECT_TRUE(vexa::IsValidUtf8(text)) << c.outputType;
        EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos) << c.outputType << ": U+FFFD in place of the bytes";
        // The tool is the command's first word: "xmllint", "jq", or for HTMLBootstrap the path
        // "/usr/bin/python3", which "command -v" also accepts. A missing tool skips only the
        // outside check, because the UTF-8 checks above have already run.
        const std::string tool = std::string(c.reader).substr(0, std::string(c.reader).find(' '));
        if (std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) != 0)
            continue;
        const std::filesystem::path path = m_dir / (std::string(c.outputType) + ".out");
        // Binary mode writes the bytes exactly as the engine produced them.
        std::ofstream(path, std::ios::binary) << text;
        const std::string command = vexa::ReplaceAll(c.reader, "%s", path.string());
        // system returns 0 only when the reader exits successfully. With -e, jq also fails when
        // the document's value is null or false. The first 2000 characters of the report are shown
        // when it fails.
        EXPECT_EQ(std::system(command.c_str()), 0) << c.outputType << "\n" << text.substr(0, 2000);
    }
}

// A caller's template names its charset in any form HTML and XML allow:
// the bytes that are not UTF-8 are replaced exactly when the name is UTF-8.
TEST_F(SampleUtf8ReportTest, TheCharsetTheDocumentNamesDecides)
{
    struct Case {
        const char* head;
        bool bUtf8;
    };
    // The true cases cover double, single and missing quotes, spaces around '=', the "utf8"
    // spelling, the http-equiv form, and an XML declaration with no encoding, which XML reads as
    // UTF-8. A Windows-1252 name or no charset at all keeps the bytes.
    const Case cases[] = {
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", true},
        {"<meta charset=\"utf-8\" />", true},
        {"<meta charset='UTF-8'>", true},
        {"<meta charset = utf8>", true},
        {"<meta charset=\"windows-1252\">", false},
        {"<p>no charset</p>", false},
        {"<?xml version=\"1.0\"?><r>", true},
        {"<?xml version='1.0' encoding='UTF-8'?><r>", true},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>", false},
    };
    for (const Case& c : cases) {
        // UNFORMATTED_TXT is used so that only the head the caller wrote names a charset.
        const std::string text = CreateTypedReport(
            m_h, "UNFORMATTED_TXT", std::string(c.head) + "<%{VEXA_DATA_SCREENING_PATIENT_NAME}=DEFAULT%>");
        EXPECT_EQ(vexa::IsValidUtf8(text), c.bUtf8) << c.head << "\n" << text;
        // When UTF-8 is named, the bad name must no longer appear because its bytes were replaced.
        // Otherwise it must appear unchanged and the text stays invalid UTF-8.
        EXPECT_EQ(text.find(kBadName) == std::string::npos, c.bUtf8) << c.head << "\n" << text;
    }
}

TEST_F(SampleUtf8ReportTest, TheStoredNameIsKeptAsGiven)
{
    // The report is written first, so the check below shows that writing a JsonLog report with
    // replaced bytes leaves the session's stored name as given.
    Report("JsonLog");
    QUserInfo info = interview_test::Record<QUserInfo>();
    int32_t erc = -1;
    ASSERT_TRUE(QGetUserInfo(m_h, &info, &erc)) << erc;
    EXPECT_EQ(std::string(info.szPatientName), kBadName);
}

TEST(ToValidUtf8Test, RepairsEachBadSequenceOrReadsTheCallersCodePage)
{
    struct Case {
        std::string text;
        uint32_t codePage;
        std::string expected;
    };
    // U+FFFD encoded as UTF-8.
    const std::string r = "\xEF\xBF\xBD";
    // Under 65001 each byte that cannot start or continue a valid sequence gets its own
    // replacement. The cut sequence gives two, the overlong pair two, the encoded surrogate three,
    // and the lead byte above U+10FFFF four. Under 1252 each byte is read through that code page
    // and written as UTF-8, so \xE9 becomes C3 A9 and \x80 becomes E2 82 AC.
    const Case cases[] = {
        {"plain \xC3\xA9 \xF0\x9F\x98\x80", 65001, "plain \xC3\xA9 \xF0\x9F\x98\x80"},
        {"a\x80z", 65001, "a" + r + "z"},
        {"cut \xE2\x82", 65001, "cut " + r + r},
        {"overlong \xC0\xAF", 65001, "overlong " + r + r},
        {"surrogate \xED\xA0\x80", 65001, "surrogate " + r + r + r},
        {"beyond \xF4\x90\x80\x80", 65001, "beyond " + r + r + r + r},
        {"caf\xE9", 1252, "caf\xC3\xA9"},
        {"caf\xE9 \x80", 1252, "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vexa::ToValidUtf8(c.text, c.codePage), c.expected) << c.text;
}

}  // namespace
