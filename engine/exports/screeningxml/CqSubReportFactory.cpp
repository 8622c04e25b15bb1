#include "exports/screeningxml/CqSubReportFactory.h"

#include "report/CqReport.h"
#include "report/CqReportTemplate.h"

CqSubReportFactory::CqSubReportFactory(const CqReport& parent) : m_parent(parent) {}

std::string CqSubReportFactory::CreateSubReport(const std::string& templateText)
{
    CqReportTemplate tmpl;
    tmpl.SetText(templateText);
    tmpl.LoadFormatCodes();
    tmpl.CopyParams(m_parent.GetTemplate());
    CqReport sub;
    sub.SetDataFile(m_parent.GetDataFile());
    sub.ShareScreeningData(m_parent.GetSharedScreeningData());
    // Parses the text's own tags, so its output type wins over the copied one.
    sub.SetReportTemplate(tmpl);
    OnSubReport(sub);
    sub.CreateReport();
    return sub.GetReport();
}
