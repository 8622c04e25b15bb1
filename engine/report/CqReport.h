#pragma once
// The report writer: turns one finished interview and a report template
// into one report text. CreateReport copies the answered items, builds the
// report item tree and arranges the history of present illness; the
// dispatcher then hands the report to a special writer or runs the
// template path, whose data tags the processors below expand in a fixed
// order.
//
// The report owns a read-only context (template, screening, options,
// result and report items) that CreateReport builds once; the section
// builders read it and return text, and the dispatcher alone assembles the
// text in order. Writers read the context and the finished section texts
// (Texts()), never the builders. Data values (patient text, names, knowledge-base texts) are escaped for
// the output type when they are written; format codes are written as they
// are.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "report/CqReportContext.h"
#include "report/CqReportDispatch.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqDataFile;
class CqStatus;
class CqReportEscaping;
class CqReportFindings;
class CqReportItem;
class CqReportSections;
class CqReportStructuredLists;
class CqReportLogs;
class CqReportTexts;
class CqResultItem;
class CqScreeningData;
struct CqReportParts;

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
    void SetParsedTemplate(const CqReportTemplate& parsed) { m_context.SetTemplate(parsed); }
    // The screening the report is written from is read-only: a report takes
    // its own copy, or shares one copy with the reports nested in it (a
    // document of many sub-reports reads one screening, never one per
    // sub-report).
    void SetScreeningData(const CqScreeningData& data);
    void ShareScreeningData(std::shared_ptr<const CqScreeningData> pData);
    // Back to the empty screening: a report kept after it was written no
    // longer refers to a record it was lent.
    void ReleaseScreeningData();
    const std::shared_ptr<const CqScreeningData>& GetSharedScreeningData() const { return m_context.SharedScreening(); }
    const CqScreeningData& ScreeningData() const { return m_context.Screening(); }
    // The knowledge base for localized texts; may be null.
    void SetDataFile(const CqDataFile* pDataFile) { m_context.SetDataFile(pDataFile); }
    const CqDataFile* GetDataFile() const { return m_context.DataFile(); }
    const CqScreeningData* GetScreeningData() const { return &m_context.Screening(); }
    const CqScreeningData& GetReportScreeningData() const { return m_context.Screening(); }
    // The partner forms record which products they showed: the report then
    // takes a copy of its own, so nested reports sharing the data keep it.
    void SetScreeningStringProperties(const std::map<std::string, std::string>& properties);
    const CqReportTemplate& GetTemplate() const { return m_context.Template(); }
    const std::string& GetReport() const { return m_strReport; }
    // True when the output type was routed to a writer that is not part of
    // the library: the report is then empty and was not written.
    bool IsOutputTypeUnwritten() const { return !m_dispatch.GetMissingWriter().empty(); }
    // For the special writers: their document replaces the report text.
    void SetReport(std::string text) { m_strReport = std::move(text); }
    const std::vector<CqResultItem>& GetResultItems() const { return m_context.ResultItems(); }
    const std::vector<std::unique_ptr<CqReportItem>>& GetReportItems() const { return m_context.GetReportItems(); }
    // What the report was written from: read-only for the writers.
    const CqReportContext& Context() const { return m_context; }

    // Writes the text to the file; false with the status set on failure.
    [[nodiscard]] bool SaveReport(const std::string& path, CqStatus& status);

    // 201 null, 202 wrong size, 203 not accessible (never raised here).
    [[nodiscard]] static bool ValidateReportOutputInfo(const QReportInfo* pInfo, CqStatus& status);
    // The default template of a report kind (1 to 8; others have no text).
    static void CreateReportTemplate(int32_t nKind, CqReportTemplate& tmpl);

    // --- for the writers: the finished texts and the context ---
    const CqReportTexts& Texts() const;
    const CqReportParameters& Parameters() const { return m_context.Parameters(); }
    // Section builders the tests read directly.
    const CqReportEscaping& Escaping() const;
    const CqReportFindings& Findings() const;
    const CqReportSections& Sections() const;
    const CqReportStructuredLists& StructuredLists() const;
    // The interview logs, the report layer's own writers.
    const CqReportLogs& Logs() const;

private:
    // Set up by the setters and CreateReport; the builders only read it.
    CqReportContext m_context;
    // Wired to the context once; never copied.
    std::unique_ptr<CqReportParts> m_pParts;
    CqReportDispatch m_dispatch;
    std::string m_strReport;
};
