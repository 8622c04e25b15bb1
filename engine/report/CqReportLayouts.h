#pragma once
// The built-in layouts that the screening-all tag expands to.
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

class CqReportLayouts {
public:
    explicit CqReportLayouts(CqReport& report) : m_report(report) {}

    void ExpandScreeningAll();
    // The built-in layout for an output type (version for the Practice
    // Partner 8x tails).
    std::string GetScreeningLayout(const std::string& outputType, int nDocCategoryVersion) const;

private:
    CqReport& m_report;
};
