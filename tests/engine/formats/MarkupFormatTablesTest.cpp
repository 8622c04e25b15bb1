// The HTML, HL7 and pass-through formats' tables: values written out from
// the formats' rules, the codes a format leaves to the map, the rules that
// hold for a whole table (HL7 values without message delimiters, the fax
// in black), and data values escaped for each output type.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/CqReportTemplateHtmlBootstrap.h"
#include "formats/FormatsRegistration.h"
#include "report/CqReport.h"
#include "report/CqReportEscaping.h"
#include "report/CqReportKeys.h"

namespace {

// Builds a format by class name and returns its filled table; an unknown name or a created object
// that is not a CqReportTemplate gives an empty map, so lookups then fail instead of the test
// crashing.
CMapStringToString FillOf(const char* className)
{
    CMapStringToString map;
    const CRuntimeClass* pClass = CRuntimeClass::FromName(className);
    if (pClass == nullptr)
        return map;
    std::unique_ptr<CqReportTemplate> p(dynamic_cast<CqReportTemplate*>(pClass->CreateObject()));
    if (p)
        p->FillFormatCodes(map);
    return map;
}

// Opening table tag shared by the HTMLTable, HTMLFax, EpicCareHL7 and CernerClinicHTML layouts;
// their cases below add a row after it.
const std::string kLayout = "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">";

// Spot checks of single codes across the markup, HL7 and pass-through formats, then keys each
// format must not write.
TEST(MarkupFormatValuesTest, CodesFollowTheRulesOfEachFormat)
{
    RegisterFormatsClasses();
    // Font style reused by the fax cases, each of which appends its own font size to it.
    const std::string arial = "font-family:Arial, Verdana, Helvetica, sans-serif; ";
    const std::string cert = "I certify this to be the results of my interview.";
    struct Case {
        const char* className;
        std::string key;
        std::string value;
    } cases[] = {
        {"CqReportTemplateHTML", "VEXA_FMT_HEADING_8_BEGIN", "<H6>"},
        {"CqReportTemplateHTML", "VEXA_FMT_HEADING_10_END", "</H6>"},
        {"CqReportTemplateHTML", "VEXA_FMT_HEADING_6_BEGIN", "<H6>"},
        {"CqReportTemplateHTML", "VEXA_FMT_HEADING_5_END", "</H5>"},
        {"CqReportTemplateHTML", "VEXA_FMT_HEADING_3_END", "</H3></blockquote></blockquote>"},
        {"CqReportTemplateHTML", "VEXA_FMT_NEG_PARAGRAPH_4_BEGIN", "<P>"},
        {"CqReportTemplateHTML", "VEXA_FMT_NEG_PARAGRAPH_3_BEGIN",
         "<div><blockquote><blockquote><blockquote><font color=\"#808080\">"},
        {"CqReportTemplateHTML", "VEXA_FMT_PATIENT_SIGNATURE",
         "<br><br>" + cert +
             "<br><br><pre>_____________________         __________</pre><br><pre>Signature                     "
             "date</pre><br>"},
        {"CqReportTemplateHTMLTable", "VEXA_FMT_HEADING_4_BEGIN",
         kLayout + "<tr><td width=\"15%\"></td><td width=\"85%\"><font color=\"#0000FF\" face=\"Arial\"><big>"},
        {"CqReportTemplateHTMLTable", "VEXA_FMT_POS_PARAGRAPH_10_BEGIN",
         kLayout + "<tr><td width=\"50%\"></td><td width=\"50%\"><font color=\"#000000\">"},
        {"CqReportTemplateHTMLTable", "VEXA_FMT_SCALES_HEADING_BEGIN",
         kLayout + "<tr><td width=\"100%\"><font color=\"#0000FF\" face=\"Arial\"><strong><big>"},
        {"CqReportTemplateHTMLTable", "VEXA_FMT_HRA_RISK_LEVEL_LOW_END", "</font></b></big></font></td></tr></table>"},
        {"CqReportTemplateHTMLColumn", "VEXA_FMT_POS_CODE_NARR_3_BEGIN", "<br>"},
        {"CqReportTemplateHTMLColumn", "VEXA_FMT_NEWLINE", "<br />"},
        {"CqReportTemplateHTMLColumn", "VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "<ul><li>"},
        {"CqReportTemplateHTMLFax", "VEXA_FMT_HEADING_1_BEGIN",
         kLayout + "<tr style=\"background-color:#C6D9F1\"><td width=\"100%\" style=\"" + arial +
             "font-size: 14pt;\"><font color=\"#000000\"><strong>"},
        {"CqReportTemplateHTMLFax", "VEXA_FMT_HEADING_2_BEGIN",
         kLayout + "<tr><td width=\"5%\"></td><td width=\"95%\" style=\"" + arial +
             "font-size: 13.5pt;\"><font color=\"#000000\">"},
        {"CqReportTemplateHTMLFax", "VEXA_FMT_NEG_PARAGRAPH_1_BEGIN",
         kLayout + "<tr><td width=\"5%\"></td><td width=\"95%\" style=\"" + arial +
             "font-size:11pt;\"><font color=\"#000000\">"},
        {"CqReportTemplateHTMLFax", "VEXA_FMT_HRA_RISK_LEVEL_HIGH_BEGIN", "<font color=\"#000000\">"},
        {"CqReportTemplateHTMLFax", "VEXA_FMT_NEG_PREFIX_7_END", "</span>"},
        {"CqReportTemplateHTMLCSS", "VEXA_FMT_HEADING_2_BEGIN", "<div class=\"CVL_Heading2\" id=\"CVL_Heading2\">"},
        {"CqReportTemplateHTMLCSS", "VEXA_FMT_DOUBLE_SPACE_HEADING", "<div class=\"CVL_DoubleSpaceHeading\"> </div>"},
        {"CqReportTemplateHTMLCSS", "VEXA_FMT_NEG_PREFIX_1_BEGIN",
         "<div class=\"CVL_NegativePrefix1\" id=\"CVL_%s_NegativePrefix\">"},
        {"CqReportTemplateHTMLCSS", "VEXA_FMT_POS_CODE_NARR_10_BEGIN",
         "<div class=\"CVL_PositiveFinding10\" id=\"CVL_%s_PositiveFinding_%d\">"},
        {"CqReportTemplateHTMLCSS", "VEXA_FMT_HPI_POS_2_PARAGRAPH_BEGIN",
         "<div class=\"CVL_HPIPositiveParagraph2\" id=\"CVL_HPI_SymptomModifier_PositiveParagraph\">"},
        {"CqReportTemplateHtmlBootstrap", "VEXA_FMT_HEADING_7_BEGIN", "<div class=\"row\"><h7>"},
        {"CqReportTemplateHtmlBootstrap", "VEXA_FMT_NEG_FINDINGS_10_END", "</div>"},
        {"CqReportTemplateHtmlBootstrap", "VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN",
         "<div class=\"row hpi-symtom-modifier-negative-paragraph\">"},
        {"CqReportTemplateHtmlBootstrap", "VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_END", "</span></div>"},
        {"CqReportTemplateHtmlBootstrap", "VEXA_FMT_HRA_RISK_LEVEL_AVERAGE_BEGIN",
         "<span class=\"health-risk-level-average\">"},
        {"CqReportTemplateEpicCareHL7", "VEXA_FMT_SCREENING_DATE_BEGIN",
         kLayout + "<tr><td width=\"100%\"><p align=\"right\"><small>"},
        {"CqReportTemplateCernerClinicHTML", "VEXA_FMT_HEADING_2_BEGIN",
         kLayout + "<tr><td width=\"5%\"></td><td width=\"95%\"><font color=\"#000000\" face=\"Arial\"><big>"},
        {"CqReportTemplateCernerClinicHTML", "VEXA_FMT_HEADING_4_BEGIN",
         kLayout + "<tr><td width=\"15%\"></td><td width=\"85%\"><font color=\"#0000FF\" face=\"Arial\"><big>"},
        {"CqReportTemplateCernerClinicHTML", "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN",
         kLayout + "<tr><td width=\"5%\"></td><td width=\"95%\"><font face=\"Arial\" color=\"#000000\">"},
        {"CqReportTemplateCernerHL7", "VEXA_FMT_MEDICAL_CODE_SEPARATOR", ", "},
        {"CqReportTemplateCernerHL7", "VEXA_FMT_POS_PARAGRAPH_3_BEGIN", "\\par \\pard \\plain\\f2\\fs24\\li1080 "},
        {"CqReportTemplateCernerHL7", "VEXA_FMT_PATIENT_PAY_CONSENT_END", "\\par"},
        {"CqReportTemplateCernerHL7", "VEXA_FMT_HEADING_5_BEGIN", ""},
        {"CqReportTemplateCernerHL7", "VEXA_FMT_SCREENING_DATE_BEGIN", "\\par\\pard\\qr\\plain\\f2\\fs20\\cf0 "},
        {"CqReportTemplateCernerHL7", "VEXA_FMT_PATIENT_SIGNATURE",
         "\\par\\par\\par \\pard\\plain\\f2\\fs24 " + cert +
             "\\par\\par \\plain\\f4\\fs20 _____________________         __________\\par Signature                     "
             "date\\par"},
        {"CqReportTemplateCernerHL7QRN", "VEXA_FMT_HEADING_1_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\cf0\\b\\ul "},
        {"CqReportTemplateCernerHL7QRN", "VEXA_FMT_HRA_RISK_LEVEL_HIGH_BEGIN", "\\plain\\f3\\fs24\\cf0\\b\\li360 "},
        {"CqReportTemplateCernerHL7QRN", "VEXA_FMT_NEG_PARAGRAPH_5_BEGIN",
         "\\par \\pard \\plain\\f2\\fs24\\li1800\\cf0 "},
        {"CqReportTemplateCernerHL7Custom1", "VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN",
         "\\par \\pard \\plain\\f2\\fs24\\b\\li720\\sa100 "},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_HEADING_1_BEGIN",
         "\\.br\\\\.br\\" + std::string(60, '-') + "\\.br\\"},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_HEADING_10_BEGIN", "\\.br\\" + std::string(36, ' ')},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_POS_PARAGRAPH_10_BEGIN", "\\.br\\" + std::string(40, ' ')},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_NEG_PREFIX_10_BEGIN", "\\.br\\" + std::string(40, ' ')},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_NEG_CODE_NARR_10_BEGIN", "\\.br\\" + std::string(44, ' ')},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_NEG_PARAGRAPH_2_BEGIN", ""},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_ICD9CM_BEGIN", std::string(60, '-') + "\\.br\\"},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_MEDICAL_CODE_SEPARATOR", ""},
        {"CqReportTemplateCDA", "VEXA_FMT_PATIENT_SIGNATURE", cert},
        {"CqReportTemplateCDA", "VEXA_FMT_MEDICAL_CODE_SEPARATOR", ", "},
        {"CqReportTemplateCDA", "VEXA_FMT_HEADING_1_BEGIN", ""},
        {"CqReportTemplatePDFForm", "VEXA_FMT_HEADING_1_END", ""},
        {"CqReportTemplatePDFForm", "VEXA_FMT_HEADING_2_END", ": "},
        {"CqReportTemplatePDFForm", "VEXA_FMT_CARE_PLAN_ITEM_BEGIN", "\n"},
        {"CqReportTemplateWelfordChartNotes", "VEXA_FMT_HEADING_1_END", ": "},
        {"CqReportTemplateWelfordChartNotes", "VEXA_FMT_HEADING_1_BEGIN", "\n\n"},
        {"CqReportTemplatePracticePartner8xTXT", "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN", "\n\n"},
        {"CqReportTemplateXML", "VEXA_FMT_MEDICAL_CODE_SEPARATOR", " | "},
        {"CqReportTemplateJsonNarrative", "VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "\n"},
        {"CqReportTemplateJsonNarrative", "VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", "|"},
        {"CqReportTemplateJsonNarrative", "VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "^"},
        {"CqReportTemplateJsonNarrative", "VEXA_FMT_MEDICAL_CODE_SEPARATOR", ""},
    };
    // FillOf is called for each case, so every lookup gets a fresh table, and an unknown class
    // fails both checks for that case.
    for (const Case& c : cases) {
        std::string value;
        // The presence check keeps empty expected values, such as VEXA_FMT_HEADING_5_BEGIN in
        // CernerHL7, from passing on a missing key.
        EXPECT_TRUE(FillOf(c.className).Lookup(c.key, value)) << c.className << " " << c.key;
        EXPECT_EQ(value, c.value) << c.className << " " << c.key;
    }
    // Codes a format leaves to the map.
    const std::pair<const char*, const char*> absent[] = {
        {"CqReportTemplateHTML", "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN"},
        {"CqReportTemplateHTML", "VEXA_FMT_NEWLINE"},
        {"CqReportTemplateHTMLFax", "VEXA_FMT_QUESTIONS_ANSWERS_BEGIN"},
        {"CqReportTemplateHTMLCSS", "VEXA_FMT_POS_FINDINGS_1_BEGIN"},
        {"CqReportTemplateHtmlBootstrap", "VEXA_FMT_NEWLINE"},
        {"CqReportTemplateEpicCareHL7", "VEXA_FMT_HRA_BEGIN"},
        {"CqReportTemplateCernerClinicHTML", "VEXA_FMT_QUESTIONS_ANSWERS_BEGIN"},
        {"CqReportTemplateKelvaraHL7", "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN"},
        {"CqReportTemplateCernerHL7", "VEXA_FMT_QUESTIONS_ANSWERS_BEGIN"},
        {"CqReportTemplateCernerHL7ZIB", "VEXA_FMT_POS_PREFIX_1_BEGIN"},
        {"CqReportTemplateCDA", "VEXA_FMT_QUESTIONS_ANSWERS_BEGIN"},
        {"CqReportTemplatePDFForm", "VEXA_FMT_CARE_PLAN_H1_BEGIN"},
        {"CqReportTemplateXML", "VEXA_FMT_PATIENT_SIGNATURE"},
    };
    // Keys a format must leave out of its table; a Lookup that finds the key fails the case.
    for (const auto& [className, key] : absent) {
        std::string value;
        EXPECT_FALSE(FillOf(className).Lookup(key, value)) << className << " " << key;
    }
}

