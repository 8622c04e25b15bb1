#pragma once
// The compiled-in texts of the resource files, as stored: English in ASCII,
// Swedish and Norwegian in Windows-1252, Czech in Windows-1250. The resource
// files convert them to UTF-8. The tables are generated from the UTF-8
// sources in data/resources by make_resource_texts.py.
#include <cstddef>
#include <cstdint>

namespace vexa::resources {

// Order of the label table; "Male"/"Other" pairs give the text for a male
// patient and for every other gender. Sentences use %s for each inserted
// piece in order.
enum Label : int {
    kAdditionalComments,
    kCarePlan,
    kChiefComplaint,
    kPatientResponsesMale,
    kPatientResponsesOther,
    kHealthRiskAssessment,
    kAverage,
    kHigh,
    kLow,
    kModifiable,
    kHistorian,
    kHistoryOf,
    kPatientDeniedMale,
    kPatientDeniedOther,
    kPatientReportedMale,
    kPatientReportedOther,
    kSkipped,
    kQuestionsAndResponses,
    kSelfAssessmentScales,
    kSkippedQuestions,
    kAgeSexYearMale,          // name, years
    kAgeSexMonthMale,         // name, months
    kAgeSexYearFemale,        // name, years
    kAgeSexMonthFemale,       // name, months
    kReasonForVisit,          // text
    kHistorianLine,           // name
    kQuestionnairesPlural,    // names
    kQuestionnairesSingular,  // names
    kLabelCount
};

// Messages have the ids 1 to kMessageCount in every language.
constexpr int kMessageCount = 41;

struct TitleEntry {
    int32_t nId;
    const char* pszTitle;
};

struct LanguageTexts {
    uint16_t wLangId;
    uint32_t nCodePage;             // of the stored bytes; 0 for ASCII
    const char* const* ppLabels;    // kLabelCount texts
    const char* const* ppMessages;  // message id n at index n - 1
    const TitleEntry* pTitles;      // ascending ids; null without a table
    size_t nTitleCount;
};

extern const LanguageTexts kTexts_en_US;
extern const LanguageTexts kTexts_en_GB;
extern const LanguageTexts kTexts_sv_SE;
extern const LanguageTexts kTexts_nb_NO;
extern const LanguageTexts kTexts_cs_CZ;

}  // namespace vexa::resources
