/*
 * Builds the code tables for the four fixed-width text report formats, each mapping a format key
 * to the plain text written around that part of a report. CqReportTemplateTXT::Table lays down
 * every key with line feeds, bracketed headings and a signature block. TXT2 copies that table and
 * rewrites its values into blank indentation and hyphen rules. TXT3 and TXTA4 each start from
 * TXT2's result and change it further, so they rely on the keys the base creates. The
 * certification text passed down the chain reaches only the base table's signature entry.
 */
#include "formats/CqReportTemplateTXT.h"

#include "report/CqReportKeys.h"

// Registers the four template classes for MFC serialization under CqReportTemplate, all with
// schema number 0.
IMPLEMENT_SERIAL(CqReportTemplateTXT, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateTXT2, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateTXT3, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateTXTA4, CqReportTemplate, 0)

namespace {

// A rule of sixty hyphens that TXT2 puts above the main sections. TXT3 also puts it above the
// question-and-answer block, and TXTA4 swaps these rules back to blank lines.
const std::string kTextRule(60, '-');

// Starts a new line and indents it by nBlanks spaces; for example, LineAndBlanks(8) gives a line
// feed followed by eight blanks. Every caller here passes a multiple of four, one four-blank step
// per nesting level.
std::string LineAndBlanks(int nBlanks)
{
    return "\n" + std::string(static_cast<size_t>(nBlanks), ' ');
}

}  // namespace

