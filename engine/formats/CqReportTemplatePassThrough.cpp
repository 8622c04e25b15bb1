/*
 * Builds the format-code tables of the formats that write bare or nearly bare text. XML,
 * UnformattedTXT and PDFForm start from one shared key set with empty values. WelfordChartNotes
 * adds line feeds to the PDFForm table, PracticePartner adds comment keys to that, and
 * PracticePartner8xTXT returns the PracticePartner table unchanged. CDA and JsonNarrative start
 * instead from the RTF and TXT3 tables, so they carry those formats' whole key sets. Each builder
 * copies its base table and then overrides keys, so a later Set wins over the base value.
 */
#include "formats/CqReportTemplatePassThrough.h"

#include "formats/CqReportTemplateRTF.h"
#include "formats/CqReportTemplateTXT.h"
#include "report/CqReportKeys.h"

// Registers each class declared in the matching header for serialization, with CqReportTemplate as
// the named base and schema 0.
IMPLEMENT_SERIAL(CqReportTemplateCDA, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplatePDFForm, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateXML, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateUnformattedTXT, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateWelfordChartNotes, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplatePracticePartner, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplatePracticePartner8xTXT, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateJsonNarrative, CqReportTemplate, 0)

namespace {

// The 116 keys of the pass-through tables, every one empty, the separator
// as given.
CqFormatCodeTable PassThroughKeys(const std::string& separator)
{
    // Unlike the RTF table, this key set has no keys for the patient id, the signature, questions
    // and answers, care-plan sub-headings or health risks.
    CqFormatCodeTable t;
    for (const char* key : {VEXA_FMT_REPORT_BEGIN, VEXA_FMT_REPORT_END})
        t.Add(key, "");
    t.Add(VEXA_FMT_MEDICAL_CODE_SEPARATOR, separator);
    t.Add(VEXA_FMT_DOUBLE_SPACE_HEADING, "");
    for (const char* part : {"SCREENING_DATE",
                             "PROVIDER_NAME",
                             "PROVIDER_LOCATION",
                             "HPI_SYMPTOM_MODIFIER_HEADING",
                             "HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH",
                             "HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH",
                             "SCALES_HEADING",
                             "SCALE",
                             "SCALE_TITLE_LABEL",
                             "SCALE_TITLE",
                             "SCALE_DESCRIPTION_LABEL",
                             "SCALE_DESCRIPTION",
                             "SCALE_PATIENT_SCORE_LABEL",
                             "SCALE_PATIENT_SCORE",
                             "SCALE_PATIENT_SCORE_DESCRIPTION",
                             "SCALE_SCORING_KEY_LABEL",
                             "SCALE_SCORING_KEY",
                             "SCALE_SCORING_KEY_ITEM",
                             "SCALE_REFERENCE_LABEL",
                             "SCALE_REFERENCE",
                             "SKIPPED_QUESTIONS",
                             "SKIPPED_QUESTIONS_ITEM",
                             "ICD9CM",
                             "ICD9CM_ITEM",
                             "CARE_PLAN",
                             "CARE_PLAN_ITEM"}) {
        // The key name is composed here, so it must spell exactly the key other tables add for the
        // same part. For example, "SCALE" gives VEXA_FMT_SCALE_BEGIN and VEXA_FMT_SCALE_END.
        t.Add(std::string("VEXA_FMT_") + part + "_BEGIN", "");
        t.Add(std::string("VEXA_FMT_") + part + "_END", "");
    }
    for (const char* family : {"HEADING", "POS_PARAGRAPH", "NEG_PARAGRAPH"})
        for (int n = 1; n <= 10; ++n) {
            // Each family has ten levels, and each level has a key built with true (given the
            // opening code in the other tables) and one built with false.
            t.Add(report_keys::LevelKey(family, n, true), "");
            t.Add(report_keys::LevelKey(family, n, false), "");
        }
    return t;
}

}  // namespace

