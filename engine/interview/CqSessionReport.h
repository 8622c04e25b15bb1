#pragma once
// What the session needs of a report, so that QCreateReport runs its steps
// here while the report writer lives in the layer above (which implements
// these interfaces and hands a request down with each call).
#include <memory>
#include <string>

class CqDataFile;
class CqScreeningData;
class CqStatus;

// One report made for one QCreateReport call; the session keeps the last
// one, so the text it handed out stays valid until the next report.
class CqSessionReport {
public:
    virtual ~CqSessionReport() = default;
    // Writes the text to the file; false with the status set on failure.
    virtual bool SaveReport(const std::string& path, CqStatus& status) = 0;
    virtual const char* GetReportText() = 0;
    // The report's own copy of the screening data, into which writers may
    // have put properties.
    virtual const CqScreeningData& GetReportScreeningData() const = 0;
    virtual std::string GetTemplateValue(const std::string& key) const = 0;
};

// The caller's report template, ready to make a report from screening data.
class CqReportRequest {
public:
    virtual ~CqReportRequest() = default;
    // Kinds 9 and 10 ask for the complaint list instead of a report.
    virtual bool IsKind9Or10() const = 0;
    virtual bool IsKind10() const = 0;
    // Makes the report object for the template's output type and writes the
    // report of the data.
    virtual std::unique_ptr<CqSessionReport> MakeReport(const CqScreeningData& data,
                                                        const CqDataFile* pDataFile) const = 0;
};