// For every HL7-bound format, no value may hold a message delimiter or a %s slot; the family's
// header, colour and signature details are pinned as well.
TEST(MarkupFormatValuesTest, HL7BoundCodesHoldNoMessageDelimiter)
{
    RegisterFormatsClasses();
    for (const char* className :
         {"CqReportTemplateCernerHL7", "CqReportTemplateKelvaraHL7", "CqReportTemplateCernerHL7QRN",
          "CqReportTemplateCernerHL7Custom1", "CqReportTemplateCernerHL7QuestionsAnswers",
          "CqReportTemplateCernerRtfQuestionsAnswers", "CqReportTemplateCernerRtfQuestionsAnswersTop",
          "CqReportTemplateCernerHL7ZIB"}) {
        // The count check comes first because an unknown class gives an empty map, over which the
        // per-value checks would pass without testing anything.
        const CMapStringToString map = FillOf(className);
        EXPECT_GT(map.GetCount(), 0) << className;
        map.ForEach([&](const std::string& key, const std::string& value) {
            // Carriage return ends an HL7 segment and | ^ ~ & are its field, component, repetition
            // and subcomponent separators; backslash is not in the set, since the RTF codes in
            // these tables use it.
            EXPECT_EQ(value.find_first_of("\r\n|^~&"), std::string::npos) << className << " " << key;
            // With no %s, no value in these tables expects text to be formatted into it.
            EXPECT_EQ(value.find("%s"), std::string::npos) << className << " " << key;
        });
    }
    // The RTF documents of the family end their header with the document
    // settings; the QRN table is in black.
    std::string begin;
    // The CernerHL7 header ends with the lchars settings group, like the RTFBlock header, and
    // holds no footer group.
    FillOf("CqReportTemplateCernerHL7").Lookup(VEXA_FMT_REPORT_BEGIN, begin);
    EXPECT_TRUE(begin.ends_with("{\\*\\lchars }"));
    EXPECT_EQ(begin.find("{\\footer"), std::string::npos);
    // QRN values may not use any of colour indices 1, 2, 4, 5 or 6; its cases above use \cf0.
    FillOf("CqReportTemplateCernerHL7QRN").ForEach([](const std::string& key, const std::string& value) {
        for (const char* colour : {"\\cf1", "\\cf2", "\\cf4", "\\cf5", "\\cf6"})
            EXPECT_EQ(value.find(colour), std::string::npos) << key;
    });
    std::string signature;
    FillOf("CqReportTemplateCernerHL7ZIB").Lookup(VEXA_FMT_PATIENT_SIGNATURE, signature);
    // The ZIB signature's exact length is pinned, so any change to its text or padding shows up
    // here.
    EXPECT_EQ(signature.size(), 186u);
}

