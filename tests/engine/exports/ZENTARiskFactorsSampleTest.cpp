// The customer risk-factor document of the sample screening through
// QCreateReport: the empty screening byte for byte, and the woman who also
// answers the mood questionnaire and the health risk appraisal (height,
// weight, doctor visits and habits), read by xmllint against the project's
// schema; a hostile patient's texts come out escaped and as UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SampleScreening.h"
#include "ZENTAReaders.h"

namespace {

using namespace report_test;
using zenta_test::Text;
using zenta_test::Texts;

const COleDateTime kZENTAScreeningTime(2026, 3, 9, 14, 5, 0);
const std::string kZENTATemplate = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=ZENTARiskFactors%>";

// Answers of the health risk appraisal (data/kb/health-risk-appraisal.json).
constexpr int32_t kHeight5Ft6 = 8011, kWeight150 = 8027, kThreeOrFourVisits = 8040, kNoVisits = 8038;
constexpr int32_t kDontKnow = 3;

Patient AppraisalPatient()
{
    Patient p;
    p.complaints.push_back({3001, "low mood", "Low mood"});
    p.complaints.push_back({24277, "health check", "Health risk appraisal"});
    for (int32_t q = 3101; q <= 3109; ++q)
        p.moreAnswers[q] = q % 2 == 0 ? 31 : 30;
    p.moreAnswers[91514] = kHeight5Ft6;
    p.moreAnswers[91515] = kWeight150;
    p.moreAnswers[91516] = kThreeOrFourVisits;
    p.moreAnswers[91517] = Yes;  // smokes: 6, average
    p.moreAnswers[91518] = No;   // exercises: low
    p.moreAnswers[91520] = Yes;  // no seat belt: 8, high
    p.moreAnswers[91521] = No;   // no sunburn: low
    p.moreAnswers[91522] = Yes;  // stress: 4, average
    p.moreAnswers[91523] = No;   // sleeps enough: low
    return p;
}

class ZENTARiskFactorsSampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }

    std::string Report(const Patient& patient, const std::string& tmpl = kZENTATemplate)
    {
        QHSESSION h = RunSampleScreening(patient);
        int32_t erc = -1;
        const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        QLogoff(h, &erc);
        zenta_test::ExpectReadableDocument(text, tmpl);
        return text;
    }

    vexa::FakeClock m_clock{kZENTAScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
};

// A session without a single answer: a patient with an id, a first and a
// last name, female, born 4 July 1950 (the interface takes no invalid
// date of birth; the record test prints the document without one).
TEST_F(ZENTARiskFactorsSampleTest, AnEmptySessionMatchesTheGoldenDocument)
{
    for (const char* type : {"ZENTARiskFactors", "zentariskfactors"}) {
        QHSESSION h = 0;
        int32_t erc = -1;
        ASSERT_TRUE(QLogonEx("zenta-empty", &h, &erc)) << erc;
        QUserInfo info = Record<QUserInfo>();
        info.nGender = 2;
        info.nUserType = 2;
        info.nYearOfBirth = 1950;
        info.nMonthOfBirth = 7;
        info.nDayOfBirth = 4;
        std::strncpy(info.szPatientId, "7", sizeof info.szPatientId - 1);
        std::strncpy(info.szFirstName, "Ada", sizeof info.szFirstName - 1);
        std::strncpy(info.szLastName, "Lind", sizeof info.szLastName - 1);
        std::strncpy(info.szPatientName, "Ada Lind", sizeof info.szPatientName - 1);
        EXPECT_TRUE(QSetUserInfo(h, &info, &erc)) << erc;
        const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + type + "%>";
        const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0) << type;
        QLogoff(h, &erc);
        zenta_test::ExpectReadableDocument(text, type);
        zenta_test::ExpectGoldenDocument(text, "ZENTARiskFactors-empty-session.xml");
    }
}

// Full years from three on, at the screening's start (9 March 2026).
TEST_F(ZENTARiskFactorsSampleTest, TheAgeIsGivenInFullYearsFromThreeOn)
{
    struct Case {
        int32_t nYear, nMonth, nDay;
        const char* age;
    };
    const Case cases[] = {{2023, 4, 9, "-1"}, {2023, 3, 10, "-1"}, {2023, 3, 9, "3"}, {1981, 6, 15, "44"}};
    for (const Case& c : cases) {
        Patient p;
        p.nYear = c.nYear;
        p.nMonth = c.nMonth;
        p.nDay = c.nDay;
        const std::string document = Report(p);
        EXPECT_EQ(Text(document, {"Patient", "Age", "Value"}), c.age) << c.nYear << "-" << c.nMonth << "-" << c.nDay;
        EXPECT_EQ(Text(document, {"Patient", "DOB", "Day"}), std::to_string(c.nDay));
    }
}

