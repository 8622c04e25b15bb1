#pragma once
// What one report is written from, built once by CqReport::CreateReport
// and read by every section builder and writer: the template with its
// parameters, the screening, the knowledge base, the result items and the
// report item tree. The builders hold it const; only the report object
// that owns it sets it up.
#include <memory>
#include <string>
#include <vector>

#include "report/CqReportParameters.h"
#include "report/CqReportTemplate.h"

class CqDataFile;
class CqReportItem;
class CqResultItem;
class CqScreeningData;

// The switches CreateReport works out from the output type.
struct CqReportFlags {
    bool bPP8xTXT = false;
    bool bPP8xRTF = false;
    bool bPP8xEM = false;
    bool bPPNarrative = false;
    bool bOutputIDs = false;
};

class CqReportContext {
public:
    using ReportItems = std::vector<std::unique_ptr<CqReportItem>>;

    CqReportContext();
    CqReportContext(const CqReportContext&) = delete;
    CqReportContext& operator=(const CqReportContext&) = delete;
    ~CqReportContext();

    const CqReportTemplate& Template() const { return m_template; }
    const CqReportParameters& Parameters() const { return m_parameters; }
    const CqScreeningData& Screening() const { return *m_pScreening; }
    const std::shared_ptr<const CqScreeningData>& SharedScreening() const { return m_pScreening; }
    // The knowledge base for localized texts; may be null.
    const CqDataFile* DataFile() const { return m_pDataFile; }
    const std::vector<CqResultItem>& ResultItems() const { return m_resultItems; }
    const ReportItems& GetReportItems() const { return m_reportItems; }
    const CqReportFlags& Flags() const { return m_flags; }

    // --- set up by the report object ---
    void SetTemplate(const CqReportTemplate& tmpl);
    void ParseTemplate(const CqReportTemplate& tmpl);
    void NormalizeCodeSeparator();
    void SetScreening(std::shared_ptr<const CqScreeningData> pScreening) { m_pScreening = std::move(pScreening); }
    void SetDataFile(const CqDataFile* pDataFile) { m_pDataFile = pDataFile; }
    std::vector<CqResultItem>& BuildResultItems() { return m_resultItems; }
    ReportItems& BuildReportItems() { return m_reportItems; }
    CqReportFlags& BuildFlags() { return m_flags; }

private:
    CqReportTemplate m_template;
    CqReportParameters m_parameters{m_template};
    std::shared_ptr<const CqScreeningData> m_pScreening;  // never null once set up
    const CqDataFile* m_pDataFile = nullptr;              // the engine's; not owned
    std::vector<CqResultItem> m_resultItems;
    ReportItems m_reportItems;
    CqReportFlags m_flags;
};
