// The sample screening in every HTML output type, read by outside readers:
// tidy (against a recorded baseline of accepted warnings), xmllint for the
// XHTML types and a CSS validator for the embedded style sheets; and a
// patient name with markup in it shows as text in every type. (EpicCare
// pages go to the EpicCare message writer and are not made here.)
//
// VEXA_HTML_SAMPLE_DIR=<folder> also writes each sample page there (the
// screenshot script under tools/ uses it); VEXA_UPDATE_GOLDEN=1 records
// the tidy baselines anew (read them before checking them in).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "SampleScreening.h"
#include "formats/FormatsRegistration.h"
#include "platform/ModulePath.h"
#include "report/CqReport.h"
#include "report/CqReportHtmlPost.h"
#include "platform/StringUtil.h"

namespace {

using namespace report_test;

// The moment the fixture's fake clock is set to while the screening runs and its pages are
// written.
const COleDateTime kHtmlScreeningTime(2026, 3, 9, 14, 5, 0);

// One output type name per test parameter; the instantiations also use it as the test's name, so
// it must stay a valid gtest name.
struct HtmlType {
    const char* outputType;
};

// Runs a command, returns what it printed on both streams and its status.
std::string RunHtmlReader(const std::string& command, int& status)
{
    std::string out;
    // The shell runs the command with " 2>&1", so tidy's and xmllint's messages arrive on the one
    // pipe; the unique_ptr closes the pipe on any early exit.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // Reads in 4096-byte chunks until fread returns zero, at end of output or on a read error.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), n);
    // release() first so the deleter does not close the pipe a second time; the wait status
    // becomes the exit code, or -1 when the reader did not exit normally (a signal, for instance).
    const int raw = pclose(pipe.release());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

bool HasHtmlReader(const char* name)
{
    int status = 0;
    // The shell's "command -v" exits 0 only when the name is found; what it prints is thrown away.
    RunHtmlReader(std::string("command -v ") + name, status);
    return status == 0;
}

// tidy's messages without their positions, one per line, sorted.
std::string TidyMessages(const std::string& output)
{
    std::set<std::string> messages;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const size_t dash = line.find(" - ");
        if (line.starts_with("line ") && dash != std::string::npos)
            messages.insert(line.substr(dash + 3));
    }
    std::string text;
    for (const std::string& m : messages)
        text += m + "\n";
    return text;
}

std::string ReadHtmlFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as written; a missing file reads as an empty string, which
    // matches only when tidy printed no messages.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The contents of every style element, without the comment markers.
std::string EmbeddedCss(const std::string& page)
{
    std::string css;
    // Each search restarts one past the last "<style"; the block runs from the first '>' after it
    // to the next "</style>", and an unclosed element ends the loop.
    for (size_t open = page.find("<style"); open != std::string::npos; open = page.find("<style", open + 1)) {
        const size_t start = page.find('>', open);
        const size_t end = page.find("</style>", open);
        if (start == std::string::npos || end == std::string::npos)
            break;
        std::string block = page.substr(start + 1, end - start - 1);
        // The comment markers are dropped so the validator sees only the rules; blocks are joined
        // with newlines.
        block = vexa::ReplaceAll(vexa::ReplaceAll(block, "<!--", ""), "-->", "");
        css += block + "\n";
    }
    return css;
}

// Each test writes one page of the parameter's output type from a screening whose patient texts
// carry markup, quotes, an ampersand and non-ASCII letters.
class SampleHtmlTest : public ::testing::TestWithParam<HtmlType> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        m_patient.patientName = "<script>alert('x')</script> O'Neil & \"Co\" Zoë 日本";
        m_patient.firstName = "<b>Ann</b>";
        m_patient.complaints = {{2001, "headache <left> & \"right\"", "Headache"}, {2002, "cough", "Cough"}};
        m_h = RunSampleScreening(m_patient);
        // The random seed and the fixture's address go into the folder name, so each fixture gets
        // a folder of its own.
        m_dir = std::filesystem::temp_directory_path() /
                ("vexa-html-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
        std::filesystem::remove_all(m_dir);
    }

