#pragma once
// A caller's report template as the session's report request: it knows the
// template's kind and makes the report writer of its output type.
#include <memory>

#include "interview/CqSessionReport.h"
#include "report/CqReportTemplate.h"

class CqTemplateReportRequest : public CqReportRequest {
public:
    explicit CqTemplateReportRequest(const CqReportTemplate& tmpl) : m_template(tmpl) {}

    bool IsKind9Or10() const override { return m_template.IsKind9Or10(); }
    bool IsKind10() const override { return m_template.IsKind10(); }
    std::unique_ptr<CqSessionReport> MakeReport(const CqScreeningData& data,
                                                const CqDataFile* pDataFile) const override;

private:
    CqReportTemplate m_template;
};
