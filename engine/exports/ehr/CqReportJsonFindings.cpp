/*
 * Runs the Kelvara writer with the vendor object named "Data" and five optional sections turned
 * off, and lets it set the report's text. Its own serialized state is only a schema number.
 */
#include "exports/ehr/CqReportJsonFindings.h"

#include "exports/ehr/CqReportKelvaraJson.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqReportJsonFindings, CObject, 1)

void CqReportJsonFindings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(1);
    } else {
        int32_t nSchema = 0;
        // The schema number that is read is not used.
        ar >> nSchema;
    }
}

void CqReportJsonFindings::WriteReport(CqReport& report)
{
    m_pReport = &report;
    CqReportKelvaraJson writer;
    writer.SetEncounterObjectName("Data");
    writer.SetIncludeSoapTemplate(false);
    writer.SetIncludeDocgenHopi(false);
    writer.SetIncludeComplaintsHopi(false);
    writer.SetIncludeMasterIntake(false);
    writer.SetIncludeTemplateAudit(false);
    writer.WriteReport(report);
    m_pReport = nullptr;
}
