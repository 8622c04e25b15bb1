#pragma once
// Everything the customer risk-factor document reads, taken once from the
// report's screening data. The writer works on this record alone, so tests
// can fill it directly.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "risk/CqHealthRisk.h"

class CqReport;

struct CqRiskFactorsScale {
    std::string title;
    std::string description;
    std::string reference;
    std::string scoreText;
    bool bPercentOfMaximum = false;
    std::string interpretation;
    // The scoring key, one entry per band in band order.
    std::vector<std::string> bandTexts;
    std::vector<int32_t> lower;
    std::vector<int32_t> upper;
};

// One PED code property of an answer, by the OIDs of its name and value.
struct CqRiskFactorsProperty {
    std::string nameOid;
    std::string valueOid;
};

struct CqRiskFactorsData {
    std::string patientId;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    std::string gender;  // the gender's name; "male" / "female" when it has none
    // Each -1 when the date of birth is not a valid date.
    int32_t nBirthYear = -1;
    int32_t nBirthMonth = -1;
    int32_t nBirthDay = -1;
    // Full years at the screening's start; -1 under three years or when a
    // date is not valid.
    int32_t nAgeYears = -1;

    std::vector<CqRiskFactorsScale> scales;  // the scored scales, stored order
    std::vector<CqHealthRisk> healthRisks;   // copies, stored order
    // The property lists of the positive answers that have any, in
    // question-id order, without control questions and repeated answers.
    std::vector<std::vector<CqRiskFactorsProperty>> measurementAnswers;
    // Question id and answer id of every result item, stored order.
    std::vector<std::pair<int32_t, int32_t>> answers;

    static CqRiskFactorsData FromReport(const CqReport& report);
};
