#pragma once
// The report writer: turns one finished interview and a report template
// into one report text. CreateReport copies the answered items, builds the
// report item tree and arranges the history of present illness; the
// dispatcher then hands the report to a special writer or runs the
// template path, whose data tags the processors below expand in a fixed
// order.
//
// The report is a facade over its collaborators, which share its state:
// each reaches the others through it (report.Escaping().EscapeData(...)).
// Data values (patient text, names, knowledge-base texts) are escaped for
// the output type when they are written; format codes are written as they
// are.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "platform/CObject.h"
#include "report/CqReportItem.h"
#include "report/CqReportDispatch.h"
#include "report/CqReportEscaping.h"
#include "report/CqReportFindings.h"
#include "report/CqReportHtmlPost.h"
#include "report/CqReportItemTree.h"
#include "report/CqReportLayouts.h"
#include "report/CqReportLists.h"
#include "report/CqReportLogs.h"
#include "report/CqReportParameters.h"
#include "report/CqReportPatientSections.h"
#include "report/CqReportRiskSections.h"
#include "report/CqReportScaleSections.h"
#include "report/CqReportSearchForm.h"
#include "report/CqReportSections.h"
#include "report/CqReportStructuredLists.h"
#include "report/CqReportTags.h"
#include "report/CqReportKeys.h"
#include "report/CqReportTemplate.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqDataFile;
class CqStatus;

class CqReport : public CObject {
    DECLARE_SERIAL(CqReport)
public:
    static constexpr uint32_t kVersion = 1;
    // Option bits of the result items a report is written from.
    static constexpr int32_t kResultOptions = 7;
    static constexpr int32_t kResultOptionsA4 = 33;

    CqReport();
    CqReport(const CqReport& other);
    ~CqReport() override;
    virtual CqReport& operator=(const CqReport& other);

    void Reset();
    void Copy(const CqReport& other);
    // Only the version: a report is never stored with its contents.
    void Serialize(CArchive& ar) override;

    // Builds the report text (Reset state, template and data set first).
    virtual void CreateReport();

    // --- setting up and reading out ---
    // Takes a copy of the template and reads its parameter tags.
    void SetReportTemplate(const CqReportTemplate& tmpl);
    // Takes a copy of a template whose tags were read already.
    void SetParsedTemplate(const CqReportTemplate& parsed) { m_template = parsed; }
    // The screening the report is written from is read-only: a report takes
    // its own copy, or shares one copy with the reports nested in it (a
    // document of many sub-reports reads one screening, never one per
    // sub-report).
    void SetScreeningData(const CqScreeningData& data);
    void ShareScreeningData(std::shared_ptr<const CqScreeningData> pData);
    // Back to the empty screening: a report kept after it was written no
    // longer refers to a record it was lent.
    void ReleaseScreeningData();
    const std::shared_ptr<const CqScreeningData>& GetSharedScreeningData() const { return m_pScreeningData; }
    const CqScreeningData& ScreeningData() const { return *m_pScreeningData; }
    // The knowledge base for localized texts; may be null.
    void SetDataFile(const CqDataFile* pDataFile) { m_pDataFile = pDataFile; }
    const CqDataFile* GetDataFile() const { return m_pDataFile; }
    const CqScreeningData* GetScreeningData() const { return m_pScreeningData.get(); }
    const CqScreeningData& GetReportScreeningData() const { return *m_pScreeningData; }
    // The partner forms record which products they showed: the report then
    // takes a copy of its own, so nested reports sharing the data keep it.
    void SetScreeningStringProperties(const std::map<std::string, std::string>& properties);
    const CqReportTemplate& GetTemplate() const { return m_template; }
    const std::string& GetReport() const { return m_strReport; }
    // True when the output type was routed to a writer that is not part of
    // the library: the report is then empty and was not written.
    bool IsOutputTypeUnwritten() const { return !m_dispatch.GetMissingWriter().empty(); }
    // For the special writers: their document replaces the report text.
    void SetReport(std::string text) { m_strReport = std::move(text); }
    const std::vector<CqResultItem>& GetResultItems() const { return m_arrResultItems; }
    const std::vector<std::unique_ptr<CqReportItem>>& GetReportItems() const { return m_arrReportItems; }

