// The PDF form reports' parts: the FDF text (a golden file of a small
// fixture, read back by the PDF syntax rules), the page-template choice
// from pdfforms.ini, the word wrap and the line fields of the paginator,
// the narrative sections and the BRCA form's verdict and summary.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PDFFormReaders.h"
#include "common/TextEscape.h"
#include "exports/pdfforms/CqFDFFile.h"
#include "exports/pdfforms/CqPDFFormPaginator.h"
#include "exports/pdfforms/CqReportBRCAForm.h"
#include "exports/pdfforms/CqReportPDFForm.h"
#include "services/CxTrace.h"

namespace {

using pdf_form_test::FdfRead;

// Tests that write a whole form point the reports at this ini, because the folder of the ini is
// what the FDF's /F entry names in front of the chosen template.
std::string FixtureIniPath()
{
    return std::string(VEXA_TEST_DATA_DIR) + "/pdfforms/pdfforms.ini";
}

// Points the reports at an ini file while it lives.
class ScopedPDFFormsIni {
public:
    // Sets a process-wide path. The destructor resets it to an empty path, not to the one before,
    // so these guards are not meant to nest.
    explicit ScopedPDFFormsIni(const std::filesystem::path& path) { SetPDFFormsIniPath(path); }
    ~ScopedPDFFormsIni() { SetPDFFormsIniPath({}); }
};

// Reads in binary so line endings compare byte for byte with the generated text. A file that
// cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Wraps the static NarrativeItem so table rows stay short. bRunIn marks a body that shares its
// heading's first line, as LineFieldsTable shows.
CqFormattedReportItem Item(int32_t nType, int32_t nLevel, const std::string& text, bool bRunIn = false)
{
    return CqReportPDFForm::NarrativeItem(nType, nLevel, text, bRunIn);
}

// A care plan, the historian, findings on three levels, one scale in
// "DEFAULT" chart mode and a skipped question; a patient of gender code 3
// whose date of birth is invalid, and a provider whose texts hold
// parentheses and a backslash.
CqPDFFormData SmallFixture()
{
    CqPDFFormData d;
    d.includeCarePlan = "1";
    d.scaleChart = "DEFAULT";
    d.includeSkippedQuestions = "1";
    d.screeningDate = "03-09-2026";
    d.patientFullName = "Maria Lindqvist";
    // Gender code 3 is neither 1 nor 2. StandardFieldsByGender shows it falls to the female fields
    // and the letter F.
    d.nGender = 3;
    // The date of birth is plain text here and goes into the form as given.
    d.patientDOB = "Invalid DateTime";
    d.patientId = "MRN-0045";
    // The parentheses and the backslash must be escaped inside PDF literal strings. The read-back
    // test checks that they come out unchanged.
    d.providerName = "Dr. Ek (Family Medicine)";
    d.providerLocation = "Room 2\\B";
    d.chiefComplaint = "cough, headache";
    d.bHasCarePlanItems = true;
    // The first care plan has an empty heading. SectionsTable shows such a rule prints no heading
    // line but still uses up number 1, so the next heading is numbered 2.
    d.carePlans = {
        {"", {}, {{"Offer support to stop smoking"}}},
        {"Heart health", {"Blood pressure"}, {{"Agree an activity goal"}, {"Check blood pressure at each visit"}}},
    };
    d.historian = "Daughter";
    // Each finding is a heading, a level and three texts. The level-0 entry is dropped, and empty
    // entries are pruned from the deepest level up. The "%D" heading takes a running number.
    d.findings = {
        {"All categories", 0, "", "", ""},
        {"Review of systems", 1, "", "", ""},
        {"Respiratory: ", 2, "Cough for more than a week with clear sputum that is worse in the morning and at night.",
         "No fever.", ""},
        {"Item #%D. ", 3, "Wheezing (at night) & <short> of breath.", "", "Reports \"tight\" chest."},
        {"Neurological: ", 2, "", "", ""},
    };
    // The fields are title, description, reference, interpretation, score, key lines, band lows
    // and band highs. Here two key lines have the two bands 0-2 and 3-6.
    d.scales = {{"Mood check",
                 "Two questions on mood and interest over the last two weeks.",
                 "Our own wording.",
                 "Negative screen",
                 "1",
                 {"Negative screen", "Positive screen"},
                 {0, 3},
                 {2, 6}}};
    d.skippedQuestions = {"Do you cough up blood?"};
    return d;
}

std::string WriteFixture(const CqPDFFormData& data)
{
    // A fresh form per call, so no state carries over between tests. The ini path set at the time
    // decides the /F folder.
    CqReportPDFForm form;
    return form.WriteForm(data);
}

// The folder of the ini file stands as "PDFFORMS" in the golden file.
std::string WithFolderMarked(std::string text, const std::string& iniPath)
{
    // The folder is escaped the way the writer escapes it, or the search could not match. pos + 4
    // skips the four characters of "/F (". For example, "/F (/data/pdfforms/One.pdf)" becomes "/F
    // (PDFFORMS/One.pdf)". When nothing matches, the text is left as it is.
    const std::string folder = vexa::EscapePdfString(std::filesystem::path(iniPath).parent_path().string());
    const size_t pos = text.find("/F (" + folder + "/");
    if (pos != std::string::npos)
        text.replace(pos + 4, folder.size(), "PDFFORMS");
    return text;
}

}  // namespace

