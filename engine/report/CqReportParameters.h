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
struct CqOutputType;

class CqReportParameters {
public:
    explicit CqReportParameters(CqReport& report) : m_report(report) {}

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
    CqReport& m_report;
    // Looked up again only when the output type or the registered types
    // change: headings and paragraphs ask for the flags for every section.
    mutable const CqOutputType* m_pType = nullptr;
    mutable std::string m_strTypeName;
    mutable uint32_t m_nTypeGeneration = 0;
    mutable bool m_bTypeKnown = false;
    // The language of the last name asked for: a report asks for it for
    // every text it localizes.
    mutable std::string m_strLanguageName;
    mutable CxLanguage m_language;
    mutable bool m_bLanguageKnown = false;
};
