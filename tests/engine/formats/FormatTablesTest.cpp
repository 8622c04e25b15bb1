// The output formats' tables: how many codes each writes, and the values the
// rules of each variant give, against the values written out from the rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/CqReportTemplateRTF.h"
#include "formats/CqReportTemplateRTFBlock.h"
#include "formats/CqReportTemplateRTFVariants.h"
#include "formats/CqReportTemplateTXT.h"
#include "formats/FormatsRegistration.h"
#include "ArchiveTestUtil.h"
#include "report/CqReportKeys.h"

namespace {

// One row per registered format class: its runtime class name and the number of distinct keys its
// FillFormatCodes puts in the map.
struct FormatCase {
    const char* className;
    int nCodes;  // distinct keys written
};

// Parameterised over FormatCase; the suite registers the format classes once, before any test
// looks them up by name.
class FormatCountTest : public ::testing::TestWithParam<FormatCase> {
protected:
    static void SetUpTestSuite() { RegisterFormatsClasses(); }
};

// Creates a format from its registered class name and hands ownership to the returned pointer; an
// unknown name, or a created object that is not a CqReportTemplate, gives null.
std::unique_ptr<CqReportTemplate> MakeFormat(const char* className)
{
    const CRuntimeClass* pClass = CRuntimeClass::FromName(className);
    if (pClass == nullptr)
        return nullptr;
    return std::unique_ptr<CqReportTemplate>(dynamic_cast<CqReportTemplate*>(pClass->CreateObject()));
}

// Checks the key count of one format's table, and that filling again leaves every value of the
// first fill unchanged.
TEST_P(FormatCountTest, WritesItsCodes)
{
    auto pFormat = MakeFormat(GetParam().className);
    // Fails here when the class name is not registered, before the null pointer could be used.
    ASSERT_NE(pFormat, nullptr);
    CMapStringToString map;
    pFormat->FillFormatCodes(map);
    // The map keeps one entry per key, so this counts distinct keys, as the nCodes field expects.
    EXPECT_EQ(map.GetCount(), GetParam().nCodes);
    // Filling twice gives the same map.
    CMapStringToString again;
    // The second map is filled twice in a row, so a fill that appended to or changed values on a
    // repeat would make the comparison below fail.
    pFormat->FillFormatCodes(again);
    pFormat->FillFormatCodes(again);
    map.ForEach([&](const std::string& key, const std::string& value) {
        std::string other;
        EXPECT_TRUE(again.Lookup(key, other) && other == value) << key;
    });
}

// Every format class with its expected code count; the counts fix the size of each table, so
// adding or dropping a code in a format must change its row here.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, FormatCountTest,
    ::testing::Values(
        FormatCase{"CqReportTemplateRTF", 154}, FormatCase{"CqReportTemplateA4RTF", 130},
        FormatCase{"CqReportTemplateSOAPWareRTF", 147}, FormatCase{"CqReportTemplateLogicianRTF", 149},
        FormatCase{"CqReportTemplatePracticePartner8xRTF", 132}, FormatCase{"CqReportTemplatePracticePartner9x", 132},
        FormatCase{"CqReportTemplatePracticePartnerNarrative", 130}, FormatCase{"CqReportTemplateRTFBlock", 148},
        FormatCase{"CqReportTemplateRTFColumn", 205}, FormatCase{"CqReportTemplateTXT", 153},
        FormatCase{"CqReportTemplateTXT2", 152}, FormatCase{"CqReportTemplateTXT3", 192},
        FormatCase{"CqReportTemplateTXTA4", 130}, FormatCase{"CqReportTemplateHTML", 152},
        FormatCase{"CqReportTemplateHTMLTable", 154}, FormatCase{"CqReportTemplateHTMLColumn", 195},
        FormatCase{"CqReportTemplateHTMLFax", 192}, FormatCase{"CqReportTemplateHTMLCSS", 244},
        FormatCase{"CqReportTemplateHTMLCSSList", 244}, FormatCase{"CqReportTemplateHtmlBootstrap", 284},
        FormatCase{"CqReportTemplateEpicCareHL7", 130}, FormatCase{"CqReportTemplateCernerClinicHTML", 148},
        FormatCase{"CqReportTemplateCernerHL7", 152}, FormatCase{"CqReportTemplateKelvaraHL7", 150},
        FormatCase{"CqReportTemplateCernerHL7QRN", 152}, FormatCase{"CqReportTemplateCernerHL7Custom1", 158},
        FormatCase{"CqReportTemplateCernerHL7QuestionsAnswers", 158},
        FormatCase{"CqReportTemplateCernerRtfQuestionsAnswers", 158},
        FormatCase{"CqReportTemplateCernerRtfQuestionsAnswersTop", 158},
        FormatCase{"CqReportTemplateCernerHL7ZIB", 206}, FormatCase{"CqReportTemplateCDA", 148},
        FormatCase{"CqReportTemplatePDFForm", 116}, FormatCase{"CqReportTemplateXML", 116},
        FormatCase{"CqReportTemplateUnformattedTXT", 116}, FormatCase{"CqReportTemplateWelfordChartNotes", 116},
        FormatCase{"CqReportTemplatePracticePartner", 118}, FormatCase{"CqReportTemplatePracticePartner8xTXT", 118},
        FormatCase{"CqReportTemplateJsonNarrative", 192}),
    [](const auto& info) { return std::string(info.param.className).substr(17); });

