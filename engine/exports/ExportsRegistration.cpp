#include "exports/ExportsRegistration.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "exports/CqA4Writer.h"
#include "exports/CqExportEnvironment.h"
#include "exports/CqHL7CernerWriter.h"
#include "exports/CqHL7CernerZIBWriter.h"
#include "exports/CqHL7Conventions.h"
#include "exports/CqHL7EpicCareWriter.h"
#include "exports/CqHL7KelvaraWriter.h"
#include "exports/CqHL7LogicianNarrativeWriter.h"
#include "exports/CqHL7LogicianObservationsWriter.h"
#include "exports/CqReportCDA.h"
#include "exports/CqReportBRCAForm.h"
#include "exports/CqReportCernerSOAP.h"
#include "exports/CqReportJsonFindings.h"
#include "exports/CqReportJsonNarrative.h"
#include "exports/CqReportXML.h"
#include "exports/CqReportZENTARiskFactors.h"
#include "exports/CqSOAPWareCategoryLevels.h"
#include "exports/CqFDFFile.h"
#include "exports/CqReportKelvaraJson.h"
#include "exports/CqHVCodeWriter.h"
#include "exports/CqPDFFormPaginator.h"
#include "exports/CqPracticeExportData.h"
#include "exports/CqSageExportData.h"
#include "exports/CqSageIntergyWriter.h"
#include "exports/PartnerFormsRegistration.h"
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
    const CqHL7MessageData data = CqHL7MessageData::FromReport(
        report, bSections ? CqHL7LogicianObservationsWriter::GetSectionTagNames() : std::vector<std::string>());
    const CqHL7Conventions conventions(data, CqExportEnvironment::Current());
    report.SetReport(write(conventions));
}

void RegisterHL7Writers()
{
    auto cerner = [](CqReport& r) {
        ReplaceWithHL7Message(r, [](const CqHL7Conventions& c) { return CqHL7CernerWriter(c).WriteCernerHL7(); });
    };
    // The QRN and questions-and-answers types differ from CernerHL7 only in
    // how the narrative was written.
    RegisterReportWriter("CqReport::WriteCernerHL7", cerner);
    RegisterReportWriter("CqReport::WriteCernerHL7QRN", cerner);
    RegisterReportWriter("CqReport::WriteCernerHL7QuestionsAnswers", cerner);
    RegisterReportWriter("CqReport::WriteCernerHL7Custom1", [](CqReport& r) {
        ReplaceWithHL7Message(r,
                              [](const CqHL7Conventions& c) { return CqHL7CernerWriter(c).WriteCernerHL7Custom1(); });
    });
    RegisterReportWriter("CqReport::WriteCernerHL7ZIB", [](CqReport& r) {
        ReplaceWithHL7Message(r, [](const CqHL7Conventions& c) { return CqHL7CernerZIBWriter(c).WriteCernerHL7ZIB(); });
    });
    RegisterReportWriter("CqReport::WriteKelvaraHL7", [](CqReport& r) {
        ReplaceWithHL7Message(r, [](const CqHL7Conventions& c) { return CqHL7KelvaraWriter(c).WriteKelvaraHL7(); });
    });
    for (const bool bLocal : {false, true}) {
        RegisterReportWriter(
            bLocal ? "CqReport::WriteEpicCareHL7.Local" : "CqReport::WriteEpicCareHL7", [bLocal](CqReport& r) {
                ReplaceWithHL7Message(
                    r, [bLocal](const CqHL7Conventions& c) { return CqHL7EpicCareWriter(c).WriteEpicCareHL7(bLocal); });
            });
    }
    RegisterReportWriter("CqReport::WriteLogicianNarrativeHL7", [](CqReport& r) {
        ReplaceWithHL7Message(
            r, [](const CqHL7Conventions& c) { return CqHL7LogicianNarrativeWriter(c).WriteLogicianNarrativeHL7(); });
    });
    for (const bool bCorrespondence : {false, true}) {
        RegisterReportWriter(
            bCorrespondence ? "CqReport::WriteLogicianObservations.OBR18" : "CqReport::WriteLogicianObservations",
            [bCorrespondence](CqReport& r) {
                std::map<std::string, std::string> options;
                if (bCorrespondence) {
                    const std::string obr18 = r.GetTemplate().GetValue("VEXA_PARAM_HL7_OBR18");
                    options["OBR-18"] = obr18.empty() ? std::string("CM") : obr18;
                }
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
    RegisterReportWriter("CqReportCDA::WriteReport", [](CqReport& r) {
        const CqHL7MessageData data = CqHL7MessageData::FromReport(r, {}, kReadClinicalDocument);
        r.SetReport(CqReportCDA(data).WriteDocument());
    });
    RegisterReportWriter("CqReportCernerSOAP::WriteReport", [](CqReport& r) {
        const CqHL7MessageData data = CqHL7MessageData::FromReport(r, {}, kReadRiskAssessment);
        r.SetReport(CqReportCernerSOAP(data, CqExportEnvironment::Current()).WriteReport());
    });
}

void RegisterPracticeWriters()
{
    RegisterReportWriter("CqReport::WriteHVCodesDemographics", [](CqReport& r) {
        r.SetReport(CqHVCodeWriter(CqPracticeExportData::FromReport(r)).WriteHVCodesDemographics());
    });
    RegisterReportWriter("CqReport::WriteHVCodesResults", [](CqReport& r) {
        r.SetReport(CqHVCodeWriter(CqPracticeExportData::FromReport(r)).WriteHVCodesResults());
    });
    RegisterReportWriter("CqReport::WriteA4Healthmatics", [](CqReport& r) {
        CqPracticeExportData data = CqPracticeExportData::FromReport(r);
        data.bA4OutputQA = CqPracticeExportData::ReadA4OutputQA(CqReportStructuredLists::GetEngineIniPath());
        r.SetReport(CqA4Writer(data).WriteA4Healthmatics());
    });
}

void RegisterSageWriters()
{
    for (const bool bV2 : {true, false}) {
        RegisterReportWriter(bV2 ? "CqReportSageV2::WriteReport" : "CqReportSage::WriteReport", [bV2](CqReport& r) {
            const CqSageExportData data = CqSageExportData::FromReport(r);
            int32_t nMillisecond = 0;
            const COleDateTime now = CqExportEnvironment::Current().GetLocalTime(nMillisecond);
            CqSageIntergyWriter writer(data);
            r.SetReport(bV2 ? writer.WriteEncounterV2(now) : writer.WriteEncounterV1());
            // The file is written only where its folder exists beside the engine.
            CqSageIntergyWriter::AppendUnmappedNotes(CqSageIntergyWriter::GetUnmappedCodesPath().string(),
                                                     now.Format("%Y%m%d%H%M%S"), writer.GetUnmappedNotes());
        });
    }
}

void RegisterScreeningXmlWriters()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportXML));
    RegisterReportWriter("CqReportXML::WriteReport", [](CqReport& r) { CqReportXML().WriteReport(r); });
    RegisterReportWriter("SetSOAPWareCategoryLevels",
                         [](CqReport& r) { SetSOAPWareCategoryLevels(r.GetReportItems()); });
}

