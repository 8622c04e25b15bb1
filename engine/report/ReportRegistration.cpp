/*
 * Registers the report classes by runtime class, plus the three log output types, once per process
 * and after the interview layer's classes.
 */
#include "report/ReportRegistration.h"

#include <mutex>

#include "interview/InterviewRegistration.h"
#include "report/CqFormattedReportItem.h"
#include "report/CqReport.h"
#include "report/CqReportItem.h"
#include "report/CqReportLogs.h"
#include "report/CqReportRouting.h"
#include "report/CqReportTemplate.h"

void RegisterReportClasses()
{
    static std::once_flag once;
    // call_once makes repeated or concurrent calls register each class and output type a single
    // time; later callers wait until the first has finished.
    std::call_once(once, [] {
        RegisterInterviewClasses();
        CRuntimeClass* classes[] = {RUNTIME_CLASS(CqReportTemplate), RUNTIME_CLASS(CqReport),
                                    RUNTIME_CLASS(CqReportItem), RUNTIME_CLASS(CqFormattedReportItem)};
        for (CRuntimeClass* p : classes)
            CRuntimeClass::Register(p);
        // The interview logs are the report's own output types; an interview
        // without answers has an empty log, which is still the whole log.
        using T = CqOutputType;
        // All three logs share kEmptyIsDocument; JsonLog adds kUtf8Document on top of it.
        const uint32_t kLog = T::kEmptyIsDocument;
        RegisterOutputType({.name = "log",
                            .route = CqReportRoute::Log,
                            .writer = [](CqReport& r) { r.SetReport(r.Logs().WriteLog()); },
                            .flags = kLog});
        RegisterOutputType({.name = "log2",
                            .route = CqReportRoute::Log,
                            .writer = [](CqReport& r) { r.SetReport(r.Logs().WriteLog2()); },
                            .flags = kLog});
        RegisterOutputType({.name = "JsonLog",
                            .route = CqReportRoute::Log,
                            .writer = [](CqReport& r) { r.SetReport(r.Logs().WriteJsonLog()); },
                            .flags = kLog | T::kUtf8Document});
    });
}
