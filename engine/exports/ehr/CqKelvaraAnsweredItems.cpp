/*
 * Turns screening result items into answered items that carry their encounter information, form
 * variables and vendor findings. The screening overload only picks the results by option bits and
 * then delegates to the list overload. The list overload does the work through three maps of the
 * data file.
 */
#include "exports/ehr/CqKelvaraAnsweredItems.h"

#include "interview/CqScreeningData.h"
#include "kbfiles/CqDataFile.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "model/CqKnowledgeMaps.h"
#include "platform/CStringArray.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqPEDCode.h"

bool CqKelvaraAnsweredItems::Read(const CqScreeningData& screening, const CqDataFile* pDataFile, int32_t nOptions,
                                  const std::string& encounterNamespace, std::vector<CqKelvaraAnsweredItem>& items)
{
    std::vector<CqResultItem> results;
    screening.Results().CopyResultItems(nOptions, results);
    return Read(results, pDataFile, encounterNamespace, items);
}

bool CqKelvaraAnsweredItems::Read(const std::vector<CqResultItem>& results, const CqDataFile* pDataFile,
                                  const std::string& encounterNamespace, std::vector<CqKelvaraAnsweredItem>& items)
{
    // The output is cleared first, so a false return leaves no items.
    items.clear();
    const CqMapQQAToPEDCodePtrArray* pCodeMap = pDataFile != nullptr ? pDataFile->GetQQAToPEDCodeMap() : nullptr;
    const CqMapPEDCodeFindingToMedicalFindingPtr* pFindingMap =
        pDataFile != nullptr ? pDataFile->GetPEDCodeFindingToMedicalFindingMap() : nullptr;
    // Both code maps are required. A missing encounter information map only leaves pEncounterInfo
    // null.
    if (pCodeMap == nullptr || pFindingMap == nullptr)
        return false;
    const CqMapQSetIdToKelvaraEncounterInfoPtr* pInfoMap = pDataFile->GetQSetIdToKelvaraEncounterInfoMap();

    // One item is pushed for every result, even one without codes, so items match results by
    // position.
    for (const CqResultItem& result : results) {
        CqKelvaraAnsweredItem item;
        item.pEncounterInfo = pInfoMap != nullptr ? pInfoMap->LookupInfo(result.GetQSetId()) : nullptr;
        CStringArray variables;
        result.GetFormVariables(variables);
        for (int32_t i = 0; i < variables.GetSize(); ++i)
            item.formVariables.push_back(variables[i]);
        CqPEDCodePtrArray* pCodes = nullptr;
        if (pCodeMap->Lookup(result.GetQSetQAIdKey(), pCodes) && pCodes != nullptr) {
            for (const CqPEDCode* pCode : pCodes->GetData()) {
                // Only codes under the encounter namespace are kept. A code that fails here, or in
                // the finding lookup below, is skipped while its siblings are still tried.
                if (pCode == nullptr || !pCode->MatchesOid(encounterNamespace))
                    continue;
                CqMedicalFinding* pMedical = nullptr;
                // The medical finding is keyed by the code's id together with the answer's
                // category, so one code can reach different findings for different answers.
                if (!pFindingMap->Lookup(CqPEDCodeFinding(pCode->GetId(), result.GetAnswerRef().GetCategory()),
                                         pMedical) ||
                    pMedical == nullptr || pMedical->GetKelvaraFinding() == nullptr)
                    continue;
                CqKelvaraCodeFinding code;
                code.pFinding = pMedical->GetKelvaraFinding();
                code.pCode = pCode;
                item.codes.push_back(std::move(code));
            }
        }
        items.push_back(std::move(item));
    }
    return true;
}
