/*
 * Builds the HTML format-code tables as a chain. The plain HTML table sets every code using
 * headings, block quotes and font colours. The table variant copies it and swaps most indents for
 * two-cell layout tables made by LayoutOpen and LayoutClose. The column and fax variants copy the
 * table variant and edit it further. Each begin code opens markup that its end code closes, so a
 * change to one half needs the matching change to the other. Edits use Set for keys already
 * present and Add for new ones, because Set never adds an entry.
 */
#include "formats/CqReportTemplateHTML.h"

#include <algorithm>

#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"

IMPLEMENT_SERIAL(CqReportTemplateHTML, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateHTMLTable, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateHTMLColumn, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateHTMLFax, CqReportTemplate, 0)

namespace html_codes {

// Opens the head with a UTF-8 meta tag and an empty title but leaves it open. Both the plain and
// fax report-begin codes close the head and open the body after it.
const std::string kPageHeadOpen =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title></title>";
// A full-width table with no border, spacing or padding. It serves as the box for every
// table-based indent.
const std::string kTableOpen = "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">";

// nIndent is the width, in percent, of an empty spacer cell. For example, 10 gives a 10% spacer
// and a 90% text cell, while 0 gives one 100% cell. cellExtra lands inside the text cell's opening
// tag, so it must begin with a space. The font markup opens inside that cell.
std::string LayoutOpen(int nIndent, const std::string& font, const std::string& cellExtra)
{
    if (nIndent == 0)
        return kTableOpen + "<tr><td width=\"100%\"" + cellExtra + ">" + font;
    return kTableOpen + "<tr><td width=\"" + std::to_string(nIndent) + "%\"></td><td width=\"" +
           std::to_string(100 - nIndent) + "%\"" + cellExtra + ">" + font;
}

// The counterpart of LayoutOpen. The caller passes closers for whatever font markup it opened, and
// they come before the cell, row and table are closed.
std::string LayoutClose(const std::string& fontClose)
{
    return fontClose + "</td></tr></table>";
}

// Two line breaks, the certification sentence and two more breaks come first. A half-width,
// two-column table follows, with the underlines in one row and the labels in the row below.
std::string TableSignature(const std::string& certification, const std::string& lineBreak)
{
    return lineBreak + lineBreak + certification + lineBreak + lineBreak +
           "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"50%\">" + "<tr>" +
           "<td width=\"50%\">_____________________</td>" + "<td width=\"50%\">__________</td></tr>" + "<tr>" +
           "<td width=\"50%\">Signature</td>" + "<td width=\"50%\">date</td></tr></table>";
}

}  // namespace html_codes

