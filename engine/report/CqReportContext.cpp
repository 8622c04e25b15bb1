// The report context: set up by the report object, read by the builders.
#include "report/CqReportContext.h"

#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "report/CqReportItem.h"

CqReportContext::CqReportContext() = default;

CqReportContext::~CqReportContext() = default;

void CqReportContext::SetTemplate(const CqReportTemplate& tmpl)
{
    m_template = tmpl;
    m_parameters.Refresh();
}

void CqReportContext::ParseTemplate(const CqReportTemplate& tmpl)
{
    m_template = tmpl;
    m_template.ParseParams();
    m_parameters.Refresh();
}

void CqReportContext::NormalizeCodeSeparator()
{
    m_template.NormalizeCodeSeparator();
}
