#include "forms/FormsRegistration.h"

#include <mutex>

#include "formats/FormatsRegistration.h"
#include "forms/CqFormSettings.h"
#include "forms/CqFormFieldFDF.h"
#include "forms/CqFormStats.h"
#include "forms/CqHealthStrengthsChart.h"
#include "forms/CqPellmarkAd.h"
#include "forms/CqReportRTFForm.h"
#include "forms/CqReportTagged.h"
#include "forms/CqReportVisioXMLForm.h"
#include "forms/CqScreeningDataQuery.h"
#include "forms/CqStringTable.h"
#include "forms/CqVisioXMLFile.h"
#include "forms/CqVisioXMLForm.h"
#include "report/CqReportRouting.h"

void RegisterFormsClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterFormatsClasses();
        CRuntimeClass* classes[] = {
            RUNTIME_CLASS(CqPellmarkAd),
            RUNTIME_CLASS(CqPellmarkAdSlot),
            RUNTIME_CLASS(CqFormSettings),
            RUNTIME_CLASS(CqFormStats),
            RUNTIME_CLASS(CqStringTable),
            RUNTIME_CLASS(CqScreeningDataQuery),
            RUNTIME_CLASS(CqVisioXMLFile),
            RUNTIME_CLASS(CqVisioXMLForm),
            RUNTIME_CLASS(CqReportRTFForm),
            RUNTIME_CLASS(CqReportTagged),
            RUNTIME_CLASS(CqReportVisioXMLNarrative),
            RUNTIME_CLASS(CqReportVisioXMLForm),
        };
        for (CRuntimeClass* p : classes)
            CRuntimeClass::Register(p);
        RegisterReportWriter("CqReportRTFForm::WriteReport", [](CqReport& r) { CqReportRTFForm().WriteReport(r); });
        RegisterReportWriter("CqReportVisioXMLForm::WriteReport",
                             [](CqReport& r) { CqReportVisioXMLForm().WriteReport(r); });
        RegisterReportWriter("CqReport::WriteFormFieldResultsFDF",
                             [](CqReport& r) { CqFormFieldFDF::WriteFormFieldResultsFDF(r); });
        RegisterReportWriter("CqReport::WriteHealthStrengthsChart",
                             [](CqReport& r) { CqHealthStrengthsChart::WriteReport(r); });
    });
}
