/*
 * Builds the code table of an HTML5 page that links an external stylesheet and script, and adds
 * its own rules from StyleRules in the head. Every rule is scoped under the hv-cvl-report class.
 * REPORT_BEGIN opens that class as the page container and REPORT_END closes it, so the rules touch
 * nothing outside the report. Table maps each code to a row div, heading, span or description-list
 * element whose class matches a rule name. Scale rows are split across several codes and close
 * only at their value.
 */
#include "formats/CqReportTemplateHtmlBootstrap.h"

#include "formats/CqReportTemplateHTML.h"
#include "report/CqReportKeys.h"

IMPLEMENT_SERIAL(CqReportTemplateHtmlBootstrap, CqReportTemplate, 0)

namespace {

// Ends in a blank, so kScope + rule forms a descendant selector such as ".hv-cvl-report .scale {
// ... }".
const std::string kScope = ".hv-cvl-report ";

// Members 1 to 9 of a numbered family get two blanks before "{", member 10
// one.
std::string BootstrapFamily(const std::string& name, int n, const std::string& declarations)
{
    // Example: (".negative-p", 3, decl) gives ".hv-cvl-report .negative-p3  " followed by decl.
    // Member 10 gets only one blank.
    return kScope + name + std::to_string(n) + (n < 10 ? "  " : " ") + declarations;
}

std::string BootstrapRow(const std::string& cls)
{
    // The row class comes first, then cls, as in "<div class=\"row care-plans\">". The caller
    // supplies the end tag.
    return "<div class=\"row " + cls + "\">";
}

}  // namespace

