/*
 * Makes a report from the stored template copy: the data file, template and screening data are set
 * before CreateReport writes the text.
 */
#include "report/CqTemplateReportRequest.h"

#include "report/CqReport.h"

std::unique_ptr<CqSessionReport> CqTemplateReportRequest::MakeReport(const CqScreeningData& data,
                                                                     const CqDataFile* pDataFile) const
{
    auto pReport = std::make_unique<CqReport>();
    pReport->SetDataFile(pDataFile);
    pReport->SetReportTemplate(m_template);
    pReport->SetScreeningData(data);
    pReport->CreateReport();
    return pReport;
}
