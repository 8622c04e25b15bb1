/*
 * Defines the plain RTF format: a 25-piece document header, held once in a static vector, and a
 * table mapping every report key to the RTF fragment written at that point. HeaderOf joins a
 * numbered span of pieces, which lets the other RTF formats build shorter headers from the same
 * pieces. Table adds keys in a fixed order; opening codes mostly start a new paragraph with \par
 * \pard \plain, and closing codes are mostly empty. The derived formats copy this table, then
 * edit, remove or insert keys relative to that order.
 */
#include "formats/CqReportTemplateRTF.h"

#include "report/CqReportKeys.h"

IMPLEMENT_SERIAL(CqReportTemplateRTF, CqReportTemplate, 0)

const std::vector<std::string>& CqReportTemplateRTF::HeaderPieces()
{
    // Pieces 2 to 8 are the font table (Arial is f3, Courier New f4) and pieces 9 to 17 the colour
    // table. Its entries are numbered from 0, so \cf1 is blue and \cf2 grey. Pieces 19 to 25 are
    // section defaults and a centred page footer with a %s placeholder before the page-number and
    // page-count fields. The group opened by the first piece stays open, and VEXA_FMT_REPORT_END's
    // "}" closes it.
    static const std::vector<std::string> pieces = {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720",
        "{\\fonttbl",
        "{\\f0\\fswiss MS Sans Serif;}",
        "{\\f1\\froman\\fcharset2 Symbol;}",
        "{\\f2\\froman Times New Roman;}",
        "{\\f3\\fswiss\\fprq2 Arial;}",
        "{\\f4\\fmodern\\fprq1 Courier New;}",
        "}",
        "{\\colortbl",
        "\\red0\\green0\\blue0;",
        "\\red0\\green0\\blue255;",
        "\\red128\\green128\\blue128;",
        "\\red0\\green0\\blue128;",
        "\\red255\\green0\\blue0;",
        "\\red128\\green128\\blue0;",
        "\\red0\\green128\\blue0;",
        "}",
        "\\deflang1033\\horzdoc{\\*\\fchars }{\\*\\lchars }",
        "\\fet0\\sectd \\linex0\\sectdefaultcl ",
        "{\\footer \\pard\\plain \\s16\\qc\\widctlpar\\tqc\\tx4320\\tqr\\tx8640\\adjustright ",
        "\\fs20\\cgrid {%s,    Page } {\\field{\\*\\fldinst {\\cs17  PAGE }}",
        "{\\fldrslt {\\cs17\\lang1024 1}}}{\\cs17  of }",
        "{\\field{\\*\\fldinst {\\cs17  numpages }}",
        "{\\fldrslt {\\cs17\\lang1024 1}}}",
        "{\\par }}",
    };
    return pieces;
}

std::string CqReportTemplateRTF::HeaderOf(int first, int last)
{
    std::string header;
    // Indices are 1-based and inclusive, valid from 1 to 25; a first greater than last gives an
    // empty string. Pieces 21 to 24 split the footer's field groups, so a span ending at 21 or 23
    // leaves a group open. Example: HeaderOf(17, 18) is the colour table's closing "}" followed by
    // the language line.
    for (int i = first; i <= last; ++i)
        header += HeaderPieces()[static_cast<size_t>(i - 1)];
    return header;
}

