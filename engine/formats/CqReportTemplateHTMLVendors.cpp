/*
 * Derives two HTML tables from the HTMLTable table. The first replaces the four header openings
 * with a full-width right-aligned layout and drops three code groups. The second starts from the
 * first, replaces the page head and end, puts the additional-comment and health-risk codes back
 * and turns the top three heading colours black. Its insertions anchor on keys the first table
 * keeps.
 */
#include "formats/CqReportTemplateHTMLVendors.h"

#include "formats/CqReportTemplateHTML.h"
#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"

IMPLEMENT_SERIAL(CqReportTemplateEpicCareHL7, CqReportTemplate, 0)
IMPLEMENT_SERIAL(CqReportTemplateCernerClinicHTML, CqReportTemplate, 0)

CqFormatCodeTable CqReportTemplateEpicCareHL7::Table(const std::string& certification)
{
    // Every code not changed below keeps its HTMLTable value.
    CqFormatCodeTable t = CqReportTemplateHTMLTable::Table(certification);
    // Right-aligned by a paragraph inside a full-width cell.
    const std::string right = html_codes::LayoutOpen(0, "<p align=\"right\"><small>");
    // Only the four begin codes are replaced. Their end codes keep the table values.
    for (const char* key : {VEXA_FMT_SCREENING_DATE_BEGIN, VEXA_FMT_PATIENT_ID_BEGIN, "VEXA_FMT_PROVIDER_NAME_BEGIN",
                            "VEXA_FMT_PROVIDER_LOCATION_BEGIN"})
        t.Set(key, right);
    t.RemovePrefix("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_");
    t.RemovePrefix("VEXA_FMT_QUESTIONS_ANSWERS_");
    t.RemovePrefix("VEXA_FMT_HRA_");
    return t;
}

std::string CqReportTemplateCernerClinicHTML::GetFooterText()
{
    return "<font face=\"Arial\"><p>More information about your health and the care of your conditions is waiting "
           "for you on the Patient Portal of your clinic and on the Clinic Health Library website.</p></font>";
}

CqFormatCodeTable CqReportTemplateCernerClinicHTML::Table(const std::string& certification)
{
    CqFormatCodeTable t = CqReportTemplateEpicCareHL7::Table(certification);
    // Each cell rule closes inside this text. So each td.levelN rule below is its background
    // colour followed by the shared thin, solid, black border and the closing brace.
    const std::string cell = "border-color: black; border-width: thin; border-style: solid; }";
    t.Set(VEXA_FMT_REPORT_BEGIN,
          html_codes::kPageHeadOpen + "<style type=\"text/css\">" +
              "table.main { border-collapse: collapse; padding: 0px 0px 0px 0px; }" +
              "td.level3 { background-color: #00FF00; " + cell + "td.level2 { background-color: #FFFF00; " + cell +
              "td.level1 { background-color: #FF0000; " + cell +
              "table.gridcell { border-collapse: collapse; padding: 0px 0px 0px 0px; }" +
              "td.score { width: .5em; vertical-align: middle; text-align: center; }" + "td.margin { width: .5em; }" +
              "td.average { background-color: #000000; width: 1.5em; }" + "</style>" + "</head><body>");
    t.Set(VEXA_FMT_REPORT_END, GetFooterText() + "</body></html>");
    // The codes the EpicCare table leaves out, with their table values
    // (the comments in Arial).
    const CqFormatCodeTable table = CqReportTemplateHTMLTable::Table(certification);
    // The comments return after the provider location end, indented 5 per cent in a black Arial
    // font. Their end is inserted right after their begin.
    std::string after = "VEXA_FMT_PROVIDER_LOCATION_END";
    t.InsertAfter(after, "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN",
                  html_codes::LayoutOpen(5, "<font face=\"Arial\" color=\"#000000\">"));
    t.InsertAfter("VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_BEGIN", "VEXA_FMT_PATIENT_ADDITIONAL_COMMENTS_END",
                  html_codes::LayoutClose("</font>"));
    after = "VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR";
    // after moves to each inserted key. This keeps the health-risk codes in the fresh table's
    // order, as one run after the care plan answer separator.
    for (const CqFormatCodeTable::Entry& e : table.Entries())
        if (e.first.starts_with("VEXA_FMT_HRA_")) {
            t.InsertAfter(after, e.first, e.second);
            after = e.first;
        }
    // Only levels 1 to 3 change. A missing key is skipped, and a value without "#0000FF" stays as
    // it is.
    for (int level = 1; level <= 3; ++level) {
        const std::string key = report_keys::LevelKey("HEADING", level, true);
        const std::string* pValue = t.Find(key);
        if (pValue != nullptr)
            t.Set(key, vexa::ReplaceAll(*pValue, "#0000FF", "#000000"));
    }
    return t;
}
