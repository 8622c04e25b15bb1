#pragma once
// What the screening XML document reads of a report: plain records filled
// once by FromReport, so the writer never reaches into the report and tests
// can build a document from records written by hand. Texts are as the
// report engine gives them (tag brackets restored); the writer escapes.
#include <cstdint>
#include <string>
#include <vector>

#include "exports/CqExportDocumentData.h"
#include "platform/OleDateTime.h"

class CqReport;

struct CqXmlMediNotesCode {
    int32_t nId = -1;  // 1 is the "None" code
    std::string objectId;
    std::string objectType;
    std::string objectText;
    std::string objectChoice;
};

// The codes of one answered item.
struct CqXmlCodeEntry {
    int32_t nHVId = -1;  // -1: no HV code
    std::string narrative;
    std::string doctorText;
    std::string patientText;
    std::string abbrDoctorText;
    int32_t nMedcinId = 0;  // 0: none
    CqXmlMediNotesCode mediNotes{1, "", "", "", ""};
};

// One report item of the item tree.
struct CqXmlSection {
    std::string tag;  // the category's short name
    std::string heading;
    int32_t nLevel = 0;
    std::string positive;
    std::string denied;
    std::string reported;
    std::vector<CqXmlCodeEntry> positiveCodes;
    std::vector<CqXmlCodeEntry> deniedCodes;
    std::vector<CqXmlCodeEntry> reportedCodes;

    bool HasNarrative() const { return !positive.empty() || !denied.empty() || !reported.empty(); }
};

struct CqXmlRiskFactor {
    std::string name;
    bool bModifiable = false;
    std::string answer;
    int32_t nScore = 0;  // the factor's value when positive, else 0
};

struct CqXmlHealthRisk {
    std::string name;
    std::string level;
    int32_t nTotalScore = 0;
    std::vector<CqXmlRiskFactor> factors;
};

struct CqXmlQuestion {
    std::string question;
    std::string answer;
    bool bSkipped = false;
};

struct CqScreeningXmlData {
    std::string outputType;
    // The report switches ("1" is on).
    bool bCarePlan = false;
    bool bHealthRisks = false;
    bool bRiskHigh = false;
    bool bRiskAverage = false;
    bool bRiskLow = false;
    bool bHpiPerComplaint = false;
    bool bSkippedQuestions = false;
    bool bQuestionsAsked = false;

    COleDateTime startTime;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    int32_t nGender = 0;  // 2 is female
    COleDateTime birthDate;
    std::string patientId;
    std::string providerName;
    std::string providerLocation;
    std::string providerId;

    std::vector<std::string> carePlan;
    std::vector<CqXmlHealthRisk> healthRisks;
    std::string historian;
    std::string chiefComplaintHeading;
    std::string chiefComplaintNarrative;  // opens with the age and gender text
    CqXmlMediNotesCode chiefComplaintCode;
    std::vector<CqXmlSection> sections;  // the whole item tree, unpruned
    std::string hpiShortName;            // empty without an HPI category
    std::vector<CqCDAScale> scales;
    std::vector<CqXmlQuestion> questions;  // every result item, in order

    bool IsSOAPWare() const;
    static CqScreeningXmlData FromReport(const CqReport& report);
};