CqFormatCodeTable CqReportTemplateRTF::Table(const std::string& certification)
{
    CqFormatCodeTable t;
    // The heading opening is a new 12-point Arial paragraph in blue bold. It has no trailing space
    // because callers append a control word after it.
    const std::string heading = "\\par \\pard \\plain\\f3\\fs24\\cf1\\b";
    // Labels are indented grey lines, items indented lines in default black, and header lines
    // right-aligned at 10 point.
    const std::string label = "\\par \\pard \\plain\\f3\\fs24\\li360\\cf2 ";
    const std::string item = "\\par \\pard \\plain\\f3\\fs24\\li360 ";
    const std::string headerLine = "\\par \\pard\\qr\\plain\\f3\\fs20\\cf0 ";

    t.Add(VEXA_FMT_REPORT_BEGIN, HeaderOf(1, 25));
    t.Add(VEXA_FMT_REPORT_END, "\\par }");
    t.Add(VEXA_FMT_MEDICAL_CODE_SEPARATOR, " | ");
    t.Add(VEXA_FMT_DOUBLE_SPACE_HEADING, "\\par \\pard \\plain ");
    // The screening date is the first paragraph after the header, so unlike the patient id and
    // provider lines it does not open with \par.
    t.Add(VEXA_FMT_SCREENING_DATE_BEGIN, "\\pard\\qr\\plain\\f3\\fs20\\cf0 ");
    t.Add(VEXA_FMT_SCREENING_DATE_END, "");
    t.Add(VEXA_FMT_PATIENT_ID_BEGIN, headerLine);
    t.Add(VEXA_FMT_PATIENT_ID_END, "");
    t.Add("VEXA_FMT_PROVIDER_NAME_BEGIN", headerLine);
    t.Add("VEXA_FMT_PROVIDER_NAME_END", "");
    t.Add("VEXA_FMT_PROVIDER_LOCATION_BEGIN", headerLine);
    t.Add("VEXA_FMT_PROVIDER_LOCATION_END", "");
    t.Add("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\li360 ");
    t.Add("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_END", "");
    t.Add(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, heading + "\\li360 ");
    t.Add(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, ": ");
    // The modifier findings reset character formatting without \par, so they continue the
    // heading's line after its ": ". Positive findings are black and negative ones grey.
    t.Add(VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_BEGIN, "\\plain\\f3\\fs24\\cf0 ");
    t.Add(VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_END, "");
    t.Add(VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN, "\\plain\\f3\\fs24\\cf2 ");
    t.Add(VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END, "");

    t.Add("VEXA_FMT_SCALES_HEADING_BEGIN", heading + "\\ul ");
    t.Add("VEXA_FMT_SCALES_HEADING_END", "");
    t.Add("VEXA_FMT_SCALE_BEGIN", "");
    t.Add("VEXA_FMT_SCALE_END", "\\par ");
    t.Add("VEXA_FMT_SCALE_TITLE_LABEL_BEGIN", label);
    t.Add("VEXA_FMT_SCALE_TITLE_LABEL_END", "");
    // Title and score continue the label's line, switching from grey to black bold.
    t.Add("VEXA_FMT_SCALE_TITLE_BEGIN", "\\cf0\\b \\ul ");
    t.Add("VEXA_FMT_SCALE_TITLE_END", "");
    t.Add("VEXA_FMT_SCALE_DESCRIPTION_LABEL_BEGIN", label);
    t.Add("VEXA_FMT_SCALE_DESCRIPTION_LABEL_END", "");
    t.Add("VEXA_FMT_SCALE_DESCRIPTION_BEGIN", "");
    t.Add("VEXA_FMT_SCALE_DESCRIPTION_END", "");
    t.Add("VEXA_FMT_SCALE_PATIENT_SCORE_LABEL_BEGIN", label);
    t.Add("VEXA_FMT_SCALE_PATIENT_SCORE_LABEL_END", "");
    t.Add("VEXA_FMT_SCALE_PATIENT_SCORE_BEGIN", "\\cf0\\b ");
    t.Add("VEXA_FMT_SCALE_PATIENT_SCORE_END", "");
    t.Add("VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_BEGIN", "");
    t.Add("VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_END", "");
    t.Add("VEXA_FMT_SCALE_SCORING_KEY_LABEL_BEGIN", label);
    t.Add("VEXA_FMT_SCALE_SCORING_KEY_LABEL_END", "");
    t.Add("VEXA_FMT_SCALE_SCORING_KEY_BEGIN", "");
    t.Add("VEXA_FMT_SCALE_SCORING_KEY_END", "");
    // Scoring-key items are set in Courier New (f4) at 10 point.
    t.Add("VEXA_FMT_SCALE_SCORING_KEY_ITEM_BEGIN", "\\par \\pard \\plain\\f4\\fs20\\li360\\cf2 ");
    t.Add("VEXA_FMT_SCALE_SCORING_KEY_ITEM_END", "");
    t.Add("VEXA_FMT_SCALE_REFERENCE_LABEL_BEGIN", label);
    t.Add("VEXA_FMT_SCALE_REFERENCE_LABEL_END", "");
    t.Add("VEXA_FMT_SCALE_REFERENCE_BEGIN", "\\i ");
    t.Add("VEXA_FMT_SCALE_REFERENCE_END", "");

    t.Add(VEXA_FMT_SKIPPED_QUESTIONS_BEGIN, "");
    t.Add(VEXA_FMT_SKIPPED_QUESTIONS_END, "");
    t.Add(VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN, item);
    t.Add(VEXA_FMT_SKIPPED_QUESTIONS_ITEM_END, "");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_END", "");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", item);
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END", "");
    // Answers sit one step deeper than questions (720 twips), in bold, with space after the
    // paragraph (\sa100).
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\b\\li720\\sa100 ");
    t.Add("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END", "");
    t.Add("VEXA_FMT_ICD9CM_BEGIN", "");
    t.Add("VEXA_FMT_ICD9CM_END", "");
    t.Add("VEXA_FMT_ICD9CM_ITEM_BEGIN", item);
    t.Add("VEXA_FMT_ICD9CM_ITEM_END", "");

    t.Add("VEXA_FMT_CARE_PLAN_BEGIN", "");
    t.Add("VEXA_FMT_CARE_PLAN_END", "");
    t.Add("VEXA_FMT_CARE_PLAN_ITEM_BEGIN", item);
    t.Add("VEXA_FMT_CARE_PLAN_ITEM_END", "");
    t.Add("VEXA_FMT_CARE_PLAN_H1_BEGIN", heading + "\\li360 ");
    t.Add("VEXA_FMT_CARE_PLAN_H1_END", "");
    t.Add("VEXA_FMT_CARE_PLAN_H2_BEGIN", heading + "\\li720 ");
    t.Add("VEXA_FMT_CARE_PLAN_H2_END", "");
    t.Add("VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN", "");
    t.Add("VEXA_FMT_CARE_PLAN_CODE_LIST_END", "");
    t.Add("VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\li1080 ");
    t.Add("VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END", "");
    t.Add("VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR", " : ");

    t.Add("VEXA_FMT_HRA_BEGIN", "");
    t.Add("VEXA_FMT_HRA_END", "");
    t.Add("VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\cf0\\b\\li360 ");
    t.Add("VEXA_FMT_HRA_HEALTH_RISK_NAME_END", "");
    // Risk levels have no \par, so they follow the risk name on its line, in colour entries 4, 5
    // and 6 by level.
    t.Add("VEXA_FMT_HRA_RISK_LEVEL_HIGH_BEGIN", "\\plain\\f3\\fs24\\cf4\\b\\li360 ");
    t.Add("VEXA_FMT_HRA_RISK_LEVEL_HIGH_END", "");
    t.Add("VEXA_FMT_HRA_RISK_LEVEL_AVERAGE_BEGIN", "\\plain\\f3\\fs24\\cf5\\b\\li360 ");
    t.Add("VEXA_FMT_HRA_RISK_LEVEL_AVERAGE_END", "");
    t.Add("VEXA_FMT_HRA_RISK_LEVEL_LOW_BEGIN", "\\plain\\f3\\fs24\\cf6\\b\\li360 ");
    t.Add("VEXA_FMT_HRA_RISK_LEVEL_LOW_END", "");
    t.Add("VEXA_FMT_HRA_RISK_FACTOR_POS_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\li720 ");
    t.Add("VEXA_FMT_HRA_RISK_FACTOR_POS_END", "");
    t.Add("VEXA_FMT_HRA_RISK_FACTOR_NEG_BEGIN", "\\par \\pard \\plain\\f3\\fs24\\li720\\cf2 ");
    t.Add("VEXA_FMT_HRA_RISK_FACTOR_NEG_END", "");
    t.Add("VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_BEGIN", "\\par \\pard \\i \\plain\\f3\\fs24\\li720\\cf2 ");
    t.Add("VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_END", "");

    // The certification text is a 12-point paragraph, followed by 10-point Courier New underscore
    // lines for signature and date with their captions beneath.
    t.Add(VEXA_FMT_PATIENT_SIGNATURE,
          "\\par\\par\\par \\pard\\plain\\f3\\fs24 " + certification + "\\par\\par \\plain\\f4\\fs20 " +
              "_____________________         __________\\par " + "Signature                     date\\par");

    // Headings: blue and bold; level 1 underlined, levels 2 to 5 one step
    // (360 twips) in per level, deeper levels without codes of their own.
    for (int level = 1; level <= 10; ++level) {
        // For level 3 the opening code is heading plus "\li720 ". A level of 6 or more keeps an
        // empty opening code but still gets both keys, so all ten levels exist in the table.
        std::string begin;
        if (level == 1)
            begin = heading + "\\ul ";
        else if (level <= 5)
            begin = heading + "\\li" + std::to_string(360 * (level - 1)) + " ";
        t.Add(report_keys::LevelKey("HEADING", level, true), begin);
        t.Add(report_keys::LevelKey("HEADING", level, false), "");
    }
    // Findings one step deeper than the heading of their level; negatives grey.
    for (bool bPositive : {true, false})
        for (int level = 1; level <= 10; ++level) {
            // Level 1 findings sit at \li360 under an unindented heading, and level 5 findings at
            // \li1800. Negative findings end in "\cf2 " instead of a bare space.
            std::string begin;
            if (level <= 5)
                begin =
                    "\\par \\pard \\plain\\f3\\fs24\\li" + std::to_string(360 * level) + (bPositive ? " " : "\\cf2 ");
            const char* family = bPositive ? "POS_PARAGRAPH" : "NEG_PARAGRAPH";
            t.Add(report_keys::LevelKey(family, level, true), begin);
            t.Add(report_keys::LevelKey(family, level, false), "");
        }
    // Opens with the same three paragraph breaks as the signature block.
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN", "\\par\\par\\par \\pard\\plain\\f3\\fs24 ");
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_", "");
    return t;
}
