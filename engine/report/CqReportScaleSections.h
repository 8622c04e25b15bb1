#pragma once
// The sections of the scored scales.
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

class CqReportScaleSections {
public:
    explicit CqReportScaleSections(CqReport& report) : m_report(report) {}

    // The texts of a scored scale from the knowledge base's scale of the
    // report language when there is one, else from the scale itself.
    void GetScaleTexts(const CqScale& scale, std::string& name, std::string& description, std::string& reference,
                       std::string& interpretation, std::vector<std::string>& keyLines) const;
    std::string GetScalesHeading() const;
    std::string GetScalesText(const std::string& chart) const;
    void ProcessScalesTags();

private:
    CqReport& m_report;
};