// Returns the value a format writes for one key, or an empty string when the key is absent;
// pPresent, when given, tells those two cases apart, which matters for keys whose value is itself
// empty.
std::string CodeOf(const char* className, const std::string& key, bool* pPresent = nullptr)
{
    auto pFormat = MakeFormat(className);
    CMapStringToString map;
    pFormat->FillFormatCodes(map);
    std::string value;
    const bool bPresent = map.Lookup(key, value);
    if (pPresent)
        *pPresent = bPresent;
    return value;
}

// Values written out from the formats' rules.
TEST(FormatValuesTest, CodesFollowTheRulesOfEachFormat)
{
    // Registered here because these plain TEST cases do not use the fixture that registers in
    // SetUpTestSuite.
    RegisterFormatsClasses();
    const std::string footer4 = "\\fs20\\cgrid {%s,    Page } {\\field{\\*\\fldinst {\\cs17  PAGE }}";
    struct Case {
        const char* className;
        std::string key;
        std::string value;
    } cases[] = {
        {"CqReportTemplateRTF", "VEXA_FMT_HEADING_1_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\ul "},
        {"CqReportTemplateRTF", "VEXA_FMT_HEADING_3_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\li720 "},
        {"CqReportTemplateRTF", "VEXA_FMT_HEADING_6_BEGIN", ""},
        {"CqReportTemplateRTF", "VEXA_FMT_NEG_PARAGRAPH_5_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\li1800\\cf2 "},
        {"CqReportTemplateRTF", "VEXA_FMT_REPORT_END", "\\par }"},
        {"CqReportTemplateRTF", "VEXA_FMT_PATIENT_SIGNATURE",
         "\\par\\par\\par \\pard\\plain\\f3\\fs24 I certify this to be the results of my interview."
         "\\par\\par \\plain\\f4\\fs20 _____________________         __________\\par Signature                     "
         "date\\par"},
        // Times rule: body text in Times, bold codes stay in Arial.
        {"CqReportTemplateA4RTF", "VEXA_FMT_HEADING_1_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\ul "},
        {"CqReportTemplateA4RTF", "VEXA_FMT_POS_PARAGRAPH_1_BEGIN", "\\par \\pard \\plain\\f2\\fs24\\li360 "},
        {"CqReportTemplateA4RTF", "VEXA_FMT_SCALE_END", ""},
        {"CqReportTemplateLogicianRTF", "VEXA_FMT_HIDDEN_TEXT_BEGIN", "\\pard\\v "},
        {"CqReportTemplateLogicianRTF", "VEXA_FMT_MEDICAL_CODE_SEPARATOR", ", "},
        {"CqReportTemplateLogicianRTF", "VEXA_FMT_SCREENING_DATE_BEGIN", "\\par\\pard\\qr\\plain\\f2\\fs20\\cf0 "},
        {"CqReportTemplateSOAPWareRTF", "VEXA_FMT_PATIENT_ID_BEGIN", "\\par \\pard\\qr\\plain\\f2\\fs20\\cf0 "},
        {"CqReportTemplateSOAPWareRTF", "VEXA_FMT_SCREENING_DATE_BEGIN", "\\par \\pard \\plain\\f2\\fs24\\cf0 "},
        // Small rule, with the symptom-modifier heading kept at 12 point.
        {"CqReportTemplatePracticePartner8xRTF", "VEXA_FMT_HEADING_1_BEGIN",
         "\\par \\pard \\plain\\f3\\fs18\\cf1\\b\\ul "},
        {"CqReportTemplatePracticePartner8xRTF", "VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN",
         "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\li360 "},
        {"CqReportTemplatePracticePartner8xRTF", "VEXA_FMT_REPORT_END_2", "\\par }"},
        {"CqReportTemplatePracticePartner8xRTF", "VEXA_FMT_POS_PARAGRAPH_10_END", "\\par \\pard \\plain\\f3\\fs18\\b "},
        {"CqReportTemplatePracticePartner9x", "VEXA_FMT_NEG_PARAGRAPH_3_BEGIN",
         "\\par \\pard \\plain\\f3\\fs18\\li1080\\cf2\\i "},
        {"CqReportTemplateRTFColumn", "VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END", ""},
        {"CqReportTemplateRTFColumn", "VEXA_FMT_HPI_POS_1_PARAGRAPH_BEGIN",
         "\\par \\pard \\plain\\f3\\fs24\\cf0\\li720"},
        {"CqReportTemplateRTFColumn", "VEXA_FMT_HPI_NEG_2_PARAGRAPH_BEGIN",
         "\\par \\pard \\plain\\f3\\fs24\\cf2\\li1080 "},
        {"CqReportTemplateRTFColumn", "VEXA_FMT_NEG_CODE_NARR_7_BEGIN", "\\par \\pard "},
        {"CqReportTemplateRTFColumn", "VEXA_FMT_POS_CODE_NARR_2_BEGIN", "\\par \\pard \\li720 "},
        {"CqReportTemplateRTFColumn", "VEXA_FMT_NEWLINE", "\\par \\pard "},
        {"CqReportTemplateTXT", "VEXA_FMT_HEADING_3_BEGIN", "\n[.."},
        {"CqReportTemplateTXT", "VEXA_FMT_HEADING_10_BEGIN", "\n[........."},
        {"CqReportTemplateTXT", "VEXA_FMT_NEWLINE", "\n"},
        {"CqReportTemplateTXT", "VEXA_FMT_PATIENT_SIGNATURE",
         "\n\n\nI certify this to be the results of my interview.\n\n"
         "__________________________________      __________________\nSignature                               date\n"},
        {"CqReportTemplateTXT2", "VEXA_FMT_HEADING_1_BEGIN", "\n\n" + std::string(60, '-') + "\n"},
        {"CqReportTemplateTXT2", "VEXA_FMT_HEADING_3_BEGIN", "\n        "},
        {"CqReportTemplateTXT2", "VEXA_FMT_NEG_PARAGRAPH_10_BEGIN", "\n" + std::string(40, ' ')},
        {"CqReportTemplateTXT3", "VEXA_FMT_MEDICAL_CODE_SEPARATOR", ""},
        {"CqReportTemplateTXT3", "VEXA_FMT_POS_CODE_NARR_10_BEGIN", "\n" + std::string(44, ' ')},
        {"CqReportTemplateTXTA4", "VEXA_FMT_HEADING_1_BEGIN", "\n\n\n"},
    };
    // Each case is checked for both value and presence, so an expected empty value, as for
    // VEXA_FMT_HEADING_6_BEGIN in the RTF table, cannot pass merely because the key is missing.
    for (const Case& c : cases) {
        bool bPresent = false;
        EXPECT_EQ(CodeOf(c.className, c.key, &bPresent), c.value) << c.className << " " << c.key;
        EXPECT_TRUE(bPresent) << c.className << " " << c.key;
    }
    // Codes a format leaves to the map.
    const std::pair<const char*, const char*> absent[] = {
        {"CqReportTemplateTXT2", "VEXA_FMT_NEWLINE"},
        {"CqReportTemplateTXTA4", "VEXA_FMT_HRA_BEGIN"},
        {"CqReportTemplateRTFBlock", "VEXA_FMT_QUESTIONS_ANSWERS_BEGIN"},
        {"CqReportTemplatePracticePartner8xRTF", "VEXA_FMT_REPORT_BEGIN"},
        {"CqReportTemplateRTF", "VEXA_FMT_REPORT_BEGIN_2"},
    };
    // bPresent starts true, so the check passes only when CodeOf actually reports the key missing.
    for (const auto& [className, key] : absent) {
        bool bPresent = true;
        CodeOf(className, key, &bPresent);
        EXPECT_FALSE(bPresent) << className << " " << key;
    }
}

