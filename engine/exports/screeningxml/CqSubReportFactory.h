#pragma once
// Makes the nested reports of one document: each a new report of the
// engine with its own template and text, all reading the one read-only
// screening of the report they are nested in (shared, never copied).
#include <memory>
#include <string>

class CqDataFile;
class CqReport;
class CqReportTemplate;
class CqScreeningData;

class CqSubReportFactory {
public:
    // The report must outlive the factory.
    explicit CqSubReportFactory(const CqReport& parent);
    virtual ~CqSubReportFactory() = default;
    CqSubReportFactory(const CqSubReportFactory&) = delete;
    CqSubReportFactory& operator=(const CqSubReportFactory&) = delete;

    // The text of a new report over the parent's screening whose template
    // text is the given one (its output-type tag first) and whose other
    // parameters are the parent's.
    virtual std::string CreateSubReport(const std::string& templateText);

protected:
    // Called with each new report before its text is built.
    virtual void OnSubReport(const CqReport&) {}

private:
    const CqReport& m_parent;
};
