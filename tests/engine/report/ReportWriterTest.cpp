// The report writer on a small hand-built screening with the marker format:
// the sections of the default layout in order, the two arrangements of the
// history of present illness, the tag loop and the data values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "report/CqReport.h"
#include "report/CqReportEscaping.h"
#include "report/CqReportTemplate.h"

namespace {

using namespace report_test;

// Fixture like MarkerReportTest, but the template text is used as given (no format frame is forced
// in front), and a test can start from one of the built-in template kinds instead of an empty
// template.
class ReportWriterTest : public ::testing::Test {
protected:
    // Registers the marker format once per suite, so each format code writes as its own name in
    // brackets and a test can compare the exact text.
    static void SetUpTestSuite() { RegisterMarkerFormat(); }

    // A kind of 0 leaves the template empty; any other kind is filled by
    // CqReport::CreateReportTemplate first. A non-empty text then replaces the template's text, so
    // Write("", 7) writes kind 7 unchanged. The default data is a fresh screening built on each
    // call.
    std::string Write(const std::string& text, int32_t nKind = 0,
                      const CqScreeningData& data = WomanWithTwoComplaints())
    {
        CqReportTemplate tmpl;
        if (nKind != 0)
            CqReport::CreateReportTemplate(nKind, tmpl);
        if (!text.empty())
            tmpl.SetText(text);
        // Each call replaces the report, which releases the one written before.
        m_report = std::make_unique<CqReport>();
        m_report->SetReportTemplate(tmpl);
        m_report->SetScreeningData(data);
        m_report->CreateReport();
        return m_report->GetReport();
    }

