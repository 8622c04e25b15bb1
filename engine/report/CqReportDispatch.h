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

class CqReport;

class CqReportDispatch {
public:
    explicit CqReportDispatch(CqReport& report) : m_report(report) {}

    void DispatchOutputType();
    // The log writers of the output types "log", "log2" and "JsonLog"; true
    // when the type is one of them (the report then ends).
    bool DispatchLogWriter();
    // The name of the writer or wrapper the last report was routed to when
    // none is registered under it; empty when the report was written.
    const std::string& GetMissingWriter() const { return m_strMissingWriter; }
    void ClearMissingWriter() { m_strMissingWriter.clear(); }

private:
    std::string GetRtfPatientLine() const;
    // Runs a registered special writer; without one the report stays empty
    // and the writer's name is kept as missing.
    void RunWriter(std::string_view writer);
    void ResolvePracticePartnerMarkers();

    CqReport& m_report;
    std::string m_strMissingWriter;
};
