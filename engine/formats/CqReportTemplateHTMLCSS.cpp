/*
 * Builds the code table for the style-sheet HTML formats. Each report code maps to the opening or
 * closing text of a div whose class and id carry a "CVL_" name. All styling comes from one style
 * sheet that StyleRules writes into the page head. Table wires the begin and end codes for the
 * headers, scales, care plans, questions, health risks and ten levels of headings, paragraphs,
 * prefixes and findings. The list variant calls the plain Table and then swaps the embedded rules
 * for the list rules by finding their exact text, so StyleRules must return the same text for the
 * same flag on every call.
 */
#include "formats/CqReportTemplateHTMLCSS.h"

#include "formats/CqReportTemplateHTML.h"
#include "report/CqReportKeys.h"

IMPLEMENT_SERIAL(CqReportTemplateHTMLCSS, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateHTMLCSSList, CqReportTemplate, 0)

namespace {

// The rules sit in a CDATA section behind CSS comments: an XML parser reads
// them as text, an HTML parser as rules between two empty comments.
constexpr const char* kStyleOpen = "/*<![CDATA[*/";
constexpr const char* kStyleClose = "/*]]>*/";

// A selector of a numbered family: two blanks after members 1 to 9, one
// after member 10, so the braces line up.
std::string CssFamilySelector(const std::string& name, int n)
{
    // Example: (".CVL_Heading", 3) gives ".CVL_Heading3  " and (".CVL_Heading", 10) gives
    // ".CVL_Heading10 ". The caller appends the declaration block straight after. n is not
    // checked, so 0 or a negative n also gets two blanks.
    return name + std::to_string(n) + (n < 10 ? "  " : " ");
}

std::string CssDiv(const std::string& name)
{
    // Class and id carry the same name, so a div can be reached by either. The name goes into the
    // attributes as is and must not contain a double quote.
    return "<div class=\"" + name + "\" id=\"" + name + "\">";
}

}  // namespace