namespace {

using html_codes::LayoutClose;
using html_codes::LayoutOpen;

// These open a font tag, so every code that uses one needs a matching "</font>" in its end code.
const std::string kGrey = "<font color=\"#808080\">";
const std::string kBlack = "<font color=\"#000000\">";

// Concatenates n copies, and gives an empty string when n is zero or negative.
std::string RepeatHtml(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

std::string LevelCode(const std::string& family, int level, bool bBegin)
{
    return report_keys::LevelKey(family, level, bBegin);
}

}  // namespace

// Entries are added in the order of this array, and the level codes follow it.
CqFormatCodeTable CqReportTemplateHTML::Table(const std::string& certification)
{
    CqFormatCodeTable t;
    const std::pair<const char*, std::string> codes[] = {
        {VEXA_FMT_REPORT_BEGIN, html_codes::kPageHeadOpen + "</head><body>"},
        {VEXA_FMT_REPORT_END, "</body></html>"},
        {VEXA_FMT_MEDICAL_CODE_SEPARATOR, " | "},
        {VEXA_FMT_DOUBLE_SPACE_HEADING, "<br>"},
        {VEXA_FMT_SCREENING_DATE_BEGIN, "<P align=\"right\"><small>"},
        {VEXA_FMT_SCREENING_DATE_END, "</small></P>"},
        {VEXA_FMT_PATIENT_ID_BEGIN, "<P align=\"right\"><small>"},
        {VEXA_FMT_PATIENT_ID_END, "</small></P>"},
        // Each header line is whole in itself: any of them may be left out.
        {"VEXA_FMT_PROVIDER_NAME_BEGIN", "<div align=\"right\"><strong><small>"},
        {"VEXA_FMT_PROVIDER_NAME_END", "</small></strong></div>"},
        {"VEXA_FMT_PROVIDER_LOCATION_BEGIN", "<div align=\"right\"><strong><small>"},
        {"VEXA_FMT_PROVIDER_LOCATION_END", "</small></strong></div>"},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, "<div><blockquote><big><font color=\"#0000FF\"><strong>"},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, "</strong></font></big></blockquote></div>"},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_BEGIN, "<div><blockquote><blockquote>"},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_END, "</blockquote></blockquote></div>"},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN, "<div><blockquote><blockquote>" + kGrey},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END, "</font></blockquote></blockquote></div>"},
        {"VEXA_FMT_SCALES_HEADING_BEGIN", "<H1><font color=\"#0000FF\">"},
        {"VEXA_FMT_SCALES_HEADING_END", "</font></h1>"},
        {"VEXA_FMT_SCALE_BEGIN", ""},
        {"VEXA_FMT_SCALE_END", "<p>"},
        {"VEXA_FMT_SCALE_TITLE_LABEL_BEGIN", "<p>" + kGrey + "<u>"},
        {"VEXA_FMT_SCALE_TITLE_LABEL_END", "</u></font>"},
        {"VEXA_FMT_SCALE_TITLE_BEGIN", "<strong>"},
        {"VEXA_FMT_SCALE_TITLE_END", "</strong>"},
        {"VEXA_FMT_SCALE_DESCRIPTION_LABEL_BEGIN", "<br>" + kGrey},
        {"VEXA_FMT_SCALE_DESCRIPTION_LABEL_END", "</font>"},
        {"VEXA_FMT_SCALE_DESCRIPTION_BEGIN", ""},
        {"VEXA_FMT_SCALE_DESCRIPTION_END", ""},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_LABEL_BEGIN", "<br>" + kGrey},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_LABEL_END", "</font>"},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_BEGIN", "<strong><font color=\"#000080\">"},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_END", ""},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_BEGIN", ""},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_END", "</font></strong>"},
        {"VEXA_FMT_SCALE_SCORING_KEY_LABEL_BEGIN", "<br>" + kGrey},
        {"VEXA_FMT_SCALE_SCORING_KEY_LABEL_END", "</font>"},
        // The list itself is grey: a list holds nothing but its items.
        {"VEXA_FMT_SCALE_SCORING_KEY_BEGIN", "<ul style=\"color: #808080\">"},
        {"VEXA_FMT_SCALE_SCORING_KEY_END", "</ul>"},
        {"VEXA_FMT_SCALE_SCORING_KEY_ITEM_BEGIN", "<li>"},
        {"VEXA_FMT_SCALE_SCORING_KEY_ITEM_END", "</li>"},
        {"VEXA_FMT_SCALE_REFERENCE_LABEL_BEGIN", "<p>" + kGrey},
        {"VEXA_FMT_SCALE_REFERENCE_LABEL_END", "</font>"},
        {"VEXA_FMT_SCALE_REFERENCE_BEGIN", "<em>" + kGrey},
        {"VEXA_FMT_SCALE_REFERENCE_END", "</font></em></p>"},
        {VEXA_FMT_SKIPPED_QUESTIONS_BEGIN, "<ul>"},
        {VEXA_FMT_SKIPPED_QUESTIONS_END, "</ul>"},
        {VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN, "<li>"},
        {VEXA_FMT_SKIPPED_QUESTIONS_ITEM_END, "</li>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "<ul>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_END", "</ul>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", "<li>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END", "</li>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "<ul><li>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END", "</li></ul>"},
        {"VEXA_FMT_ICD9CM_BEGIN", "<ul>"},
        {"VEXA_FMT_ICD9CM_END", "</ul>"},
        {"VEXA_FMT_ICD9CM_ITEM_BEGIN", "<li>"},
        {"VEXA_FMT_ICD9CM_ITEM_END", "</li>"},
        {"VEXA_FMT_CARE_PLAN_BEGIN", "<ul>"},
        {"VEXA_FMT_CARE_PLAN_END", "</ul>"},
        {"VEXA_FMT_CARE_PLAN_ITEM_BEGIN", "<li>"},
        {"VEXA_FMT_CARE_PLAN_ITEM_END", "</li>"},
        {"VEXA_FMT_CARE_PLAN_H1_BEGIN", "<blockquote><H2>"},
        {"VEXA_FMT_CARE_PLAN_H1_END", "</H2></blockquote>"},
        {"VEXA_FMT_CARE_PLAN_H2_BEGIN", "<blockquote><blockquote><H3>"},
        {"VEXA_FMT_CARE_PLAN_H2_END", "</H3></blockquote></blockquote>"},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN", "<ul>"},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_END", "</ul>"},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN", "<li>"},
        {"VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END", "</li>"},
        {"VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR", " : "},
        {"VEXA_FMT_HRA_BEGIN", ""},
        {"VEXA_FMT_HRA_END", ""},
        {"VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN", "<blockquote><H2>"},
        {"VEXA_FMT_HRA_HEALTH_RISK_NAME_END", ""},
        {"VEXA_FMT_HRA_RISK_LEVEL_HIGH_BEGIN", "<font color=\"#FF0000\">"},
        {"VEXA_FMT_HRA_RISK_LEVEL_HIGH_END", "</font></H2></blockquote>"},
        {"VEXA_FMT_HRA_RISK_LEVEL_AVERAGE_BEGIN", "<font color=\"#808000\">"},
        {"VEXA_FMT_HRA_RISK_LEVEL_AVERAGE_END", "</font></H2></blockquote>"},
        {"VEXA_FMT_HRA_RISK_LEVEL_LOW_BEGIN", "<font color=\"#008000\">"},
        {"VEXA_FMT_HRA_RISK_LEVEL_LOW_END", "</font></H2></blockquote>"},
        {"VEXA_FMT_HRA_RISK_FACTOR_POS_BEGIN", "<div><blockquote><blockquote>"},
        {"VEXA_FMT_HRA_RISK_FACTOR_POS_END", "</blockquote></blockquote></div>"},
        {"VEXA_FMT_HRA_RISK_FACTOR_NEG_BEGIN", "<div><blockquote><blockquote>" + kGrey},
        {"VEXA_FMT_HRA_RISK_FACTOR_NEG_END", "</font></blockquote></blockquote></div>"},
        {"VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_BEGIN", "<div><blockquote><blockquote>" + kGrey},
        {"VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_END", "</font></blockquote></blockquote></div>"},
        {VEXA_FMT_PATIENT_SIGNATURE, "<br><br>" + certification + "<br><br>" +
                                         "<pre>_____________________         __________</pre><br>" +
                                         "<pre>Signature                     date</pre><br>"},
    };
    for (const auto& [key, value] : codes)
        t.Add(key, value);
    // Level 1 is a blue H1. Levels 2 and 3 are wrapped in level − 1 blockquotes, so level 3 gets
    // two blockquotes around an H3. From level 4 on, the tag is H-level capped at 6, so levels 6
    // to 10 all use H6.
    for (int level = 1; level <= 10; ++level) {
        std::string begin, end;
        if (level == 1) {
            begin = "<H1><font color=\"#0000FF\">";
            end = "</font></H1>";
        } else if (level <= 3) {
            // The indent goes around the heading: a heading holds no block.
            begin = RepeatHtml("<blockquote>", level - 1) + "<H" + std::to_string(level) + ">";
            end = "</H" + std::to_string(level) + ">" + RepeatHtml("</blockquote>", level - 1);
        } else {
            // HTML stops at H6: deeper levels share it.
            const std::string h = "H" + std::to_string(std::min(level, 6));
            begin = "<" + h + ">";
            end = "</" + h + ">";
        }
        t.Add(LevelCode("HEADING", level, true), begin);
        t.Add(LevelCode("HEADING", level, false), end);
    }
    // Levels 1 to 3 get a div with one blockquote per level. Negative paragraphs also open a grey
    // font inside the blockquotes and close it first. From level 4 on, both families are a plain
    // <P> with no grey.
    for (bool bPositive : {true, false})
        for (int level = 1; level <= 10; ++level) {
            const char* family = bPositive ? "POS_PARAGRAPH" : "NEG_PARAGRAPH";
            std::string begin = "<P>", end = "</P>";
            if (level <= 3) {
                // For example, negative level 2 gives "<div><blockquote><blockquote>" plus the
                // grey font to begin, and "</font></blockquote></blockquote></div>" to end.
                const std::string grey = bPositive ? "" : kGrey;
                // A block, not a paragraph: a paragraph holds no blockquote.
                begin = "<div>" + RepeatHtml("<blockquote>", level) + grey;
                end = (bPositive ? "" : "</font>") + RepeatHtml("</blockquote>", level) + "</div>";
            }
            t.Add(LevelCode(family, level, true), begin);
            t.Add(LevelCode(family, level, false), end);
        }
    // Two line breaks separate this line from the text above it.
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN", "<br /><br />");
    t.Add("VEXA_FMT_COMPLETED_BY_PATIENT_", "");
    return t;
}

