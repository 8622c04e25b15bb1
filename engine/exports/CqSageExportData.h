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

struct CqSageItem {
    int32_t nSequence = 0;
    int32_t nQSetId = -1;
    int32_t nQuestionId = -1;
    int32_t nAnswerId = -1;
    bool bReviewOfSystems = false;
    bool bHasPEDCodes = false;
    std::vector<CqSagePEDCode> pedCodes;
};

struct CqSageScale {
    std::string oid;
    int32_t nScore = 0;
};

struct CqSageExportData {
    std::string documentSource;
    std::string providerId;
    std::string patientId;
    std::string patientGuid;
    COleDateTime startTime;
    bool bOutputIds = false;
    bool bKnowledgeBase = false;
    std::vector<CqSageItem> items;
    std::vector<CqSageScale> scales;

    // Reads the report, its screening data and the knowledge base the
    // report was built with.
    static CqSageExportData FromReport(const CqReport& report);
};
