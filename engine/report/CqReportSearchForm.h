#pragma once
// The health-search box of HTML reports.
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

class CqReportSearchForm {
public:
    CqReportSearchForm(const CqReportContext& ctx, const CqReportEscaping& escaping) : m_ctx(ctx), m_escaping(escaping)
    {
    }

    // The configured service origin (engine configuration, General key
    // "HealthSearchHost"); empty when none or not a plain http(s) host.
    static std::string GetHtmlSearchFormHost();
    // Empty without an origin.
    std::string GetHtmlSearchForm(const std::string& origin) const;
    void ProcessHtmlSearchFormTags(std::string& text) const;

private:
    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
};