// Starts from the plain HTML table and replaces the blockquote and paragraph layout with
// LayoutOpen tables, keeping the key order of the base.
CqFormatCodeTable CqReportTemplateHTMLTable::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateHTML::Table(certification);
    // The four header lines share one right-aligned full-width cell and one closer, so each line
    // is a whole table of its own.
    const std::string right = html_codes::kTableOpen + "<tr><td width=\"100%\" align=\"right\"><small>";
    const std::string rightEnd = "</small></td></tr></table>";
    for (const char* key : {VEXA_FMT_SCREENING_DATE_BEGIN, VEXA_FMT_PATIENT_ID_BEGIN, "VEXA_FMT_PROVIDER_NAME_BEGIN",
                            "VEXA_FMT_PROVIDER_LOCATION_BEGIN"})
        t.Set(key, right);
    for (const char* key : {VEXA_FMT_SCREENING_DATE_END, VEXA_FMT_PATIENT_ID_END, "VEXA_FMT_PROVIDER_NAME_END",
                            "VEXA_FMT_PROVIDER_LOCATION_END"})
        t.Set(key, rightEnd);
    // The order of these two calls matters. The first places BEGIN after the provider location
    // end, and the second anchors on that new BEGIN so that END follows it directly.
    t.InsertAfter("VEXA_FMT_PROVIDER_LOCATION_END", "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN",
                  LayoutOpen(5, kBlack));
    t.InsertAfter("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN", "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_END",
                  LayoutClose("</font>"));
    // The closer shuts big before font, the reverse of the order they were opened.
    const std::string blueBig = "<font color=\"#0000FF\" face=\"Arial\"><big>";
    const std::string blueBigEnd = LayoutClose("</big></font>");
    // The HPI heading is indented 5% and its paragraphs 10%. Negative paragraphs differ from
    // positive ones only by the grey font.
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, LayoutOpen(5, blueBig));
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, blueBigEnd);
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_BEGIN, LayoutOpen(10, kBlack));
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_END, LayoutClose("</font>"));
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN, LayoutOpen(10, kGrey));
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END, LayoutClose("</font>"));
    const std::string blueStrong = "<font color=\"#0000FF\" face=\"Arial\"><strong><big>";
    const std::string blueStrongEnd = LayoutClose("</big></strong></font>");
    // The scales heading takes the full width, with bold, big blue text.
    t.Set("VEXA_FMT_SCALES_HEADING_BEGIN", LayoutOpen(0, blueStrong));
    t.Set("VEXA_FMT_SCALES_HEADING_END", blueStrongEnd);
    // Questions and answers become table rows. The question opens the row in a 70% cell, and only
    // the answer's end code closes the row, so each question must be followed by its answer.
    const std::string cell = "border-collapse:collapse;border:1px solid #EEEEEE;";
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "<table style=\"" + cell + "\">");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_END", "</table>");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", "<tr><td style=\"" + cell + "width:70%\">");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END", "</td>");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "<td style=\"" + cell + "\">");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END", "</td></tr>");
    // The ICD9CM list is placed inside a full-width layout cell, and its closer shuts the list
    // before the cell.
    t.Set("VEXA_FMT_ICD9CM_BEGIN", LayoutOpen(0, "<ul>"));
    t.Set("VEXA_FMT_ICD9CM_END", LayoutClose("</ul>"));
    // The care plan wrapper adds nothing, because its headings and code list carry their own
    // layout tables.
    t.Set("VEXA_FMT_CARE_PLAN_BEGIN", "");
    t.Set("VEXA_FMT_CARE_PLAN_END", "");
    t.Set("VEXA_FMT_CARE_PLAN_H1_BEGIN", LayoutOpen(5, blueBig));
    t.Set("VEXA_FMT_CARE_PLAN_H1_END", blueBigEnd);
    t.Set("VEXA_FMT_CARE_PLAN_H2_BEGIN", LayoutOpen(10, blueBig));
    t.Set("VEXA_FMT_CARE_PLAN_H2_END", blueBigEnd);
    t.Set("VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN", LayoutOpen(10, "<ul>"));
    t.Set("VEXA_FMT_CARE_PLAN_CODE_LIST_END", LayoutClose("</ul>"));
    // The risk name opens a layout cell but its end code stays empty. The risk level that follows
    // opens its coloured font, and its end code closes everything.
    t.Set("VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN", LayoutOpen(5, "<font color=\"#000000\" face=\"Arial\"><big><b>"));
    // Closes the risk level's colour font, then b, big and the name's font in reverse order of
    // opening, then the cell, row and table opened by the risk name.
    const std::string levelEnd = "</font></b></big></font></td></tr></table>";
    for (const char* level : {"HIGH", "AVERAGE", "LOW"})
        t.Set(std::string("VEXA_FMT_HRA_RISK_LEVEL_") + level + "_END", levelEnd);
    // Risk factors are indented 10%. Negative and not-asked factors are grey, and all three kinds
    // share one closer.
    t.Set("VEXA_FMT_HRA_RISK_FACTOR_POS_BEGIN", LayoutOpen(10, kBlack));
    t.Set("VEXA_FMT_HRA_RISK_FACTOR_NEG_BEGIN", LayoutOpen(10, kGrey));
    t.Set("VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_BEGIN", LayoutOpen(10, kGrey));
    for (const char* kind : {"POS", "NEG", "NOTASKED"})
        t.Set(std::string("VEXA_FMT_HRA_RISK_FACTOR_") + kind + "_END", LayoutClose("</font>"));
    // Replaces the <pre> signature lines of the base with the two-column table form.
    t.Set(VEXA_FMT_PATIENT_SIGNATURE, html_codes::TableSignature(certification));
    // Heading 1 takes the full width. Each deeper heading is indented 5 × (level − 1) percent, so
    // level 3 gets 10% and level 10 gets 45%.
    t.Set(LevelCode("HEADING", 1, true), LayoutOpen(0, blueStrong));
    t.Set(LevelCode("HEADING", 1, false), blueStrongEnd);
    for (int level = 2; level <= 10; ++level) {
        t.Set(LevelCode("HEADING", level, true), LayoutOpen(5 * (level - 1), blueBig));
        t.Set(LevelCode("HEADING", level, false), blueBigEnd);
    }
    // Paragraphs are indented 5 × level percent, one step deeper than a heading of the same level:
    // level 1 gets 5% and level 10 gets 50%. Negative paragraphs are grey.
    for (int level = 1; level <= 10; ++level) {
        t.Set(LevelCode("POS_PARAGRAPH", level, true), LayoutOpen(5 * level, kBlack));
        t.Set(LevelCode("NEG_PARAGRAPH", level, true), LayoutOpen(5 * level, kGrey));
        t.Set(LevelCode("POS_PARAGRAPH", level, false), LayoutClose("</font>"));
        t.Set(LevelCode("NEG_PARAGRAPH", level, false), LayoutClose("</font>"));
    }
    return t;
}

