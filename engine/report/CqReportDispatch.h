#pragma once
// The output-type dispatcher: a special writer, or the template path with
// the built-in layout, the data-tag processors in their fixed order, the
// report end, HL7 wrapping, Practice Partner markers and the removal of
// tags that nothing expanded.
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
#include "report/CqReportRouting.h"

class CqReport;

class CqReportDispatch {
public:
    explicit CqReportDispatch(CqReport& report) : m_report(report) {}

    void DispatchOutputType();
    // The log writer of a type routed to one; true when the type is such a
    // type (the report then ends).
    bool DispatchLogWriter();
    // The output type of the last report when its route has no writer
    // (or wrapper); empty when the report was written.
    const std::string& GetMissingWriter() const { return m_strMissingWriter; }
    void ClearMissingWriter() { m_strMissingWriter.clear(); }

private:
    std::string GetRtfPatientLine() const;
    // Runs the type's writer; without one the report stays empty and the
    // type is kept as missing its writer.
    void RunWriter(const CqReportWriter& writer);
    void ResolvePracticePartnerMarkers();

    CqReport& m_report;
    std::string m_strMissingWriter;
};
