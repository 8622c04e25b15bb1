#pragma once
// The care plan and the health risk assessment sections.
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

class CqReportRiskSections {
public:
    explicit CqReportRiskSections(CqReport& report) : m_report(report) {}

    std::string GetCarePlanHeading() const;
    std::string GetCarePlanText() const;
    // The plan items of one heading group; nHeadingId numbers the HTML ids.
    std::string GetCarePlanCodeList(const CqCarePlanRule& rule, int32_t nGroup, int32_t nHeadingId) const;
    std::string GetHealthRiskAssessmentHeading() const;
    std::string GetHealthRiskAssessmentText() const;
    std::string GetHealthRiskFactorLine(const CqRiskFactor& factor) const;
    void ProcessCarePlanTags();
    void ProcessHealthRiskAssessmentTags();

private:
    CqReport& m_report;
};
