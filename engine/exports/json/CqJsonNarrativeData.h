#pragma once
// Everything the JSON narrative report carries, read once from the report,
// its template parameters, its screening data and the knowledge base. The
// writer works on this record alone, so it does not depend on how the
// report, the session and the screening data keep their members, and tests
// can fill it directly.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/CxLanguage.h"
#include "platform/OleDateTime.h"
#include "scales/CqScaleDefinition.h"

class CqReport;

struct CqJsonNarrativeSpeciality {
    std::string name;
    std::string abbreviation;
    std::string group;
};

struct CqJsonNarrativeQuestionnaire {
    std::string name;
    std::string reportName;
};

struct CqJsonNarrativeCarePlanFinding {
    std::string text;
    std::string patientResponse;
};

struct CqJsonNarrativeCarePlan {
    std::string heading;  // empty: the rule is skipped
    std::vector<std::string> subHeadings;
    // Findings by key index: 0 for the heading, j + 1 for sub-heading j.
    std::vector<std::vector<CqJsonNarrativeCarePlanFinding>> findings;
};

struct CqJsonNarrativeRiskFactor {
    enum class State { Positive, Negative, NotAsked, Other };
    std::string name;
    bool bModifiable = false;
    State state = State::Other;
    int32_t nValue = 0;
};

struct CqJsonNarrativeRisk {
    std::string name;
    std::string level;  // "high", "average", "low" or empty
    std::vector<CqJsonNarrativeRiskFactor> factors;
};

struct CqJsonNarrativeItem {
    std::string title;          // in the report language
    bool bNumbered = false;     // the category's first flag
    std::vector<uint32_t> oid;  // the category OID's components
    int32_t nLevel = 0;
    std::vector<std::string> positive;
    std::vector<std::string> denied;
    std::vector<std::string> reported;
};

struct CqJsonNarrativeScale {
    std::string oid;  // dotted
    std::string title;
    std::string description;
    std::string reference;
    std::string scoreText;  // "%" already appended for percent-of-maximum scales
    bool bPercentOfMaximum = false;
    std::string interpretation;
    std::vector<std::string> bandTexts;
    std::vector<int32_t> lower;
    std::vector<int32_t> upper;

    // The scale's definition in the report language, when there is one,
    // with the patient's answer choice to each of its questions (an empty
    // choice for a question without a response).
    bool bHasDefinition = false;
    CqScaleDefinition definition;
    std::vector<CqScaleDefinitionQuestion> responseQuestions;
    std::vector<CqScaleDefinitionAnswerChoice> responseChoices;
    bool bScaleCompleted = false;
};

struct CqJsonNarrativeQuestion {
    std::string text;
    bool bHasResponses = false;
    std::vector<std::string> responses;
    bool bHasNotSelected = false;
    std::vector<std::string> notSelected;
};

// A SNOMED finding an answer leads to, in the order of the answers.
struct CqJsonNarrativeSnomedCandidate {
    int32_t nFindingId = -1;
    std::string valueJson;
    std::vector<std::string> formVariables;
    bool bTermFound = false;
    int64_t nConceptId = 0;
    std::string fullySpecifiedName;
};

// One PED code of an answered item, for the medication renewals and the
// follow-up appointment.
struct CqJsonNarrativeCodedAnswer {
    int32_t nPEDCodeId = 0;
    std::string field;  // the code's value text at index 2
    std::string formValue;
};

struct CqJsonNarrativeScaleScore {
    std::string score;
    std::string interpretation;
};

struct CqJsonNarrativeData {
    CxLanguage language;
    std::string cultureName;
    // Template parameters by key (absent: empty).
    std::map<std::string, std::string> parameters;

    COleDateTime startTime;
    std::string encounterId;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    std::string fullName;
    int32_t nGender = 0;
    COleDateTime birthDate;
    std::string patientId;
    std::string ssn;
    std::string employerName;

    std::string providerName;
    std::string providerLocation;
    std::string providerId;
    std::vector<CqJsonNarrativeSpeciality> specialities;  // only those the knowledge base knows

    std::vector<CqJsonNarrativeQuestionnaire> questionnaires;
    std::string historian;
    std::string insuranceProvider;
    bool bInsuranceEnrolled = false;

    std::vector<CqJsonNarrativeCarePlan> carePlans;
    std::vector<CqJsonNarrativeRisk> risks;
    std::string chiefComplaint;
    std::vector<CqJsonNarrativeItem> items;
    std::vector<CqJsonNarrativeScale> scales;
    std::vector<CqJsonNarrativeQuestion> questions;
    std::vector<std::string> skippedQuestions;

    // False when the knowledge base lacks the lookup structures.
    bool bHasSnomedLookups = false;
    std::vector<CqJsonNarrativeSnomedCandidate> snomed;
    // Scored scales by OID text, upper-cased.
    std::map<std::string, CqJsonNarrativeScaleScore> scaleScores;
    bool bHasPEDCodeMap = false;
    std::vector<CqJsonNarrativeCodedAnswer> codedAnswers;

    std::string Parameter(const std::string& key) const;

    static CqJsonNarrativeData FromReport(CqReport& report);
    // The provider's specialities that the knowledge base knows by
    // abbreviation, with the knowledge base's texts (none without one).
    static std::vector<CqJsonNarrativeSpeciality> KnownSpecialities(const CqReport& report);
};