    // The report from the last Write call; it stays alive until the next call or the end of the
    // test.
    std::unique_ptr<CqReport> m_report;
};

// Positions of the pieces in the text, each after the one before; -1 for a
// piece that is missing or out of order.
std::vector<size_t> InOrder(const std::string& text, const std::vector<std::string>& pieces)
{
    // Each search starts just past the end of the last piece found. A missing piece gives npos and
    // leaves the start where it was, so the pieces after it are still checked. Example: text
    // "abcab" with pieces {"b", "a"} gives 1, then "a" is searched from 2 and found at 3.
    std::vector<size_t> at;
    size_t from = 0;
    for (const std::string& piece : pieces) {
        const size_t pos = text.find(piece, from);
        at.push_back(pos);
        if (pos != std::string::npos)
            from = pos + piece.size();
    }
    return at;
}

// Built-in kind 7 is used as it stands; its frame, date, HPI and history sections must come out in
// this order.
TEST_F(ReportWriterTest, DefaultTemplateWritesTheSectionsInLayoutOrderAndNoTagIsLeft)
{
    const std::string text = Write("", 7);
    // Any "<%{" left in the output would be a tag that was neither resolved nor removed.
    EXPECT_EQ(text.find("<%{"), std::string::npos) << text;
    const std::vector<std::string> pieces = {
        "[VEXA_FMT_REPORT_BEGIN]",
        "[VEXA_FMT_SCREENING_DATE_BEGIN]Mar 9, 2026 2:05 PM[VEXA_FMT_SCREENING_DATE_END]",
        "[VEXA_FMT_DOUBLE_SPACE_HEADING][VEXA_FMT_HEADING_1_BEGIN]History of present illness[VEXA_FMT_HEADING_1_END]",
        "[VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN]#1. \"headache\"[VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END]",
        "Headache. ",
        "[VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN]Onset[VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END]",
        "Present for a week. ",
        "#2. \"cough\"",
        "Productive cough. ",
        "[VEXA_FMT_HEADING_1_BEGIN]History[VEXA_FMT_HEADING_1_END]",
        "[VEXA_FMT_HEADING_2_BEGIN]Social history[VEXA_FMT_HEADING_2_END]",
        "[VEXA_FMT_NEG_PARAGRAPH_2_BEGIN][VEXA_FMT_NEG_FINDINGS_2_BEGIN][VEXA_FMT_NEG_PREFIX_2_BEGIN]Patient denied: "
        "[VEXA_FMT_NEG_PREFIX_2_END][VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Tobacco smoker. [VEXA_FMT_NEG_CODE_NARR_2_END]",
        "[VEXA_FMT_REPORT_END]",
    };
    // Each piece must be found after the one before it; a failure prints the whole report.
    for (size_t pos : InOrder(text, pieces))
        EXPECT_NE(pos, std::string::npos) << text;
    // The history of present illness takes the complaints' findings; the
    // review of systems keeps none and leaves no heading.
    EXPECT_EQ(text.find("Review of systems"), std::string::npos) << text;
    // HPI negatives are off in the default template.
    EXPECT_EQ(text.find("Neck stiffness"), std::string::npos);
}

// The "|" between the two data tags splits the output, so the order checks show whether the cough
// finding went to the HPI or to the review of systems.
TEST_F(ReportWriterTest, HistoryOfPresentIllnessAsOneSectionOrOnePerComplaint)
{
    // Per complaint, each complaint gets a numbered heading and its findings. "#%d" must not
    // appear, which shows the number was filled in. In one section, the cough finding moves to its
    // respiratory heading under the review of systems. Turning off the symptom modifiers drops the
    // "Onset" heading but still writes its finding.
    const std::string layout =
        "<%{VEXA_DATA_HISTORY_OF_PRESENT_ILLNESS}=ALLSUBITEMS%>|<%{VEXA_DATA_REVIEW_OF_SYSTEMS}=ALLSUBITEMS%>";
    struct Case {
        const char* name;
        const char* params;
        std::vector<std::string> pieces;
        std::vector<std::string> absent;
    } cases[] = {
        {"one heading per complaint",
         "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=1%>",
         {"History of present illness", "#1. \"headache\"", "Headache.", "Onset", "Present for a week.",
          "#2. \"cough\"", "Productive cough.", "|"},
         {"#%d", "Respiratory"}},
        {"one section",
         "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=0%>",
         {"History of present illness", "Headache.", "Onset", "Present for a week.", "|", "Review of systems",
          "Respiratory", "Productive cough."},
         {"#1.", "cough\""}},
        {"one section without symptom modifiers",
         "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=0%><%{VEXA_PARAM_INCLUDE_HPI_SYMPTOM_MODIFIERS}=0%>",
         {"History of present illness", "Headache. ", "Present for a week. ", "|", "Respiratory"},
         {"Onset"}},
    };
    for (const Case& c : cases) {
        // Names the case in every failure message from this loop.
        SCOPED_TRACE(c.name);
        // The parameter tags are put ahead of the layout in the template text.
        const std::string text = Write(std::string(c.params) + layout);
        for (size_t pos : InOrder(text, c.pieces))
            EXPECT_NE(pos, std::string::npos) << text;
        for (const std::string& piece : c.absent)
            EXPECT_EQ(text.find(piece), std::string::npos) << piece << " in " << text;
    }
}

// What the patient typed is data: it is written as typed and never read
// as a tag, neither by the processor that wrote it nor by a later one, nor
// cut out as an unresolved tag at the end.
TEST_F(ReportWriterTest, PatientTextIsNeverExpandedOrRemovedAsATag)
{
    // The typed texts include tag forms, a tag opening that is never closed, and printf conversion
    // specifiers. Each one is used as the first complaint's text.
    for (const std::string& typed :
         {std::string("<%{VEXA_DATA_CHIEF_COMPLAINT}=ALL%>"),
          std::string("<%{VEXA_DATA_HISTORY_OF_PRESENT_ILLNESS}=ALLSUBITEMS%>"),
          std::string("<%{VEXA_DATA_SCREENING_DATE}=DATE%> 50% <%{"), std::string("%s %d %n")}) {
        SCOPED_TRACE(typed);
        const std::string text = Write(
            "<%{VEXA_DATA_HISTORY_OF_PRESENT_ILLNESS}=ALLSUBITEMS%>"
            "<%{VEXA_DATA_SCREENING_DATE}=DATE%>",
            0, WomanWithTwoComplaints(typed));
        // With no parameter given, the HPI is written with one heading per complaint, and the
        // typed text must appear there exactly as typed.
        EXPECT_NE(text.find("#1. \"" + typed + "\""), std::string::npos) << text;
        // The real date tag that follows must still resolve, so the typed text did not swallow it
        // or break the tag scan.
        EXPECT_NE(text.find("03/09/2026"), std::string::npos) << text;
    }
}

TEST_F(ReportWriterTest, UnresolvedTagsAreAllRemoved)
{
    std::string many;
    for (int i = 0; i < 150; ++i)
        many += "<%{VEXA_DATA_NOTHING_" + std::to_string(i) + "}=ALL%>.";
    // 150 unknown tags are all removed and only the dots between them remain.
    EXPECT_EQ(CqReportEscaping::RemoveUnresolvedTags(many), std::string(150, '.'));
    // A tag that never closes is kept as it is; only the closed one is removed.
    EXPECT_EQ(CqReportEscaping::RemoveUnresolvedTags("a<%{X}=1%>b<%{Y}=open"), "ab<%{Y}=open");
    // Removal runs from the first opening to the first closing, so the nested opening goes with it
    // and only "c" is left.
    EXPECT_EQ(CqReportEscaping::RemoveUnresolvedTags("<%{A}=<%{B}=1%>c"), "c");

    std::string whole, option;
    // The result is where the tag starts. The whole tag and the text between "=" and "%>" are
    // returned through the two out strings.
    EXPECT_EQ(CqReportEscaping::FindDataTag("ab<%{VEXA_DATA_X}=Y%>", "<%{VEXA_DATA_X}=", whole, option), 2);
    EXPECT_EQ(whole, "<%{VEXA_DATA_X}=Y%>");
    EXPECT_EQ(option, "Y");
    // Without a closing "%>", both out strings are left empty and the call returns 0; when the
    // prefix is absent it returns -1.
    EXPECT_EQ(CqReportEscaping::FindDataTag("<%{VEXA_DATA_X}=Y", "<%{VEXA_DATA_X}=", whole, option), 0);
    EXPECT_EQ(whole, "");
    EXPECT_EQ(option, "");
    EXPECT_EQ(CqReportEscaping::FindDataTag("none", "<%{VEXA_DATA_X}=", whole, option), -1);
}

// The option is matched without case ("date" acts like "DATE"), and an empty option acts like
// DEFAULT. The narrative Practice Partner type puts ".D: " before the value.
TEST_F(ReportWriterTest, ScreeningDateOptions)
{
    struct Case {
        const char* option;
        const char* type;
        const char* expected;
    } cases[] = {
        {"DATE", "TXT", "03/09/2026"},
        {"date", "TXT", "03/09/2026"},
        {"DATENOCENTURY", "TXT", "03/09/26"},
        {"TIME", "TXT", "02:05 PM"},
        {"DATETIMENOCENTURY", "TXT", "03/09/26 : 02:05 PM"},
        {"DATETIMENOCENTURY", "PracticePartnerNarrative", ".D: 03/09/26 : 02:05 PM"},
        {"DEFAULT", "TXT", "Mar 9, 2026 2:05 PM"},
        {"", "TXT", "Mar 9, 2026 2:05 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The report frame and the date frame are reset to empty, so the whole output is the date
        // value alone.
        const std::string text = Write(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + c.type +
                                       "%><%{VEXA_FMT_REPORT_BEGIN}=%><%{VEXA_FMT_REPORT_END}=%>"
                                       "<%{VEXA_FMT_SCREENING_DATE_BEGIN}=%><%{VEXA_FMT_SCREENING_DATE_END}=%>"
                                       "<%{VEXA_DATA_SCREENING_DATE}=" +
                                       c.option + "%>");
        EXPECT_EQ(text, c.expected);
    }
}

// Adds one item answered as skipped (answer category 6) with no report category, and one item
// whose code's last text is ">Special Status", to the usual screening.
TEST_F(ReportWriterTest, SkippedQuestionsAndSpecialStatus)
{
    CqScreeningData data = WomanWithTwoComplaints();
    CqResultItem* pSkipped = MakeItem(9, 6, "", CqQSetCategory());
    CqAnswer skipped;
    skipped.Set(-2, 6, "Skipped");
    pSkipped->SetAnswer(&skipped);
    data.Results().AddResultItem(pSkipped);
    CqResultItem* pStatus = MakeItem(10, 1, "Pregnant", CqQSetCategory());
    CqHVCode code;
    code.Set(77, "Pregnant", "pregnant", ">Special Status");
    pStatus->SetHVCode(code);
    data.Results().AddResultItem(pStatus);

    // Empties the report frame, so each expected text holds only what the data tag wrote.
    const std::string reset = "<%{VEXA_FMT_REPORT_BEGIN}=%><%{VEXA_FMT_REPORT_END}=%>";
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"skipped switched off", reset + "<%{VEXA_DATA_SKIPPED_QUESTIONS}=ALL%>", ""},
        {"skipped list",
         reset + "<%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%><%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=0%>"
                 "<%{VEXA_DATA_SKIPPED_QUESTIONS}=all%>",
         "[VEXA_FMT_HEADING_1_BEGIN]Skipped Questions[VEXA_FMT_HEADING_1_END][VEXA_FMT_SKIPPED_QUESTIONS_BEGIN]"
         "[VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN]Question 9?[VEXA_FMT_SKIPPED_QUESTIONS_ITEM_END]"
         "[VEXA_FMT_SKIPPED_QUESTIONS_END]"},
        {"special status, then an unknown option repeats it",
         reset + "<%{VEXA_DATA_SPECIAL_STATUS}=TEXT%>|<%{VEXA_DATA_SPECIAL_STATUS}=OTHER%>",
         "[VEXA_FMT_POS_PARAGRAPH_1_BEGIN]Pregnant.[VEXA_FMT_POS_PARAGRAPH_1_END]|"
         "[VEXA_FMT_POS_PARAGRAPH_1_BEGIN]Pregnant.[VEXA_FMT_POS_PARAGRAPH_1_END]"},
        {"special status heading", reset + "<%{VEXA_DATA_SPECIAL_STATUS}=Heading%>",
         "[VEXA_FMT_HEADING_1_BEGIN]Special Status[VEXA_FMT_HEADING_1_END]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, so any extra output makes the case fail.
        EXPECT_EQ(Write(c.text, 0, data), c.expected);
    }
}

// HISTORY is a level-1 category and SOCIAL_HISTORY a level-2 one, so they take HEADING_1 and
// HEADING_2. The heading writes the title, not the short name. Upper case turns "Social history"
// into "SOCIAL HISTORY".
TEST_F(ReportWriterTest, HeadingsByLevelUpperCaseAndDoubleSpace)
{
    const std::string reset = "<%{VEXA_FMT_REPORT_BEGIN}=%><%{VEXA_FMT_REPORT_END}=%>";
    struct Case {
        const char* params;
        const char* tag;
        std::string expected;
    } cases[] = {
        {"", "HISTORY", "[VEXA_FMT_DOUBLE_SPACE_HEADING][VEXA_FMT_HEADING_1_BEGIN]History[VEXA_FMT_HEADING_1_END]"},
        {"<%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=0%>", "HISTORY",
         "[VEXA_FMT_HEADING_1_BEGIN]History[VEXA_FMT_HEADING_1_END]"},
        {"<%{VEXA_PARAM_UPPERCASE_HEADINGS}=1%>", "SOCIAL_HISTORY",
         "[VEXA_FMT_HEADING_2_BEGIN]SOCIAL HISTORY[VEXA_FMT_HEADING_2_END]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(reset + c.params + "<%{VEXA_DATA_" + c.tag + "}=HEADING%>"), c.expected) << c.params;
}

// The document category version names the list the sections are made
// from: "2" the question categories (where the respiratory section is
// called "Breathing" and sleep and prior treatments are sections of their
// own), any other value the first list. The Practice Partner history block
// ends by the version as well: the prior treatments only under "2".
TEST_F(ReportWriterTest, CategoryVersionTwoMakesTheSectionsFromTheSecondList)
{
    // Categories 113 (sleep) and 150 (prior treatments) exist only in the second list, so their
    // findings have a section only when that list is used.
    const std::vector<CqQSetCategory> second = SampleQuestionCategories();
    CqScreeningData data = WomanWithTwoComplaints();
    data.Results().AddResultItem(MakeItem(6, 1, "Snores at night", CategoryIn(second, 113)));
    data.Results().AddResultItem(MakeItem(7, 1, "Physiotherapy for the neck", CategoryIn(second, 150)));
    const std::string h2 = "[VEXA_FMT_HEADING_2_BEGIN]", h2End = "[VEXA_FMT_HEADING_2_END]";
    // The HPI is written as one section, so the cough finding lands in the review of systems,
    // where the respiratory heading shows which list was used.
    const std::string ros = "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=0%><%{VEXA_DATA_REVIEW_OF_SYSTEMS}=ALLSUBITEMS%>";
    const std::string pp =
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=PracticePartner8xTXT%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    const std::vector<std::string> firstList = {h2 + "Respiratory" + h2End, "Productive cough. "};
    const std::vector<std::string> notFirstList = {"Breathing", "Sleep", "Snores"};
    struct Case {
        const char* version;
        std::string layout;
        std::vector<std::string> pieces;
        std::vector<std::string> absent;
    } cases[] = {
        {"", ros, firstList, notFirstList},
        {"1", ros, firstList, notFirstList},
        {"02", ros, firstList, notFirstList},
        {"2",
         ros,
         {h2 + "Breathing" + h2End, "Productive cough. ", h2 + "Sleep" + h2End, "Snores at night. "},
         {"Respiratory" + h2End}},
        {"", pp, {"\n.K: Past Medical History\n03/09/2026"}, {"Prior treatments", "Physiotherapy"}},
        {"2",
         pp,
         {"\n.K: Past Medical History\n03/09/2026", h2 + "Prior treatments" + h2End, "Physiotherapy for the neck. ",
          "\n.end"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("version \"") + c.version + "\" " + c.layout);
        // The version parameter comes first, ahead of the layout's data tags.
        const std::string text =
            Write("<%{VEXA_PARAM_DOC_CATEGORY_VERSION}=" + std::string(c.version) + "%>" + c.layout, 0, data);
        for (size_t pos : InOrder(text, c.pieces))
            EXPECT_NE(pos, std::string::npos) << text;
        for (const std::string& piece : c.absent)
            EXPECT_EQ(text.find(piece), std::string::npos) << piece << " in " << text;
    }
}

// The electronic-record Practice Partner types put the section's code
// (0x86, code, 0x87) before a heading whose short name has one, compared
// without case; the other types, the RTF one of the same family among
// them, write the heading alone.
TEST_F(ReportWriterTest, PracticePartnerSectionCodesInHeadings)
{
    // Only the first category list is replaced here: a severity section whose short name is
    // "SEVERITY" is added under the HPI, and a top-level allergies section is added. With no
    // version set, the sections come from this list.
    CqScreeningData data = WomanWithTwoComplaints();
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories.insert(categories.begin() + 3, MakeCategory(102, 100, 2, "Severity", "SEVERITY", "SEVERITY", true));
    categories.push_back(MakeCategory(160, 64, 1, "Allergies", "ALLERGIES", "Allergies"));
    data.Categories().SetQSetCategories(categories);

    struct Section {
        const char* tag;
        const char* code;  // empty: the short name has none
        std::string heading;
        std::string begin, end;
    };
    const std::string h1 = "[VEXA_FMT_HEADING_1_BEGIN]", h1End = "[VEXA_FMT_HEADING_1_END]";
    const std::string h2 = "[VEXA_FMT_HEADING_2_BEGIN]", h2End = "[VEXA_FMT_HEADING_2_END]";
    const std::string hpi = "[VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN]",
                      hpiEnd = "[VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END]";
    // Each section has the code expected for it and the heading format codes it should be written
    // with. HPI subsections take the symptom-modifier heading, level-2 sections take HEADING_2,
    // and a top-level section takes HEADING_1.
    const Section sections[] = {
        {"SEVERITY", "H3", "Severity", hpi, hpiEnd},        {"RESPIRATORY", "R5", "Respiratory", h2, h2End},
        {"NEUROLOGICAL", "R10", "Neurological", h2, h2End}, {"ONSET", "", "Onset", hpi, hpiEnd},
        {"ALLERGIES", "", "Allergies", h1, h1End},
    };
    struct Type {
        const char* name;
        bool bCodes;
    } const types[] = {
        {"PracticePartner8xEM", true},
        {"PracticePartner9x", true},
        {"practicepartner9X", true},
        {"PracticePartner8xRTF", false},
        {"PracticePartner8xTXT", false},
        {"RTF", false},
        {"TXT", false},
    };
    for (const Type& t : types)
        for (const Section& s : sections) {
            SCOPED_TRACE(std::string(t.name) + " " + s.tag);
            // Example: PracticePartner9x with RESPIRATORY gives the bytes 0x86, "R5", 0x87,
            // followed by "Respiratory" inside the HEADING_2 codes. ONSET and ALLERGIES have no
            // code, so for every type they get the heading alone.
            const std::string code =
                t.bCodes && *s.code != '\0' ? std::string("\x86") + s.code + "\x87" : std::string();
            // Double spacing is off and the HPI is one section, so the output is exactly the
            // heading format codes around the code and the title.
            EXPECT_EQ(
                Write(std::string("<%{VEXA_FMT_REPORT_BEGIN}=%><%{VEXA_FMT_REPORT_END}=%>"
                                  "<%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=0%><%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=0%>"
                                  "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") +
                          t.name + "%><%{VEXA_DATA_" + s.tag + "}=HEADING%>",
                      0, data),
                s.begin + code + s.heading + s.end);
        }
}

}  // namespace