// Returns all the scoped rules as one line. Headings are styled through the h1 to h10 element
// selectors rather than through classes.
std::string CqReportTemplateHtmlBootstrap::StyleRules()
{
    std::string r;
    // The only rule without kScope. It styles the container itself.
    r += ".hv-cvl-report { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 100%; }";
    r += kScope +
         "h1 { color: #151B54; font-size: 1.125em; font-weight: bold; text-decoration: underline; "
         "margin-bottom: .1em; }";
    // Levels 2 to 10 indent 2 em per level below h1: h2 sits at 2em and h10 at 18em.
    for (int level = 2; level <= 10; ++level)
        r += kScope + "h" + std::to_string(level) +
             " { color: #151B54; font-size: 1em; font-weight: bold; margin-left: " + std::to_string(2 * (level - 1)) +
             "em; margin-top: .2em; margin-bottom: .1em; }";
    const char* rules[] = {
        "p { margin: 0 0 0px; }",
        ".dl-horizontal dl { margin: 0 0 0px; }",
        ".dl-horizontal dt { font-weight: normal; }",
        ".interview-date-time { text-align: right; font-size: .75em; }",
        ".patient-id { text-align: right; font-size: .75em; }",
        ".provider-name { text-align: right; font-size: .75em; }",
        ".provider-location { text-align: right; font-size: .75em; }",
        ".provider-name { text-align: right; font-size: .75em; }",
        ".scale { margin-top: 1em; }",
        ".scale-description { margin-left: 1em; }",
        ".scale-description-label { color: #999999; margin-left: 2em; }",
        ".scale-reference { color: #999999; margin-left: 1em; font-style: italic; margin-bottom: 1em; }",
        ".scale-reference-label { color: #999999; margin-left: 2em; }",
        ".scale-score { margin-left: 0.7em; font-weight: bold; }",
        ".scale-score-description { font-weight: bold; margin-left: .1em; }",
        ".scale-score-label { color: #999999; margin-left: 2em; }",
        ".scale-scoring-key { color: #999999; }",
        ".scale-scoring-key-item { margin-left: 4em; }",
        ".scale-scoring-key-label { color: #999999; margin-left: 2em; }",
        ".scale-heading { }",
        ".scale-title { font-weight: bold; margin-left: 1em; }",
        ".scale-title-label { color: #999999; margin-left: 2em; }",
        ".questions-answers { margin: .2em 0 0 2em; }",
        ".questions-answers dt { font-weight: normal; margin-top: 1em; }",
        ".questions-answers dd { margin-left: 3em; font-weight: 600; }",
        ".skipped-question { margin-left: 2em; }",
        ".skipped-questions { }",
        ".care-plans { }",
        ".care-plan-h1 { color: #151B54; margin-left: 2em; margin-top: .2em; font-weight: bold; }",
        ".care-plan-h2 { color: #151B54; margin-left: 4em; }",
        ".care-plan-item { }",
        ".care-plan-rules { }",
        ".care-plan-rule { margin-left: 6em; }",
        ".icd9cm-code { margin-left: 2em; }",
        ".icd9cm-codes { }",
        ".health-risk-name { font-weight: bold; margin-left: 2em; margin-top: .2em; }",
        ".health-risk-assessment { }",
        ".health-risk-factor-negative { color: #999999; margin-left: 4em; }",
        ".health-risk-factor-notasked { color: #999999; margin-left: 4em; }",
        ".health-risk-factor-positive { margin-left: 4em; }",
        ".health-risk-level-average { color: #808000; font-weight: bold; }",
        ".health-risk-level-high { color: #FF0000; font-weight: bold; }",
        ".health-risk-level-low { color: #008000; font-weight: bold; }",
        ".double-space-heading { margin-top: 1em; }",
        ".hpi-complaint-heading { }",
        ".hpi-symptom-modifier-heading { }",
        ".hpi-negative-paragraph-1 { margin-left: 4em; margin-top: .2em; color: #999999; }",
        ".hpi-negative-paragraph-2 { margin-left: 6em; margin-top: .2em; color: #999999; }",
        ".hpi-positive-paragraph-1 { margin-left: 4em; margin-top: .2em }",
        ".hpi-positive-paragraph-2 { margin-left: 6em; margin-top: .2em }",
    };
    // Each entry holds only the selector inside the report. kScope is prepended here.
    for (const char* rule : rules)
        r += kScope + rule;
    // Code narratives sit at a fixed 6.2em at every level. Paragraphs indent 2n em, so negative-p3
    // gets 6em. Prefixes float left, so the narrative follows beside them.
    for (int n = 1; n <= 10; ++n)
        r += BootstrapFamily(".negative-code-narrative-", n, "{ margin-left: 6.2em; }");
    for (int n = 1; n <= 10; ++n)
        r += BootstrapFamily(".negative-p", n,
                             "{ margin-left: " + std::to_string(2 * n) + "em; margin-top: .2em; color: #999999; }");
    for (int n = 1; n <= 10; ++n)
        r += BootstrapFamily(".negative-prefix-", n, "{ float: left; }");
    r += kScope + ".patient-additional-comments { }";
    for (int n = 1; n <= 10; ++n)
        r += BootstrapFamily(".positive-code-narrative-", n, "{ margin-left: 6.2em; }");
    for (int n = 1; n <= 10; ++n)
        r += BootstrapFamily(".positive-p", n, "{ margin-left: " + std::to_string(2 * n) + "em; margin-top: .2em; }");
    for (int n = 1; n <= 10; ++n)
        r += BootstrapFamily(".positive-prefix-", n, "{ float: left; }");
    return r;
}

