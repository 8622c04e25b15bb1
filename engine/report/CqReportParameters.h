#pragma once
// The report's parameters read from its template: the output type and the
// switches that shape a report.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/CxLanguage.h"

class CqReportTemplate;
struct CqOutputType;

class CqReportParameters {
public:
    explicit CqReportParameters(const CqReportTemplate& tmpl) : m_template(tmpl) { Refresh(); }
    CqReportParameters(const CqReportParameters&) = delete;
    CqReportParameters& operator=(const CqReportParameters&) = delete;
    // Works out the layout flags and the language again; the owner calls
    // it whenever the template changes.
    void Refresh();

    const std::string& GetOutputType() const;
    // The descriptor of the output type; null for a name nobody registered.
    const CqOutputType* GetOutputTypeDescriptor() const;
    // Whether the output type's descriptor has the flag (CqOutputType::Flag).
    bool HasTypeFlag(uint32_t flag) const;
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
    // Looked up once per template: headings and paragraphs ask for the
    // flags for every section. A registration after that (tests register
    // types of their own) is seen by the generation.
    const CqOutputType* m_pType = nullptr;
    uint32_t m_nTypeGeneration = 0;
    CxLanguage m_language;
};
