/*
 * Builds the format-code tables of the HL7 output types. The Cerner table is the RTF table edited
 * in place: the listed codes switch to font 2, a few codes get new values, the
 * questions-and-answers codes are dropped and four codes are appended. Kelvara and QRN edit the
 * Cerner table further. Four types share the Cerner table with six questions-and-answers codes
 * added back at its end. The ZIB table is built from nothing out of HL7 breaks, blank indents and
 * hyphen rules. Every Table call builds a new table around the certification sentence it is given.
 */
#include "formats/CqReportTemplateHL7.h"

#include "formats/CqReportTemplateRTF.h"
#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"

IMPLEMENT_SERIAL(CqReportTemplateCernerHL7, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateKelvaraHL7, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateCernerHL7QRN, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateCernerHL7Custom1, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateCernerHL7QuestionsAnswers, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateCernerRtfQuestionsAnswers, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateCernerRtfQuestionsAnswersTop, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateCernerHL7ZIB, CqReportTemplate, 0)

namespace {

// The Cerner RTF table with the six questions-and-answers codes in font 2.
CqFormatCodeTable CernerWithQuestionsAnswers(const std::string& certification)
{
    // Cerner's table has already stripped every VEXA_FMT_QUESTIONS_ANSWERS_ entry, so these six
    // are new and land at the end. Each question and each answer opens a fresh paragraph with
    // "\par \pard \plain", which resets the formatting. Questions are indented by 360 and answers
    // are bold, indented by 720, with space after.
    CqFormatCodeTable t = CqReportTemplateCernerHL7::Table(certification);
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_END", "");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", "\\par \\pard \\plain\\f2\\fs24\\li360 ");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END", "");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "\\par \\pard \\plain\\f2\\fs24\\b\\li720\\sa100 ");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END", "");
    return t;
}

const std::string kHl7Break = "\\.br\\";

std::string Hl7Indent(int nBlanks)
{
    return kHl7Break + std::string(static_cast<size_t>(nBlanks), ' ');
}

}  // namespace

