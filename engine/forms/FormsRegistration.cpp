/*
 * Registers, once per process under std::call_once, the forms layer's classes on top of the format
 * layer, then adds the one output type this layer owns. The format layer is registered first and
 * has its own once guard, so calling either entry point, in any order, registers each layer a
 * single time.
 */
#include "forms/FormsRegistration.h"

#include <mutex>

#include "formats/CqReportTemplateHTMLVendors.h"
#include "formats/FormatsRegistration.h"
#include "forms/CqFormSettings.h"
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
        // Has to come before the output type below, whose format class
        // CqReportTemplateCernerClinicHTML is registered by the format layer.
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