TEST(PDFFormFile, TheSmallFixtureMatchesItsGoldenFile)
{
    ScopedPDFFormsIni ini(FixtureIniPath());
    // Marking the folder keeps the golden file the same wherever the test data lives.
    const std::string text = WithFolderMarked(WriteFixture(SmallFixture()), FixtureIniPath());
    const std::filesystem::path golden = std::string(VEXA_TEST_DATA_DIR) + "/golden/pdfform-small.fdf";
    // With VEXA_UPDATE_GOLDEN set, the golden file is written from this run first, so the
    // comparison that follows only checks the write itself.
    if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr)
        std::ofstream(golden, std::ios::binary) << text;
    EXPECT_EQ(text, ReadText(golden));
}

TEST(PDFFormFile, TheFixtureReadsBackFieldByFieldAndEveryBodyIsXml)
{
    if (!pdf_form_test::HasFdfReader())
        GTEST_SKIP() << "python3 or xmllint is not installed (scripts/install-deps)";
    ScopedPDFFormsIni ini(FixtureIniPath());
    // FdfRead parses the text by the PDF syntax rules and runs each rich body through xmllint,
    // which is why python3 and xmllint are required.
    const FdfRead read(WriteFixture(SmallFixture()));
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read.Value("Provider.FullName"), "Dr. Ek (Family Medicine)");
    EXPECT_EQ(read.Value("Provider.Location"), "Room 2\\B");
    EXPECT_EQ(read.Value("Patient.Gender.Female.X"), "O");
    EXPECT_EQ(read.Value("Patient.Gender"), "F");
    int nRich = 0;
    for (const auto& field : read.Fields()) {
        if (!field.contains("RV"))
            continue;
        ++nRich;
        EXPECT_TRUE(field["rv_xml_ok"].get<bool>()) << field["T"] << field["rv_xml_error"];
    }
    // Only fields with an RV entry count. The fixture's report lines must give more than ten of
    // them.
    EXPECT_GT(nRich, 10);
}

