#include "formats/FormatsRegistration.h"

#include <mutex>

#include "formats/CqReportTemplateHL7.h"
#include "formats/CqReportTemplateHTML.h"
#include "formats/CqReportTemplateHTMLCSS.h"
#include "formats/CqReportTemplateHTMLVendors.h"
#include "formats/CqReportTemplateHtmlBootstrap.h"
#include "formats/CqRTFFile.h"
#include "formats/CqRTFForm.h"
#include "formats/CqReportTemplatePassThrough.h"
#include "formats/CqReportTemplateRTF.h"
#include "formats/CqReportTemplateRTFBlock.h"
#include "formats/CqReportTemplateRTFVariants.h"
#include "formats/CqReportTemplateTXT.h"
#include "report/ReportRegistration.h"

void RegisterFormatsClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterReportClasses();
        CRuntimeClass* classes[] = {
            RUNTIME_CLASS(CqReportTemplateRTF),
            RUNTIME_CLASS(CqReportTemplateA4RTF),
            RUNTIME_CLASS(CqReportTemplateSOAPWareRTF),
            RUNTIME_CLASS(CqReportTemplateLogicianRTF),
            RUNTIME_CLASS(CqReportTemplatePracticePartner8xRTF),
            RUNTIME_CLASS(CqReportTemplatePracticePartner9x),
            RUNTIME_CLASS(CqReportTemplatePracticePartnerNarrative),
            RUNTIME_CLASS(CqReportTemplateRTFBlock),
            RUNTIME_CLASS(CqReportTemplateRTFColumn),
            RUNTIME_CLASS(CqReportTemplateTXT),
            RUNTIME_CLASS(CqReportTemplateTXT2),
            RUNTIME_CLASS(CqReportTemplateTXT3),
            RUNTIME_CLASS(CqReportTemplateTXTA4),
            RUNTIME_CLASS(CqReportTemplateHTML),
            RUNTIME_CLASS(CqReportTemplateHTMLTable),
            RUNTIME_CLASS(CqReportTemplateHTMLColumn),
            RUNTIME_CLASS(CqReportTemplateHTMLFax),
            RUNTIME_CLASS(CqReportTemplateHTMLCSS),
            RUNTIME_CLASS(CqReportTemplateHTMLCSSList),
            RUNTIME_CLASS(CqReportTemplateHtmlBootstrap),
            RUNTIME_CLASS(CqReportTemplateEpicCareHL7),
            RUNTIME_CLASS(CqReportTemplateCernerClinicHTML),
            RUNTIME_CLASS(CqReportTemplateCernerHL7),
            RUNTIME_CLASS(CqReportTemplateKelvaraHL7),
            RUNTIME_CLASS(CqReportTemplateCernerHL7QRN),
            RUNTIME_CLASS(CqReportTemplateCernerHL7Custom1),
            RUNTIME_CLASS(CqReportTemplateCernerHL7QuestionsAnswers),
            RUNTIME_CLASS(CqReportTemplateCernerRtfQuestionsAnswers),
            RUNTIME_CLASS(CqReportTemplateCernerRtfQuestionsAnswersTop),
            RUNTIME_CLASS(CqReportTemplateCernerHL7ZIB),
            RUNTIME_CLASS(CqReportTemplateCDA),
            RUNTIME_CLASS(CqReportTemplatePDFForm),
            RUNTIME_CLASS(CqReportTemplateXML),
            RUNTIME_CLASS(CqReportTemplateUnformattedTXT),
            RUNTIME_CLASS(CqReportTemplateWelfordChartNotes),
            RUNTIME_CLASS(CqReportTemplatePracticePartner),
            RUNTIME_CLASS(CqReportTemplatePracticePartner8xTXT),
            RUNTIME_CLASS(CqReportTemplateJsonNarrative),
            RUNTIME_CLASS(CqRTFFile),
            RUNTIME_CLASS(CqRTFForm),
        };
        for (CRuntimeClass* p : classes)
            CRuntimeClass::Register(p);
    });
}