// Rules that hold across a whole table: the fax's colours, the two CSS variants agreeing outside
// their style sheet, style rule counts, Bootstrap integrity attributes and the Cerner clinic
// footer.
TEST(MarkupFormatValuesTest, WholeTableRules)
{
    RegisterFormatsClasses();
    // The fax is black; the only other colour is the shading of the first
    // heading row.
    FillOf("CqReportTemplateHTMLFax").ForEach([](const std::string& key, const std::string& value) {
        // Visits every # in each value; substr takes the # and the six characters after it, so a
        // shorter tail near the end of a value also fails the check.
        for (size_t pos = value.find('#'); pos != std::string::npos; pos = value.find('#', pos + 1)) {
            const std::string colour = value.substr(pos, 7);
            EXPECT_TRUE(colour == "#000000" || colour == "#C6D9F1") << key << " " << colour;
        }
    });
    // The two style-sheet types differ in their style sheet only.
    const CMapStringToString css = FillOf("CqReportTemplateHTMLCSS"), list = FillOf("CqReportTemplateHTMLCSSList");
    css.ForEach([&](const std::string& key, const std::string& value) {
        std::string other;
        // A failing ASSERT returns only from this lambda, so checking goes on with the next key.
        ASSERT_TRUE(list.Lookup(key, other)) << key;
        if (key != VEXA_FMT_REPORT_BEGIN) {
            EXPECT_EQ(value, other) << key;
        }
    });
    // Counts the closing braces between the opening style tag and its end tag, which gives one per
    // CSS rule when rules do not nest, so a rule added to or removed from a style sheet moves the
    // count.
    auto ruleCount = [](const CMapStringToString& map) {
        std::string begin;
        map.Lookup(VEXA_FMT_REPORT_BEGIN, begin);
        const size_t open = begin.find("<style"), close = begin.find("</style>");
        return std::count(begin.begin() + static_cast<std::ptrdiff_t>(open),
                          begin.begin() + static_cast<std::ptrdiff_t>(close), '}');
    };
    // The two CSS variants must have the same count, 119, even though their headers are allowed to
    // differ; the Bootstrap header's style sheet has 122.
    EXPECT_EQ(ruleCount(css), 119);
    EXPECT_EQ(ruleCount(list), 119);
    // Bootstrap's table is kept for the integrity and id checks that follow.
    const CMapStringToString bootstrap = FillOf("CqReportTemplateHtmlBootstrap");
    EXPECT_EQ(ruleCount(bootstrap), 122);
    std::string begin, end;
    bootstrap.Lookup(VEXA_FMT_REPORT_BEGIN, begin);
    bootstrap.Lookup(VEXA_FMT_REPORT_END, end);
    // The stylesheet link in the header and the script tag in the footer each carry the integrity
    // value from bootstrap_assets, so a change of asset must update those constants.
    EXPECT_NE(begin.find(std::string("integrity=\"") + bootstrap_assets::kStylesheetIntegrity + "\""),
              std::string::npos);
    EXPECT_NE(end.find(std::string("integrity=\"") + bootstrap_assets::kScriptIntegrity + "\""), std::string::npos);
    // No element in the Bootstrap header carries an id attribute; a space before id= would mark
    // one.
    EXPECT_EQ(begin.find(" id="), std::string::npos);
    // The Cerner clinic page ends with its footer in Arial.
    FillOf("CqReportTemplateCernerClinicHTML").Lookup(VEXA_FMT_REPORT_END, end);
    // end is reused: it now holds the Cerner clinic page's closing code, which opens an Arial
    // paragraph and closes the document.
    EXPECT_TRUE(end.starts_with("<font face=\"Arial\"><p>"));
    EXPECT_TRUE(end.ends_with("</p></font></body></html>"));
}

