#pragma once
// The health-strengths chart of the "CernerClinicHTML" report: fills the
// strengths-assessment page (formats/CqStrengthsAssessmentPage.h) from the
// screening and puts it where "<%{VEXA_DATA_HEALTH_STRENGTHS_CHART}=...%>"
// stands. Question scores come from the answered items' HV-code categories
// "CernerHSAScoreQ<n>" (and "CernerHSAScoreQ<n>a"), whose subcategory is
// the score; question 11 is the body-mass index from the session
// properties "Patient-Height" (inches) and "Patient-Weight" (pounds).
// Numbers are written in the classic locale.
#include <cstdint>
#include <string>
#include <vector>

class CqReport;

class CqHealthStrengthsChart {
public:
    static constexpr const char* kDataTag = "<%{VEXA_DATA_HEALTH_STRENGTHS_CHART}=";
    static constexpr const char* kScoreCategory = "CernerHSAScoreQ";

    // One answered item as the chart reads it.
    struct Item {
        std::vector<std::string> categories;
        std::vector<std::string> subcategories;
        std::string questionText;
        std::string answerText;
    };
    struct Inputs {
        std::vector<Item> items;
        std::string heightText;  // as typed; empty when not given
        std::string weightText;
        float bmi = -1.0f;  // -1 when height or weight is missing
    };
    // Column (1 to 3, 0 for none) and score of a question.
    struct Score {
        int32_t column = 0;
        int32_t score = 0;
        bool bScored = false;
    };

    // Replaces the first chart tag of the report by the filled page; the
    // tag writer of the "CernerClinicHTML" type, which alone has the chart.
    static void WriteReport(CqReport& report);
    static std::string FillPage(const Inputs& inputs);
    // The same on a page given by the caller.
    static std::string FillPage(const Inputs& inputs, std::string page);

    static Score ScoreBodyMassIndex(float bmi);
    // The score of question q (1 to 19, not 11) from the items.
    static Score ScoreQuestion(const std::vector<Item>& items, int32_t q);
    // Chart position of the third row's sum.
    static int32_t MapRow3Position(int32_t sum);
    // "&nbsp;" or the colour cell of a body-mass index.
    static std::string BmiFeedbackCell(float bmi);
    static std::string FormatBmi(float bmi);
};