    std::string Page()
    {
        // The output type comes first, then the switches that bring in ROS negatives, questions
        // and answers, signature and completion lines, so the page carries most of the patient's
        // texts before the whole screening is written.
        const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + GetParam().outputType +
                                 "%><%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%>"
                                 "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%>"
                                 "<%{VEXA_PARAM_INCLUDE_PATIENT_SIGNATURE}=1%>"
                                 "<%{VEXA_PARAM_INCLUDE_COMPLETED_BY_PATIENT}=1%>"
                                 "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        int32_t erc = -1;
        std::string page = CreateReport(m_h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        // With VEXA_HTML_SAMPLE_DIR set, the page is also written there as "<type>.html"; the
        // returned page is the same either way.
        if (const char* dir = std::getenv("VEXA_HTML_SAMPLE_DIR"))
            std::ofstream(std::filesystem::path(dir) / (std::string(GetParam().outputType) + ".html"), std::ios::binary)
                << page;
        return page;
    }

    std::string Save(const std::string& text, const std::string& name)
    {
        // Saved pages live in the fixture's folder, which TearDown removes; the path is returned
        // as text for the shell commands.
        const std::filesystem::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // m_clock is declared before m_scopedClock, so the fake clock exists when it is installed and
    // outlives it.
    vexa::FakeClock m_clock{kHtmlScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    Patient m_patient;
    QHSESSION m_h = 0;
    std::filesystem::path m_dir;
};

TEST_P(SampleHtmlTest, MarkupInPatientTextShowsAsText)
{
    const std::string page = Page();
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
    EXPECT_EQ(page.find("<b>Ann"), std::string::npos);
    EXPECT_EQ(page.find("<left>"), std::string::npos);
    // Every type writes the name; the style-sheet types re-print the page
    // as XML, which keeps quotes in text as they are.
    EXPECT_NE(page.find("&lt;script&gt;alert("), std::string::npos) << page;
    // Only pages that write the reason sentence are checked for the escaped complaint; the match
    // stops before the quote, since the types differ in how they write quotes.
    if (page.find("Reason for visit") != std::string::npos) {
        EXPECT_NE(page.find("headache &lt;left&gt; &amp; "), std::string::npos);
    }
    // No tag of the template is left unexpanded in the page.
    EXPECT_EQ(page.find("<%"), std::string::npos);
}

TEST_P(SampleHtmlTest, TidyFindsNoErrorsAndOnlyTheRecordedWarnings)
{
    if (!HasHtmlReader("tidy"))
        GTEST_SKIP() << "tidy is not installed";
    const std::string path = Save(Page(), "page.html");
    int status = 0;
    // tidy exits 0 without messages, 1 with warnings only and 2 with errors, so a status below 2
    // means no errors.
    const std::string output = RunHtmlReader("tidy -q -e -utf8 '" + path + "'", status);
    EXPECT_LT(status, 2) << output;
    const std::string messages = TidyMessages(output);
    const std::filesystem::path baseline =
        std::filesystem::path(VEXA_TEST_DATA_DIR) / "tidy-baseline" / (std::string(GetParam().outputType) + ".txt");
    // With VEXA_UPDATE_GOLDEN set the baseline is rewritten before the compare, so that run always
    // matches.
    if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(baseline.parent_path());
        std::ofstream(baseline, std::ios::binary) << messages;
    }
    EXPECT_EQ(messages, ReadHtmlFile(baseline)) << output;
}

TEST_P(SampleHtmlTest, HtmlReadersFindNoErrors)
{
    if (!HasHtmlReader("tidy") || !HasHtmlReader("xmllint"))
        GTEST_SKIP() << "tidy or xmllint is not installed";
    const std::string path = Save(Page(), "page.html");
    int status = 0;
    std::string output = RunHtmlReader("tidy -errors -q -utf8 '" + path + "'", status);
    EXPECT_LT(status, 2) << output;
    // Any message or a nonzero status from xmllint's HTML parser fails the page.
    output = RunHtmlReader("xmllint --html --noout --nonet '" + path + "'", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "");
    // The declared character set: the patient's letters read back as typed.
    output = RunHtmlReader("xmllint --html --nonet --xpath 'string(//body)' '" + path + "'", status);
    EXPECT_NE(output.find("Zoë 日本"), std::string::npos) << output;
}

class SampleXhtmlTest : public SampleHtmlTest {};
class SampleStyledHtmlTest : public SampleHtmlTest {};

TEST_P(SampleXhtmlTest, PageIsValidXhtmlAndKeepsItsStylesAsXml)
{
    // The DTD comes from the XML catalog (Debian's w3c-sgml-lib), never the net.
    if (!HasHtmlReader("xmllint") ||
        !std::filesystem::exists("/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-transitional.dtd"))
        GTEST_SKIP() << "xmllint or the XHTML 1.0 DTD (w3c-sgml-lib) is not installed";
    const std::string path = Save(Page(), "page.xhtml");
    int status = 0;
    // --valid checks the page against its DOCTYPE's DTD, and --nonet keeps xmllint from fetching
    // it, so the catalog's copy is the one used.
    std::string output = RunHtmlReader("xmllint --noout --nonet --valid '" + path + "'", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "");
    // XHTML elements are in a namespace, so a plain //style would match nothing; local-name()
    // finds the style element, and its text must still hold the rules after the XML re-print.
    output = RunHtmlReader("xmllint --nonet --xpath 'string(//*[local-name()=\"style\"])' '" + path + "'", status);
    EXPECT_NE(output.find(".CVL_Body {"), std::string::npos) << output;
    EXPECT_NE(output.find(".CVL_QuestionsAnswersAnswer {"), std::string::npos) << output;
}

TEST_P(SampleXhtmlTest, PageIsWellFormedXml)
{
    if (!HasHtmlReader("xmllint"))
        GTEST_SKIP() << "xmllint is not installed";
    const std::string path = Save(Page(), "page.xhtml");
    int status = 0;
    const std::string output = RunHtmlReader("xmllint --noout --nonet '" + path + "'", status);
    EXPECT_EQ(status, 0) << output;
}

TEST_P(SampleStyledHtmlTest, EmbeddedStyleSheetsParse)
{
    const std::string css = EmbeddedCss(Page());
    // The page must carry some style text before the validator is looked for, so this check runs
    // even where the validator is not installed.
    ASSERT_NE(css.find_first_not_of(" \n"), std::string::npos);
    if (!HasHtmlReader("csstree-validator"))
        GTEST_SKIP() << "csstree-validator is not installed";
    const std::string path = Save(css, "page.css");
    int status = 0;
    const std::string output = RunHtmlReader("csstree-validator -r gnu '" + path + "'", status);
    EXPECT_EQ(status, 0) << output;
}

// The two derived fixtures add nothing; they only let their tests run on their own lists of types,
// the XHTML pair and the five styled types.
INSTANTIATE_TEST_SUITE_P(HtmlFormats, SampleHtmlTest,
                         ::testing::Values(HtmlType{"HTML"}, HtmlType{"HTMLTable"}, HtmlType{"HTMLColumn"},
                                           HtmlType{"HTMLFax"}, HtmlType{"HTMLCSS"}, HtmlType{"HTMLCSSList"},
                                           HtmlType{"HTMLBootstrap"}, HtmlType{"CernerClinicHTML"}),
                         [](const auto& info) { return std::string(info.param.outputType); });
INSTANTIATE_TEST_SUITE_P(XhtmlFormats, SampleXhtmlTest, ::testing::Values(HtmlType{"HTMLCSS"}, HtmlType{"HTMLCSSList"}),
                         [](const auto& info) { return std::string(info.param.outputType); });
INSTANTIATE_TEST_SUITE_P(StyledHtmlFormats, SampleStyledHtmlTest,
                         ::testing::Values(HtmlType{"HTMLFax"}, HtmlType{"HTMLCSS"}, HtmlType{"HTMLCSSList"},
                                           HtmlType{"HTMLBootstrap"}, HtmlType{"CernerClinicHTML"}),
                         [](const auto& info) { return std::string(info.param.outputType); });

}  // namespace

namespace {

using namespace report_test;

// The sample has two complaints, so each HPI element id ends in the complaint's number, 1 or 2.
TEST_P(SampleXhtmlTest, HpiIdsAreNumberedByComplaint)
{
    const std::string page = Page();
    for (const char* id :
         {"id=\"CVL_HPIComplaint_1\"", "id=\"CVL_HPIComplaint_PositiveParagraph_1\"", "id=\"CVL_HPIONSET_1\"",
          "id=\"CVL_HPIONSET_PositiveParagraph_1\"", "id=\"CVL_HPIComplaint_2\"",
          "id=\"CVL_HPIComplaint_PositiveParagraph_2\"", "id=\"CVL_HPIONSET_2\""})
        EXPECT_NE(page.find(id), std::string::npos) << id;
}

// The style-sheet parameters of the XHTML types, on a bare page.
std::string StyledPage(const std::string& params)
{
    // The formats are registered before a report is built directly from a template, with no
    // session or screening behind it.
    RegisterFormatsClasses();
    CqReportTemplate tmpl;
    tmpl.SetText("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HTMLCSS%>" + params + "<p>body</p>");
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.CreateReport();
    return report.GetReport();
}

TEST(StylesheetTest, TextAndFileAreAddedToTheStyleAndPathsAreRefused)
{
    const std::string plain = StyledPage("");
    // The built-in style ends with this CDATA close; added style text must appear just before it.
    const size_t end = plain.find("/*]]>*/</style>");
    ASSERT_NE(end, std::string::npos) << plain;

    const std::string withText = StyledPage("<%{VEXA_PARAM_HTMLCSS_STYLESHEET}=.Mine { color: red; }%>");
    // The "}" in front shows the text is appended after the built-in rules.
    EXPECT_NE(withText.find("}.Mine { color: red; }/*]]>*/</style>"), std::string::npos) << withText;
    // Text that would end the section or the element is neutralised.
    const std::string hostile = StyledPage("<%{VEXA_PARAM_HTMLCSS_STYLESHEET}=a{} ]]></style><script>x</script>%>");
    // find equal to rfind means the marker appears at most once, so the text could not close the
    // CDATA section or the style element early.
    EXPECT_EQ(hostile.find("<script>"), std::string::npos) << hostile;
    EXPECT_EQ(hostile.find("</style>"), hostile.rfind("</style>")) << hostile;
    EXPECT_EQ(hostile.find("]]>"), hostile.rfind("]]>")) << hostile;

    // The file is written to the css folder beside the module, read through the file-name
    // parameter and removed afterwards.
    const std::filesystem::path css = vexa::GetModuleFolder() / "css";
    std::filesystem::create_directories(css);
    std::ofstream(css / "vexa-test-style.css") << ".FromFile { margin: 0; }";
    const std::string withFile = StyledPage("<%{VEXA_PARAM_HTMLCSS_STYLESHEET_FILENAME}=vexa-test-style.css%>");
    EXPECT_NE(withFile.find(".FromFile { margin: 0; }/*]]>*/</style>"), std::string::npos) << withFile;
    std::filesystem::remove(css / "vexa-test-style.css");

    struct Name {
        const char* name;
        bool bAccepted;
    } names[] = {
        {"cvlreport.css", true}, {"my report.css", true}, {"", false},        {"../cvlreport.css", false},
        {"css/x.css", false},    {"..", false},           {"C:x.css", false}, {"a\\b.css", false},
        {"/etc/passwd", false},  {"x..css", false},       {"x\n.css", false},
    };
    for (const Name& n : names)
        EXPECT_EQ(CqReportHtmlPost::IsStylesheetNameAccepted(n.name), n.bAccepted) << n.name;
    // A path with a parent step reads as an empty style sheet.
    EXPECT_EQ(CqReportHtmlPost::ReadStylesheetFile("../css/vexa-test-style.css"), "");
}

}  // namespace
