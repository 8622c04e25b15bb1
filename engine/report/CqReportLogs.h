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

class CqReport;

class CqReportLogs {
public:
    explicit CqReportLogs(CqReport& report) : m_report(report) {}

    // Each replaces the report text with a record of the whole interview,
    // written from the screening's items as answered, in answering order.
    void WriteLog();
    void WriteLog2();
    void WriteJsonLog();

private:
    // The screening's items copied without clean-up, sorted by sequence.
    std::vector<CqResultItem> GetLogItems() const;

    CqReport& m_report;
};
