#pragma once
// The interview logs (output types "log", "log2", "JsonLog"): each
// replaces the report text with a record of the whole interview, written
// from the screening's items as answered, in answering order.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "report/CqReportItem.h"

class CqReportContext;
class CqReportPatientSections;

class CqReportLogs {
public:
    CqReportLogs(const CqReportContext& ctx, const CqReportPatientSections& patientSections)
        : m_ctx(ctx), m_patientSections(patientSections)
    {
    }

    // Each replaces the report text with a record of the whole interview,
    // written from the screening's items as answered, in answering order.
    std::string WriteLog() const;
    std::string WriteLog2() const;
    std::string WriteJsonLog() const;

private:
    // The screening's items copied without clean-up, sorted by sequence.
    std::vector<CqResultItem> GetLogItems() const;

    const CqReportContext& m_ctx;
    const CqReportPatientSections& m_patientSections;
};