// Builds the table from scratch. certification reaches only the signature.
CqFormatCodeTable CqReportTemplateHtmlBootstrap::Table(const std::string& certification)
{
    using namespace bootstrap_assets;
    CqFormatCodeTable t;
    // The link carries integrity and crossorigin attributes, so the browser refuses the stylesheet
    // if its content does not match kStylesheetIntegrity. The inline rules come after the link, so
    // they win at equal specificity. The body then opens the scoped container div.
    t.Add(VEXA_FMT_REPORT_BEGIN,
          std::string("<!DOCTYPE html>") + "<html lang=\"en\">" + "<head>" + "<meta charset=\"utf-8\" />" +
              "<link rel=\"stylesheet\" href=\"" + kStylesheetUrl + "\" integrity=\"" + kStylesheetIntegrity +
              "\" crossorigin=\"anonymous\" />" + "<style type=\"text/css\">" + StyleRules() + "</style>" +
              "<title>Report</title>" + "</head>" + "<body>" + "<div class=\"container-fluid hv-cvl-report\">");
    // Closes the container before the script, whose tag carries its own integrity check.
    t.Add(VEXA_FMT_REPORT_END, std::string("</div>") + "<script src=\"" + kScriptUrl + "\" integrity=\"" +
                                   kScriptIntegrity + "\" crossorigin=\"anonymous\"></script>" + "</body></html>");
    // Header codes open a row holding a paragraph of the given class. The end code closes both.
    const std::pair<const char*, const char*> headers[] = {
        {"SCREENING_DATE", "interview-date-time"},
        {"PATIENT_ID", "patient-id"},
        {"PROVIDER_NAME", "provider-name"},
        {"PROVIDER_LOCATION", "provider-location"},
        {"PATIENT_ADDITIONAL_COMMENTS", "patient-additional-comments"},
    };
    for (const auto& [key, cls] : headers) {
        t.Add(std::string("VEXA_FMT_") + key + "_BEGIN", std::string("<div class=\"row\"><p class=\"") + cls + "\">");
        t.Add(std::string("VEXA_FMT_") + key + "_END", "</p></div>");
    }
    t.Add(VEXA_FMT_MEDICAL_CODE_SEPARATOR, " | ");
    t.Add("VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR", " : ");
    t.Add(VEXA_FMT_DOUBLE_SPACE_HEADING, "<div class=\"double-space-heading\"> </div>");
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN", "<br /><br />");
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_", "");
    // The signature uses the default plain <br> break, which HTML5 accepts.
    t.Add(VEXA_FMT_PATIENT_SIGNATURE, html_codes::TableSignature(certification));
    // Heading level n maps to a row div holding an hn element, styled by the matching hn rule in
    // StyleRules.
    for (int level = 1; level <= 10; ++level) {
        const std::string h = "h" + std::to_string(level);
        t.Add(report_keys::LevelKey("HEADING", level, true), "<div class=\"row\"><" + h + ">");
        t.Add(report_keys::LevelKey("HEADING", level, false), "</" + h + "></div>");
    }
    // The scales heading reuses h1, so it is styled like a level 1 heading.
    t.Add("VEXA_FMT_SCALES_HEADING_BEGIN", "<div class=\"row\"><h1>");
    t.Add("VEXA_FMT_SCALES_HEADING_END", "</h1></div>");
    // HPI headings put a heading element inside a classed row: h2 for complaints and h3 for
    // symptom modifiers.
    t.Add(VEXA_FMT_HPI_COMPLAINT_HEADING_BEGIN, BootstrapRow("hpi-complaint-heading") + "<h2>");
    t.Add(VEXA_FMT_HPI_COMPLAINT_HEADING_END, "</h2></div>");
    t.Add(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, BootstrapRow("hpi-symptom-modifier-heading") + "<h3>");
    t.Add(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, "</h3></div>");
    // Each stem becomes a _BEGIN code that opens a row div with the class and an _END code that
    // closes it.
    const std::pair<const char*, const char*> rows[] = {
        {"HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH", "hpi-symptom-modifier-positive-paragraph"},
        {"HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH", "hpi-symtom-modifier-negative-paragraph"},
        {"HPI_POS_1_PARAGRAPH", "hpi-positive-paragraph-1"},
        {"HPI_POS_2_PARAGRAPH", "hpi-positive-paragraph-2"},
        {"HPI_NEG_1_PARAGRAPH", "hpi-negative-paragraph-1"},
        {"HPI_NEG_2_PARAGRAPH", "hpi-negative-paragraph-2"},
        {"CARE_PLAN", "care-plans"},
        {"CARE_PLAN_ITEM", "care-plan-item"},
        {"CARE_PLAN_H1", "care-plan-h1"},
        {"CARE_PLAN_H2", "care-plan-h2"},
        {"CARE_PLAN_CODE_LIST", "care-plan-rules"},
        {"CARE_PLAN_CODE_LIST_ITEM", "care-plan-rule"},
        {"SKIPPED_QUESTIONS", "skipped-questions"},
        {"SKIPPED_QUESTIONS_ITEM", "skipped-question"},
        {"ICD9CM", "icd9cm-code"},
        {"ICD9CM_ITEM", "icd9cm-code"},
        {"HRA", "health-risk-assessment"},
        {"HRA_HEALTH_RISK_NAME", "health-risk-name"},
        {"HRA_RISK_FACTOR_POS", "health-risk-factor-positive"},
        {"HRA_RISK_FACTOR_NEG", "health-risk-factor-negative"},
        {"HRA_RISK_FACTOR_NOTASKED", "health-risk-factor-notasked"},
    };
    for (const auto& [key, cls] : rows) {
        t.Add(std::string("VEXA_FMT_") + key + "_BEGIN", BootstrapRow(cls));
        t.Add(std::string("VEXA_FMT_") + key + "_END", "</div>");
    }
    // The class is lowered to match the rule names, so HIGH gives health-risk-level-high. These
    // are spans, so the level stays inline instead of starting a row.
    for (const char* level : {"HIGH", "AVERAGE", "LOW"}) {
        std::string cls = std::string("health-risk-level-") + level;
        for (char& ch : cls)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        t.Add(std::string("VEXA_FMT_HRA_RISK_LEVEL_") + level + "_BEGIN", "<span class=\"" + cls + "\">");
        t.Add(std::string("VEXA_FMT_HRA_RISK_LEVEL_") + level + "_END", "</span>");
    }
    // Questions and answers form one description list, with each question as a dt and each answer
    // as a dd. The scoped dt and dd rules style them.
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "<div class=\"row\"><dl class=\"questions-answers\">");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_END", "</dl></div>");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", "<dt>");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END", "</dt>");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "<dd>");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END", "</dd>");
    // Scales: a label and its value share one row.
    auto span = [](const char* cls) { return std::string("<span class=\"") + cls + "\">"; };
    // A label opens a row and its span, and the value after it closes the span and the row, so
    // label and value codes must arrive in pairs. The score row closes only at
    // SCALE_PATIENT_SCORE_DESCRIPTION, after its label and score.
    const std::tuple<const char*, std::string, std::string> scale[] = {
        {"SCALE", "<div class=\"scale\">", "</div>"},
        {"SCALE_TITLE_LABEL", "<div class=\"row\">" + span("scale-title-label"), "</span>"},
        {"SCALE_TITLE", span("scale-title"), "</span></div>"},
        {"SCALE_DESCRIPTION_LABEL", "<div class=\"row\">" + span("scale-description-label"), "</span>"},
        {"SCALE_DESCRIPTION", span("scale-description"), "</span></div>"},
        {"SCALE_PATIENT_SCORE_LABEL", "<div class=\"row\">" + span("scale-score-label"), "</span>"},
        {"SCALE_PATIENT_SCORE", span("scale-score"), "</span>"},
        {"SCALE_PATIENT_SCORE_DESCRIPTION", span("scale-score-description"), "</span></div>"},
        {"SCALE_SCORING_KEY_LABEL", "<div class=\"row\">" + span("scale-scoring-key-label"), "</span></div>"},
        {"SCALE_SCORING_KEY", "<div class=\"row scale-scoring-key\">", "</div>"},
        {"SCALE_SCORING_KEY_ITEM", "<div class=\"row scale-scoring-key-item\">", "</div>"},
        {"SCALE_REFERENCE_LABEL", "<div class=\"row\">" + span("scale-reference-label"), "</span>"},
        {"SCALE_REFERENCE", span("scale-reference"), "</span></div>"},
    };
    for (const auto& [key, begin, end] : scale) {
        t.Add(std::string("VEXA_FMT_") + key + "_BEGIN", begin);
        t.Add(std::string("VEXA_FMT_") + key + "_END", end);
    }
    // Finding paragraphs and their parts, per level.
    const std::pair<const char*, const char*> families[] = {
        {"POS_PARAGRAPH", "row positive-p"},
        {"NEG_PARAGRAPH", "row negative-p"},
        {"POS_FINDINGS", "positive-findings-"},
        {"NEG_FINDINGS", "negative-findings-"},
        {"POS_PREFIX", "positive-prefix-"},
        {"NEG_PREFIX", "negative-prefix-"},
        {"POS_CODE_NARR", "positive-code-narrative-"},
        {"NEG_CODE_NARR", "negative-code-narrative-"},
    };
    // The level is appended to the class, so POS_PARAGRAPH level 3 opens "<div class=\"row
    // positive-p3\">", which the positive-p3 rule indents 6em. Every family closes with a plain
    // div end.
    for (const auto& [family, cls] : families)
        for (int level = 1; level <= 10; ++level) {
            t.Add(report_keys::LevelKey(family, level, true),
                  std::string("<div class=\"") + cls + std::to_string(level) + "\">");
            t.Add(report_keys::LevelKey(family, level, false), "</div>");
        }
    return t;
}