// Adds the frame keys first, in list order, then the signature, ten heading levels, ten levels
// each of positive and negative paragraphs, and the closing keys. Most begin codes are a line feed
// and most end codes are empty, so sections come out as flush-left lines.
CqFormatCodeTable CqReportTemplateTXT::Table(const std::string& certification)
{
    CqFormatCodeTable t;
    // Empty strings still create entries. A key whose text should vanish maps to an empty value
    // rather than being left out.
    const std::pair<const char*, const char*> frame[] = {
        {VEXA_FMT_REPORT_BEGIN, ""},
        {VEXA_FMT_REPORT_END, ""},
        {VEXA_FMT_MEDICAL_CODE_SEPARATOR, " | "},
        {VEXA_FMT_DOUBLE_SPACE_HEADING, "\n"},
        {VEXA_FMT_SCREENING_DATE_BEGIN, ""},
        {VEXA_FMT_SCREENING_DATE_END, ""},
        {VEXA_FMT_PATIENT_ID_BEGIN, "\n"},
        {VEXA_FMT_PATIENT_ID_END, ""},
        {"VEXA_FMT_PROVIDER_NAME_BEGIN", "\n"},
        {"VEXA_FMT_PROVIDER_NAME_END", ""},
        {"VEXA_FMT_PROVIDER_LOCATION_BEGIN", "\n"},
        {"VEXA_FMT_PROVIDER_LOCATION_END", ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, "\n[."},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, "] "},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_BEGIN, ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_END, ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN, ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END, ""},
        {"VEXA_FMT_SCALES_HEADING_BEGIN", "\n\n"},
        {"VEXA_FMT_SCALES_HEADING_END", ""},
        {"VEXA_FMT_SCALE_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_END", ""},
        {"VEXA_FMT_SCALE_TITLE_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_TITLE_LABEL_END", ""},
        {"VEXA_FMT_SCALE_TITLE_BEGIN", ""},
        {"VEXA_FMT_SCALE_TITLE_END", ""},
        {"VEXA_FMT_SCALE_DESCRIPTION_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_DESCRIPTION_LABEL_END", ""},
        {"VEXA_FMT_SCALE_DESCRIPTION_BEGIN", ""},
        {"VEXA_FMT_SCALE_DESCRIPTION_END", ""},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_LABEL_END", ""},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_BEGIN", ""},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_END", ""},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_BEGIN", ""},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_END", ""},
        {"VEXA_FMT_SCALE_SCORING_KEY_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_SCORING_KEY_LABEL_END", ""},
        {"VEXA_FMT_SCALE_SCORING_KEY_BEGIN", ""},
        {"VEXA_FMT_SCALE_SCORING_KEY_END", ""},
        {"VEXA_FMT_SCALE_SCORING_KEY_ITEM_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_SCORING_KEY_ITEM_END", ""},
        {"VEXA_FMT_SCALE_REFERENCE_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_REFERENCE_LABEL_END", ""},
        {"VEXA_FMT_SCALE_REFERENCE_BEGIN", ""},
        {"VEXA_FMT_SCALE_REFERENCE_END", "\n"},
        {VEXA_FMT_SKIPPED_QUESTIONS_BEGIN, ""},
        {VEXA_FMT_SKIPPED_QUESTIONS_END, ""},
        {VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN, "\n"},
        {VEXA_FMT_SKIPPED_QUESTIONS_ITEM_END, ""},
        {"VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", ""},
        {"VEXA_FMT_QUESTIONS_ANSWERS_END", ""},
        {"VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", "\n"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END", ""},
        {"VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "\n"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END", ""},
        {"VEXA_FMT_ICD9CM_BEGIN", ""},
        {"VEXA_FMT_ICD9CM_END", ""},
        {"VEXA_FMT_ICD9CM_ITEM_BEGIN", "\n"},
        {"VEXA_FMT_ICD9CM_ITEM_END", ""},
        {"VEXA_FMT_CARE_PLAN_BEGIN", ""},
        {"VEXA_FMT_CARE_PLAN_END", ""},
        {"VEXA_FMT_CARE_PLAN_ITEM_BEGIN", "\n"},
        {"VEXA_FMT_CARE_PLAN_ITEM_END", ""},
        {"VEXA_FMT_CARE_PLAN_H1_BEGIN", "\n[."},
        {"VEXA_FMT_CARE_PLAN_H1_END", "]"},
        {"VEXA_FMT_CARE_PLAN_H2_BEGIN", "\n[.."},
        {"VEXA_FMT_CARE_PLAN_H2_END", "]"},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN", ""},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_END", ""},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN", "\n "},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END", ""},
        {"VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR", " : "},
        {"VEXA_FMT_HRA_BEGIN", ""},
        {"VEXA_FMT_HRA_END", ""},
        {"VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN", "\n"},
        {"VEXA_FMT_HRA_HEALTH_RISK_NAME_END", ""},
        {"VEXA_FMT_HRA_RISK_LEVEL_HIGH_BEGIN", ""},
        {"VEXA_FMT_HRA_RISK_LEVEL_HIGH_END", ""},
        {"VEXA_FMT_HRA_RISK_LEVEL_AVERAGE_BEGIN", ""},
        {"VEXA_FMT_HRA_RISK_LEVEL_AVERAGE_END", ""},
        {"VEXA_FMT_HRA_RISK_LEVEL_LOW_BEGIN", ""},
        {"VEXA_FMT_HRA_RISK_LEVEL_LOW_END", ""},
        {"VEXA_FMT_HRA_RISK_FACTOR_POS_BEGIN", "\n  "},
        {"VEXA_FMT_HRA_RISK_FACTOR_POS_END", ""},
        {"VEXA_FMT_HRA_RISK_FACTOR_NEG_BEGIN", "\n  "},
        {"VEXA_FMT_HRA_RISK_FACTOR_NEG_END", ""},
        {"VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_BEGIN", "\n  "},
        {"VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_END", ""},
    };
    for (const auto& [key, value] : frame)
        t.Add(key, value);
    // Puts two blank lines and the caller's certification text above a signature underline and a
    // date underline, each labelled on the line below.
    t.Add(VEXA_FMT_PATIENT_SIGNATURE, "\n\n\n" + certification + "\n\n" +
                                          "__________________________________      __________________\n" +
                                          "Signature                               date\n");
    // Headings: brackets, with one dot per level below the first.
    for (int level = 1; level <= 10; ++level) {
        // Level 1 opens with a blank line and a bare bracket. A higher level n opens on a new line
        // with n-1 dots, so a level-3 heading titled Cough comes out as "\n[..Cough]" once the end
        // code closes it.
        t.Add(report_keys::LevelKey("HEADING", level, true),
              level == 1 ? std::string("\n\n[") : "\n[" + std::string(static_cast<size_t>(level - 1), '.'));
        t.Add(report_keys::LevelKey("HEADING", level, false), "]");
    }
    // At every level, paragraph begin codes only start a new line; indentation is left to the
    // variants.
    for (const char* family : {"POS_PARAGRAPH", "NEG_PARAGRAPH"})
        for (int level = 1; level <= 10; ++level) {
            t.Add(report_keys::LevelKey(family, level, true), "\n");
            t.Add(report_keys::LevelKey(family, level, false), "");
        }
    // TXT2 removes this key, so none of the derived formats carries a newline code.
    t.Add(VEXA_FMT_NEWLINE, "\n");
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN", "\n\n\n");
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_", "");
    return t;
}

