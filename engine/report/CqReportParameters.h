#pragma once
// The report's parameters read from its template: the output type and the
// switches that shape a report.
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

class CqReportParameters {
public:
    explicit CqReportParameters(CqReport& report) : m_report(report) {}

    const std::string& GetOutputType() const;
    bool IsOutputType(std::string_view name) const;
    std::string GetCustomData() const;
    std::string GetEHREncounterId() const;
    std::string GetEnterpriseId() const;
    std::string GetPersonId() const;
    std::string GetPersonNumber() const;
    std::string GetPracticeId() const;
    bool IsDebugOutputIDs() const;
    bool IsDebugOutputProps() const;
    int GetDocCategoryVersion() const;
    const CxLanguage& GetReportLanguage() const;
    bool IsHTMLCSS() const;
    bool IsHtmlBootstrap() const;
    bool IsRTFColumn() const;
    // Switches on unless "0" (sections, negatives, scale positives).
    bool IsSwitchNotOff(std::string_view key) const;
    // Switches on only when "1".
    bool IsSwitchOn(std::string_view key) const;

private:
    struct LayoutFlags {
        bool bHTMLCSS = false;
        bool bHtmlBootstrap = false;
        bool bRTFColumn = false;
    };
    // Worked out again only when the output type changes: headings and
    // paragraphs ask for them for every section.
    const LayoutFlags& GetLayoutFlags() const;

    CqReport& m_report;
    mutable LayoutFlags m_layout;
    mutable std::string m_strLayoutType;
    mutable bool m_bLayoutKnown = false;
    // The language of the last name asked for: a report asks for it for
    // every text it localizes.
    mutable std::string m_strLanguageName;
    mutable CxLanguage m_language;
    mutable bool m_bLanguageKnown = false;
};