TEST_F(ZENTARiskFactorsSampleTest, TheAppraisalGivesMeasurementsScalesRisksAndIds)
{
    const std::string document = Report(AppraisalPatient());
    EXPECT_EQ(Text(document, {"Patient", "ID"}), "MRN-0045");
    EXPECT_EQ(Text(document, {"Patient", "DOB", "Year"}), "1981");
    EXPECT_EQ(Text(document, {"Patient", "DOB", "Month"}), "6");
    EXPECT_EQ(Text(document, {"Patient", "Age", "Value"}), "44");
    EXPECT_EQ(Text(document, {"Patient", "Height", "Value"}), "66");
    EXPECT_EQ(Text(document, {"Patient", "Height", "Units"}), "inches");
    EXPECT_EQ(Text(document, {"Patient", "Weight", "Value"}), "150");
    EXPECT_EQ(Text(document, {"Patient", "Weight", "Units"}), "pounds");
    EXPECT_EQ(Text(document, {"PastMedicalHistory", "VisitsToDoctorInLastYear"}), "3 to 4 visits");
    // The mood questionnaire is scored.
    EXPECT_FALSE(Texts(document, {"Scales", "Scale", "Title"}).empty()) << document;
    EXPECT_FALSE(Texts(document, {"Scales", "Scale", "ScoringKey", "ScoringKeyItem"}).empty()) << document;

    const auto categories = zenta_test::Categories(document);
    ASSERT_EQ(categories.size(), 10u);
    // Risks in the screening's order: by level, then by name. Overall: three
    // categories low and two average, a mean of 1.4.
    const std::string no = "Overall Rating=you reported no problem";
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"Overall Health", {"Overall Rating=low"}},
        {"General Prevention", {no}},
        {"Cardiovascular Risk",
         {"Overall Rating=low", "Dieting and Body Weight=low", "Exercise Program=low",
          "Risk Associated with Smoking=average"}},
        {"Infectious Disease", {no}},
        {"Cancer Risk",
         {"Overall Rating=low", "Dieting and Body Weight=low", "Exercise Program=low",
          "Risk Associated with Smoking=average"}},
        {"Osteoporosis Risk", {no}},
        {"Exercise and Physical Activity", {"Overall Rating=low", "Exercise Program=low"}},
        {"Nutrition", {no}},
        {"Safety", {"Overall Rating=average", "Sun Exposure=low", "Vehicle Safety=high"}},
        {"Lifestyle",
         {"Overall Rating=average", "Sleep Hygiene=low", "Risk Associated with Smoking=average",
          "Risk Associated with Stress=average"}},
    };
    EXPECT_EQ(categories, expected) << document;
    // The headache answers: stiff neck "no", fever "yes".
    EXPECT_EQ(Texts(document, {"ZENTARiskFactors", "RFID"}), (std::vector<std::string>{"5565", "5222"}));
}

TEST_F(ZENTARiskFactorsSampleTest, AnswersWithoutAValueGiveNoMeasurement)
{
    struct Case {
        const char* name;
        int32_t height;
        int32_t weight;
        int32_t visits;
        const char* heightValue;
        const char* weightValue;
        const char* band;
    };
    const Case cases[] = {
        {"not known", kDontKnow, kDontKnow, -2, "0", "0", ""},
        {"no visits", kDontKnow, kWeight150, kNoVisits, "0", "150", "0 visits"},
    };
    for (const Case& c : cases) {
        Patient p;
        p.complaints.push_back({24277, "health check", "Health risk appraisal"});
        p.moreAnswers[91514] = c.height;
        p.moreAnswers[91515] = c.weight;
        p.moreAnswers[91516] = c.visits;
        const std::string document = Report(p);
        EXPECT_EQ(Text(document, {"Patient", "Height", "Value"}), c.heightValue) << c.name;
        EXPECT_EQ(Text(document, {"Patient", "Weight", "Value"}), c.weightValue) << c.name;
        EXPECT_EQ(Text(document, {"PastMedicalHistory", "VisitsToDoctorInLastYear"}), c.band) << c.name;
    }
}

TEST_F(ZENTARiskFactorsSampleTest, HostilePatientTextIsEscapedAndUtf8)
{
    Patient p;
    p.firstName = std::string("<b>&amp;\x01Zo\xEB");  // ë in Windows-1252
    p.lastName = "O'Brien \"Jr\"";
    p.patientId = "7]]>";
    const std::string document = Report(p);
    EXPECT_EQ(Text(document, {"Patient", "Name", "First"}), "<b>&amp;Zoë");
    EXPECT_EQ(Text(document, {"Patient", "Name", "Last"}), "O'Brien \"Jr\"");
    EXPECT_NE(document.find("<ID>7]]&gt;</ID><Name><First>&lt;b&gt;&amp;amp;Zoë</First><Middle></Middle>"
                            "<Last>O&apos;Brien &quot;Jr&quot;</Last>"),
              std::string::npos)
        << document;
}

}  // namespace
