#pragma once
// The report's parameters read from its template: the output type and the
// switches that shape a report.
#include <string>
#include <string_view>

#include "common/CxLanguage.h"

class CqReportTemplate;

class CqReportParameters {
public:
    explicit CqReportParameters(const CqReportTemplate& tmpl) : m_template(tmpl) { Refresh(); }
    CqReportParameters(const CqReportParameters&) = delete;
    CqReportParameters& operator=(const CqReportParameters&) = delete;
    // Works out the layout flags and the language again; the owner calls
    // it whenever the template changes.
    void Refresh();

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
    const CqReportTemplate& m_template;
    // Worked out once per template: headings and paragraphs ask for them
    // for every section.
    bool m_bHTMLCSS = false;
    bool m_bHtmlBootstrap = false;
    bool m_bRTFColumn = false;
    CxLanguage m_language;
};
