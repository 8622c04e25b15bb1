#pragma once
// What the clinical document and the risk-assessment request read beyond an
// HL7 v2 message: the report's sections with their coded findings, the
// scored scales, the skipped questions, and the health risks. Plain records
// that CqHL7MessageData::FromReport fills, so the writers never reach into
// the report or the screening data, and tests can build them directly.
#include <cstdint>
#include <string>
#include <vector>

#include "terminology/CqOID.h"

struct CqCDAQualifier {
    bool bHasName = false;
    std::string nameOid;
    std::string nameText;
    bool bHasValue = false;
    std::string valueOid;
    std::string valueText;
};

struct CqCDAFinding {
    bool bDenied = false;  // NegativeDenied; a NegativeReported finding is not
    std::vector<CqCDAQualifier> qualifiers;
    int32_t nMedcinId = 0;  // 0: none
    std::string icd9Code;   // empty: none
    std::string icd9Text;
};

// One report item: its category and the texts filed under it.
struct CqCDACategory {
    int32_t nLevel = 0;
    std::string title;  // a numbered complaint holds the placeholder "#%d."
    CqOID oid;          // a numbered complaint holds the component 999
    bool bHPI = false;
    bool bROS = false;
    std::string positive;  // the positive paragraph
    std::string denied;    // "She denied: ..." or empty
    std::string reported;  // "She reported: ..." or empty
    std::vector<CqCDAFinding> findings;
};

struct CqCDAScaleBand {
    int32_t nLower = 0;
    int32_t nUpper = 0;
    std::string text;
};

struct CqCDAScale {
    std::string oid;
    std::string name;
    std::string description;
    std::string reference;
    std::string interpretation;
    std::string scoreText;
    bool bPercentOfMaximum = false;
    std::vector<CqCDAScaleBand> bands;
};

class CqReport;
class CqScale;
// A scored scale with its texts in the report language; a scoring-key line
// without its pair of bounds is left out (both come from one definition).
CqCDAScale ReadDocumentScale(const CqReport& report, const CqScale& scale);

struct CqCDABody {
    std::string chiefComplaintList;
    std::vector<CqCDACategory> categories;
    std::vector<CqCDAScale> scales;
    std::vector<std::string> skippedQuestions;
    std::string additionalComments;
};

struct CqRiskFactorAnswer {
    std::string name;
    bool bPositive = false;
    bool bNegative = false;
};

struct CqHealthRiskData {
    std::string name;
    std::string level;  // "low", "average", "high" or another text
    std::vector<CqRiskFactorAnswer> factors;
};

// The risk-assessment request's values.
struct CqRiskAssessmentData {
    std::string employerName;
    std::string patientFullName;
    int32_t nHeightInches = 0;
    int32_t nWeightPounds = 0;
    std::vector<CqHealthRiskData> risks;
    // From the report parameters; the credentials are never traced.
    std::string userName;
    std::string password;
    std::string domain;
    std::string hraNamespace;
};
