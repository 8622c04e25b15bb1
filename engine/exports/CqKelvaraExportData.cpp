/*
 * Gathers what the Kelvara export reads from a report into one record: report parameters, patient,
 * provider and encounter fields, and the complaint and Kelvara lists. When the report has a data
 * file, it also reads PED-code properties, vendor findings and the report data of answered
 * question sets. It stores a callback that builds a nested report for a given output-file type,
 * using WithOutputType to set that type in the template text first.
 */
#include "exports/CqKelvaraExportData.h"

#include "interview/CqScreeningData.h"
#include "kbfiles/CqDataFile.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "kelvara/CqKelvaraFinding.h"
#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "report/CqReport.h"

namespace {

// The opening of the directive that names the output file type; its value runs to the next "%>".
const char* const kOutputTypeTag = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=";

// The nested report runs on a copy of the screening as the export found it.
std::string CreateNestedReport(const CqReport& report, const std::string& outputType)
{
    const CqReportTemplate& source = report.GetTemplate();
    // The caller's text, when present, is used in place of the template's own text.
    const std::string text = source.GetCallerText().empty() ? source.GetText() : source.GetCallerText();
    CqReportTemplate tmpl;
    tmpl.SetKind(source.GetKind());
    tmpl.SetText(CqKelvaraExportData::WithOutputType(text, outputType));
    CqReport nested;
    nested.SetDataFile(report.GetDataFile());
    nested.SetReportTemplate(tmpl);
    // Kind, data file and screening data come from the outer report, so the nested report is built
    // from the same answers.
    nested.SetScreeningData(report.GetReportScreeningData());
    nested.CreateReport();
    return nested.GetReport();
}

}  // namespace

// Replaces the value of the first output-type directive, or prepends a new directive when there is
// none or it is never closed. For example, "A<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=pdf%>B" with "xml"
// becomes "A<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=xml%>B".
std::string CqKelvaraExportData::WithOutputType(const std::string& templateText, const std::string& outputType)
{
    const std::string tag = kOutputTypeTag;
    const size_t start = templateText.find(tag);
    const size_t close = start == std::string::npos ? std::string::npos : templateText.find("%>", start + tag.size());
    if (close == std::string::npos)
        return tag + outputType + "%>" + templateText;
    return templateText.substr(0, start + tag.size()) + outputType + templateText.substr(close);
}

CqKelvaraExportData CqKelvaraExportData::FromReport(CqReport& report)
{
    CqKelvaraExportData data;
    const CqReportParameters& params = report.Parameters();
    const CqScreeningData& screening = report.GetReportScreeningData();
    const CqDataFile* pDataFile = report.GetDataFile();

    data.cultureName = params.GetReportLanguage().GetCultureName();
    data.customData = params.GetCustomData();
    data.enterpriseId = params.GetEnterpriseId();
    data.practiceId = params.GetPracticeId();
    data.personId = params.GetPersonId();
    data.personNumber = params.GetPersonNumber();
    data.ehrEncounterId = params.GetEHREncounterId();
    data.bDebugOutputIds = params.IsDebugOutputIDs();

    data.patient = screening.People().GetPatient();
    data.patientGuid = screening.People().GetPatientGuid();
    data.nGender = screening.People().GetPatientGender().GetGender();
    data.birthDate = screening.People().GetPatientBirthDate();
    data.startTime = screening.Encounter().GetStartTime();
    data.employerName = screening.People().GetEmployerName();

    const CqProvider& provider = screening.People().GetProvider();
    data.providerName = provider.GetName();
    data.providerLocation = provider.GetLocation();
    data.providerId = provider.GetId();
    data.specialities = CqJsonNarrativeData::KnownSpecialities(report);

    for (const CqComplaint& complaint : screening.GetComplaints())
        data.complaints.push_back({complaint.GetText(), complaint.GetName()});
    const CqScreeningKelvara& lists = screening.Kelvara();
    data.templateNames = lists.GetStringList();
    data.chiefComplaints = lists.GetKelvaraChiefComplaints();
    // Each follow-up byte becomes one bool in order; any nonzero byte counts as true.
    for (uint8_t flag : lists.GetKelvaraFollowups())
        data.followups.push_back(flag != 0);
    data.historian = report.Findings().GetHistorianText();
    data.encounterNamespace = screening.Encounter().GetEncounterSettings().GetNamespace().GetNamespace();

    // Without a data file, none of the knowledge-base fields below are filled.
    if (pDataFile != nullptr) {
        CStringArray names;
        names.Add("PregnancyHistory.GestationalAge");
        CMapStringToString values;
        screening.Results().CollectPEDCodeProperties(pDataFile, names, values);
        values.ForEach([&](const std::string& key, const std::string& value) { data.codeProperties[key] = value; });
        data.pFindings = pDataFile->GetKelvaraFindings();
        // bHasEncounterInfoMap records only that the map exists, even if no item matches. Null
        // items and items without info are skipped, and matches keep result-item order.
        if (const CqMapQSetIdToKelvaraEncounterInfoPtr* pMap = pDataFile->GetQSetIdToKelvaraEncounterInfoMap()) {
            data.bHasEncounterInfoMap = true;
            for (const CqResultItem* pItem : screening.Results().GetResultItems().GetElements())
                if (pItem != nullptr)
                    if (const CqKelvaraEncounterInfo* pInfo = pMap->LookupInfo(pItem->GetQSetId()))
                        data.answeredReportData.push_back(pInfo->GetReportData());
        }
    }
    // The callback holds the report by reference, so it must not run after that report is
    // destroyed.
    data.createNestedReport = [&report](const std::string& outputType) {
        return CreateNestedReport(report, outputType);
    };
    return data;
}