// Text of a field (a complaint, a provider, a name) that tries to close its
// string and add entries of its own stays one value.
TEST(PDFFormFile, AValueCannotAddDictionaryEntries)
{
    if (!pdf_form_test::HasFdfReader())
        GTEST_SKIP() << "python3 or xmllint is not installed (scripts/install-deps)";
    // The value closes its string, opens an /AA dictionary and reopens /V. Unless the writer
    // escapes it, the reader would find extra keys in the field.
    const std::string attack = "x) /AA << /JS (app.alert\\(1\\)) >> /V (";
    CqFDFFile fdf;
    fdf.AddField(CqFDFFormField("Screening.ChiefComplaint", attack));
    // The field name breaks out of /T in the same way, so names need the same escaping as values.
    fdf.AddField(CqFDFFormField("Name) /AA << >> /T (x", "v"));
    // EscapeFDFText escapes only for XML. The writer must still escape the rich body's parentheses
    // for the PDF string around it.
    fdf.AddField(CqFDFFormField("Screening.Report.0", "<p>" + EscapeFDFText(attack) + "</p>", true));
    CqFDFFormField appearance;
    appearance.SetAppearance("Ad.Slot", "ads\\(1).pdf", attack);
    fdf.AddField(appearance);
    // The target path carries backslashes and an unbalanced parenthesis, so the /F entry is
    // escaped too.
    fdf.SetPDFFile("C:\\PDFForms\\x) /JS (y.pdf");
    const FdfRead read(fdf.GetText());
    ASSERT_TRUE(read.Ok()) << read.Error();
    // Exactly four fields: a value that broke out would add fields or split one.
    ASSERT_EQ(read.Fields().size(), 4u);
    // The plain field's keys in order. ClrF and SetFf follow the value entry, as the other key
    // lists below show too.
    const std::vector<std::string> plain = {"T", "V", "ClrF", "SetFf"};
    EXPECT_EQ(read.Fields()[0]["keys"].get<std::vector<std::string>>(), plain);
    EXPECT_EQ(read.Fields()[0]["V"], attack);
    EXPECT_EQ(read.Fields()[1]["T"], "Name) /AA << >> /T (x");
    EXPECT_EQ(read.Fields()[2]["keys"].get<std::vector<std::string>>(),
              (std::vector<std::string>{"T", "RV", "ClrF", "SetFf"}));
    EXPECT_TRUE(read.Fields()[2]["rv_xml_ok"].get<bool>()) << read.Fields()[2]["rv_xml_error"];
    EXPECT_EQ(read.Fields()[3]["keys"].get<std::vector<std::string>>(),
              (std::vector<std::string>{"T", "APRef", "ClrF", "SetFf"}));
    EXPECT_EQ(read.Target(), "C:\\PDFForms\\x) /JS (y.pdf");
}

TEST(PDFFormFile, TextBeyondAsciiReadsBackInPlainAndRichValues)
{
    if (!pdf_form_test::HasFdfReader())
        GTEST_SKIP() << "python3 or xmllint is not installed (scripts/install-deps)";
    // The literal is split because a hex escape takes in every hex digit after it, and "b" and "e"
    // are hex digits.
    const std::string name =
        "\xC3\x85sa \xC3\x96"
        "berg (\xE2\x82\xAC)";
    CqFDFFile fdf;
    fdf.AddField(CqFDFFormField("Patient.FullName", name));
    fdf.AddField(CqFDFFormField("Screening.Report.0", "<p>" + EscapeFDFText(name) + "</p>", true));
    const FdfRead read(fdf.GetText());
    ASSERT_TRUE(read.Ok()) << read.Error();
    // The plain value comes back equal although it is written as UTF-16BE hex, as
    // EntriesByTheFieldsFlags shows. The rich body keeps the UTF-8 bytes as they are, which the
    // find below checks.
    EXPECT_EQ(read.Value("Patient.FullName"), name);
    EXPECT_TRUE(read.Fields()[1]["rv_xml_ok"].get<bool>()) << read.Fields()[1]["rv_xml_error"];
    EXPECT_NE(read.Fields()[1]["RV"].get<std::string>().find("<p>" + name + "</p>"), std::string::npos);
}