// Returns the whole sheet as one line with no separators between rules. bList changes only the
// finding and prefix rules: false lays them inline with a small right gap, and true gives each
// finding its own indented block. Every other rule is the same for both values, and the list
// format's text replacement depends on that.
std::string CqReportTemplateHTMLCSS::StyleRules(bool bList)
{
    std::string r;
    r += ".CVL_Body { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 100%; }";
    r += ".CVL_CarePlans { }";
    r += ".CVL_CarePlan { color: #0000FF; margin-left: 2em; margin-top: .2em; font-weight: bold; }";
    r += ".CVL_CarePlan2 { color: #0000FF; margin-left: 4em; }";
    r += ".CVL_CarePlanItem { }.CVL_CarePlanRules { }";
    r += ".CVL_CarePlanRule { margin-left: 4em; }";
    r += ".CVL_ChiefComplaintParagraph { margin-left: 2em; }";
    r += ".CVL_DoubleSpaceHeading { margin-top: 1em; }";
    // Level 1 is written apart because it is larger, underlined and has no indent. Its two blanks
    // before the brace match the family spacing.
    r += ".CVL_Heading1  { color: #0000FF; font-size: 1.125em; font-weight: bold; text-decoration: underline; }";
    // Levels 2 to 10 indent 2 em per level below the first: level 2 gets 2em, level 5 gets 8em and
    // level 10 gets 18em.
    for (int level = 2; level <= 10; ++level)
        r += CssFamilySelector(".CVL_Heading", level) + "{ color: #0000FF; font-size: 1em; font-weight: bold; " +
             "margin-left: " + std::to_string(2 * (level - 1)) + "em; margin-top: .2em; }";
    r += ".CVL_HealthRisk { font-weight: bold; margin-left: 2em; margin-top: .2em; }";
    r += ".CVL_HealthRiskAssessment { }";
    r += ".CVL_HealthRiskFactorNegative { color: #999999; margin-left: 4em; }";
    r += ".CVL_HealthRiskFactorNotAsked { color: #999999; margin-left: 4em; }";
    r += ".CVL_HealthRiskFactorPositive { margin-left: 4em; }";
    r += ".CVL_HealthRiskLevelAverage { color: #808000; font-weight: bold; display: inline; }";
    r += ".CVL_HealthRiskLevelHigh { color: #FF0000; font-weight: bold; display: inline; }";
    r += ".CVL_HealthRiskLevelLow { color: #008000; font-weight: bold; display: inline; }";
    r += ".CVL_HPIComplaintHeading { color: #0000FF; font-size: 1em; font-weight: bold; margin-left: 2em; "
         "margin-top: .2em; }";
    r += ".CVL_HPISymptomModifierHeading { color: #0000FF; font-size: 1em; font-weight: bold; margin-left: 4em; "
         "margin-top: .2em; }";
    r += ".CVL_HPINegativeParagraph1 { margin-left: 4em; margin-top: .2em; color: #999999; }";
    r += ".CVL_HPINegativeParagraph2 { margin-left: 6em; margin-top: .2em; color: #999999; }";
    r += ".CVL_HPIPositiveParagraph1 { margin-left: 4em; margin-top: .2em }";
    r += ".CVL_HPIPositiveParagraph2 { margin-left: 6em; margin-top: .2em }";
    r += ".CVL_ICD9CMCode { margin-left: 2em; }.CVL_ICD9CMCodes { }";
    r += ".CVL_InterviewDateTime { text-align: right; font-size: .75em; }";
    // With bList, findings get a margin of 2n+2 em, so level 1 sits at 4em and level 10 at 22em,
    // two em deeper than the paragraph of the same level. Without bList the rule ignores n, and
    // every level is inline with .4em padding on the right.
    auto finding = [&](int n) {
        return bList ? "{ margin-left: " + std::to_string(2 * n + 2) + "em; }"
                     : std::string("{ display:inline; padding-right: .4em; }");
    };
    // One block serves prefixes at all levels. It is empty for lists, and inline otherwise so that
    // a prefix runs on into its findings.
    const std::string prefix = bList ? "{ }" : "{ display:inline; padding-right: .4em; }";
    // Paragraph indent is 2n em, so level 3 gets 6em. Negative paragraphs add grey text. This
    // lambda does not depend on bList.
    auto paragraph = [](int n, bool bNegative) {
        return "{ margin-left: " + std::to_string(2 * n) + "em; margin-top: .2em;" +
               (bNegative ? " color: #999999; }" : " }");
    };
    for (int n = 1; n <= 10; ++n)
        r += CssFamilySelector(".CVL_NegativeFinding", n) + finding(n);
    for (int n = 1; n <= 10; ++n)
        r += CssFamilySelector(".CVL_NegativeParagraph", n) + paragraph(n, true);
    for (int n = 1; n <= 10; ++n)
        r += CssFamilySelector(".CVL_NegativePrefix", n) + prefix;
    r += ".CVL_PatientAdditionalComments { }";
    r += ".CVL_PatientID { text-align: right; font-size: .75em; }";
    for (int n = 1; n <= 10; ++n)
        r += CssFamilySelector(".CVL_PositiveFinding", n) + finding(n);
    for (int n = 1; n <= 10; ++n)
        r += CssFamilySelector(".CVL_PositiveParagraph", n) + paragraph(n, false);
    for (int n = 1; n <= 10; ++n)
        r += CssFamilySelector(".CVL_PositivePrefix", n) + prefix;
    r += ".CVL_ProviderLocation { text-align: right; font-size: .75em; }";
    r += ".CVL_ProviderName { text-align: right; font-size: .75em; }";
    r += ".CVL_Scale { margin-top: 1em; }";
    r += ".CVL_ScaleDescription { margin-left: 9em; }";
    r += ".CVL_ScaleDescriptionLabel { color: #999999; margin-left: 2em; clear: both; float: left; }";
    r += ".CVL_ScaleReference { color: #999999; margin-left: 9em; font-style: italic; margin-bottom: 1em; }";
    r += ".CVL_ScaleReferenceLabel { color: #999999; float: left; clear: both; margin-left: 2em; }";
    r += ".CVL_ScaleScore { float: left; margin-left: 0.7em; font-weight: bold; }";
    r += ".CVL_ScaleScoreDescription { font-weight: bold; margin-left: 1em; float: left; }";
    r += ".CVL_ScaleScoreLabel { color: #999999; margin-left: 2em; float: left; clear: both; }";
    r += ".CVL_ScaleScoringKey { color: #999999; }";
    r += ".CVL_ScaleScoringKeyItem { margin-left: 4em; }";
    r += ".CVL_ScaleScoringKeyLabel { color: #999999; margin-left: 2em; clear: both; }";
    r += ".CVL_ScalesHeading { color: blue; font-size: 1.125em; font-weight: bold; text-decoration: underline; }";
    r += ".CVL_ScaleTitle { font-weight: bold; margin-left: 6em; }";
    r += ".CVL_ScaleTitleLabel { color: #999999; margin-left: 2em; float: left; clear: both; }";
    r += ".CVL_SkippedQuestion { margin-left: 2em; }.CVL_SkippedQuestions { }";
    r += ".CVL_QuestionsAnswers { margin-left: 2em; }";
    r += ".CVL_QuestionsAnswersQuestion { margin-top: .4em; }";
    r += ".CVL_QuestionsAnswersAnswer { margin-left: 3em; }";
    return r;
}