// Checks the VEXA_FMT_REPORT_BEGIN header of several RTF formats by its parts rather than as one
// whole string.
TEST(FormatValuesTest, DocumentHeadersAreMadeOfTheirPieces)
{
    RegisterFormatsClasses();
    const std::string plain = CodeOf("CqReportTemplateRTF", "VEXA_FMT_REPORT_BEGIN");
    // find and rfind agree only when the header holds at most one %s; the footer check below shows
    // there is one, the one inside {%s,    Page }.
    EXPECT_EQ(plain.find("%s"), plain.rfind("%s"));
    // No other % comes before that %s, so a printf-style fill of the header meets no earlier
    // directive.
    EXPECT_EQ(plain.find('%'), plain.find("%s"));
    EXPECT_NE(plain.find("{%s,    Page }"), std::string::npos);
    EXPECT_TRUE(plain.starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl"));
    EXPECT_TRUE(plain.ends_with("{\\par }}"));

    const std::string a4 = CodeOf("CqReportTemplateA4RTF", "VEXA_FMT_REPORT_BEGIN");
    EXPECT_NE(a4.find("\\red0\\green0\\blue128;}"), std::string::npos);  // four colours, then the footer
    EXPECT_NE(a4.find("%s"), std::string::npos);
    // The A4 colour table carries no entry with a full red component.
    EXPECT_EQ(a4.find("\\red255"), std::string::npos);

    // The block header ends with the lchars group and holds no \sectd section settings.
    const std::string block = CodeOf("CqReportTemplateRTFBlock", "VEXA_FMT_REPORT_BEGIN");
    EXPECT_TRUE(block.ends_with("{\\*\\lchars }"));
    EXPECT_EQ(block.find("\\sectd"), std::string::npos);

    // The column header's footer has a single space before Page and adds an of-text group, unlike
    // the plain RTF footer.
    const std::string column = CodeOf("CqReportTemplateRTFColumn", "VEXA_FMT_REPORT_BEGIN");
    EXPECT_NE(column.find("{%s, Page }"), std::string::npos);
    EXPECT_NE(column.find("{\\cs17 \\~of }"), std::string::npos);

    // The Practice Partner 9x table differs from the 8x RTF one in six codes.
    CMapStringToString pp8, pp9;
    MakeFormat("CqReportTemplatePracticePartner8xRTF")->FillFormatCodes(pp8);
    MakeFormat("CqReportTemplatePracticePartner9x")->FillFormatCodes(pp9);
    // Counts keys of the 8x table whose 9x value exists and is different; a key present in only
    // one table is not counted, and both tables hold 132 codes according to the count test.
    int nDiffer = 0;
    pp8.ForEach([&](const std::string& key, const std::string& value) {
        std::string other;
        if (pp9.Lookup(key, other) && other != value)
            ++nDiffer;
    });
    EXPECT_EQ(nDiffer, 6);
}

// Tags in the template text set values for format keys; the test shows which tags ParseParams
// takes out of the text.
TEST(FormatValuesTest, ATemplateTagOverridesAFormatCodeOnlyForKeysInTheMap)
{
    RegisterFormatsClasses();
    CqReportTemplate tmpl;
    tmpl.SetText(
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%><%{VEXA_FMT_HEADING_1_BEGIN}=H%>"
        "<%{VEXA_FMT_CARE_PLAN_H1_BEGIN}=C%><%{VEXA_FMT_REPORT_BEGIN_2}=R%>body");
    tmpl.ParseParams();
    EXPECT_EQ(tmpl.GetValue("VEXA_FMT_HEADING_1_BEGIN"), "H");
    EXPECT_EQ(tmpl.GetValue("VEXA_FMT_CARE_PLAN_H1_BEGIN"), "C");
    // The three other tags are removed from the text, while the VEXA_FMT_REPORT_BEGIN_2 tag stays
    // in it, as does the body.
    EXPECT_EQ(tmpl.GetText(), "<%{VEXA_FMT_REPORT_BEGIN_2}=R%>body");
    // The rtf output file type selects RTF escaping for the template's values.
    EXPECT_EQ(tmpl.Values().GetEscaping(), CqReportTemplate::Escaping::Rtf);
}

// Serialises an RTF format after its codes are loaded and compares the raw archive bytes.
TEST(FormatValuesTest, AFormatStoresItsTextAndTwoVersionWordsAndNoCodes)
{
    RegisterFormatsClasses();
    CqReportTemplateRTF rtf;
    rtf.SetText("abc");
    rtf.LoadFormatCodes();
    // archtest::Store runs the lambda against an archive and returns the bytes it wrote.
    const std::vector<uint8_t> bytes = archtest::Store([&](CArchive& ar) { rtf.Serialize(ar); });
    // The length 12 is given explicitly because the literal holds zero bytes, which would end a
    // plain C string early.
    const std::string expected = std::string(
        "\x01\x00\x00\x00\x03"
        "abc\x01\x00\x00\x00",
        12);
    // Only the text abc and the other bytes of the literal appear, so the codes filled by
    // LoadFormatCodes are not part of the stored form.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

}  // namespace