TEST(PDFFormFile, EntriesByTheFieldsFlags)
{
    struct Case {
        const char* what;
        CqFDFFormField field;
        // An empty entry stands for the expected rich-text entry, built from the prefix in the
        // loop.
        std::string entry;  // empty: the rich-text entry
    };
    CqFDFFormField both("R", "<p>a</p>", true);
    // A field with both a rich body and an appearance. The expected entry is RV alone, so the
    // appearance is not written.
    both.SetAppearance("R", "<p>a</p>", "N");
    CqFDFFormField appearance;
    appearance.SetAppearance("Ad.1", "C:\\Ads\\a.pdf", "Page 1");
    const std::string prefix = CqFDFFormField::kRichTextPrefix;
    const Case cases[] = {
        {"plain", CqFDFFormField("Patient.ID", "42"), "/V (42)"},
        {"plain with a backslash and a line break", CqFDFFormField("A", "a\\b\r\nc"), "/V (a\\\\b\\r\\nc)"},
        // The document holds no NUL byte, so the text handed out reads whole.
        {"beyond ASCII: UTF-16BE after the byte-order mark, as a hex string", CqFDFFormField("A", "\xC3\x85()"),
         "/V <FEFF00C500280029>"},
        {"beyond the Basic Multilingual Plane: a surrogate pair", CqFDFFormField("A", "\xF0\x9F\x98\x80"),
         "/V <FEFFD83DDE00>"},
        {"appearance", appearance, "/APRef << /N << /F (C:\\\\Ads\\\\a.pdf)/Name (Page 1) >> >>"},
        {"rich text wins over an appearance", both, ""},
    };
    for (const Case& c : cases) {
        // The field appends the closing </body> after the prefix and the body. "<p>a</p>" has no
        // parentheses, so nothing in it is escaped.
        const std::string expected = !c.entry.empty() ? c.entry : "/RV (" + prefix + "<p>a</p></body>)";
        // With true, GetValueText gives the whole entry with its key. LineFieldsTable uses false
        // to get the bare value.
        EXPECT_EQ(c.field.GetValueText(true), expected) << c.what;
    }
    EXPECT_EQ(prefix,
              "<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\" "
              "xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\" xfa:contentType=\"text/html\" "
              "xfa:APIVersion=\"Acrobat:6.0.0\" xfa:spec=\"2.0.2\">");
    // All five XML characters are escaped, but parentheses stay as they are: escaping them is the
    // PDF writer's part.
    EXPECT_EQ(EscapeFDFText("a<b&c (d) 'e' \"f\""), "a&lt;b&amp;c (d) &apos;e&apos; &quot;f&quot;");
}

TEST(PDFFormFile, AnEmptyFileHasItsFrameAndAnEmptyTarget)
{
    CqFDFFile fdf;
    fdf.AddField(CqFDFFormField("A", "1"));
    fdf.SetPDFFile("x.pdf");
    // Clear drops the fields and the file name but keeps the frame: an empty /F () and the
    // reportframe target.
    fdf.Clear();
    EXPECT_EQ(fdf.GetText(),
              "%FDF-1.2\n1 0 obj\n<<\n/FDF \n<< \n/Fields \n[\n]\n/F ()/Target(reportframe)\n>>\n>>\nendobj\n"
              "trailer\n<</Root 1 0 R>>\n%%EOF");
}

// The smallest template that holds the lines; the last one when none does;
// the folder alone when none is named.
TEST(PDFFormTemplate, ChoosesTheSmallestTemplateThatHoldsTheLines)
{
    struct Case {
        const char* ini;
        int32_t nLines;
        const char* chosen;
    };
    // Page capacities add up: one page holds 40 lines and two pages hold 40 + 60 = 100. So 70 and
    // 100 lines pick Two.pdf, while 120 lines fit nowhere and get the last template, Three.pdf.
    const char* const threeTemplates =
        "[PDFForm-Default]\nMaxPagesReport=3\nMaxLines1PageReport=40\nMaxLines2PageReport=60\n"
        "1PageReport=One.pdf\n2PageReport=Two.pdf\n3PageReport=Three.pdf\n";
    const Case cases[] = {
        {threeTemplates, 70, "Two.pdf"},
        {threeTemplates, 120, "Three.pdf"},
        {threeTemplates, 40, "One.pdf"},
        {threeTemplates, 100, "Two.pdf"},
        {"[PDFForm-Default]\nMaxPagesReport=2\n1PageReport=One.pdf\n2PageReport=Two.pdf\n", 0, "One.pdf"},
        {"[PDFForm-Default]\nMaxPagesReport=0\n1PageReport=One.pdf\n", 0, ""},
        // An unnamed template lets the search go on.
        {"[pdfform-default]\nMaxPagesReport=2\nMaxLines1PageReport=40\n2PageReport=Two.pdf\n", 10, "Two.pdf"},
        // A huge page count ends with the last numbered key.
        {"[PDFForm-Default]\nMaxPagesReport=2000000000\n1PageReport=One.pdf\n", 5, ""},
        {"[PDFForm-Default]\nMaxPagesReport=2000000000\n1PageReport=One.pdf\n", 0, "One.pdf"},
        {"[PDFForm-Default]\nMaxPagesReport=3\nMaxLines1PageReport=2147483647\nMaxLines2PageReport=2147483647\n"
         "2PageReport=Two.pdf\n3PageReport=Three.pdf\n",
         2000000000, "Two.pdf"},
        // No MaxPagesReport: one template.
        {"[PDFForm-Default]\n1PageReport=One.pdf\n2PageReport=Two.pdf\n", 500, "One.pdf"},
    };
    // Every case overwrites the same ini, so the expected results depend on ChoosePDFTemplate
    // reading the file on each call.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexa-pdfforms-choice";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "pdfforms.ini";
    ScopedPDFFormsIni scoped(path);
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary) << c.ini;
        // The result is the folder, a slash and the name. An empty name leaves the folder with a
        // trailing slash.
        EXPECT_EQ(CqReportPDFForm::ChoosePDFTemplate(c.nLines), dir.string() + "/" + c.chosen) << c.ini << c.nLines;
    }
    std::filesystem::remove_all(dir);
}

