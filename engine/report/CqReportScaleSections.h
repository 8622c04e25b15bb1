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

class CqReportContext;
class CqReportEscaping;
class CqReportSections;

class CqReportScaleSections {
public:
    CqReportScaleSections(const CqReportContext& ctx, const CqReportEscaping& escaping,
                          const CqReportSections& sections)
        : m_ctx(ctx), m_escaping(escaping), m_sections(sections)
    {
    }

    // The texts of a scored scale from the knowledge base's scale of the
    // report language when there is one, else from the scale itself.
    void GetScaleTexts(const CqScale& scale, std::string& name, std::string& description, std::string& reference,
                       std::string& interpretation, std::vector<std::string>& keyLines) const;
    std::string GetScalesHeading() const;
    std::string GetScalesText(const std::string& chart) const;
    void ProcessScalesTags(std::string& text) const;

private:
    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
    const CqReportSections& m_sections;
};