// A data value as the report engine writes it in each output type.
std::string EscapedIn(const char* outputType, const std::string& value)
{
    // Builds a template holding only the output-type tag, attaches it to a report and runs the
    // value through that report's data escaping; the result then goes through RestoreDataBrackets
    // before it is compared.
    RegisterFormatsClasses();
    CqReportTemplate tmpl;
    tmpl.SetText(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + outputType + "%>");
    CqReport report;
    report.SetReportTemplate(tmpl);
    return CqReportEscaping::RestoreDataBrackets(report.Escaping().EscapeData(value));
}

// Each output type named in the template selects its own way of escaping data values.
TEST(DataEscapingTest, EachOutputTypeEscapesDataItsOwnWay)
{
    // One value with HTML markup, quotes, the HL7 delimiters, a backslash and RTF braces, so each
    // output type's escaping has something to change.
    const std::string name = "<i>A|B^C~D\\E&F 'G\" {H}";
    // Expected results: TXT leaves the value as it is; the HTML types turn < > & ' and " into
    // entities and leave the rest; the RTF types double the backslash and escape both braces.
    struct Case {
        const char* outputType;
        const char* expected;
    } cases[] = {
        {"TXT", "<i>A|B^C~D\\E&F 'G\" {H}"},
        {"HTML", "&lt;i&gt;A|B^C~D\\E&amp;F &#39;G&quot; {H}"},
        {"HTMLBootstrap", "&lt;i&gt;A|B^C~D\\E&amp;F &#39;G&quot; {H}"},
        {"RTF", "<i>A|B^C~D\\\\E&F 'G\" \\{H\\}"},
        {"CernerRtfQuestionsAnswers", "<i>A|B^C~D\\\\E&F 'G\" \\{H\\}"},
    };
    // The HL7 types are the exports' (their wrappers are there): the test of
    // every output type escapes in those.
    for (const Case& c : cases)
        EXPECT_EQ(EscapedIn(c.outputType, name), c.expected) << c.outputType;
}

}  // namespace
