/*
 * Registers each export output type with the report dispatcher, once per process. Each group
 * function passes RegisterWriter or RegisterOutputType a name, an optional template format class,
 * a route, a layout and flag bits. A route tells where in the report path the writer runs. Each
 * writer is a lambda that reads what it needs from the CqReport and replaces the report text
 * through SetReport. The HL7 writers share ReplaceWithHL7Message, which builds message data and
 * conventions from the report and the current export environment before calling the specific
 * writer. RegisterExportsClasses runs all groups inside std::call_once, starting with
 * RegisterReportClasses.
 */
#include "exports/ExportsRegistration.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "exports/practice/CqA4Writer.h"
#include "exports/CqExportEnvironment.h"
#include "exports/hl7/CqHL7CernerWriter.h"
#include "exports/hl7/CqHL7CernerZIBWriter.h"
#include "exports/hl7/CqHL7Conventions.h"
#include "exports/hl7/CqHL7EpicCareWriter.h"
#include "exports/hl7/CqHL7KelvaraWriter.h"
#include "exports/hl7/CqHL7LogicianNarrativeWriter.h"
#include "exports/hl7/CqHL7LogicianObservationsWriter.h"
#include "exports/cda/CqReportCDA.h"
#include "exports/pdfforms/CqReportBRCAForm.h"
#include "exports/cda/CqReportCernerSOAP.h"
#include "exports/ehr/CqReportJsonFindings.h"
#include "exports/json/CqReportJsonNarrative.h"
#include "exports/screeningxml/CqReportXML.h"
#include "exports/riskfactors/CqReportZENTARiskFactors.h"
#include "exports/screeningxml/CqSOAPWareCategoryLevels.h"
#include "exports/pdfforms/CqFDFFile.h"
#include "exports/ehr/CqReportKelvaraJson.h"
#include "exports/practice/CqHVCodeWriter.h"
#include "exports/pdfforms/CqPDFFormPaginator.h"
#include "exports/practice/CqPracticeExportData.h"
#include "exports/practice/CqSageIntergyData.h"
#include "exports/practice/CqSageIntergyWriter.h"
#include "exports/pdfforms/PartnerFormsRegistration.h"
#include "formats/CqReportTemplateHL7.h"
#include "formats/CqReportTemplateHTMLVendors.h"
#include "formats/CqReportTemplatePassThrough.h"
#include "formats/CqReportTemplateRTFVariants.h"
#include "report/CqReport.h"
#include "report/CqReportStructuredLists.h"
#include "report/CqReportRouting.h"
#include "report/ReportRegistration.h"

