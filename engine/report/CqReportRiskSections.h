/*
 * Declares the report part for the care-plan and health-risk-assessment sections. Its Get methods
 * build heading, list and body text, and its two Process methods fill the data tags of those
 * sections in a template text. It keeps references to the context, escaping and section helpers,
 * which must outlive it.
 */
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

class CqReportContext;
class CqReportEscaping;
class CqReportSections;

class CqReportRiskSections {
public:
    CqReportRiskSections(const CqReportContext& ctx, const CqReportEscaping& escaping, const CqReportSections& sections)
        : m_ctx(ctx), m_escaping(escaping), m_sections(sections)
    {
    }

    std::string GetCarePlanHeading() const;
    std::string GetCarePlanText() const;
    // The plan items of one heading group; nHeadingId numbers the HTML ids.
    std::string GetCarePlanCodeList(const CqCarePlanRule& rule, int32_t nGroup, int32_t nHeadingId) const;
    std::string GetHealthRiskAssessmentHeading() const;
    std::string GetHealthRiskAssessmentText() const;
    std::string GetHealthRiskFactorLine(const CqRiskFactor& factor) const;
    void ProcessCarePlanTags(std::string& text) const;
    void ProcessHealthRiskAssessmentTags(std::string& text) const;

private:
    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
    const CqReportSections& m_sections;
};
