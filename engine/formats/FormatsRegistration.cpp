/*
 * Registers, once per process, the report engine's classes and then every format class for
 * creation by class name, and finally binds output-type names to a format class, a layout and flag
 * bits. RegisterFormatsClasses runs all of it inside std::call_once, so repeated or concurrent
 * calls do the work a single time and later callers wait until the first finishes. The order is
 * fixed: report layer first, then the format classes, then the output types that point at them,
 * with the plain text format set as the fallback for names no one registered.
 */
#include "formats/FormatsRegistration.h"

#include <mutex>

#include "formats/CqReportTemplateHL7.h"
#include "formats/CqReportTemplateHTML.h"
#include "formats/CqReportTemplateHTMLCSS.h"
#include "formats/CqReportTemplateHTMLVendors.h"
#include "formats/CqReportTemplateHtmlBootstrap.h"
#include "formats/CqReportTemplatePassThrough.h"
#include "formats/CqReportTemplateRTF.h"
#include "formats/CqReportTemplateRTFBlock.h"
#include "formats/CqReportTemplateRTFVariants.h"
#include "formats/CqReportTemplateTXT.h"
#include "report/CqReportRouting.h"
#include "report/ReportRegistration.h"

namespace {

// The output types that take the template path with one of these formats
// and no writer of another layer.
void RegisterFormatOutputTypes()
{
    using T = CqOutputType;
    using L = CqReportLayout;
    // One row of the output-type table: the name a template asks for, the format class that writes
    // it, the layout, and CqOutputType flag bits OR-ed together.
    struct Entry {
        const char* name;
        const CRuntimeClass* pFormat;
        L layout;
        uint32_t flags;
    };
    // Several names share one format class and differ only in layout or flags; for example "TXT"
    // and "VersaForm" both use CqReportTemplateTXT, the second with the FindingsOnly layout, and
    // "PracticePartner8xRTF" and "PracticePartner8xEM" share class and layout but not flags.
    const Entry entries[] = {
        {"TXT", RUNTIME_CLASS(CqReportTemplateTXT), L::Default, 0},
        {"VersaForm", RUNTIME_CLASS(CqReportTemplateTXT), L::FindingsOnly, 0},
        {"TXT2", RUNTIME_CLASS(CqReportTemplateTXT2), L::Default, 0},
        {"TXT3", RUNTIME_CLASS(CqReportTemplateTXT3), L::Default, 0},
        {"TXTA4", RUNTIME_CLASS(CqReportTemplateTXTA4), L::A4Text, 0},
        {"UNFORMATTED_TXT", RUNTIME_CLASS(CqReportTemplateUnformattedTXT), L::Default, 0},
        {"A4RTF", RUNTIME_CLASS(CqReportTemplateA4RTF), L::A4Rtf, T::kPatientLineInHeader | T::kKeepIdentityTags},
        {"RTF", RUNTIME_CLASS(CqReportTemplateRTF), L::Default, T::kPatientLineInHeader | T::kEscapeBackslashes},
        {"RTFBlock", RUNTIME_CLASS(CqReportTemplateRTFBlock), L::RtfBlock, 0},
        {"RTFColumn", RUNTIME_CLASS(CqReportTemplateRTFColumn), L::Default, T::kPatientLineInHeader | T::kRtfColumn},
        {"HTML", RUNTIME_CLASS(CqReportTemplateHTML), L::Default, 0},
        {"HTMLTable", RUNTIME_CLASS(CqReportTemplateHTMLTable), L::Default, 0},
        {"HTMLColumn", RUNTIME_CLASS(CqReportTemplateHTMLColumn), L::Default, 0},
        {"HTMLFax", RUNTIME_CLASS(CqReportTemplateHTMLFax), L::Default, 0},
        {"HTMLCSS", RUNTIME_CLASS(CqReportTemplateHTMLCSS), L::Default, T::kHtmlCss},
        {"HTMLCSSList", RUNTIME_CLASS(CqReportTemplateHTMLCSSList), L::Default, T::kHtmlCss},
        {"HTMLBootstrap", RUNTIME_CLASS(CqReportTemplateHtmlBootstrap), L::Default, T::kHtmlBootstrap},
        {"WelfordChartNotes", RUNTIME_CLASS(CqReportTemplateWelfordChartNotes), L::ChartNote, 0},
        {"PracticePartner", RUNTIME_CLASS(CqReportTemplatePracticePartner), L::PracticePartner, 0},
        {"PracticePartner8xTXT", RUNTIME_CLASS(CqReportTemplatePracticePartner8xTXT), L::PracticePartner8xText,
         T::kPracticePartnerText},
        {"PracticePartner8xRTF", RUNTIME_CLASS(CqReportTemplatePracticePartner8xRTF), L::PracticePartner8xRtf,
         T::kPracticePartnerRtf},
        {"PracticePartner8xEM", RUNTIME_CLASS(CqReportTemplatePracticePartner8xRTF), L::PracticePartner8xRtf,
         T::kPracticePartnerRtf | T::kPracticePartnerEM},
        {"PracticePartner9x", RUNTIME_CLASS(CqReportTemplatePracticePartner9x), L::PracticePartner8xRtf,
         T::kPracticePartnerRtf | T::kPracticePartnerEM},
        {"PracticePartnerNarrative", RUNTIME_CLASS(CqReportTemplatePracticePartnerNarrative),
         L::PracticePartnerNarrative, T::kPracticePartnerNarrative},
        {"CernerRtfQuestionsAnswers", RUNTIME_CLASS(CqReportTemplateCernerRtfQuestionsAnswers),
         L::CernerQuestionsAnswers, 0},
        {"CernerRtfQuestionsAnswersTop", RUNTIME_CLASS(CqReportTemplateCernerRtfQuestionsAnswersTop),
         L::CernerQuestionsAnswersTop, T::kQuestionsAnswersAlways},
    };
    // Each row becomes a designated-initializer call; fields a row does not carry, such as a tag
    // writer, keep their default values.
    for (const Entry& e : entries)
        RegisterOutputType({.name = e.name, .pFormat = e.pFormat, .layout = e.layout, .flags = e.flags});
    // Every name nobody registered takes the plain text codes.
    SetDefaultOutputFormat(RUNTIME_CLASS(CqReportTemplateTXT));
}

}  // namespace

// The once_flag is a function-local static, so the guard covers the whole process; if the lambda
// throws, std::call_once leaves the flag unset and the next call runs it again.
void RegisterFormatsClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The report layer's classes are registered before this layer's own.
        RegisterReportClasses();
        // Several classes here get no row in the output-type table, among them the SOAPWare and
        // Logician RTF writers, the HL7 and CDA writers, the PDF form, XML and JSON narrative, so
        // this file makes them creatable by class name only.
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
        };
        for (CRuntimeClass* p : classes)
            CRuntimeClass::Register(p);
        // Output types are bound only after every class they point at has been registered.
        RegisterFormatOutputTypes();
    });
}