namespace {

// Reads the report once, builds the message and puts it in place of the
// report text.
void ReplaceWithHL7Message(CqReport& report, const std::function<std::string(const CqHL7Conventions&)>& write,
                           bool bSections = false)
{
    // With bSections set, FromReport gets the section tag names of the observations writer. Every
    // other caller passes an empty list.
    const CqHL7MessageData data = CqHL7MessageData::FromReport(
        report, bSections ? CqHL7LogicianObservationsWriter::GetSectionTagNames() : std::vector<std::string>());
    // The conventions combine the message data with the current export environment, and they are
    // all that the write function sees.
    const CqHL7Conventions conventions(data, CqExportEnvironment::Current());
    // The string from write replaces the whole report text, not a part of it.
    report.SetReport(write(conventions));
}

// A type whose writer replaces the template path or runs at a step of it.
void RegisterWriter(const char* name, CqReportRoute route, CqReportWriter writer,
                    const CRuntimeClass* pFormat = nullptr, CqReportLayout layout = CqReportLayout::Default,
                    uint32_t flags = 0)
{
    // Fields that are not named here, such as prepare, keep their default values, so types
    // registered this way run no prepare step.
    RegisterOutputType({.name = name,
                        .pFormat = pFormat,
                        .route = route,
                        .writer = std::move(writer),
                        .layout = layout,
                        .flags = flags});
}

// A type whose narrative an HL7 wrapper makes into a message.
void RegisterWrapped(const char* name, const CRuntimeClass* pFormat,
                     std::function<std::string(const CqHL7Conventions&)> write, CqReportLayout layout, uint32_t flags)
{
    // Every wrapped type takes the Wrapped route and reads no section tags. The write function is
    // moved into the lambda, so each registration owns its own copy.
    RegisterWriter(
        name, CqReportRoute::Wrapped, [write = std::move(write)](CqReport& r) { ReplaceWithHL7Message(r, write); },
        pFormat, layout, flags);
}

void RegisterHL7Writers()
{
    // Most HL7 types share these two flags. The QRN type takes only kEscapeBackslashes, and the
    // two types of the first loop below take only kNormalizeCodeSeparator.
    const uint32_t kCerner = CqOutputType::kNormalizeCodeSeparator | CqOutputType::kEscapeBackslashes;
    // One lambda serves three registrations, which differ only in format class, layout and flags.
    const auto cerner = [](const CqHL7Conventions& c) { return CqHL7CernerWriter(c).WriteCernerHL7(); };
    // The QRN and questions-and-answers types differ from CernerHL7 only in
    // how the narrative was written.
    RegisterWrapped("CernerHL7", RUNTIME_CLASS(CqReportTemplateCernerHL7), cerner, CqReportLayout::CernerHL7,
                    kCerner | CqOutputType::kLabelledNames);
    RegisterWrapped("CernerHL7QRN", RUNTIME_CLASS(CqReportTemplateCernerHL7QRN), cerner, CqReportLayout::Default,
                    CqOutputType::kEscapeBackslashes);
    RegisterWrapped("CernerHL7QuestionsAnswers", RUNTIME_CLASS(CqReportTemplateCernerHL7QuestionsAnswers), cerner,
                    CqReportLayout::CernerQuestionsAnswers, kCerner | CqOutputType::kQuestionsAnswersAlways);
    RegisterWrapped(
        "CernerHL7Custom1", RUNTIME_CLASS(CqReportTemplateCernerHL7Custom1),
        [](const CqHL7Conventions& c) { return CqHL7CernerWriter(c).WriteCernerHL7Custom1(); },
        CqReportLayout::CernerHL7, kCerner);
    RegisterWrapped(
        "CernerHL7ZIB", RUNTIME_CLASS(CqReportTemplateCernerHL7ZIB),
        [](const CqHL7Conventions& c) { return CqHL7CernerZIBWriter(c).WriteCernerHL7ZIB(); },
        CqReportLayout::CernerHL7, kCerner);
    RegisterWrapped(
        "KelvaraHL7", RUNTIME_CLASS(CqReportTemplateKelvaraHL7),
        [](const CqHL7Conventions& c) { return CqHL7KelvaraWriter(c).WriteKelvaraHL7(); }, CqReportLayout::KelvaraHL7,
        kCerner);
    // Two names share one template class. bLocal is captured by value, so each of the two lambdas
    // keeps its own setting and passes it to the writer.
    for (const bool bLocal : {false, true})
        RegisterWrapped(
            bLocal ? "EpicCareLocal" : "EpicCare", RUNTIME_CLASS(CqReportTemplateEpicCareHL7),
            [bLocal](const CqHL7Conventions& c) { return CqHL7EpicCareWriter(c).WriteEpicCareHL7(bLocal); },
            CqReportLayout::Default, CqOutputType::kNormalizeCodeSeparator);
    // Two names are registered with the same writer, format class and flags, so they produce the
    // same message.
    for (const char* name : {"LogicianNarrative", "GECentricityCorrespondenceNarrative"})
        RegisterWrapped(
            name, RUNTIME_CLASS(CqReportTemplateLogicianRTF),
            [](const CqHL7Conventions& c) { return CqHL7LogicianNarrativeWriter(c).WriteLogicianNarrativeHL7(); },
            CqReportLayout::Default, CqOutputType::kNormalizeCodeSeparator | CqOutputType::kHiddenTextPrefix);
    // These types take the ReplaceTemplate route instead of Wrapped. They call
    // ReplaceWithHL7Message with bSections true, so the message data carries the section tags.
    for (const bool bCorrespondence : {false, true}) {
        RegisterWriter(bCorrespondence ? "GECentricityCorrespondenceObservations" : "LogicianObservations",
                       CqReportRoute::ReplaceTemplate, [bCorrespondence](CqReport& r) {
                           // Options stay empty for the plain observations type; only the
                           // correspondence type sets an OBR-18 value.
                           std::map<std::string, std::string> options;
                           if (bCorrespondence) {
                               // The template value is read on every run. An empty value falls
                               // back to "CM", while a value such as "XY" is passed through
                               // unchanged.
                               const std::string obr18 = r.GetTemplate().GetValue("VEXA_PARAM_HL7_OBR18");
                               options["OBR-18"] = obr18.empty() ? std::string("CM") : obr18;
                           }
                           // options is captured by reference. This holds because
                           // ReplaceWithHL7Message calls write before it returns, while options is
                           // still alive.
                           ReplaceWithHL7Message(
                               r,
                               [&options](const CqHL7Conventions& c) {
                                   return CqHL7LogicianObservationsWriter(c).WriteLogicianObservations(options);
                               },
                               true);
                       });
    }
}

void RegisterDocumentWriters()
{
    // The clinical document reads with kReadClinicalDocument and no section tags, and it is built
    // from the data alone, without conventions or environment.
    RegisterWriter(
        "HL7CDA", CqReportRoute::ReplaceTemplate,
        [](CqReport& r) {
            const CqHL7MessageData data = CqHL7MessageData::FromReport(r, {}, kReadClinicalDocument);
            r.SetReport(CqReportCDA(data).WriteDocument());
        },
        RUNTIME_CLASS(CqReportTemplateCDA));
    // This writer runs before layout with the findings-only layout. It reads the risk assessment
    // and also takes the current export environment.
    RegisterWriter(
        "CernerSOAP", CqReportRoute::BeforeLayout,
        [](CqReport& r) {
            const CqHL7MessageData data = CqHL7MessageData::FromReport(r, {}, kReadRiskAssessment);
            r.SetReport(CqReportCernerSOAP(data, CqExportEnvironment::Current()).WriteReport());
        },
        RUNTIME_CLASS(CqReportTemplateXML), CqReportLayout::FindingsOnly);
}

void RegisterPracticeWriters()
{
    // No format class is given, so this type gets the default layout and no flags.
    RegisterWriter("HVCodesDemographics", CqReportRoute::ReplaceTemplate, [](CqReport& r) {
        r.SetReport(CqHVCodeWriter(CqPracticeExportData::FromReport(r)).WriteHVCodesDemographics());
    });
    // The results list of an interview without a reportable finding is
    // empty, and still the whole list.
    RegisterWriter(
        "HVCodesResults", CqReportRoute::ReplaceTemplate,
        [](CqReport& r) { r.SetReport(CqHVCodeWriter(CqPracticeExportData::FromReport(r)).WriteHVCodesResults()); },
        nullptr, CqReportLayout::Default, CqOutputType::kEmptyIsDocument);
    // kA4ResultOptions is set only on this practice type.
    RegisterWriter(
        "A4Healthmatics", CqReportRoute::ReplaceTemplate,
        [](CqReport& r) {
            CqPracticeExportData data = CqPracticeExportData::FromReport(r);
            // The QA setting is read from the engine ini file on every run and assigned after
            // FromReport, so the file's value is the one the writer sees.
            data.bA4OutputQA = CqPracticeExportData::ReadA4OutputQA(CqReportStructuredLists::GetEngineIniPath());
            r.SetReport(CqA4Writer(data).WriteA4Healthmatics());
        },
        nullptr, CqReportLayout::Default, CqOutputType::kA4ResultOptions);
}

void RegisterSageWriters()
{
    // The V2 writer gets one name. The V1 writer is one function object registered under two
    // names.
    for (const bool bV2 : {true, false}) {
        const CqReportWriter write = [bV2](CqReport& r) {
            const CqSageIntergyData data = CqSageIntergyData::FromReport(r);
            // nMillisecond is only an out value of GetLocalTime and is not used afterwards.
            int32_t nMillisecond = 0;
            // One time value serves both the V2 encounter and the stamp of the unmapped notes, so
            // the two agree. The V1 encounter does not use it.
            const COleDateTime now = CqExportEnvironment::Current().GetLocalTime(nMillisecond);
            CqSageIntergyWriter writer(data);
            r.SetReport(bV2 ? writer.WriteEncounterV2(now) : writer.WriteEncounterV1());
            // The file is written only where its folder exists beside the engine.
            CqSageIntergyWriter::AppendUnmappedNotes(CqSageIntergyWriter::GetUnmappedCodesPath().string(),
                                                     now.Format("%Y%m%d%H%M%S"), writer.GetUnmappedNotes());
        };
        if (bV2) {
            RegisterWriter("ViteraIntergy", CqReportRoute::AfterLayout, write);
        } else {
            RegisterWriter("Sage", CqReportRoute::AfterLayout, write);
            RegisterWriter("Intergy", CqReportRoute::AfterLayout, write);
        }
    }
}

void RegisterScreeningXmlWriters()
{
    // One class registration serves all eight XML types. Each run builds a fresh CqReportXML.
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportXML));
    const auto xml = [](CqReport& r) { CqReportXML().WriteReport(r); };
    const CRuntimeClass* pXml = RUNTIME_CLASS(CqReportTemplateXML);
    // The two BeforeLayout types write before layout with findings only; the second of them has no
    // format class.
    RegisterWriter("CernerXML", CqReportRoute::BeforeLayout, xml, pXml, CqReportLayout::FindingsOnly);
    RegisterWriter("AmazingCharts", CqReportRoute::BeforeLayout, xml, nullptr, CqReportLayout::FindingsOnly);
    // The types that follow write after layout. Like this one, those that do not pass FindingsOnly
    // get the default layout.
    RegisterWriter("XML", CqReportRoute::AfterLayout, xml, pXml);
    // SOAPware takes one HPI section per complaint.
    RegisterWriter("SOAPWare", CqReportRoute::AfterLayout, xml, pXml, CqReportLayout::FindingsOnly,
                   CqOutputType::kSectionPerComplaint);
    RegisterWriter("Praxis", CqReportRoute::AfterLayout, xml, pXml, CqReportLayout::FindingsOnly);
    RegisterWriter("MediNotes", CqReportRoute::AfterLayout, xml, pXml);
    RegisterWriter("EncounterPRO", CqReportRoute::AfterLayout, xml, pXml, CqReportLayout::FindingsOnly);
    RegisterWriter("InteGreatICChart", CqReportRoute::AfterLayout, xml, pXml, CqReportLayout::FindingsOnly);
    // The SOAPware RTF headings take fixed levels before the items are
    // filled; the type takes the template path.
    RegisterOutputType({.name = "SOAPWareRTF",
                        .pFormat = RUNTIME_CLASS(CqReportTemplateSOAPWareRTF),
                        .prepare = [](CqReport& r) { SetSOAPWareCategoryLevels(r.GetReportItems()); },
                        .flags = CqOutputType::kEscapeBackslashes});
}

