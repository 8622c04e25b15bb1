/*
 * Registers the partner's form and ad classes so they can be created by class name, and adds the
 * partner's output type, which formats with the template PDF form, is routed after layout, and is
 * written by a new CqPMXPDFForm for each report.
 */
#include "exports/pdfforms/PartnerFormsRegistration.h"

#include "exports/pdfforms/CqPMXAdManager.h"
#include "exports/pdfforms/CqPMXPDFForm.h"
#include "exports/pdfforms/CqPellmarkAdManager.h"
#include "exports/pdfforms/CqReportPellmarkForm.h"
#include "exports/pdfforms/CqReportPellmarkPDFForm.h"
#include "formats/CqReportTemplatePassThrough.h"
#include "report/CqReportRouting.h"

void RegisterPartnerFormClasses()
{
    // Each listed runtime class is registered in turn, including the two older form reports that
    // only class-name creation reaches.
    for (CRuntimeClass* pClass :
         {RUNTIME_CLASS(CqPMXProduct), RUNTIME_CLASS(CqPMXAdItem), RUNTIME_CLASS(CqPMXPellmarkConfig),
          RUNTIME_CLASS(CqPMXStatsConfig), RUNTIME_CLASS(CqPMXAdManager), RUNTIME_CLASS(CqPMXPDFForm),
          RUNTIME_CLASS(CqPellmarkProduct), RUNTIME_CLASS(CqPellmarkSettings), RUNTIME_CLASS(CqPellmarkAdManager),
          RUNTIME_CLASS(CqReportPellmarkPDFForm), RUNTIME_CLASS(CqReportPellmarkForm)})
        CRuntimeClass::Register(pClass);
    // The partner's older form reports are created by class name only; the
    // output type is the XML-configured PDF form.
    RegisterOutputType({.name = "PellmarkForm",
                        .pFormat = RUNTIME_CLASS(CqReportTemplatePDFForm),
                        .route = CqReportRoute::AfterLayout,
                        .writer = [](CqReport& r) { CqPMXPDFForm().WriteReport(r); }});
}
