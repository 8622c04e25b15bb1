/*
 * Registers the form-service classes for creation by name, once per process, together with the
 * clinic HTML output type, whose tag writer draws the health-strengths chart. The format layer's
 * classes are registered inside the same once-block before this layer's own list. Later and
 * concurrent calls wait on the flag and then return without registering anything again.
 */
#include "formservices/FormServicesRegistration.h"

#include <mutex>

#include "formats/CqReportTemplateHTMLVendors.h"
#include "formats/FormatsRegistration.h"
#include "formservices/CqFormSettings.h"
#include "formservices/CqFormStats.h"
#include "formservices/CqHealthStrengthsChart.h"
#include "formservices/CqPellmarkAd.h"
#include "formservices/CqRTFFile.h"
#include "formservices/CqRTFForm.h"
#include "formservices/CqReportRTFForm.h"
#include "formservices/CqReportTagged.h"
#include "formservices/CqReportVisioXMLForm.h"
#include "formservices/CqScreeningDataQuery.h"
#include "formservices/CqStringTable.h"
#include "formservices/CqVisioXMLFile.h"
#include "formservices/CqVisioXMLForm.h"
#include "report/CqReportRouting.h"

void RegisterFormServicesClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Called inside the once-block, so a repeated call here never repeats the format layer's
        // registration either.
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
            RUNTIME_CLASS(CqRTFFile),
            RUNTIME_CLASS(CqRTFForm),
            RUNTIME_CLASS(CqReportRTFForm),
            RUNTIME_CLASS(CqReportTagged),
            RUNTIME_CLASS(CqReportVisioXMLNarrative),
            RUNTIME_CLASS(CqReportVisioXMLForm),
        };
        // Each runtime class is registered so that an archive or a name lookup can create it; a
        // serial form class left out of this list cannot be created that way.
        for (CRuntimeClass* p : classes)
            CRuntimeClass::Register(p);
        // The form writers that no output type selects (the RTF form, the
        // Visio form, the form-field FDF) are reached by their classes.
        // The clinic page's chart is this layer's tag writer.
        RegisterOutputType({.name = "CernerClinicHTML",
                            .pFormat = RUNTIME_CLASS(CqReportTemplateCernerClinicHTML),
                            .tagWriter = [](CqReport& r) { CqHealthStrengthsChart::WriteReport(r); },
                            .layout = CqReportLayout::CernerClinicHtml,
                            .flags = CqOutputType::kNameInPatientIdCodes});
    });
}
