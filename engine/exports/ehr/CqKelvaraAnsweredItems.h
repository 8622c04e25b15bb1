#pragma once
// The answered items of a screening as the Kelvara comment sections read
// them: for each item its question set's encounter information, its
// question-form variables and every PED code of its answer that reaches a
// vendor finding (through the code's medical finding under the encounter
// namespace), with that code for the complaint it may announce.
#include <cstdint>
#include <string>
#include <vector>

class CqDataFile;
class CqKelvaraEncounterInfo;
class CqKelvaraFinding;
class CqPEDCode;
class CqResultItem;
class CqScreeningData;

struct CqKelvaraCodeFinding {
    const CqKelvaraFinding* pFinding = nullptr;  // the knowledge base's, never null in a list
    const CqPEDCode* pCode = nullptr;            // the code (its dynamic-HPI complaint, if any)
};

struct CqKelvaraAnsweredItem {
    const CqKelvaraEncounterInfo* pEncounterInfo = nullptr;  // of the item's question set, null without
    std::vector<std::string> formVariables;
    std::vector<CqKelvaraCodeFinding> codes;
};

class CqKelvaraAnsweredItems {
public:
    // The result items chosen by the option bits, in order. False, with no
    // items, when the knowledge base lacks the answer-to-code or the
    // code-to-medical-finding map.
    [[nodiscard]] static bool Read(const CqScreeningData& screening, const CqDataFile* pDataFile, int32_t nOptions,
                                   const std::string& encounterNamespace, std::vector<CqKelvaraAnsweredItem>& items);
    // The same for result items already chosen.
    [[nodiscard]] static bool Read(const std::vector<CqResultItem>& results, const CqDataFile* pDataFile,
                                   const std::string& encounterNamespace, std::vector<CqKelvaraAnsweredItem>& items);
};