TEST(PDFFormTemplate, AMissingIniGivesTheFolderAndATraceLineSayingWhy)
{
    // The folder is never created, so the ini is missing.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexa-pdfforms-missing";
    const std::filesystem::path trace = std::filesystem::temp_directory_path() / "vexa-pdfforms-trace.txt";
    // The old trace file is removed, so the find below sees only lines from this run.
    std::filesystem::remove(trace);
    ScopedPDFFormsIni scoped(dir / "pdfforms.ini");
    InitTrace(trace.string());
    // Tracing is on only around the write, so the trace holds that write's lines.
    SetTraceEnabled(1);
    const std::string text = WriteFixture(SmallFixture());
    SetTraceEnabled(0);
    // The /F entry still ends with a slash after the escaped folder, the same shape as an unnamed
    // template.
    EXPECT_NE(text.find("\n/F (" + vexa::EscapePdfString(dir.string()) + "/)/Target(reportframe)\n"),
              std::string::npos);
    EXPECT_NE(text.find("<< /T (Screening.Report.0)"), std::string::npos) << "the report is still written";
    const std::string lines = ReadText(trace);
    EXPECT_NE(lines.find("is missing or unreadable: the form names the folder alone"), std::string::npos) << lines;
    std::filesystem::remove(trace);
}