CqFormatCodeTable CqReportTemplateCernerHL7::Table(const std::string& certification)
{
    // Starts from the full RTF table, so every code not touched below keeps its RTF value and
    // position.
    CqFormatCodeTable t = CqReportTemplateRTF::Table(certification);
    t.Set(VEXA_FMT_REPORT_BEGIN, CqReportTemplateRTF::HeaderOf(1, 18));
    // Body text in the serif font 2.
    const char* serif[] = {
        VEXA_FMT_PATIENT_ID_BEGIN,
        "VEXA_FMT_PROVIDER_LOCATION_BEGIN",
        "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN",
        VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_BEGIN,
        VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN,
        "VEXA_FMT_SCALE_TITLE_LABEL_BEGIN",
        "VEXA_FMT_SCALE_DESCRIPTION_LABEL_BEGIN",
        "VEXA_FMT_SCALE_PATIENT_SCORE_LABEL_BEGIN",
        "VEXA_FMT_SCALE_SCORING_KEY_LABEL_BEGIN",
        "VEXA_FMT_SCALE_REFERENCE_LABEL_BEGIN",
        VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN,
        "VEXA_FMT_ICD9CM_ITEM_BEGIN",
        "VEXA_FMT_CARE_PLAN_ITEM_BEGIN",
        "VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN",
        "VEXA_FMT_HRA_RISK_FACTOR_POS_BEGIN",
        "VEXA_FMT_HRA_RISK_FACTOR_NEG_BEGIN",
        "VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_BEGIN",
        "VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN",
    };
    // Only keys already in the table change: Find returns null for an absent key, and Set never
    // adds one. Every "\f3" inside the value becomes "\f2", and Set writes that result to every
    // entry of the key.
    auto toSerif = [&t](const std::string& key) {
        if (const std::string* p = t.Find(key))
            t.Set(key, vexa::ReplaceAll(*p, "\\f3", "\\f2"));
    };
    for (const char* key : serif)
        toSerif(key);
    // Only the first five levels of the positive and negative paragraph begin codes are switched.
    // Deeper levels keep the fonts of the RTF table.
    for (int level = 1; level <= 5; ++level) {
        toSerif(report_keys::LevelKey("POS_PARAGRAPH", level, true));
        toSerif(report_keys::LevelKey("NEG_PARAGRAPH", level, true));
    }
    // These Set calls replace values in place and have no effect on a key the RTF table lacks.
    t.Set(VEXA_FMT_MEDICAL_CODE_SEPARATOR, ", ");
    t.Set(VEXA_FMT_SCREENING_DATE_BEGIN, "\\par\\pard\\qr\\plain\\f2\\fs20\\cf0 ");
    t.Set("VEXA_FMT_PROVIDER_NAME_BEGIN", "\\par \\pard\\plain\\f3\\fs24\\cf0 ");
    t.Set("VEXA_FMT_SCALE_END", "");
    // Heading levels 4 and 5 get no opening formatting of their own.
    t.Set(report_keys::LevelKey("HEADING", 4, true), "");
    t.Set(report_keys::LevelKey("HEADING", 5, true), "");
    // The certification sentence sits in its own font-2 paragraph after three paragraph breaks.
    // Below it, in font 4 at size 20, come the two underlines and their labels.
    t.Set(VEXA_FMT_PATIENT_SIGNATURE,
          "\\par\\par\\par \\pard\\plain\\f2\\fs24 " + certification + "\\par\\par \\plain\\f4\\fs20 " +
              "_____________________         __________\\par " + "Signature                     date\\par");
    // Drops every questions-and-answers code inherited from RTF. CernerWithQuestionsAnswers
    // appends its own six codes after this.
    t.RemovePrefix("VEXA_FMT_QUESTIONS_ANSWERS_");
    // Add appends at the end. A key already present would then appear twice, and the later entry
    // would win in WriteTo.
    t.Add("VEXA_FMT_PATIENT_PAY_CONSENT_BEGIN", "\\par \\pard\\plain\\f3\\fs24\\cf0 ");
    t.Add("VEXA_FMT_PATIENT_PAY_CONSENT_END", "\\par");
    t.Add("VEXA_FMT_EMPLOYER_NAME_BEGIN", "\\par \\pard\\plain\\f3\\fs24\\cf0 ");
    t.Add("VEXA_FMT_EMPLOYER_NAME_END", "");
    return t;
}

CqFormatCodeTable CqReportTemplateKelvaraHL7::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateCernerHL7::Table(certification);
    // Removes both the BEGIN and END codes of the additional comments, along with any other key
    // that starts with this prefix.
    t.RemovePrefix("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_");
    return t;
}

CqFormatCodeTable CqReportTemplateCernerHL7QRN::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateCernerHL7::Table(certification);
    // All in black: every colour index becomes 0.
    t.Transform([](const std::string&, std::string& value) {
        for (const char* colour : {"\\cf1", "\\cf2", "\\cf4", "\\cf5", "\\cf6"})
            value = vexa::ReplaceAll(value, colour, "\\cf0");
    });
    // Set after the recolouring, so these risk-level codes get black, bold, indented values only
    // if the keys exist in the table.
    for (const char* level : {"HIGH", "AVERAGE", "LOW"})
        t.Set(std::string("VEXA_FMT_HRA_RISK_LEVEL_") + level + "_BEGIN", "\\plain\\f3\\fs24\\cf0\\b\\li360 ");
    return t;
}

// The four questions-and-answers types share one table and differ only in the data escaping their
// class declares.
CqFormatCodeTable CqReportTemplateCernerHL7Custom1::Table(const std::string& certification)
{
    return CernerWithQuestionsAnswers(certification);
}

CqFormatCodeTable CqReportTemplateCernerHL7QuestionsAnswers::Table(const std::string& certification)
{
    return CernerWithQuestionsAnswers(certification);
}

CqFormatCodeTable CqReportTemplateCernerRtfQuestionsAnswers::Table(const std::string& certification)
{
    return CernerWithQuestionsAnswers(certification);
}

