#pragma once
// Everything the Kelvara export reads, taken once from the report, its
// template parameters, its screening data and the knowledge base. The
// writer works on this record alone, so tests can fill it directly; the
// nested reports it embeds come through a function the record carries.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exports/json/CqJsonNarrativeData.h"
#include "exports/ehr/CqKelvaraAnsweredItems.h"
#include "interview/CqResultItem.h"
#include "interview/CqUser.h"
#include "platform/OleDateTime.h"

class CqDataFile;
class CqKelvaraFindingPtrArray;
class CqReport;
class CqScaleDefinition;

// Name, abbreviation and group, as the JSON narrative reads them.
using CqKelvaraSpeciality = CqJsonNarrativeSpeciality;

struct CqKelvaraComplaint {
    std::string text;
    std::string name;
};

// A scored scale: its OID, its score and, for the opioid risk tool, the
// points per item from the answers (index = item number, 0 unused).
struct CqKelvaraScale {
    std::string oid;
    int32_t nScore = 0;
    std::vector<uint32_t> ortItemPoints;
    // For the developmental screening: the scale's id and forced band, its
    // definition in the report language (the knowledge base's; null
    // without) and the patient's responses as question and choice ids.
    int32_t nId = -1;
    int32_t nForcedBand = -1;
    const CqScaleDefinition* pDefinition = nullptr;
    std::vector<std::string> responseQuestionIds{};
    std::vector<std::string> responseAnswerIds{};
};

struct CqKelvaraJsonData {
    std::string cultureName;  // of the report language; empty gives "en-US"
    std::string customData;   // the host's context JSON
    std::string enterpriseId;
    std::string practiceId;
    std::string personId;
    std::string personNumber;
    std::string ehrEncounterId;
    bool bDebugOutputIds = false;

    CqUser patient;
    std::string patientGuid;  // in braces
    int32_t nGender = 0;      // the patient's gender code
    COleDateTime birthDate;   // invalid when the patient has none
    COleDateTime startTime;   // in the patient's time zone
    std::string employerName;

    std::string providerName;
    std::string providerLocation;
    std::string providerId;
    std::vector<CqKelvaraSpeciality> specialities;  // only those the knowledge base knows

    std::vector<CqKelvaraComplaint> complaints;
    // The screening's encounter lists: template names and chief complaints
    // filled independently; the follow-up flags parallel to the complaints.
    std::vector<std::string> templateNames;
    std::vector<std::string> chiefComplaints;
    std::vector<bool> followups;
    std::string historian;
    std::string encounterNamespace;
    // PED-code variables of the answered items by name.
    std::map<std::string, std::string> codeProperties;

    // False when the knowledge base has no encounter-information map.
    bool bHasEncounterInfoMap = false;
    // The vendor JSON of the encounter information of each answered item's
    // question set, in answer order (one entry per item).
    std::vector<std::string> answeredReportData;
    // False without a loaded knowledge base.
    bool bHasDataFile = false;
    // The screening's scored scales, in order.
    std::vector<CqKelvaraScale> scales;
    // The answered items with the vendor findings their PED codes reach, as
    // the comment sections read them: the result items below (option bits
    // 71) and those of the option bits 3; false without the knowledge
    // base's code maps.
    bool bHasCodeMaps = false;
    std::vector<CqKelvaraAnsweredItem> mappedItems;
    std::vector<CqKelvaraAnsweredItem> dhpiItems;
    // The knowledge base's vendor findings (not owned); null without them.
    const CqKelvaraFindingPtrArray* pFindings = nullptr;
    // The knowledge base (not owned) the findings are mapped through; null
    // without one.
    const CqDataFile* pDataFile = nullptr;
    // The answered items the findings map, cleaned up with the option bits
    // 1, 2, 4 and 64 (control questions out, repeats merged, general
    // findings kept), in answer order.
    std::vector<CqResultItem> resultItems;

    // The report of another output type ("rtf", "RTFColumn", "txt2") on
    // the same screening; without a function the text is empty.
    std::function<std::string(const std::string& outputType)> createNestedReport;

    static CqKelvaraJsonData FromReport(CqReport& report);
    // The template text with its output type set to the type: the first
    // output-type tag's value replaced, or a tag put in front.
    static std::string WithOutputType(const std::string& templateText, const std::string& outputType);
};
