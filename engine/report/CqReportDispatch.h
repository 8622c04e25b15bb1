#pragma once
// The output-type dispatcher, the one place that assembles a report's
// text in order: a special writer, or the template path with the built-in
// layout, the data-tag processors in their fixed order, the report end,
// HL7 wrapping, Practice Partner markers and the removal of tags that
// nothing expanded. The section builders it calls read the finished
// context and write only into the text they are handed.
#include <string>

#include "report/CqReportRouting.h"

class CqReport;
struct CqReportParts;

class CqReportDispatch {
public:
    // The writers registered by the layers above are handed the report.
    CqReportDispatch(const CqReportParts& parts, CqReport& report) : m_parts(parts), m_report(report) {}

    // The text is the report's own: a writer run on the way sets it through
    // the report.
    void DispatchOutputType(std::string& text);
    // The log writer of a type routed to one; true when the type is such a
    // type (the report then ends).
    bool DispatchLogWriter(std::string& text);
    // The output type of the last report when its route has no writer
    // (or wrapper); empty when the report was written.
    const std::string& GetMissingWriter() const { return m_strMissingWriter; }
    void ClearMissingWriter() { m_strMissingWriter.clear(); }

private:
    std::string GetRtfPatientLine() const;
    // Runs the type's writer; without one the report stays empty and the
    // type is kept as missing its writer.
    void RunWriter(const CqReportWriter& writer, std::string& text);
    void ResolvePracticePartnerMarkers(std::string& text) const;

    const CqReportParts& m_parts;
    CqReport& m_report;
    std::string m_strMissingWriter;
};
