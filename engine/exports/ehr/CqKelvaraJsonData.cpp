/*
 * Gathers into one CqKelvaraJsonData what the Kelvara export reads from a report: template
 * parameters, patient, provider and encounter from the screening, and the complaint, template and
 * follow-up lists. Only when the report has a knowledge base does it add code properties,
 * findings, cleaned-up result items, scales, answered items and encounter information. Scale
 * reading rebuilds the answers from the result items and scores them again through CqScaleScorer.
 * The nested-report function holds a reference to the report, so the report must still exist
 * whenever that function is called.
 */
#include "exports/ehr/CqKelvaraJsonData.h"

#include "interview/CqScreeningData.h"
#include "kbfiles/CqDataFile.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "interview/CqDataFileScaleKnowledge.h"
#include "kelvara/CqKelvaraFinding.h"
#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportTexts.h"
#include "scales/CqScaleAnswer.h"
#include "scales/CqScaleDefinition.h"
#include "scales/CqScaleOpioidRiskTool.h"
#include "scales/CqScaleScorer.h"

namespace {

// Prefix of the template's output-type tag; the tag's value runs from here to the next "%>".
const char* const kOutputTypeTag = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=";
// The scale OID for which the scale definition and the patient's responses are read.
const char* const kKelvaraSwycOid = "1.5.377.1";
// Control questions out, repeated and same-code items merged, general
// findings kept.
constexpr int32_t kFindingItemOptions = 1 | 2 | 4 | 64;

// The nested report runs on a copy of the screening as the export found it.
std::string CreateNestedReport(const CqReport& report, const std::string& outputType)
{
    // The caller's template text is used when it is not empty; otherwise the template's own text
    // is used.
    const CqReportTemplate& source = report.GetTemplate();
    const std::string text = source.GetCallerText().empty() ? source.GetText() : source.GetCallerText();
    CqReportTemplate tmpl;
    tmpl.SetText(CqKelvaraJsonData::WithOutputType(text, outputType));
    // The nested report gets the source report's data file and screening data with the rewritten
    // template, then renders its text.
    CqReport nested;
    nested.SetDataFile(report.GetDataFile());
    nested.SetReportTemplate(tmpl);
    nested.SetScreeningData(report.GetReportScreeningData());
    nested.CreateReport();
    return nested.GetReport();
}

}  // namespace

std::string CqKelvaraJsonData::WithOutputType(const std::string& templateText, const std::string& outputType)
{
    const std::string tag = kOutputTypeTag;
    // Only the first tag is used, and its closing "%>" is searched for after the "=".
    const size_t start = templateText.find(tag);
    const size_t close = start == std::string::npos ? std::string::npos : templateText.find("%>", start + tag.size());
    // Without a tag, or with one that never closes, a new tag goes in front and the text is kept
    // whole: "abc" with "rtf" gives "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%>abc".
    if (close == std::string::npos)
        return tag + outputType + "%>" + templateText;
    // Keeps everything up to the "=" and from the "%>" on, so only the old value is replaced:
    // "...=json%>x" with "txt2" gives "...=txt2%>x".
    return templateText.substr(0, start + tag.size()) + outputType + templateText.substr(close);
}