    // Writes the text to the file; false with the status set on failure.
    [[nodiscard]] bool SaveReport(const std::string& path, CqStatus& status);

    // 201 null, 202 wrong size, 203 not accessible (never raised here).
    [[nodiscard]] static bool ValidateReportOutputInfo(const QReportInfo* pInfo, CqStatus& status);
    // The default template of a report kind (1 to 8; others have no text).
    static void CreateReportTemplate(int32_t nKind, CqReportTemplate& tmpl);

    // --- the collaborators ---
    CqReportParameters& Parameters() const { return m_parameters; }
    CqReportEscaping& Escaping() const { return m_escaping; }
    CqReportItemTree& ItemTree() const { return m_itemTree; }
    CqReportDispatch& Dispatch() const { return m_dispatch; }
    CqReportLayouts& Layouts() const { return m_layouts; }
    CqReportFindings& Findings() const { return m_findings; }
    CqReportHtmlPost& HtmlPost() const { return m_htmlPost; }
    CqReportSearchForm& SearchForm() const { return m_searchForm; }
    CqReportLists& Lists() const { return m_lists; }
    CqReportLogs& Logs() const { return m_logs; }
    CqReportPatientSections& PatientSections() const { return m_patientSections; }
    CqReportRiskSections& RiskSections() const { return m_riskSections; }
    CqReportScaleSections& ScaleSections() const { return m_scaleSections; }
    CqReportSections& Sections() const { return m_sections; }
    CqReportStructuredLists& StructuredLists() const { return m_structuredLists; }
    CqReportTags& Tags() const { return m_tags; }

private:
    friend class CqReportParameters;
    friend class CqReportEscaping;
    friend class CqReportItemTree;
    friend class CqReportDispatch;
    friend class CqReportLayouts;
    friend class CqReportFindings;
    friend class CqReportHtmlPost;
    friend class CqReportSearchForm;
    friend class CqReportLists;
    friend class CqReportLogs;
    friend class CqReportPatientSections;
    friend class CqReportRiskSections;
    friend class CqReportScaleSections;
    friend class CqReportSections;
    friend class CqReportStructuredLists;
    friend class CqReportTags;

    CqReportTemplate m_template;
    std::shared_ptr<const CqScreeningData> m_pScreeningData;  // never null
    std::string m_strReport;
    std::vector<CqResultItem> m_arrResultItems;
    std::vector<std::unique_ptr<CqReportItem>> m_arrReportItems;
    std::string m_strReported;
    std::string m_strDenied;
    bool m_bPP8xTXT = false;
    bool m_bPP8xRTF = false;
    bool m_bPP8xEM = false;
    bool m_bPPNarrative = false;
    std::string m_strPMHStart;
    std::string m_strPMHStop;
    std::string m_strRTF2Start;
    std::string m_strRTF2Stop;
    std::string m_strStylesheetFileName;
    std::string m_strStylesheet;
    bool m_bOutputIDs = false;
    const CqDataFile* m_pDataFile = nullptr;  // the engine's; not owned
    // The collaborators hold nothing but a link to this report.
    mutable CqReportParameters m_parameters{*this};
    mutable CqReportEscaping m_escaping{*this};
    mutable CqReportItemTree m_itemTree{*this};
    mutable CqReportDispatch m_dispatch{*this};
    mutable CqReportLayouts m_layouts{*this};
    mutable CqReportFindings m_findings{*this};
    mutable CqReportHtmlPost m_htmlPost{*this};
    mutable CqReportSearchForm m_searchForm{*this};
    mutable CqReportLists m_lists{*this};
    mutable CqReportLogs m_logs{*this};
    mutable CqReportPatientSections m_patientSections{*this};
    mutable CqReportRiskSections m_riskSections{*this};
    mutable CqReportScaleSections m_scaleSections{*this};
    mutable CqReportSections m_sections{*this};
    mutable CqReportStructuredLists m_structuredLists{*this};
    mutable CqReportTags m_tags{*this};
};