// Rebuilds the base table, then replaces brackets with indentation: four blanks per level, hyphen
// rules above the main sections, and empty heading ends.
CqFormatCodeTable CqReportTemplateTXT2::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateTXT::Table(certification);
    t.Remove(VEXA_FMT_NEWLINE);
    // A level-1 heading follows a blank line and a full rule on its own line, so its text starts
    // flush left under the rule.
    t.Set(report_keys::LevelKey("HEADING", 1, true), "\n\n" + kTextRule + "\n");
    // Within each level, paragraphs sit one step deeper than their heading. A level-2 heading gets
    // four blanks and its paragraphs eight, while level-1 paragraphs get four under an unindented
    // heading.
    for (int level = 1; level <= 10; ++level) {
        // Level 1 is skipped here so that the rule set just above is kept.
        if (level > 1)
            t.Set(report_keys::LevelKey("HEADING", level, true), LineAndBlanks(4 * (level - 1)));
        t.Set(report_keys::LevelKey("HEADING", level, false), "");
        t.Set(report_keys::LevelKey("POS_PARAGRAPH", level, true), LineAndBlanks(4 * level));
        t.Set(report_keys::LevelKey("NEG_PARAGRAPH", level, true), LineAndBlanks(4 * level));
    }
    // Symptom-modifier headings sit at the first indent and end with a colon instead of a bracket.
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, LineAndBlanks(4));
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, ": ");
    t.Set("VEXA_FMT_SCALES_HEADING_BEGIN", "\n\n" + kTextRule + "\n");
    t.Set(VEXA_FMT_SKIPPED_QUESTIONS_BEGIN, kTextRule + "\n");
    t.Set("VEXA_FMT_ICD9CM_BEGIN", kTextRule + "\n");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "\n");
    // Questions indent one step and answers two, so each answer sits under its question.
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", LineAndBlanks(4));
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", LineAndBlanks(8));
    t.Set("VEXA_FMT_CARE_PLAN_H1_BEGIN", LineAndBlanks(4));
    t.Set("VEXA_FMT_CARE_PLAN_H2_BEGIN", LineAndBlanks(8));
    t.Set("VEXA_FMT_CARE_PLAN_H1_END", "");
    t.Set("VEXA_FMT_CARE_PLAN_H2_END", "");
    // Code-list items indent three steps, below H2 headings at two steps and H1 headings at one.
    t.Set("VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN", LineAndBlanks(12));
    t.Set("VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN", LineAndBlanks(4));
    // All three kinds of risk factor share one indent, one step deeper than the health-risk name.
    for (const char* key : {"VEXA_FMT_HRA_RISK_FACTOR_POS_BEGIN", "VEXA_FMT_HRA_RISK_FACTOR_NEG_BEGIN",
                            "VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_BEGIN"})
        t.Set(key, LineAndBlanks(8));
    return t;
}

// Takes TXT2 whole, empties the medical code separator, ends symptom-modifier headings with a
// blank, rules off the question-and-answer block and adds the coded-narrative keys.
CqFormatCodeTable CqReportTemplateTXT3::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateTXT2::Table(certification);
    t.Set(VEXA_FMT_MEDICAL_CODE_SEPARATOR, "");
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, " ");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", kTextRule + "\n");
    // Insertion starts right after the negative-paragraph level-10 end key, and each new key
    // becomes the anchor for the next. The 40 new keys therefore follow in order: POS levels 1 to
    // 10 with begin before end, then NEG the same way.
    std::string after = report_keys::LevelKey("NEG_PARAGRAPH", 10, false);
    for (const char* family : {"POS_CODE_NARR", "NEG_CODE_NARR"})
        for (int level = 1; level <= 10; ++level) {
            // Coded narrative indents one step deeper than a paragraph of the same level: level 1
            // gets eight blanks and level 10 gets forty-four.
            t.InsertAfter(after, report_keys::LevelKey(family, level, true), LineAndBlanks(4 * (level + 1)));
            after = report_keys::LevelKey(family, level, true);
            t.InsertAfter(after, report_keys::LevelKey(family, level, false), "");
            after = report_keys::LevelKey(family, level, false);
        }
    return t;
}

// Starts from TXT2, not TXT3, so it has no coded-narrative keys. Its level-1 headings and section
// starts use blank lines where TXT2 had rules.
CqFormatCodeTable CqReportTemplateTXTA4::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateTXT2::Table(certification);
    t.Set(report_keys::LevelKey("HEADING", 1, true), "\n\n\n");
    t.Set("VEXA_FMT_SCALES_HEADING_BEGIN", "\n\n\n");
    t.Set(VEXA_FMT_SKIPPED_QUESTIONS_BEGIN, "\n");
    t.Set("VEXA_FMT_ICD9CM_BEGIN", "\n");
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, " ");
    // Drops every key with these prefixes. This removes the question-and-answer and health-risk
    // codes along with the indents TXT2 set for them.
    t.RemovePrefix("VEXA_FMT_QUESTIONS_ANSWERS_");
    t.RemovePrefix("VEXA_FMT_HRA_");
    return t;
}