CqFormatCodeTable CqReportTemplateCernerRtfQuestionsAnswersTop::Table(const std::string& certification)
{
    return CernerWithQuestionsAnswers(certification);
}

// Built empty rather than from the RTF table, so it holds only the keys added here, in this order.
CqFormatCodeTable CqReportTemplateCernerHL7ZIB::Table(const std::string& certification)
{
    // rule is 60 hyphens. ruled is two breaks, the rule, then one more break, so the rule stands
    // on its own line after a blank one.
    const std::string rule(60, '-');
    const std::string ruled = kHl7Break + kHl7Break + rule + kHl7Break;
    const std::string br = Hl7Indent(0);
    CqFormatCodeTable t;
    const std::pair<const char*, std::string> codes[] = {
        {VEXA_FMT_REPORT_BEGIN, ""},
        {VEXA_FMT_REPORT_END, ""},
        {VEXA_FMT_MEDICAL_CODE_SEPARATOR, ""},
        {VEXA_FMT_DOUBLE_SPACE_HEADING, br},
        {VEXA_FMT_SCREENING_DATE_BEGIN, ""},
        {VEXA_FMT_SCREENING_DATE_END, ""},
        {VEXA_FMT_PATIENT_ID_BEGIN, br},
        {VEXA_FMT_PATIENT_ID_END, ""},
        {"VEXA_FMT_PROVIDER_NAME_BEGIN", br},
        {"VEXA_FMT_PROVIDER_NAME_END", ""},
        {"VEXA_FMT_PROVIDER_LOCATION_BEGIN", br},
        {"VEXA_FMT_PROVIDER_LOCATION_END", ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, Hl7Indent(4)},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, " "},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_BEGIN, ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_END, ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN, ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END, ""},
        {"VEXA_FMT_SCALES_HEADING_BEGIN", ruled},
        {"VEXA_FMT_SCALES_HEADING_END", ""},
        {"VEXA_FMT_SCALE_BEGIN", br},
        {"VEXA_FMT_SCALE_END", ""},
    };
    for (const auto& [key, value] : codes)
        t.Add(key, value);
    // Each scale part label starts on a new line with no indent.
    for (const char* part : {"TITLE", "DESCRIPTION", "PATIENT_SCORE", "SCORING_KEY", "REFERENCE"}) {
        t.Add(std::string("VEXA_FMT_SCALE_") + part + "_LABEL_BEGIN", br);
        t.Add(std::string("VEXA_FMT_SCALE_") + part + "_LABEL_END", "");
    }
    // The value codes add nothing. PATIENT_SCORE_DESCRIPTION has a value pair here but no label
    // pair above.
    for (const char* part :
         {"TITLE", "DESCRIPTION", "PATIENT_SCORE", "PATIENT_SCORE_DESCRIPTION", "SCORING_KEY", "REFERENCE"}) {
        t.Add(std::string("VEXA_FMT_SCALE_") + part + "_BEGIN", "");
        t.Add(std::string("VEXA_FMT_SCALE_") + part + "_END", "");
    }
    // This must come after the loop: Set only replaces an existing entry, and here it gives
    // REFERENCE_END a break.
    t.Set("VEXA_FMT_SCALE_REFERENCE_END", br);
    // Each scoring key item starts on a new line.
    t.Add("VEXA_FMT_SCALE_SCORING_KEY_ITEM_BEGIN", br);
    t.Add("VEXA_FMT_SCALE_SCORING_KEY_ITEM_END", "");
    const std::pair<const char*, std::string> more[] = {
        {VEXA_FMT_SKIPPED_QUESTIONS_BEGIN, rule + kHl7Break},
        {VEXA_FMT_SKIPPED_QUESTIONS_END, ""},
        {VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN, br},
        {VEXA_FMT_SKIPPED_QUESTIONS_ITEM_END, ""},
        {"VEXA_FMT_ICD9CM_BEGIN", rule + kHl7Break},
        {"VEXA_FMT_ICD9CM_END", ""},
        {"VEXA_FMT_ICD9CM_ITEM_BEGIN", br},
        {"VEXA_FMT_ICD9CM_ITEM_END", ""},
        {"VEXA_FMT_CARE_PLAN_BEGIN", ""},
        {"VEXA_FMT_CARE_PLAN_END", ""},
        {"VEXA_FMT_CARE_PLAN_ITEM_BEGIN", br},
        {"VEXA_FMT_CARE_PLAN_ITEM_END", ""},
        {"VEXA_FMT_CARE_PLAN_H1_BEGIN", Hl7Indent(4)},
        {"VEXA_FMT_CARE_PLAN_H1_END", ""},
        {"VEXA_FMT_CARE_PLAN_H2_BEGIN", Hl7Indent(8)},
        {"VEXA_FMT_CARE_PLAN_H2_END", ""},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN", ""},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_END", ""},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN", Hl7Indent(12)},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END", ""},
        {"VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR", " : "},
        {"VEXA_FMT_HRA_BEGIN", ""},
        {"VEXA_FMT_HRA_END", ""},
        {"VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN", Hl7Indent(4)},
        {"VEXA_FMT_HRA_HEALTH_RISK_NAME_END", ""},
    };
    for (const auto& [key, value] : more)
        t.Add(key, value);
    for (const char* level : {"HIGH", "AVERAGE", "LOW"}) {
        t.Add(std::string("VEXA_FMT_HRA_RISK_LEVEL_") + level + "_BEGIN", "");
        t.Add(std::string("VEXA_FMT_HRA_RISK_LEVEL_") + level + "_END", "");
    }
    // Positive, negative and not-asked risk factors all start on a new line indented by eight
    // blanks.
    for (const char* kind : {"POS", "NEG", "NOTASKED"}) {
        t.Add(std::string("VEXA_FMT_HRA_RISK_FACTOR_") + kind + "_BEGIN", Hl7Indent(8));
        t.Add(std::string("VEXA_FMT_HRA_RISK_FACTOR_") + kind + "_END", "");
    }
    // Three breaks, the certification sentence, two breaks, then the underline line and the label
    // line, each ending in a break.
    t.Add(VEXA_FMT_PATIENT_SIGNATURE, kHl7Break + kHl7Break + kHl7Break + certification + kHl7Break + kHl7Break +
                                          "__________________________________      __________________" + kHl7Break +
                                          "Signature                               date" + kHl7Break);
    // Level 1 opens with the ruled line. Deeper levels break and indent by 4 × (n − 1) blanks:
    // level 2 gets 4 blanks and level 3 gets 8. Every end code is empty.
    for (int n = 1; n <= 10; ++n) {
        t.Add(report_keys::LevelKey("HEADING", n, true), n == 1 ? ruled : Hl7Indent(4 * (n - 1)));
        t.Add(report_keys::LevelKey("HEADING", n, false), "");
    }
    for (const char* family : {"POS_PARAGRAPH", "NEG_PARAGRAPH", "NEG_PREFIX"})
        for (int n = 1; n <= 10; ++n) {
            // POS_PARAGRAPH and NEG_PREFIX at level n break and indent 4 × n blanks, so level 2
            // gives 8. NEG_PARAGRAPH begins with nothing and adds no break of its own.
            const bool bBreak = std::string_view(family) != "NEG_PARAGRAPH";
            t.Add(report_keys::LevelKey(family, n, true), bBreak ? Hl7Indent(4 * n) : "");
            t.Add(report_keys::LevelKey(family, n, false), "");
        }
    // Code narratives sit one step deeper than a paragraph of the same level: 4 × (n + 1) blanks,
    // so level 1 gives 8.
    for (const char* family : {"POS_CODE_NARR", "NEG_CODE_NARR"})
        for (int n = 1; n <= 10; ++n) {
            t.Add(report_keys::LevelKey(family, n, true), Hl7Indent(4 * (n + 1)));
            t.Add(report_keys::LevelKey(family, n, false), "");
        }
    // Three breaks separate this line from the text before it.
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN", kHl7Break + kHl7Break + kHl7Break);
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_", "");
    return t;
}
