#include "report/CqReportRouting.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

#include "platform/StringUtil.h"

namespace {

using R = CqReportRoute;

constexpr std::array<CqReportRouteEntry, 38> kReportRoutes = {{
    {"log", R::Log, "CqReport::WriteLog", "", false, false},
    {"log2", R::Log, "CqReport::WriteLog2", "", false, false},
    {"JsonLog", R::Log, "CqReport::WriteJsonLog", "", false, false},
    {"LogicianObservations", R::ReplaceTemplate, "CqReport::WriteLogicianObservations", "", false, false},
    {"GECentricityCorrespondenceObservations", R::ReplaceTemplate, "CqReport::WriteLogicianObservations.OBR18", "",
     false, false},
    {"HVCodesDemographics", R::ReplaceTemplate, "CqReport::WriteHVCodesDemographics", "", false, false},
    {"HVCodesResults", R::ReplaceTemplate, "CqReport::WriteHVCodesResults", "", false, false},
    {"A4Healthmatics", R::ReplaceTemplate, "CqReport::WriteA4Healthmatics", "", false, false},
    {"HL7CDA", R::ReplaceTemplate, "CqReportCDA::WriteReport", "", false, false},
    {"CernerXML", R::BeforeLayout, "CqReportXML::WriteReport", "", false, false},
    {"CernerSOAP", R::BeforeLayout, "CqReportCernerSOAP::WriteReport", "", false, false},
    {"AmazingCharts", R::BeforeLayout, "CqReportXML::WriteReport", "", false, false},
    {"PDFForm", R::AfterLayout, "CqReportPDFForm::WriteReport", "", false, false},
    {"PellmarkForm", R::AfterLayout, "CqPMXPDFForm::WriteReport", "", false, false},
    {"BRCAForm", R::AfterLayout, "CqReportBRCAForm::WriteReport", "", false, false},
    {"ZENTARiskFactors", R::AfterLayout, "CqReportZENTARiskFactors::WriteReport", "", false, false},
    {"Sage", R::AfterLayout, "CqReportSage::WriteReport", "", false, false},
    {"Intergy", R::AfterLayout, "CqReportSage::WriteReport", "", false, false},
    {"ViteraIntergy", R::AfterLayout, "CqReportSageV2::WriteReport", "", false, false},
    {"XML", R::AfterLayout, "CqReportXML::WriteReport", "", false, false},
    {"SOAPWare", R::AfterLayout, "CqReportXML::WriteReport", "", false, false},
    {"Praxis", R::AfterLayout, "CqReportXML::WriteReport", "", false, false},
    {"MediNotes", R::AfterLayout, "CqReportXML::WriteReport", "", false, false},
    {"EncounterPRO", R::AfterLayout, "CqReportXML::WriteReport", "", false, false},
    {"InteGreatICChart", R::AfterLayout, "CqReportXML::WriteReport", "", false, false},
    {"JsonNarrative", R::AfterLayout, "CqReportJsonNarrative::WriteReport", "", false, false},
    {"KelvaraJson", R::AfterLayout, "CqReportKelvaraJson::WriteReport", "", false, false},
    {"JsonFindings", R::AfterLayout, "CqReportJsonFindings::WriteReport", "", false, false},
    {"LogicianNarrative", R::TemplatePath, "", "CqReport::WriteLogicianNarrativeHL7", true, true},
    {"GECentricityCorrespondenceNarrative", R::TemplatePath, "", "CqReport::WriteLogicianNarrativeHL7", true, true},
    {"EpicCare", R::TemplatePath, "", "CqReport::WriteEpicCareHL7", true, false},
    {"EpicCareLocal", R::TemplatePath, "", "CqReport::WriteEpicCareHL7.Local", true, false},
    {"CernerHL7", R::TemplatePath, "", "CqReport::WriteCernerHL7", true, false},
    {"CernerHL7QRN", R::TemplatePath, "", "CqReport::WriteCernerHL7QRN", false, false},
    {"CernerHL7QuestionsAnswers", R::TemplatePath, "", "CqReport::WriteCernerHL7QuestionsAnswers", true, false},
    {"CernerHL7Custom1", R::TemplatePath, "", "CqReport::WriteCernerHL7Custom1", true, false},
    {"CernerHL7ZIB", R::TemplatePath, "", "CqReport::WriteCernerHL7ZIB", true, false},
    {"KelvaraHL7", R::TemplatePath, "", "CqReport::WriteKelvaraHL7", true, false},
}};

struct ReportWriterTable {
    std::mutex mutex;
    std::map<std::string, CqReportWriter, std::less<>> writers;
};

ReportWriterTable& ReportWriters()
{
    static ReportWriterTable table;
    return table;
}

}  // namespace

const CqReportRouteEntry* FindReportRoute(std::string_view outputType)
{
    for (const CqReportRouteEntry& e : kReportRoutes)
        if (vexa::EqualsNoCase(e.outputType, outputType))
            return &e;
    return nullptr;
}

std::span<const CqReportRouteEntry> GetReportRoutes()
{
    return kReportRoutes;
}

void RegisterReportWriter(std::string_view name, CqReportWriter writer)
{
    ReportWriterTable& table = ReportWriters();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.writers[std::string(name)] = std::move(writer);
}

CqReportWriter FindReportWriter(std::string_view name)
{
    ReportWriterTable& table = ReportWriters();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.writers.find(name);
    return it == table.writers.end() ? CqReportWriter() : it->second;
}
