// The report template: the key tables, the parameter tags, the record of
// QCreateReport, the level lookups and the code placeholders.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "ReportTestSupport.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "report/CqReportTemplate.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {

using namespace report_test;

class ReportTemplateTest : public ::testing::Test {
protected:
    // The format is registered once for the whole suite, before any of its tests runs.
    static void SetUpTestSuite() { RegisterMarkerFormat(); }
};

TEST_F(ReportTemplateTest, KeyTablesHoldEveryNameOnceAndTheDefaults)
{
    // Sets count each distinct name once. The params table gives 64 distinct keys and the formats
    // table gives 296.
    std::set<std::string_view> params, formats;
    for (const auto& p : report_keys::kParams)
        params.insert(p.key);
    for (std::string_view key : report_keys::kFormats)
        formats.insert(key);
    EXPECT_EQ(params.size(), 64u);
    EXPECT_EQ(formats.size(), 296u);
    // The highest numbered level key and a key ending in an underscore must both be present in the
    // formats table.
    EXPECT_TRUE(formats.count("VEXA_FMT_NEG_FINDINGS_10_END"));
    EXPECT_TRUE(formats.count("VEXA_FMT_COMPLETED_BY_PATIENT_"));

    const CqReportTemplate tmpl;
    // A default template holds all 64 parameters but only 285 of the 296 format keys. So 11 format
    // keys, such as the two checked below, have no default entry.
    EXPECT_EQ(tmpl.Values().Map().GetCount(), 64 + 285);
    // The default separator is " | "; NormalizeCodeSeparator, tested further down, would turn it
    // into ", ".
    EXPECT_EQ(tmpl.GetValue(VEXA_FMT_MEDICAL_CODE_SEPARATOR), " | ");
    EXPECT_EQ(tmpl.GetValue("VEXA_PARAM_OUTPUT_FILE_TYPE"), "TXT");
    EXPECT_EQ(tmpl.GetValue("VEXA_PARAM_SCALE_CHART"), "default");
    EXPECT_FALSE(tmpl.Values().Has("VEXA_FMT_CARE_PLAN_H1_BEGIN"));
    EXPECT_FALSE(tmpl.Values().Has("VEXA_FMT_REPORT_BEGIN_2"));
    EXPECT_EQ(tmpl.GetCertification(), "I certify this to be the results of my interview.");
}

