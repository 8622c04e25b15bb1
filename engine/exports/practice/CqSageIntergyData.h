#pragma once
// What the encounter XML for the practice system reads from a finished
// report: the visit frame, each result item with its PED codes and the
// MEDCIN finding each one maps to, and the scored scales. The writer works
// on this record alone, so tests can fill it directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"

class CqReport;

// A MEDCIN finding of the knowledge base; an empty code text means the type
// record is absent or the placeholder.
struct CqSageMedcinRecord {
    int32_t nRecordId = -1;
    int32_t nMedcinId = 0;
    std::string modifier;
    std::string prefix;
    std::string result;
    double dValue = -1;
    std::string valueUnit;
    double dDuration = -1;
    std::string durationUnit;
    std::string episode;
    double dLastFrom = -1, dLastTo = -1, dOccurFrom = -1, dOccurTo = -1;
    std::string lastFromUnit, lastToUnit, occurFromUnit, occurToUnit;
    std::string ros;
    std::string note;
    std::string status;
};

struct CqSagePEDCode {
    int32_t nId = -1;
    std::string text;  // name=value | name=value
    bool bHasMedicalFinding = false;
    std::optional<CqSageMedcinRecord> medcin;
};

// A MEDCIN term the knowledge base's PED-code-to-term map gives an item
// (the first document layout); an id of 0 means no MEDCIN id.
struct CqSageTerm {
    int32_t nMedcinId = 0;
    std::string prefix;
    std::string note;  // the term's free text
};

struct CqSageItem {
    int32_t nSequence = 0;
    int32_t nQSetId = -1;
    int32_t nQuestionId = -1;
    int32_t nAnswerId = -1;
    bool bReviewOfSystems = false;
    bool bHasPEDCodes = false;
    std::vector<CqSagePEDCode> pedCodes;

    // The first layout: the item's PED properties without its scale codes
    // ("working copy"), the terms they map to, and the duration text of the
    // second property when it states one.
    std::string categoryTitle;
    bool bPositive = false;
    bool bWorkingCopy = false;
    std::string pedText;  // name=value | name=value
    bool bTiming = false;
    std::string timingText;
    std::vector<CqSageTerm> terms;
};

struct CqSageScale {
    std::string oid;
    int32_t nScore = 0;
};

struct CqSageIntergyData {
    std::string documentSource;
    std::string providerId;
    std::string patientId;
    std::string patientGuid;
    COleDateTime startTime;
    bool bOutputIds = false;
    bool bKnowledgeBase = false;  // both maps of the second layout are there
    bool bTermMap = false;        // the PED-code-to-term map of the first layout is there
    std::vector<CqSageItem> items;
    std::vector<CqSageScale> scales;

    // Reads the report, its screening data and the knowledge base the
    // report was built with.
    static CqSageIntergyData FromReport(const CqReport& report);
};