// Starts from the table variant and turns questions and answers back into nested lists. It also
// adds code-narrative and newline codes that the other HTML tables lack.
CqFormatCodeTable CqReportTemplateHTMLColumn::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateHTMLTable::Table(certification);
    // The same values the plain HTML table uses, written over the table rows set by the table
    // variant.
    const std::pair<const char*, const char*> lists[] = {
        {"VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "<ul>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_END", "</ul>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", "<li>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END", "</li>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "<ul><li>"},
        {"VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END", "</li></ul>"},
    };
    for (const auto& [key, value] : lists)
        t.Set(key, value);
    // Add, not Set: neither code-narrative family exists in the table variant. Each one begins
    // with a line break at every level and ends with nothing.
    for (const char* family : {"POS_CODE_NARR", "NEG_CODE_NARR"})
        for (int level = 1; level <= 10; ++level) {
            t.Add(LevelCode(family, level, true), "<br>");
            t.Add(LevelCode(family, level, false), "");
        }
    t.Add(VEXA_FMT_NEWLINE, "<br />");
    return t;
}

// Starts from the table variant, drops its questions-and-answers codes and turns every listed
// colour to black.
CqFormatCodeTable CqReportTemplateHTMLFax::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateHTMLTable::Table(certification);
    t.RemovePrefix("VEXA_FMT_QUESTIONS_ANSWERS_");
    // Keeps the shared head opening and adds a style block that sets the body font, then closes
    // the head.
    t.Set(VEXA_FMT_REPORT_BEGIN, html_codes::kPageHeadOpen + "<style type=\"text/css\">" +
                                     "body { font-family: Verdana,Tahoma,Arial,sans-serif; }" + "</style>" +
                                     "</head><body>");
    // Each listed colour inside any value becomes black. Codes set after this call keep their own
    // colours, such as the shaded background of heading 1.
    t.Transform([](const std::string&, std::string& value) {
        for (const char* colour : {"#0000FF", "#808080", "#000080", "#FF0000", "#808000", "#008000"})
            value = vexa::ReplaceAll(value, colour, "#000000");
    });
    const std::string arial = "font-family:Arial, Verdana, Helvetica, sans-serif; ";
    // Heading 1 becomes a full-width table row with a shaded background, Arial at 14pt, and black
    // bold text.
    t.Set(LevelCode("HEADING", 1, true), html_codes::kTableOpen +
                                             "<tr style=\"background-color:#C6D9F1\"><td width=\"100%\" style=\"" +
                                             arial + "font-size: 14pt;\">" + kBlack + "<strong>");
    t.Set(LevelCode("HEADING", 1, false), "</strong></font></td></tr></table>");
    // Level 2 uses 13.5pt and deeper levels 13pt. The indent is 5 × (level − 1) percent, as in the
    // table variant, and the style goes on the text cell through cellExtra.
    for (int level = 2; level <= 10; ++level) {
        const std::string size = level == 2 ? "font-size: 13.5pt;" : "font-size: 13pt;";
        t.Set(LevelCode("HEADING", level, true),
              LayoutOpen(5 * (level - 1), kBlack, " style=\"" + arial + size + "\""));
        t.Set(LevelCode("HEADING", level, false), LayoutClose("</font>"));
    }
    // Positive and negative paragraphs now share one black 11pt style, indented 5 × level percent.
    for (const char* family : {"POS_PARAGRAPH", "NEG_PARAGRAPH"})
        for (int level = 1; level <= 10; ++level) {
            t.Set(LevelCode(family, level, true),
                  LayoutOpen(5 * level, kBlack, " style=\"" + arial + "font-size:11pt;\""));
            t.Set(LevelCode(family, level, false), LayoutClose("</font>"));
        }
    const std::string prefix =
        "<span style=\"font-family:Verdana, Arial, Helvetica, sans-serif; font-size:12pt; font-weight:bold;\">";
    // Adds an unlevelled prefix pair and then level 1 to 10 pairs for both POS and NEG. Every
    // begin code opens the same bold span, and every end code closes it.
    for (const char* family : {"POS", "NEG"}) {
        t.Add(std::string("VEXA_FMT_") + family + "_PREFIX_BEGIN", prefix);
        t.Add(std::string("VEXA_FMT_") + family + "_PREFIX_END", "</span>");
        for (int level = 1; level <= 10; ++level) {
            t.Add(LevelCode(std::string(family) + "_PREFIX", level, true), prefix);
            t.Add(LevelCode(std::string(family) + "_PREFIX", level, false), "</span>");
        }
    }
    return t;
}