namespace {

// The opioid risk tool's item points come from a fresh scale scored on the
// answers, as its stored result keeps only the sum; the SWYC milestones
// take the patient's choices from the answers' scale codes.
void ReadKelvaraScales(const CqReport& report, const CqScreeningData& screening, const CqDataFile* pDataFile,
                       CqKelvaraJsonData& data)
{
    const CqScaleDefinitionPtrArray* pDefinitions = report.Texts().ScaleDefinitions();
    CqScaleAnswers answers;
    // Each non-null result item gives one answer made of its question-set key and its form value,
    // in result order. Both scorers below read this list.
    for (const CqResultItem* p : screening.Results().GetResultItems().GetElements())
        if (p != nullptr)
            answers.push_back(CqScaleAnswer{p->GetQSetQAIdKey(), p->GetFormValue()});
    const CqDataFileScaleKnowledge knowledge(pDataFile);
    for (const CqScale& scale : screening.Derived().GetScales()) {
        CqKelvaraScale out;
        out.oid = scale.GetOID().GetText();
        out.nScore = scale.GetScore();
        out.nId = scale.GetId();
        out.nForcedBand = scale.GetForcedBand();
        CqScaleDefinition* pDefinition = nullptr;
        // The definition and responses are filled only when the definitions exist and hold the
        // scale's id. Otherwise pDefinition stays null and both response lists stay empty.
        if (vexa::EqualsNoCase(out.oid, kKelvaraSwycOid) && pDefinitions != nullptr &&
            pDefinitions->Lookup(scale.GetId(), &pDefinition) && pDefinition != nullptr) {
            out.pDefinition = pDefinition;
            CqScaleScorer scorer;
            scorer.SetAnswers(&answers);
            scorer.SetDataFile(&knowledge);
            scorer.GetScaleResponses(scale, out.responseQuestionIds, out.responseAnswerIds);
        }
        // For the opioid risk tool (the OID the scale table lists under that name), the answers
        // are scored again on a new tool object with the patient's ages. This is what lets the
        // per-item points be read out.
        if (vexa::EqualsNoCase(out.oid, "1.5.374.1")) {
            CqScalePatient patient;
            const CqUser& user = screening.People().GetPatient();
            if (user.IsDOBSet())
                patient.SetGender(user.GetGender());
            patient.SetAges(user.GetAgeDays(), user.GetAgeYears(), user.GetCompletedAgeMonths());
            CqScaleOpioidRiskTool ort;
            CqScaleScorer scorer;
            scorer.SetDataFile(&knowledge);
            scorer.SetAnswers(&answers);
            scorer.SetUser(patient);
            scorer.ScoreScale(&ort);
            ort.GetItemAnswers(out.ortItemPoints);
        }
        // Every screening scale gives exactly one entry, whether or not either branch above ran.
        data.scales.push_back(std::move(out));
    }
}

}  // namespace

CqKelvaraJsonData CqKelvaraJsonData::FromReport(CqReport& report)
{
    CqKelvaraJsonData data;
    const CqReportParameters& params = report.Context().Parameters();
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
    // Each follow-up byte becomes a boolean, with any nonzero value meaning a follow-up.
    for (uint8_t flag : lists.GetKelvaraFollowups())
        data.followups.push_back(flag != 0);
    data.historian = report.Texts().HistorianText();
    data.encounterNamespace = screening.Encounter().GetEncounterSettings().GetNamespace().GetNamespace();

    // Without a knowledge base every field below keeps its default, so bHasDataFile stays false
    // and the lists stay empty.
    if (pDataFile != nullptr) {
        CStringArray names;
        names.Add("PregnancyHistory.GestationalAge");
        CMapStringToString values;
        screening.Results().CollectPEDCodeProperties(pDataFile, names, values);
        // Copies each collected PED-code property into the record's map under its own key.
        values.ForEach([&](const std::string& key, const std::string& value) { data.codeProperties[key] = value; });
        data.pFindings = pDataFile->GetKelvaraFindings();
        data.pDataFile = pDataFile;
        screening.Results().CopyResultItems(kFindingItemOptions, data.resultItems);
        data.bHasDataFile = true;
        ReadKelvaraScales(report, screening, pDataFile, data);
        // Both reads must succeed. The && skips the second read when the first fails, so dhpiItems
        // is then never filled.
        data.bHasCodeMaps =
            CqKelvaraAnsweredItems::Read(data.resultItems, pDataFile, data.encounterNamespace, data.mappedItems) &&
            CqKelvaraAnsweredItems::Read(screening, pDataFile, 3, data.encounterNamespace, data.dhpiItems);
        // Each answered item whose question set has encounter information adds its report data.
        // Items without it add nothing, so this list can be shorter than the items.
        if (const CqMapQSetIdToKelvaraEncounterInfoPtr* pMap = pDataFile->GetQSetIdToKelvaraEncounterInfoMap()) {
            data.bHasEncounterInfoMap = true;
            for (const CqResultItem* pItem : screening.Results().GetResultItems().GetElements())
                if (pItem != nullptr)
                    if (const CqKelvaraEncounterInfo* pInfo = pMap->LookupInfo(pItem->GetQSetId()))
                        data.answeredReportData.push_back(pInfo->GetReportData());
        }
    }
    // The lambda captures the report by reference; the report is used only when the function is
    // called, not when the record is built.
    data.createNestedReport = [&report](const std::string& outputType) {
        return CreateNestedReport(report, outputType);
    };
    return data;
}
