#pragma once
// What the practice-system exports (HV-code lines, the A4 record) read from
// a finished report: the patient, the visit, the complaints' A4 codes and
// every result item of the report-item tree in order, with the report's
// inclusion filters already applied. The writers work on this record alone,
// so tests can fill it directly.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"
#include "terminology/CqICD9A4Codes.h"

class CqReport;

struct CqPracticeFinding {
    // HV code of the answer and its text as the report's terminology
    // selects it (already through FormatCodeText).
    int32_t nHVCodeId = -1;
    std::string hvCodeText;
    bool bPositive = false;
    bool bNegativeDenied = false;
    bool bNegativeReported = false;
    // The report's filters for this item.
    bool bPositiveIncluded = true;
    bool bNegativeIncluded = true;
    std::string categoryTitle;

    // A4 codes of the item.
    CqA4ComplaintCode a4Complaint;
    CqA4DetailCode a4Detail;
    int32_t nA4HVCodeId = -1;
    std::string a4HVDoctorText;  // empty for the placeholder code
    std::string flaggedAnswerText;

    int32_t nQSetId = -1;
    int32_t nQuestionId = -1;
    std::string questionText;
    int32_t nAnswerId = -1;
    std::string answerText;
};

struct CqPracticeExportData {
    std::string patientGuid;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    int32_t nBirthMonth = 0;
    int32_t nBirthDay = 0;
    int32_t nBirthYear = 0;
    int32_t nGender = 0;  // 1 male, 2 female, else unknown
    std::string patientId;

    COleDateTime startTime;
    std::string providerName;
    std::string providerId;
    std::string providerLocation;

    // The complaints' A4 codes in stored order.
    std::vector<CqA4ComplaintCode> complaintCodes;
    std::vector<CqPracticeFinding> findings;

    // Engine INI [A4] OutputQA, read once per report.
    bool bA4OutputQA = false;

    static CqPracticeExportData FromReport(const CqReport& report);
    // [A4] OutputQA of an INI file; a missing file or key reads as off.
    static bool ReadA4OutputQA(const std::filesystem::path& iniFile);
    // "M", "F" or "U".
    std::string GenderLetter() const;
};
