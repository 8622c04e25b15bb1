/*
 * Reads a report into the record the encounter XML writer uses: visit fields, scored scales and
 * the selected result items. Result items are read only when the data file supplies both the
 * question-answer-to-PED-code map and the PED-code-to-medical-finding map. Each item carries its
 * PED codes and the MEDCIN finding each code maps to. Type references are flattened to code text,
 * so the writer never touches the knowledge base.
 */
#include "exports/CqSageExportData.h"

#include "interview/CqScreeningData.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "report/CqReport.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqPEDCode.h"

namespace {

// Result items as the report engine selects them for its own items.
constexpr int32_t kSageResultOptions = 7;

// The code text of a type record; empty when absent or the placeholder.
std::string SageTypeCode(const CqMedcinTypeEntry* p)
{
    // A null record and a record with id 1 both give empty text.
    return p != nullptr && p->GetId() != 1 ? p->GetCode() : std::string();
}

// Numeric fields pass through unchanged; each type reference becomes its code text.
CqSageMedcinRecord SageRecordOf(const CqMedcinFinding& f)
{
    CqSageMedcinRecord m;
    m.nRecordId = f.GetId();
    m.nMedcinId = f.GetMedcinId();
    m.modifier = SageTypeCode(f.GetModifier());
    m.prefix = SageTypeCode(f.GetPrefix());
    m.result = SageTypeCode(f.GetResult());
    m.dValue = f.GetValue();
    m.valueUnit = SageTypeCode(f.GetValueUnit());
    m.dDuration = f.GetDuration();
    m.durationUnit = SageTypeCode(f.GetDurationUnit());
    m.episode = SageTypeCode(f.GetEpisode());
    m.dLastFrom = f.GetLastFrom();
    m.dLastTo = f.GetLastTo();
    m.dOccurFrom = f.GetOccurFrom();
    m.dOccurTo = f.GetOccurTo();
    m.lastFromUnit = SageTypeCode(f.GetLastFromUnit());
    m.lastToUnit = SageTypeCode(f.GetLastToUnit());
    m.occurFromUnit = SageTypeCode(f.GetOccurFromUnit());
    m.occurToUnit = SageTypeCode(f.GetOccurToUnit());
    m.ros = f.GetRos();
    m.note = f.GetNote();
    m.status = SageTypeCode(f.GetStatus());
    return m;
}

}  // namespace

CqSageExportData CqSageExportData::FromReport(const CqReport& report)
{
    CqSageExportData data;
    const CqScreeningData& screening = report.GetReportScreeningData();
    const auto& properties = screening.Properties().GetStringProperties();
    // documentSource stays empty unless the screening has this property.
    if (auto it = properties.find("Sage.Intergy.DocumentSource"); it != properties.end())
        data.documentSource = it->second;
    data.providerId = screening.People().GetProvider().GetId();
    data.patientId = screening.People().GetPatientId();
    data.patientGuid = screening.People().GetPatientGuid();
    data.startTime = screening.Encounter().GetStartTime();
    data.bOutputIds = report.Parameters().IsDebugOutputIDs();
    for (const CqScale& scale : screening.Derived().GetScales())
        data.scales.push_back({scale.GetOID().GetText(), scale.GetScore()});

    const CqDataFile* pFile = report.GetDataFile();
    const CqMapQQAToPEDCodePtrArray* pCodeMap = pFile != nullptr ? pFile->GetQQAToPEDCodeMap() : nullptr;
    const CqMapPEDCodeFindingToMedicalFindingPtr* pFindingMap =
        pFile != nullptr ? pFile->GetPEDCodeFindingToMedicalFindingMap() : nullptr;
    // Both maps are needed. Without either one, items stays empty, though the visit fields and
    // scales are already set.
    data.bKnowledgeBase = pCodeMap != nullptr && pFindingMap != nullptr;
    if (!data.bKnowledgeBase)
        return data;

    std::vector<CqResultItem> results;
    screening.Results().CopyResultItems(kSageResultOptions, results);
    for (const CqResultItem& r : results) {
        CqSageItem item;
        item.nSequence = r.GetSequence();
        item.nQSetId = r.GetQSetId();
        item.nQuestionId = r.GetQuestionId();
        item.nAnswerId = r.GetAnswerRef().GetId();
        item.bReviewOfSystems = r.GetCategory().IsFlag3();
        CqPEDCodePtrArray* pCodes = nullptr;
        // When the lookup fails or yields null, the loop adds no codes, but the item is still
        // pushed.
        item.bHasPEDCodes = pCodeMap->Lookup(r.GetQSetQAIdKey(), pCodes) && pCodes != nullptr;
        for (int32_t i = 0; item.bHasPEDCodes && i < pCodes->GetSize(); ++i) {
            const CqPEDCode* pCode = pCodes->GetAt(i);
            // Null entries are skipped, so pedCodes can be shorter than the mapped array.
            if (pCode == nullptr)
                continue;
            CqSagePEDCode ped;
            ped.nId = pCode->GetId();
            ped.text = pCode->GetText();
            CqMedicalFinding* pFinding = nullptr;
            // The key pairs the code id with the answer's category, so one PED code can map to
            // different findings depending on the answer.
            ped.bHasMedicalFinding =
                pFindingMap->Lookup(CqPEDCodeFinding(pCode->GetId(), r.GetAnswerRef().GetCategory()), pFinding) &&
                pFinding != nullptr;
            // medcin stays empty when the medical finding has no MEDCIN finding, even though
            // bHasMedicalFinding is true.
            if (ped.bHasMedicalFinding && pFinding->GetMedcinFinding() != nullptr)
                ped.medcin = SageRecordOf(*pFinding->GetMedcinFinding());
            item.pedCodes.push_back(std::move(ped));
        }
        data.items.push_back(std::move(item));
    }
    return data;
}