TEST(PDFFormPaginator, WrapTable)
{
    struct Case {
        const char* what;
        std::string text;
        int32_t nWidth;
        int32_t nFirstLevel;
        int32_t nNextLevel;
        std::vector<std::string> lines;
    };
    const std::string hundred =
        "The cough started two weeks ago after a cold and is worse at night and in the morning hours too.";
    // Line length counts the indent of four characters for each level above 1. A piece breaks at a
    // blank when it reaches the full width, so kept lines stay shorter than the width: the first
    // line here is 4 + 60 = 64 characters for width 65.
    const Case cases[] = {
        {"width 65 at level 2",
         hundred,
         65,
         2,
         2,
         {"    The cough started two weeks ago after a cold and is worse at",
          "    night and in the morning hours too."}},
        {"a piece of exactly the width still breaks at its last blank",
         "aaaa bbbb",
         13,
         2,
         2,
         {"    aaaa", "    bbbb"}},
        {"one character shorter ends the text", "aaaa bbb", 13, 2, 2, {"    aaaa bbb"}},
        {"an overlong word is cut hard", std::string(25, 'x'), 10, 1, 1, {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxx"}},
        {"a width at or below the indent still advances", "abc", 4, 3, 3, {"        a", "        b", "        c"}},
        {"width 0 counts as 30", std::string(31, 'y'), 0, 1, 1, {std::string(30, 'y'), "y"}},
        {"first and next levels",
         "Title: A long scale name here",
         12,
         1,
         2,
         {"Title: A", "    long", "    scale", "    name", "    here"}},
        {"a cut never splits a UTF-8 sequence",
         "\xC3\xA5\xC3\xA5\xC3\xA5",
         3,
         1,
         1,
         {"\xC3\xA5", "\xC3\xA5", "\xC3\xA5"}},
        {"empty text", "", 65, 1, 1, {}},
    };
    // One paginator serves every case, so WrapText must carry no state from one call to the next.
    CqPDFFormPaginator paginator;
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        paginator.WrapText(c.text, c.nWidth, c.nFirstLevel, c.nNextLevel, lines);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(PDFFormPaginator, LineFieldsTable)
{
    // A level-2 heading is bold blue, a label is grey, and a level-0 or level-1 section title is
    // underlined bold blue.
    const std::string blue = " style=\"font-weight:bold;color:#0000FF\"";
    const std::string grey = " style=\"color:#808080\"";
    const std::string head = " style=\"text-decoration:underline;font-weight:bold;color:#0000FF\"";
    struct Case {
        const char* what;
        std::vector<CqFormattedReportItem> items;
        std::vector<std::string> values;
    };
    // Each value is one line field. A run-in body goes into a span after the heading's paragraph,
    // and its text is XML-escaped.
    const Case cases[] = {
        {"no items", {}, {}},
        {"a run-in heading shares the paragraph's first line",
         {Item(2, 2, "Cough: "), Item(12, 3, "dry & worse at night", true)},
         {"<p" + blue + ">    Cough: </p><span>dry &amp; worse at night</span>"}},
        {"without the run-in flag the heading has its own line",
         {Item(2, 2, "Cough: "), Item(12, 3, "dry")},
         {"<p" + blue + ">    Cough: </p>", "<p>        dry</p>"}},
        {"a trailing label with an empty follower",
         {Item(15, 2, "Title: ")},
         {"<p" + grey + ">    Title: </p><span></span>"}},
        {"a band group with missing followers consumes what is there",
         {Item(23, 2, "5"), Item(24, 2, "9")},
         {"<p" + grey + ">    5 -  : </p>"}},
        {"a full band group",
         {Item(23, 2, "0"), Item(24, 2, "2"), Item(25, 2, "Negative screen")},
         {"<p" + grey + ">    0 - 2 : Negative screen</p>"}},
        {"care-plan items and the historian text take no lines",
         {Item(1, 0, "Care Plan"), Item(10, 2, "Agree a goal"), Item(11, 1, "Daughter"), Item(1, 0, "(x)")},
         {"<p" + head + ">Care Plan</p>", "<p" + head + ">(x)</p>"}},
    };
    CqPDFFormPaginator paginator;
    // With 65 characters, none of the texts below wraps, so each case shows only how items map to
    // line fields.
    paginator.SetMaxCharPerLine(65);
    for (const Case& c : cases) {
        std::vector<CqFDFFormField> fields;
        paginator.Paginate(c.items, fields);
        std::vector<std::string> values;
        for (size_t i = 0; i < fields.size(); ++i) {
            // Line fields are numbered from 0 in order, and every one carries a rich body.
            EXPECT_EQ(fields[i].GetName(), "Screening.Report." + std::to_string(i)) << c.what;
            EXPECT_TRUE(fields[i].IsRichText()) << c.what;
            values.push_back(fields[i].GetValueText(false));
        }
        EXPECT_EQ(values, c.values) << c.what;
    }
}

namespace {

std::vector<std::string> NarrativeTexts(const CqPDFFormData& data)
{
    // The sections read the data only while a form is written; a subclass
    // gives the test the same access.
    struct Builder : CqReportPDFForm {
        std::vector<CqFormattedReportItem> Build(const CqPDFFormData& d)
        {
            // The data pointer is reset after the build, so the object keeps no pointer to the
            // caller's data.
            m_pData = &d;
            std::vector<CqFormattedReportItem> out;
            BuildNarrativeItems(out);
            m_pData = nullptr;
            return out;
        }
    };
    std::vector<std::string> texts;
    for (const CqFormattedReportItem& item : Builder().Build(data))
        texts.push_back(std::to_string(item.GetType()) + "/" + std::to_string(item.GetLevel()) +
                        (item.GetFlag() ? "/run-in " : " ") + item.GetText());
    return texts;
}

}  // namespace

TEST(PDFFormNarrative, SectionsTable)
{
    struct Case {
        const char* what;
        CqPDFFormData data;
        std::vector<std::string> texts;
    };
    CqPDFFormData carePlan;
    carePlan.includeCarePlan = "1";
    carePlan.bHasCarePlanItems = true;
    // In a rule, the first item group has no subheading and sits at level 2. Each later group
    // follows its subheading one level deeper, like "d" after "Food".
    carePlan.carePlans = {{"", {}, {{"a"}}}, {"Diet", {"Food"}, {{"b", "c"}, {"d"}}}};
    CqPDFFormData carePlanTrue = carePlan;
    carePlanTrue.includeCarePlan = "true";

    CqPDFFormData numbered;
    // Only %D and %d are replaced by the running count. Other % sequences stay literal, and the
    // three texts map to types 12, 13 and 14 by position.
    numbered.findings = {{"Item #%D. %s %n 100%", 3, "x", "", ""}, {"Item #%d.", 3, "", "y", ""}};

    CqPDFFormData pruned;
    // A, B and C have no text at any depth, so they go. D stays because its child E has a text,
    // and E's body is run in at level 3.
    pruned.findings = {
        {"A", 1, "", "", ""}, {"B", 2, "", "", ""}, {"C", 3, "", "", ""}, {"D", 1, "", "", ""}, {"E", 2, "p", "", ""}};

    // Three key lines over two bands: two rows.
    CqPDFFormScale scale{"S", "desc", "ref", "interp", "7%", {"low", "mid", "high"}, {0, 5}, {4, 9}};
    CqPDFFormData medium;
    medium.scaleChart = "MEDIUM";
    medium.scales = {scale};
    CqPDFFormData shortChart = medium;
    shortChart.scaleChart = "SHORT";
    CqPDFFormData noChart = medium;
    noChart.scaleChart = "NONE";

    CqPDFFormData skipped;
    skipped.includeSkippedQuestions = "1";
    skipped.skippedQuestions = {"Q1?", "Q2?"};

    const Case cases[] = {
        {"care plan: a rule with an empty heading still takes its number",
         carePlan,
         {"1/0 Care Plan", "10/2 a", "2/1 2. Diet", "10/2 b", "10/2 c", "3/2 Food", "10/3 d"}},
        {"care plan only with \"1\"", carePlanTrue, {}},
        {"numbered headings by plain substitution, never run-in",
         numbered,
         {"3/3 Item #1. %s %n 100%", "12/4 x", "3/3 Item #2.", "13/4 y"}},
        {"empty entries go from the deepest level up; the first level-0 entry is dropped",
         pruned,
         {"1/1 D", "2/2 E", "12/3/run-in p"}},
        {"MEDIUM: title, score and the key rows that have bands",
         medium,
         {"1/1 Self-assessment Scales", "15/2 Title: ", "16/2 S", "19/2 Patient Score: ", "20/2 7% - interp",
          "22/2 Scoring Key and Interpretation", "23/2 0", "24/2 4", "25/2 low", "23/2 5", "24/2 9", "25/2 mid"}},
        {"SHORT: title and score",
         shortChart,
         {"1/1 Self-assessment Scales", "15/2 Title: ", "16/2 S", "19/2 Patient Score: ", "20/2 7% - interp"}},
        {"NONE: no section", noChart, {}},
        {"skipped questions", skipped, {"1/1 Skipped Questions", "28/2 Q1?", "28/2 Q2?"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NarrativeTexts(c.data), c.texts) << c.what;
}

TEST(PDFFormNarrative, StandardFieldsByGender)
{
    struct Case {
        int32_t nGender;
        const char* xField;
        const char* letter;
    };
    const Case cases[] = {{1, "Patient.Gender.Male.X", "M"},
                          {2, "Patient.Gender.Female.X", "F"},
                          {3, "Patient.Gender.Female.X", "F"},
                          {0, "Patient.Gender.Female.X", "F"}};
    ScopedPDFFormsIni ini(FixtureIniPath());
    for (const Case& c : cases) {
        CqPDFFormData data;
        data.nGender = c.nGender;
        const std::string text = WriteFixture(data);
        // The selected gender's X field gets the value O and the letter field gets M or F. Codes 0
        // and 3 fall to female.
        EXPECT_NE(text.find(std::string("<< /T (") + c.xField + ")/V (O)"), std::string::npos) << c.nGender;
        EXPECT_NE(text.find(std::string("<< /T (Patient.Gender)/V (") + c.letter + ")"), std::string::npos);
    }
}

TEST(BRCAForm, TruthTable)
{
    struct Case {
        const char* what;
        bool bMutation;
        bool bAshkenazi;
        std::array<bool, 6> sets;  // NYS, NBCC, WCGS, NICE, NCCN, USPSTF
        bool bPositive;
    };
    const Case cases[] = {
        {"a known mutation with every set negative", true, false, {false, false, false, false, false, false}, true},
        {"all six sets", false, false, {true, true, true, true, true, true}, true},
        {"Ashkenazi with NYS, NCCN and USPSTF", false, true, {true, false, false, false, true, true}, true},
        {"Ashkenazi with NYS and NCCN only", false, true, {true, true, true, true, true, false}, false},
        {"Ashkenazi with NCCN and USPSTF only", false, true, {false, false, false, false, true, true}, false},
        {"NYS, NCCN and USPSTF without the ancestry", false, false, {true, false, false, false, true, true}, false},
        {"five sets alone", false, false, {true, true, true, true, true, false}, false},
        {"nothing", false, false, {false, false, false, false, false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqReportBRCAForm::IsPositive(c.bMutation, c.bAshkenazi, c.sets), c.bPositive) << c.what;
}

TEST(BRCAForm, AnEmptyFamilyHistoryGivesTheNegativeSummaryOnTheConfiguredForm)
{
    struct Case {
        const char* config;
        const char* target;
    };
    const Case cases[] = {
        {"<Configuration/>", "BRCAReport-Pages-1.pdf"},
        {"<Configuration><BRCASurvey><PDFTemplateLocationPrefix>C:\\Forms</PDFTemplateLocationPrefix>"
         "<PDFTemplateFilename>brca.pdf</PDFTemplateFilename></BRCASurvey></Configuration>",
         "C:\\\\Formsbrca.pdf"},
    };
    for (const Case& c : cases) {
        CqVexaConfig config;
        ASSERT_TRUE(config.LoadFromText(c.config)) << c.config;
        CqReportBRCAForm form;
        form.SetConfig(config);
        // Empty data gives no family history, so the summary is negative.
        const std::string text = form.WriteForm(CqPDFFormData());
        EXPECT_NE(text.find(std::string("\n/F (") + c.target + ")/Target(reportframe)"), std::string::npos) << text;
        EXPECT_NE(text.find("<< /T (Screening.Summary.0)/V (NEGATIVE)"), std::string::npos);
        EXPECT_NE(text.find("<< /T (Screening.Summary.3)/V ( )"), std::string::npos);
        EXPECT_NE(text.find("<< /T (Screening.Summary.9)/V (examination \\(CBE\\), every 1-2 years for women aged 40 "
                            "and older.)"),
                  std::string::npos);
        EXPECT_EQ(text.find("Screening.Summary.10"), std::string::npos);
        for (const char* summary : {"NYSACMG", "NBCC", "WCGS", "NICE", "NCCN", "USPSTF"})
            EXPECT_NE(text.find(std::string("<< /T (") + summary + ".Summary)/V (NEG)"), std::string::npos) << summary;
    }
    CqReportBRCAForm form;
    // The BRCA form wraps at 91 characters per report line, unlike the 65 used in LineFieldsTable.
    EXPECT_EQ(form.GetMaxCharPerReportLine(), 91);
}