void RegisterPDFFormWriters()
{
    for (CRuntimeClass* pClass :
         {RUNTIME_CLASS(CqFDFFormField), RUNTIME_CLASS(CqFDFFile), RUNTIME_CLASS(CqPDFFormPaginator),
          RUNTIME_CLASS(CqReportPDFForm), RUNTIME_CLASS(CqReportBRCAForm)})
        CRuntimeClass::Register(pClass);
    RegisterReportWriter("CqReportPDFForm::WriteReport", [](CqReport& r) { CqReportPDFForm().WriteReport(r); });
    RegisterReportWriter("CqReportBRCAForm::WriteReport", [](CqReport& r) { CqReportBRCAForm().WriteReport(r); });
}

void RegisterKelvaraWriters()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportKelvaraJson));
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportJsonFindings));
    RegisterReportWriter("CqReportKelvaraJson::WriteReport", [](CqReport& r) { CqReportKelvaraJson().WriteReport(r); });
    RegisterReportWriter("CqReportJsonFindings::WriteReport",
                         [](CqReport& r) { CqReportJsonFindings().WriteReport(r); });
}

void RegisterRiskFactorWriters()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CqReportZENTARiskFactors));
    RegisterReportWriter("CqReportZENTARiskFactors::WriteReport",
                         [](CqReport& r) { CqReportZENTARiskFactors().WriteReport(r); });
}

}  // namespace

void RegisterExportsClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterReportClasses();
        RegisterHL7Writers();
        RegisterDocumentWriters();
        CRuntimeClass::Register(RUNTIME_CLASS(CqReportJsonNarrative));
        RegisterReportWriter("CqReportJsonNarrative::WriteReport",
                             [](CqReport& r) { CqReportJsonNarrative().WriteReport(r); });
        RegisterPracticeWriters();
        RegisterSageWriters();
        RegisterScreeningXmlWriters();
        RegisterPDFFormWriters();
        RegisterKelvaraWriters();
        RegisterRiskFactorWriters();
        RegisterPartnerFormClasses();
    });
}
