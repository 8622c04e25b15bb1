#pragma once
// Everything a PDF form report fills in, read once from the report, its
// template parameters and its screening data. The form writers work on this
// record alone, so tests can fill it directly.
#include <cstdint>
#include <string>
#include <vector>

#include "risk/CqBRCAPedigree.h"

class CqReport;

struct CqPDFFormCarePlan {
    std::string heading;  // empty: the rule still takes its number
    std::vector<std::string> subHeadings;
    // Plan item texts by key: 0 the rule's own list, k + 1 sub-heading k.
    std::vector<std::vector<std::string>> items;
};

struct CqPDFFormFinding {
    std::string heading;
    int32_t nLevel = 0;
    std::string positive;
    std::string negative1;  // denied
    std::string negative2;  // reported
};

struct CqPDFFormScale {
    std::string name;
    std::string description;
    std::string reference;
    std::string interpretation;
    std::string scoreText;  // "%" already appended for percent-of-maximum scales
    std::vector<std::string> keyLines;
    std::vector<int32_t> lower;
    std::vector<int32_t> upper;
};

struct CqPDFFormData {
    // Template parameters the narrative reads (absent: empty).
    std::string includeCarePlan;
    std::string scaleChart;
    std::string includeSkippedQuestions;

    std::string screeningDate;  // "%m-%d-%Y"
    std::string patientFullName;
    int32_t nGender = 0;
    std::string patientDOB;  // "%m-%d-%Y"
    std::string patientId;
    std::string providerName;
    std::string providerLocation;
    std::string chiefComplaint;

    bool bHasCarePlanItems = false;
    std::vector<CqPDFFormCarePlan> carePlans;
    std::string historian;
    std::vector<CqPDFFormFinding> findings;  // one per report item, report order
    std::vector<CqPDFFormScale> scales;
    std::vector<std::string> skippedQuestions;

    // The family history the BRCA form evaluates.
    CqBRCAPedigree pedigree;

    static CqPDFFormData FromReport(CqReport& report);
};