void RegisterPDFFormWriters()
{
    // These classes are registered by runtime class before the two form writers that build them.
    for (CRuntimeClass* pClass :
         {RUNTIME_CLASS(CqFDFFormField), RUNTIME_CLASS(CqFDFFile), RUNTIME_CLASS(CqPDFFormPaginator),
          RUNTIME_CLASS(CqReportPDFForm), RUNTIME_CLASS(CqReportBRCAForm)})
        CRuntimeClass::Register(pClass);
    const CRuntimeClass* pForm = RUNTIME_CLASS(CqReportTemplatePDFForm);
    // Both form types share the PDF form template class and differ only in which writer class they
    // create.
    RegisterWriter(
        "PDFForm", CqReportRoute::AfterLayout, [](CqReport& r) { CqReportPDFForm().WriteReport(r); }, pForm);
    RegisterWriter(
        "BRCAForm", CqReportRoute::AfterLayout, [](CqReport& r) { CqReportBRCAForm().WriteReport(r); }, pForm);
}

void RegisterJsonWriters()
{
    // Each JSON writer class is registered before the output type that creates it.
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportJsonNarrative));
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportKelvaraJson));
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportJsonFindings));
    // All three JSON types carry kUtf8Document; only the narrative type has a format class.
    RegisterWriter(
        "JsonNarrative", CqReportRoute::AfterLayout, [](CqReport& r) { CqReportJsonNarrative().WriteReport(r); },
        RUNTIME_CLASS(CqReportTemplateJsonNarrative), CqReportLayout::Default, CqOutputType::kUtf8Document);
    RegisterWriter(
        "KelvaraJson", CqReportRoute::AfterLayout, [](CqReport& r) { CqReportKelvaraJson().WriteReport(r); }, nullptr,
        CqReportLayout::Default, CqOutputType::kUtf8Document);
    RegisterWriter(
        "JsonFindings", CqReportRoute::AfterLayout, [](CqReport& r) { CqReportJsonFindings().WriteReport(r); }, nullptr,
        CqReportLayout::Default, CqOutputType::kUtf8Document);
}

void RegisterRiskFactorWriters()
{
    // The writer class is registered before its output type.
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportZENTARiskFactors));
    RegisterWriter("ZENTARiskFactors", CqReportRoute::AfterLayout,
                   [](CqReport& r) { CqReportZENTARiskFactors().WriteReport(r); });
}

}  // namespace

void RegisterExportsClasses()
{
    // The flag is a function-local static. Later or concurrent calls wait for the first one and
    // then do nothing, and if the lambda throws, the flag stays unset and the next call runs the
    // registrations again.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterReportClasses();
        RegisterHL7Writers();
        RegisterDocumentWriters();
        RegisterPracticeWriters();
        RegisterSageWriters();
        RegisterScreeningXmlWriters();
        RegisterPDFFormWriters();
        RegisterJsonWriters();
        RegisterRiskFactorWriters();
        // Partner form classes are registered last, after all the writers of this file.
        RegisterPartnerFormClasses();
    });
}
