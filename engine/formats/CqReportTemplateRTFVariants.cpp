/*
 * Builds six RTF formats for particular record systems by copying the plain RTF table and editing
 * it. Shared helpers build four-colour headers from the numbered header pieces. Transform rewrites
 * every code at once (Arial to Times New Roman, 12-point to 9-point text), and RemovePrefix drops
 * whole key families. PracticePartner9x and PracticePartnerNarrative start from the
 * PracticePartner8xRTF table, so changes there reach both.
 */
#include "formats/CqReportTemplateRTFVariants.h"

#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"

IMPLEMENT_SERIAL(CqReportTemplateA4RTF, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateSOAPWareRTF, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateLogicianRTF, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplatePracticePartner8xRTF, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplatePracticePartner9x, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplatePracticePartnerNarrative, CqReportTemplate, 0)

namespace {

// The header of four colours (black, blue, grey, navy) with the page footer.
std::string RtfFourColourHeaderWithFooter()
{
    // Pieces 14 to 16, the last three colours, are skipped, and piece 17 closes the colour table
    // after navy. So \cf4 to \cf6 are not declared in this header.
    return CqReportTemplateRTF::HeaderOf(1, 13) + CqReportTemplateRTF::HeaderOf(17, 25);
}

// The same without section defaults and footer.
std::string RtfFourColourHeader()
{
    return CqReportTemplateRTF::HeaderOf(1, 13) + CqReportTemplateRTF::HeaderOf(17, 18);
}

// Body text in Times New Roman: every code but the header that uses Arial
// and does not switch bold on.
void ApplyRtfTimesRule(CqFormatCodeTable& t)
{
    t.Transform([](const std::string& key, std::string& value) {
        // Only codes present at the call are rewritten, so codes Set afterwards keep what they are
        // given. The header is skipped because its font table declares \f3 itself. Example: the
        // item code "\par \pard \plain\f3\fs24\li360 " gets \f2 instead.
        if (key != VEXA_FMT_REPORT_BEGIN && !RtfCodeSwitchesBold(value))
            vexa::Replace(value, "\\f3", "\\f2");
    });
}

// 9-point text: every code but the header.
void ApplyRtfSmallRule(CqFormatCodeTable& t)
{
    t.Transform([](const std::string& key, std::string& value) {
        // Codes at \fs20 are left unchanged, such as the date and provider lines, scoring-key
        // items and the signature's underscore lines.
        if (key != VEXA_FMT_REPORT_BEGIN)
            vexa::Replace(value, "\\fs24", "\\fs18");
    });
}

void RemoveRtfQuestionsAnswers(CqFormatCodeTable& t)
{
    t.RemovePrefix("VEXA_FMT_QUESTIONS_ANSWERS_");
}
void RemoveRtfHealthRisks(CqFormatCodeTable& t)
{
    t.RemovePrefix("VEXA_FMT_HRA_");
}
void RemoveRtfAdditionalComments(CqFormatCodeTable& t)
{
    t.RemovePrefix("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_");
}

}  // namespace

CqFormatCodeTable CqReportTemplateA4RTF::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateRTF::Table(certification);
    ApplyRtfTimesRule(t);
    t.Set(VEXA_FMT_REPORT_BEGIN, RtfFourColourHeaderWithFooter());
    t.Set("VEXA_FMT_SCALE_END", "");
    RemoveRtfAdditionalComments(t);
    RemoveRtfQuestionsAnswers(t);
    RemoveRtfHealthRisks(t);
    return t;
}

CqFormatCodeTable CqReportTemplateLogicianRTF::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateRTF::Table(certification);
    ApplyRtfTimesRule(t);
    // Logician keeps the full colour table (pieces 1 to 18) and its health-risk keys.
    t.Set(VEXA_FMT_REPORT_BEGIN, CqReportTemplateRTF::HeaderOf(1, 18));
    // The hidden-text key is placed after REPORT_END in table order; \v turns on RTF hidden text.
    t.InsertAfter(VEXA_FMT_REPORT_END, VEXA_FMT_HIDDEN_TEXT_BEGIN, "\\pard\\v ");
    t.Set(VEXA_FMT_MEDICAL_CODE_SEPARATOR, ", ");
    t.Set(VEXA_FMT_SCREENING_DATE_BEGIN, "\\par\\pard\\qr\\plain\\f2\\fs20\\cf0 ");
    t.Set("VEXA_FMT_SCALE_END", "");
    RemoveRtfQuestionsAnswers(t);
    return t;
}

