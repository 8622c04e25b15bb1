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
#include "report/CqReportRouting.h"

class CqReport;

class CqReportLayouts {
public:
    explicit CqReportLayouts(CqReport& report) : m_report(report) {}

    void ExpandScreeningAll();
    // The text of a built-in layout (version for the Practice Partner 8x
    // tails).
    std::string GetScreeningLayout(CqReportLayout layout, int nDocCategoryVersion) const;

private:
    CqReport& m_report;
};