CqFormatCodeTable CqReportTemplateCDA::Table(const std::string& certification)
{
    // The RTF table supplies only the key set and order here, because the next steps clear its
    // values.
    CqFormatCodeTable t = CqReportTemplateRTF::Table(certification);
    t.RemovePrefix("VEXA_FMT_QUESTIONS_ANSWERS_");
    // This must run before the two Sets below; run after them, it would empty the separator and
    // the signature as well.
    t.Transform([](const std::string&, std::string& value) { value.clear(); });
    t.Set(VEXA_FMT_MEDICAL_CODE_SEPARATOR, ", ");
    // The signature key holds just the certification text, without the RTF signature lines.
    t.Set(VEXA_FMT_PATIENT_SIGNATURE, certification);
    return t;
}

CqFormatCodeTable CqReportTemplateXML::Table(const std::string&)
{
    // XML and UnformattedTXT build identical tables: empty codes and a " | " separator.
    return PassThroughKeys(" | ");
}

CqFormatCodeTable CqReportTemplateUnformattedTXT::Table(const std::string&)
{
    return PassThroughKeys(" | ");
}

CqFormatCodeTable CqReportTemplatePDFForm::Table(const std::string&)
{
    CqFormatCodeTable t = PassThroughKeys(", ");
    // Headings of levels 2 to 10 and the symptom-modifier heading end in ": ", so a heading runs
    // straight into its text. Level 1 keeps an empty end here.
    t.Set(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END, ": ");
    for (int n = 2; n <= 10; ++n)
        t.Set(report_keys::LevelKey("HEADING", n, false), ": ");
    t.Set("VEXA_FMT_CARE_PLAN_ITEM_BEGIN", "\n");
    return t;
}

CqFormatCodeTable CqReportTemplateWelfordChartNotes::Table(const std::string& certification)
{
    // Built on PDFForm, so it keeps the ", " separator and the ": " heading ends, and also ends
    // level-1 headings with ": ".
    CqFormatCodeTable t = CqReportTemplatePDFForm::Table(certification);
    t.Set(report_keys::LevelKey("HEADING", 1, false), ": ");
    const std::pair<const char*, const char*> breaks[] = {
        {VEXA_FMT_DOUBLE_SPACE_HEADING, "\n"},
        {VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN, "\n\n"},
        {"VEXA_FMT_SCALES_HEADING_BEGIN", "\n\n"},
        {"VEXA_FMT_SCALE_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_TITLE_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_DESCRIPTION_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_PATIENT_SCORE_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_SCORING_KEY_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_REFERENCE_LABEL_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_SCORING_KEY_ITEM_BEGIN", "\n"},
        {"VEXA_FMT_SCALE_REFERENCE_END", "\n"},
        {VEXA_FMT_SKIPPED_QUESTIONS_ITEM_BEGIN, "\n"},
        {"VEXA_FMT_ICD9CM_ITEM_BEGIN", "\n"},
    };
    for (const auto& [key, value] : breaks)
        t.Set(key, value);
    // A level-1 heading opens after a blank line and deeper headings after one line feed. "Mood"
    // at level 1 becomes "\n\nMood: ", and at level 3 "\nMood: ".
    t.Set(report_keys::LevelKey("HEADING", 1, true), "\n\n");
    for (int n = 2; n <= 10; ++n)
        t.Set(report_keys::LevelKey("HEADING", n, true), "\n");
    return t;
}

CqFormatCodeTable CqReportTemplatePracticePartner::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateWelfordChartNotes::Table(certification);
    // Add, not Set, because the pass-through key set has no additional-comment keys. The comments
    // open after a blank line.
    t.Add("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN", "\n\n");
    t.Add("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_END", "");
    return t;
}

CqFormatCodeTable CqReportTemplatePracticePartner8xTXT::Table(const std::string& certification)
{
    return CqReportTemplatePracticePartner::Table(certification);
}

CqFormatCodeTable CqReportTemplateJsonNarrative::Table(const std::string& certification)
{
    // Takes the TXT3 table and puts "|" before each question text and "^" before each answer text,
    // with a line feed before the list.
    CqFormatCodeTable t = CqReportTemplateTXT3::Table(certification);
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_BEGIN", "\n");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN", "|");
    t.Set("VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN", "^");
    return t;
}