CqFormatCodeTable CqReportTemplateSOAPWareRTF::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateRTF::Table(certification);
    ApplyRtfTimesRule(t);
    t.Set(VEXA_FMT_REPORT_BEGIN, RtfFourColourHeader());
    t.InsertAfter(VEXA_FMT_REPORT_END, VEXA_FMT_HIDDEN_TEXT_BEGIN, "\\pard\\v ");
    t.Set(VEXA_FMT_MEDICAL_CODE_SEPARATOR, ", ");
    t.Set(VEXA_FMT_SCREENING_DATE_BEGIN, "\\par \\pard \\plain\\f2\\fs24\\cf0 ");
    t.Set("VEXA_FMT_SCALE_END", "");
    RemoveRtfAdditionalComments(t);
    RemoveRtfQuestionsAnswers(t);
    return t;
}

CqFormatCodeTable CqReportTemplatePracticePartner8xRTF::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateRTF::Table(certification);
    ApplyRtfSmallRule(t);
    // The report engine opens and closes each embedded RTF block itself.
    t.Rename(VEXA_FMT_REPORT_BEGIN, VEXA_FMT_REPORT_BEGIN_2, RtfFourColourHeader());
    t.Rename(VEXA_FMT_REPORT_END, VEXA_FMT_REPORT_END_2, "\\par }");
    // The screening date here is 9-point bold, without the right alignment of the plain table.
    t.Set(VEXA_FMT_SCREENING_DATE_BEGIN, "\\pard\\plain\\f3\\fs18\\b ");
    t.Set(VEXA_FMT_PATIENT_ID_BEGIN, "");
    t.Set("VEXA_FMT_PROVIDER_NAME_BEGIN", "");
    t.Set("VEXA_FMT_PROVIDER_LOCATION_BEGIN", "");
    // Set after the small rule, so the modifier heading stays at 12 point.
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\li360 ");
    t.Set("VEXA_FMT_SCALE_END", "");
    // The small rule changes only \fs24, so the 10-point scoring-key items are set to 9 point
    // here.
    t.Set("VEXA_FMT_SCALE_SCORING_KEY_ITEM_BEGIN", "\\par \\pard \\plain\\f4\\fs18\\li360\\cf2 ");
    // The small rule has already turned the signature's "\f3\fs24" into "\f3\fs18", so the search
    // string uses \fs18. The replacement brings the certification paragraph back to 12-point Times
    // New Roman. The key is present because the RTF table adds it.
    std::string signature = *t.Find(VEXA_FMT_PATIENT_SIGNATURE);
    vexa::Replace(signature, "\\par\\par\\par \\pard\\plain\\f3\\fs18 ", "\\par\\par\\par \\pard\\plain\\f2\\fs24 ");
    t.Set(VEXA_FMT_PATIENT_SIGNATURE, signature);
    t.Set("VEXA_FMT_COMPLETED_BY_PATIENT_BEGIN", "\\par\\par\\par \\pard\\plain\\f2\\fs24 ");
    // The marker lines of the Practice Partner sections open with these.
    t.Set(VEXA_FMT_POS_PARAGRAPH_9_END, "\\par \\pard \\plain\\f3\\fs20 ");
    t.Set(VEXA_FMT_POS_PARAGRAPH_10_BEGIN, "\\par \\pard \\plain\\f3\\fs18 ");
    t.Set(VEXA_FMT_POS_PARAGRAPH_10_END, "\\par \\pard \\plain\\f3\\fs18\\b ");
    RemoveRtfQuestionsAnswers(t);
    RemoveRtfHealthRisks(t);
    return t;
}

CqFormatCodeTable CqReportTemplatePracticePartner9x::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplatePracticePartner8xRTF::Table(certification);
    // Negative findings in italics.
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN, "\\plain\\f3\\fs18\\cf2\\i ");
    for (int level = 1; level <= 5; ++level) {
        // Example: level 1's "\par \pard \plain\f3\fs18\li360\cf2 " is trimmed and becomes
        // "...\li360\cf2\i ". Levels 6 to 10 have empty opening codes and are left unchanged.
        const std::string key = report_keys::LevelKey("NEG_PARAGRAPH", level, true);
        t.Set(key, vexa::TrimRight(*t.Find(key)) + "\\i ");
    }
    return t;
}

CqFormatCodeTable CqReportTemplatePracticePartnerNarrative::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplatePracticePartner8xRTF::Table(certification);
    // The same table as PracticePartner8xRTF, minus the additional-comment keys.
    RemoveRtfAdditionalComments(t);
    return t;
}