// Builds the table from scratch. certification reaches only the signature table.
CqFormatCodeTable CqReportTemplateHTMLCSS::Table(const std::string& certification)
{
    CqFormatCodeTable t;
    // The head holds an XHTML 1.0 Transitional doctype, a UTF-8 content type and the non-list
    // rules inside the CDATA guards. The body opens with the CVL_Body class, which sets the page
    // font. The list format later searches this value for the StyleRules(false) text.
    t.Add(VEXA_FMT_REPORT_BEGIN, std::string("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">") +
                                     "<html xmlns=\"http://www.w3.org/1999/xhtml\">" + "<head>" +
                                     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />" +
                                     "<style type=\"text/css\">" + kStyleOpen + StyleRules(false) + kStyleClose +
                                     "</style>" + "<title>Report</title>" + "</head>" + "<body class=\"CVL_Body\">");
    t.Add(VEXA_FMT_REPORT_END, "</body></html>");
    // Each pair is a key stem and a class name. The loop below turns each stem into
    // VEXA_FMT_<stem>_BEGIN and _END. For example, SCALE_TITLE gives VEXA_FMT_SCALE_TITLE_BEGIN,
    // mapped to a div whose class and id are both CVL_ScaleTitle.
    const std::pair<const char*, const char*> divs[] = {
        {"SCREENING_DATE", "CVL_InterviewDateTime"},
        {"PATIENT_ID", "CVL_PatientID"},
        {"PATIENT_ADDITIONAL_COMMENTS", "CVL_PatientAdditionalComments"},
        {"PROVIDER_NAME", "CVL_ProviderName"},
        {"PROVIDER_LOCATION", "CVL_ProviderLocation"},
        {"HPI_SYMPTOM_MODIFIER_HEADING", "CVL_HPISymptomModifierHeading"},
        {"HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH", "CVL_HPISymptomModifierPositiveParagraph"},
        {"HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH", "CVL_HPISymptomModifierNegativeParagraph"},
        {"SCALES_HEADING", "CVL_ScalesHeading"},
        {"SCALE", "CVL_Scale"},
        {"SCALE_TITLE_LABEL", "CVL_ScaleTitleLabel"},
        {"SCALE_TITLE", "CVL_ScaleTitle"},
        {"SCALE_DESCRIPTION_LABEL", "CVL_ScaleDescriptionLabel"},
        {"SCALE_DESCRIPTION", "CVL_ScaleDescription"},
        {"SCALE_PATIENT_SCORE_LABEL", "CVL_ScaleScoreLabel"},
        {"SCALE_PATIENT_SCORE", "CVL_ScaleScore"},
        {"SCALE_PATIENT_SCORE_DESCRIPTION", "CVL_ScaleScoreDescription"},
        {"SCALE_SCORING_KEY_LABEL", "CVL_ScaleScoringKeyLabel"},
        {"SCALE_SCORING_KEY", "CVL_ScaleScoringKey"},
        {"SCALE_SCORING_KEY_ITEM", "CVL_ScaleScoringKeyItem"},
        {"SCALE_REFERENCE_LABEL", "CVL_ScaleReferenceLabel"},
        {"SCALE_REFERENCE", "CVL_ScaleReference"},
        {"CARE_PLAN", "CVL_CarePlans"},
        {"CARE_PLAN_ITEM", "CVL_CarePlanItem"},
        {"CARE_PLAN_H1", "CVL_CarePlan"},
        {"CARE_PLAN_H2", "CVL_CarePlan2"},
        {"CARE_PLAN_CODE_LIST", "CVL_CarePlanRules"},
        {"CARE_PLAN_CODE_LIST_ITEM", "CVL_CarePlanRule"},
        {"SKIPPED_QUESTIONS", "CVL_SkippedQuestions"},
        {"SKIPPED_QUESTIONS_ITEM", "CVL_SkippedQuestion"},
        {"QUESTIONS_ANSWERS", "CVL_QuestionsAnswers"},
        {"QUESTIONS_ANSWERS_QUESTION_TEXT", "CVL_QuestionsAnswersQuestion"},
        {"QUESTIONS_ANSWERS_ANSWER_TEXT", "CVL_QuestionsAnswersAnswer"},
        {"ICD9CM", "CVL_ICD9CMCodes"},
        {"ICD9CM_ITEM", "CVL_ICD9CMCode"},
        {"HRA", "CVL_HealthRiskAssessment"},
        {"HRA_HEALTH_RISK_NAME", "CVL_HealthRisk"},
        {"HRA_RISK_LEVEL_HIGH", "CVL_HealthRiskLevelHigh"},
        {"HRA_RISK_LEVEL_AVERAGE", "CVL_HealthRiskLevelAverage"},
        {"HRA_RISK_LEVEL_LOW", "CVL_HealthRiskLevelLow"},
        {"HRA_RISK_FACTOR_POS", "CVL_HealthRiskFactorPositive"},
        {"HRA_RISK_FACTOR_NEG", "CVL_HealthRiskFactorNegative"},
        {"HRA_RISK_FACTOR_NOTASKED", "CVL_HealthRiskFactorNotAsked"},
    };
    for (const auto& [key, name] : divs) {
        t.Add(std::string("VEXA_FMT_") + key + "_BEGIN", CssDiv(name));
        t.Add(std::string("VEXA_FMT_") + key + "_END", "</div>");
    }
    // Headings 1 to 10 open a div of class CVL_Heading1 to CVL_Heading10. The third LevelKey
    // argument picks the begin key (true) or the end key (false).
    for (int level = 1; level <= 10; ++level) {
        t.Add(report_keys::LevelKey("HEADING", level, true), CssDiv("CVL_Heading" + std::to_string(level)));
        t.Add(report_keys::LevelKey("HEADING", level, false), "</div>");
    }
    // Adds positive and negative paragraph divs for each level. For example, negative level 4 gets
    // CVL_NegativeParagraph4, which StyleRules indents 8em and greys.
    for (const auto& [family, name] : {std::pair<const char*, const char*>{"POS_PARAGRAPH", "CVL_PositiveParagraph"},
                                       {"NEG_PARAGRAPH", "CVL_NegativeParagraph"}})
        for (int level = 1; level <= 10; ++level) {
            t.Add(report_keys::LevelKey(family, level, true), CssDiv(name + std::to_string(level)));
            t.Add(report_keys::LevelKey(family, level, false), "</div>");
        }
    // An empty spacer div whose class adds 1em of top margin. It has no end code.
    t.Add(VEXA_FMT_DOUBLE_SPACE_HEADING, "<div class=\"CVL_DoubleSpaceHeading\"> </div>");
    // These divs carry an id that differs from the class, so they are written out whole instead of
    // going through CssDiv.
    const std::pair<const char*, const char*> hpi[] = {
        {VEXA_FMT_HPI_COMPLAINT_HEADING_BEGIN, "<div class=\"CVL_HPIComplaintHeading\" id=\"CVL_HPIComplaint\">"},
        {VEXA_FMT_HPI_POS_1_PARAGRAPH_BEGIN,
         "<div class=\"CVL_HPIPositiveParagraph1\" id=\"CVL_HPIComplaint_PositiveParagraph\">"},
        {VEXA_FMT_HPI_POS_2_PARAGRAPH_BEGIN,
         "<div class=\"CVL_HPIPositiveParagraph2\" id=\"CVL_HPI_SymptomModifier_PositiveParagraph\">"},
        {VEXA_FMT_HPI_NEG_1_PARAGRAPH_BEGIN,
         "<div class=\"CVL_HPINegativeParagraph1\" id=\"CVL_HPIComplaint_NegativeParagraph\">"},
        {VEXA_FMT_HPI_NEG_2_PARAGRAPH_BEGIN,
         "<div class=\"CVL_HPINegativeParagraph2\" id=\"CVL_HPI_SymptomModifier_NegativeParagraph\">"},
    };
    // hpiEnds is matched to hpi by position, and the loop bound is the literal 5. A new row needs
    // an entry in both arrays and a larger bound.
    const char* hpiEnds[] = {VEXA_FMT_HPI_COMPLAINT_HEADING_END, VEXA_FMT_HPI_POS_1_PARAGRAPH_END,
                             VEXA_FMT_HPI_POS_2_PARAGRAPH_END, VEXA_FMT_HPI_NEG_1_PARAGRAPH_END,
                             VEXA_FMT_HPI_NEG_2_PARAGRAPH_END};
    for (size_t i = 0; i < 5; ++i) {
        t.Add(hpi[i].first, hpi[i].second);
        t.Add(hpiEnds[i], "</div>");
    }
    // Each sign builds two ten-level families, prefixes and coded findings. The key stem is POS
    // for "Positive" and NEG for "Negative", chosen by the first letter.
    for (const char* sign : {"Positive", "Negative"}) {
        const std::string family = sign[0] == 'P' ? "POS" : "NEG";
        for (int level = 1; level <= 10; ++level) {
            const std::string n = std::to_string(level);
            // The value keeps %s, and for findings also %d, as literal text in the id. For
            // example, the level 2 positive prefix gets class CVL_PositivePrefix2 and id
            // CVL_%s_PositivePrefix.
            t.Add(report_keys::LevelKey(family + "_PREFIX", level, true),
                  "<div class=\"CVL_" + std::string(sign) + "Prefix" + n + "\" id=\"CVL_%s_" + sign + "Prefix\">");
            t.Add(report_keys::LevelKey(family + "_PREFIX", level, false), "</div>");
        }
        for (int level = 1; level <= 10; ++level) {
            const std::string n = std::to_string(level);
            t.Add(report_keys::LevelKey(family + "_CODE_NARR", level, true),
                  "<div class=\"CVL_" + std::string(sign) + "Finding" + n + "\" id=\"CVL_%s_" + sign + "Finding_%d\">");
            t.Add(report_keys::LevelKey(family + "_CODE_NARR", level, false), "</div>");
        }
    }
    t.Add(VEXA_FMT_MEDICAL_CODE_SEPARATOR, " | ");
    t.Add("VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR", " : ");
    // Self-closed breaks: the page must stay well-formed XML.
    t.Add(VEXA_FMT_PATIENT_SIGNATURE, html_codes::TableSignature(certification, "<br />"));
    // Two breaks come before the completed-by-patient text. They are self-closed for the same
    // reason as the signature's breaks.
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN", "<br /><br />");
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_", "");
    return t;
}

// Reuses the whole HTMLCSS table and changes only the page head. If REPORT_BEGIN is missing, begin
// is empty and is set as empty. If the plain rules are not found in it, the head is set back
// unchanged and findings stay inline.
CqFormatCodeTable CqReportTemplateHTMLCSSList::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateHTMLCSS::Table(certification);
    const std::string* pBegin = t.Find(VEXA_FMT_REPORT_BEGIN);
    std::string begin = pBegin == nullptr ? std::string() : *pBegin;
    const std::string rules = CqReportTemplateHTMLCSS::StyleRules(false);
    // find needs the exact rule text, so any difference between this call and the one that built
    // the head leaves the plain rules in place.
    const size_t at = begin.find(rules);
    if (at != std::string::npos)
        begin.replace(at, rules.size(), CqReportTemplateHTMLCSS::StyleRules(true));
    t.Set(VEXA_FMT_REPORT_BEGIN, begin);
    return t;
}
