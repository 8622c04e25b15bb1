#include "report/ReportRegistration.h"

#include <mutex>

#include "interview/InterviewRegistration.h"
#include "report/CqFormattedReportItem.h"
#include "report/CqReport.h"
#include "report/CqReportItem.h"
#include "report/CqReportTemplate.h"

void RegisterReportClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterInterviewClasses();
        CRuntimeClass* classes[] = {RUNTIME_CLASS(CqReportTemplate), RUNTIME_CLASS(CqReport),
                                    RUNTIME_CLASS(CqReportItem), RUNTIME_CLASS(CqFormattedReportItem)};
        for (CRuntimeClass* p : classes)
            CRuntimeClass::Register(p);
    });
}