// Template text in, one parameter's value and the text left after parsing.
TEST_F(ReportTemplateTest, ParameterTagsAreReadOutOfTheText)
{
    // Each case gives input text, the key read back, its expected value, and the text left after
    // parsing. A parsed tag is cut out of the text, together with a directly following LF but not
    // a CR LF. Only the first tag of a key is taken; later ones stay as text, except that both
    // output-type tags are removed and the second's value is kept. Lower-case names, unclosed tags
    // and unknown keys stay in the text, and their key reads as empty.
    struct Case {
        const char* name;
        std::string text;
        const char* key;
        std::string value;
        std::string textAfter;
    } cases[] = {
        {"tag inside text", "A<%{VEXA_PARAM_UPPERCASE_HEADINGS}=1%>B", "VEXA_PARAM_UPPERCASE_HEADINGS", "1", "AB"},
        {"line feed after the tag goes", "Head<%{VEXA_PARAM_LANGUAGE}=en-GB%>\nBody", "VEXA_PARAM_LANGUAGE", "en-GB",
         "HeadBody"},
        {"CR LF after the tag stays", "Head<%{VEXA_PARAM_LANGUAGE}=en-GB%>\r\nBody", "VEXA_PARAM_LANGUAGE", "en-GB",
         "Head\r\nBody"},
        {"second tag of a key stays", "<%{VEXA_PARAM_LANGUAGE}=sv-SE%><%{VEXA_PARAM_LANGUAGE}=nb-NO%>",
         "VEXA_PARAM_LANGUAGE", "sv-SE", "<%{VEXA_PARAM_LANGUAGE}=nb-NO%>"},
        {"empty value", "<%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=%>x", "VEXA_PARAM_DOUBLE_SPACE_HEADINGS", "", "x"},
        {"value over lines", "<%{VEXA_PARAM_CUSTOM_DATA}=a\nb c%>", "VEXA_PARAM_CUSTOM_DATA", "a\nb c", ""},
        {"lower-case name is no tag", "<%{vexa_param_language}=sv-SE%>", "VEXA_PARAM_LANGUAGE", "",
         "<%{vexa_param_language}=sv-SE%>"},
        {"unclosed tag stays", "<%{VEXA_PARAM_LANGUAGE}=sv-SE", "VEXA_PARAM_LANGUAGE", "",
         "<%{VEXA_PARAM_LANGUAGE}=sv-SE"},
        {"format code tag overrides the table", "<%{VEXA_FMT_HEADING_1_BEGIN}=##%>", "VEXA_FMT_HEADING_1_BEGIN", "##",
         ""},
        {"a key no one entered stays", "<%{VEXA_FMT_NO_SUCH_CODE}=##%>", "VEXA_FMT_NO_SUCH_CODE", "",
         "<%{VEXA_FMT_NO_SUCH_CODE}=##%>"},
        {"two output types: the first chooses, the second is kept",
         "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%><%{VEXA_PARAM_OUTPUT_FILE_TYPE}=Word%>", "VEXA_PARAM_OUTPUT_FILE_TYPE",
         "Word", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CqReportTemplate tmpl;
        tmpl.SetText(c.text);
        // Values are read out of the text only by ParseParams, so it must follow SetText.
        tmpl.ParseParams();
        EXPECT_EQ(tmpl.GetValue(c.key), c.value);
        EXPECT_EQ(tmpl.GetText(), c.textAfter);
    }
}

// Which format each type name takes is the descriptors' (the engine-wide
// test of every type); here the value as the caller wrote it.
TEST_F(ReportTemplateTest, OutputTypeValueKeepsTheCallersText)
{
    // The stored value keeps the caller's text.
    CqReportTemplate tmpl;
    // The output type is mixed case on purpose: it is stored as written. After parsing, a format
    // key that no tag set reads back as its name in brackets.
    tmpl.SetText("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rTf%>");
    tmpl.ParseParams();
    EXPECT_EQ(tmpl.GetValue("VEXA_PARAM_OUTPUT_FILE_TYPE"), "rTf");
    EXPECT_EQ(tmpl.GetValue(VEXA_FMT_REPORT_BEGIN), "[VEXA_FMT_REPORT_BEGIN]");
}

TEST_F(ReportTemplateTest, SetFromApiChecksTheRecordAndLoadsTheKindsDefault)
{
    // The tag every default kind text ends with. Kinds 6 and 8 also turn on the three negatives
    // parameters placed before it.
    const std::string all = "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    const std::string negatives =
        "<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%><%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%>"
        "<%{VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES}=1%>";
    struct Case {
        int32_t cbSize;
        int32_t nKind;
        const char* pszText;
        int32_t erc;
        std::string text;
    } cases[] = {
        {sizeof(QReportTemplateInfo), 1, nullptr, 0, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HTML%>" + all},
        {sizeof(QReportTemplateInfo), 3, nullptr, 0, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%>" + all},
        {sizeof(QReportTemplateInfo), 4, nullptr, 0, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=UNFORMATTED_TXT%>" + all},
        {sizeof(QReportTemplateInfo), 6, nullptr, 0, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=RTF%>" + negatives + all},
        {sizeof(QReportTemplateInfo), 8, nullptr, 0,
         "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=UNFORMATTED_TXT%>" + negatives + all},
        {sizeof(QReportTemplateInfo), 9, nullptr, 0, ""},
        {sizeof(QReportTemplateInfo), 12, nullptr, 0, ""},
        {sizeof(QReportTemplateInfo), 3, "mine", 0, "mine"},
        {12, 3, nullptr, 199, ""},
        {0, 3, nullptr, 199, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        // Zero-initialised, so every field the case does not set is zero or null.
        QReportTemplateInfo info{};
        info.cbSize = c.cbSize;
        info.lKind = c.nKind;
        info.pszTemplate = c.pszText;
        CqReportTemplate tmpl;
        // Preset text, so a rejected record can be shown to leave the template's text unchanged.
        tmpl.SetText("before");
        CqStatus status;
        EXPECT_EQ(tmpl.SetFromApi(&info, status), c.erc == 0);
        EXPECT_EQ(status.GetErc(), c.erc);
        EXPECT_EQ(tmpl.GetText(), c.erc == 0 ? c.text : std::string("before"));
        EXPECT_EQ(tmpl.GetCallerText(), c.erc == 0 && c.pszText ? c.pszText : "");
        if (c.erc == 0) {
            // The kind is checked only after a successful call.
            EXPECT_EQ(tmpl.GetKind(), c.nKind);
        }
    }
    CqReportTemplate tmpl;
    CqStatus status;
    // A null record fails with its own error code instead of 199.
    EXPECT_FALSE(tmpl.SetFromApi(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_REPORT_TEMPLATE_NULL);
}

TEST_F(ReportTemplateTest, LevelLookupsNameTheirKeys)
{
    CqReportTemplate tmpl;
    tmpl.SetText("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%>");
    tmpl.ParseParams();
    // Levels 1 to 10 name their keys; false selects the NEG variant. Level 0, level 11 and a
    // negative level give an empty string.
    EXPECT_EQ(tmpl.GetHeadingBegin(1), "[VEXA_FMT_HEADING_1_BEGIN]");
    EXPECT_EQ(tmpl.GetHeadingEnd(10), "[VEXA_FMT_HEADING_10_END]");
    EXPECT_EQ(tmpl.GetParagraphBegin(3, false), "[VEXA_FMT_NEG_PARAGRAPH_3_BEGIN]");
    EXPECT_EQ(tmpl.GetFindingsEnd(10, false), "[VEXA_FMT_NEG_FINDINGS_10_END]");
    EXPECT_EQ(tmpl.GetHeadingBegin(0), "");
    EXPECT_EQ(tmpl.GetHeadingBegin(11), "");
    EXPECT_EQ(tmpl.GetParagraphBegin(-1, true), "");
}

// A code is never a printf format: only the first "%s" (and for code
// narratives the "%d" after it) are filled, as text.
TEST_F(ReportTemplateTest, CodePlaceholdersAreFilledAsText)
{
    struct Case {
        const char* code;
        const char* name;
        const int32_t* pNumber;
        std::string expected;
    };
    const int32_t seven = 7;
    // Only the first "%s" is replaced, and every other percent sequence stays as written. A "%d"
    // or "%ld" after that "%s" takes the number. A "%d" with no "%s" before it is left alone. A
    // name containing "%d%s" is inserted as plain text and not scanned again.
    const Case cases[] = {
        {"<p id=\"%s\">", "HPI", nullptr, "<p id=\"HPI\">"},
        {"%s %s", "A", nullptr, "A %s"},
        {"100% %s", "x", nullptr, "100% x"},
        {"%n%x%s", "y", nullptr, "%n%xy"},
        {"id=%s_%d", "Neuro", &seven, "id=Neuro_7"},
        {"id=%s_%ld", "Neuro", &seven, "id=Neuro_7"},
        {"no placeholder %d", "z", &seven, "no placeholder %d"},
        {"%s", "%d%s", &seven, "%d%s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillCodePlaceholders(c.code, c.name, c.pNumber), c.expected) << c.code;

    CqReportTemplate tmpl;
    // true selects the POS key. The "%x" after the filled "%s" survives.
    tmpl.Values().Set("VEXA_FMT_POS_PREFIX_2_BEGIN", "[%s %x]");
    EXPECT_EQ(tmpl.GetPrefixBegin(2, true, "Neuro"), "[Neuro %x]");
    // For code narratives, the number fills the "%d" after the name, giving "ROS_3" for level 4.
    tmpl.Values().Set("VEXA_FMT_NEG_CODE_NARR_4_BEGIN", "<li id=\"%s_%d\">");
    EXPECT_EQ(tmpl.GetCodeNarrBegin(4, false, "ROS", 3), "<li id=\"ROS_3\">");
}

TEST_F(ReportTemplateTest, CodeSeparatorsWithBarsOrSlashesBecomeCommas)
{
    // A separator containing a bar, a slash or a backslash becomes ", ". Others, including the
    // empty one, are kept as they are.
    const std::pair<const char*, const char*> cases[] = {
        {" | ", ", "}, {"/", ", "}, {"\\", ", "}, {"; ", "; "}, {"", ""}, {" - ", " - "},
    };
    for (const auto& [separator, expected] : cases) {
        CqReportTemplate tmpl;
        tmpl.Values().Set(VEXA_FMT_MEDICAL_CODE_SEPARATOR, separator);
        tmpl.NormalizeCodeSeparator();
        EXPECT_EQ(tmpl.GetValue(VEXA_FMT_MEDICAL_CODE_SEPARATOR), expected) << separator;
    }
}

TEST_F(ReportTemplateTest, CopyParamsTakesParametersOnly)
{
    CqReportTemplate source;
    source.Values().Set("VEXA_PARAM_LANGUAGE", "sv-SE");
    source.Values().Set(VEXA_FMT_REPORT_END, "end");
    CqReportTemplate target;
    // Only parameter keys are copied. The format value the source set is not carried over, and the
    // target's reads as empty.
    target.CopyParams(source);
    EXPECT_EQ(target.GetValue("VEXA_PARAM_LANGUAGE"), "sv-SE");
    EXPECT_EQ(target.GetValue(VEXA_FMT_REPORT_END), "");
}

// Copies share one map until one of them writes: a write through any path
// stays in the template that made it, and a new template still starts from
// the untouched defaults.
TEST_F(ReportTemplateTest, CopiesKeepTheirWritesToThemselves)
{
    // Three write paths: Values().Set, parsing a tag out of the text, and writing straight into
    // the mutable map. Each must leave the original untouched.
    const std::function<void(CqReportTemplate&)> writes[] = {
        [](CqReportTemplate& t) { t.Values().Set("VEXA_PARAM_LANGUAGE", "sv-SE"); },
        [](CqReportTemplate& t) {
            t.SetText("<%{VEXA_PARAM_LANGUAGE}=sv-SE%>");
            t.ParseParams();
        },
        [](CqReportTemplate& t) { t.Values().MutableMap().SetAt("VEXA_PARAM_LANGUAGE", "sv-SE"); },
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        CqReportTemplate original;
        original.SetText("body");
        CqReportTemplate copy(original);
        writes[i](copy);
        EXPECT_EQ(copy.GetValue("VEXA_PARAM_LANGUAGE"), "sv-SE") << i;
        // The original keeps both its values and its text after the copy's write.
        EXPECT_EQ(original.GetValue("VEXA_PARAM_LANGUAGE"), "") << i;
        EXPECT_EQ(original.GetText(), "body") << i;
        // A fresh template is checked each round to prove the shared defaults were not changed by
        // the write.
        EXPECT_EQ(CqReportTemplate().GetValue("VEXA_PARAM_LANGUAGE"), "") << i;
        CqReportTemplate assigned;
        // Assignment from the written copy carries both its value and its text.
        assigned = copy;
        EXPECT_EQ(assigned.GetValue("VEXA_PARAM_LANGUAGE"), "sv-SE") << i;
        EXPECT_EQ(assigned.GetText(), copy.GetText()) << i;
    }
}

}  // namespace
