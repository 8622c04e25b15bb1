/*
 * Derives two RTF formats from the plain RTF table. The block format uses header pieces 1 to 18,
 * which stop before the section defaults and page footer, and drops the question-and-answer keys.
 * The column format rebuilds the full header with a changed footer and moves the
 * history-of-present-illness codes onto their own indented lines. It also inserts new keys at
 * fixed points of the inherited key order with InsertAfter.
 */
#include "formats/CqReportTemplateRTFBlock.h"

#include "report/CqReportKeys.h"

IMPLEMENT_SERIAL(CqReportTemplateRTFBlock, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateRTFColumn, CqReportTemplate, 0)

CqFormatCodeTable CqReportTemplateRTFBlock::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateRTF::Table(certification);
    t.Set(VEXA_FMT_REPORT_BEGIN, CqReportTemplateRTF::HeaderOf(1, 18));
    t.RemovePrefix("VEXA_FMT_QUESTIONS_ANSWERS_");
    return t;
}

CqFormatCodeTable CqReportTemplateRTFColumn::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateRTF::Table(certification);
    std::string header;
    // Pieces 21 and 22 are replaced. The footer text before the page number gets a single space
    // instead of four, and a non-breaking space (\~) goes before "of"; the other pieces stay as
    // they are.
    for (int i = 1; i <= 25; ++i) {
        if (i == 21)
            header += "\\fs20\\cgrid {%s, Page } {\\field{\\*\\fldinst {\\cs17  PAGE }}";
        else if (i == 22)
            header += "{\\fldrslt {\\cs17\\lang1024 1}}}{\\cs17 \\~of }";
        else
            header += CqReportTemplateRTF::HeaderOf(i, i);
    }
    t.Set(VEXA_FMT_REPORT_BEGIN, header);

    const std::string symptomHeading = "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\li720 ";
    // Modifier headings move to their own line at 720 twips with no ": " end, and their findings
    // get lines of their own at 1080 twips.
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, symptomHeading);
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, "");
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_BEGIN, "\\par \\pard \\plain\\f3\\fs24\\cf0\\li1080 ");
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN, "\\par \\pard \\plain\\f3\\fs24\\cf2\\li1080 ");
    // Written after the symptom-modifier codes, with the modifier heading
    // codes a second time (same values).
    std::string after = VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END;
    const std::pair<const char*, std::string> added[] = {
        {VEXA_FMT_HPI_COMPLAINT_HEADING_BEGIN, "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\li360 "},
        {VEXA_FMT_HPI_COMPLAINT_HEADING_END, ""},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, symptomHeading},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, ""},
        {VEXA_FMT_HPI_POS_1_PARAGRAPH_BEGIN, "\\par \\pard \\plain\\f3\\fs24\\cf0\\li720"},
        {VEXA_FMT_HPI_POS_1_PARAGRAPH_END, ""},
        {VEXA_FMT_HPI_POS_2_PARAGRAPH_BEGIN, "\\par \\pard \\plain\\f3\\fs24\\cf0\\li1080"},
        {VEXA_FMT_HPI_POS_2_PARAGRAPH_END, ""},
        {VEXA_FMT_HPI_NEG_1_PARAGRAPH_BEGIN, "\\par \\pard \\plain\\f3\\fs24\\cf2\\li720 "},
        {VEXA_FMT_HPI_NEG_1_PARAGRAPH_END, ""},
        {VEXA_FMT_HPI_NEG_2_PARAGRAPH_BEGIN, "\\par \\pard \\plain\\f3\\fs24\\cf2\\li1080 "},
        {VEXA_FMT_HPI_NEG_2_PARAGRAPH_END, ""},
    };
    for (const auto& [key, value] : added) {
        // Each key goes after the one before it, so the keys keep the array's order; inserting all
        // of them after the same anchor would reverse that order.
        t.InsertAfter(after, key, value);
        after = key;
    }
    // Code narratives reset only the paragraph, so they keep the character
    // formatting of the paragraph they follow; then the line-break code.
    after = report_keys::LevelKey("NEG_PARAGRAPH", 10, false);
    for (const char* family : {"POS_CODE_NARR", "NEG_CODE_NARR"})
        for (int level = 1; level <= 10; ++level) {
            // Example: POS_CODE_NARR level 3 opens with "\par \pard \li1080 ", while levels 6 to
            // 10 open an unindented paragraph.
            const std::string begin =
                level <= 5 ? "\\par \\pard \\li" + std::to_string(360 * level) + " " : std::string("\\par \\pard ");
            t.InsertAfter(after, report_keys::LevelKey(family, level, true), begin);
            after = report_keys::LevelKey(family, level, true);
            t.InsertAfter(after, report_keys::LevelKey(family, level, false), "");
            after = report_keys::LevelKey(family, level, false);
        }
    // The line-break code lands after the last NEG_CODE_NARR closing key, because after holds that
    // key once the loop ends.
    t.InsertAfter(after, VEXA_FMT_NEWLINE, "\\par \\pard ");
    return t;
}
