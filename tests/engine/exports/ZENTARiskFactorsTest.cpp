// The customer risk-factor document written from records filled by the
// test: the ratings of categories and the overall rating, which category
// lists which health risk, the height, weight and doctor visits read from
// PED code properties, the weight and height tables, the risk-factor ids;
// every document through xmllint against the project's schema.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZENTAReaders.h"
#include "exports/riskfactors/CqReportZENTARiskFactors.h"
#include "exports/riskfactors/CqZENTARiskFactorTables.h"

namespace {

using zenta_test::Categories;
using zenta_test::Text;
using Props = std::vector<CqRiskFactorsProperty>;

// Baseline data that every test starts from: an id, a first and last name and a gender, with no
// risks, answers, measurements, scales or birth date. The golden test prints exactly this record.
CqRiskFactorsData ZENTAPatient()
{
    CqRiskFactorsData data;
    data.patientId = "7";
    data.firstName = "Ada";
    data.lastName = "Lind";
    data.gender = "female";
    return data;
}

// Builds a health risk from a name, a level and optional factors. Each factor is copied onto the
// heap before it goes to AddRiskFactor, so the caller's vector is left as it was.
CqHealthRisk ZENTARisk(const std::string& name, const std::string& level, const std::vector<CqRiskFactor>& factors = {})
{
    CqHealthRisk risk;
    risk.SetName(name);
    risk.SetRiskLevel(level);
    for (const CqRiskFactor& f : factors)
        risk.AddRiskFactor(new CqRiskFactor(f), false);
    return risk;
}

CqRiskFactor ZENTAFactor(const std::string& name, int32_t nValue, int32_t nState, bool bModifiable)
{
    CqRiskFactor factor;
    factor.SetName(name);
    factor.SetValue(nValue);
    factor.SetState(nState);
    factor.SetModifiable(bModifiable);
    return factor;
}

// Takes the data by value and uses a fresh writer for each call. Every document is checked for
// UTF-8, a single line, well-formedness and the schema. The first 80 characters label any failure,
// so a broken case can be found by the start of its document.
std::string WriteZENTA(CqRiskFactorsData data)
{
    CqReportZENTARiskFactors writer;
    std::string document = writer.Write(data);
    zenta_test::ExpectReadableDocument(document, document.substr(0, 80));
    return document;
}

// Properties of one answer.
const CqRiskFactorsProperty kHeight{"2.2.2.3", "4.2.1493"};
// kHeight and kWeight share their first code and differ only in the second. The measurement test
// reads an answer that holds one of them plus an Amount as a height or a weight.
const CqRiskFactorsProperty kWeight{"2.2.2.3", "4.2.1529"};
// A doctor-visit band needs both markers in the same answer. With only kVisit1, or with kVisit2
// carrying "4.2.44", the band stays "".
const CqRiskFactorsProperty kVisit1{"2.3.1.3.1.3", "4.2.6817"};
const CqRiskFactorsProperty kVisit2{"2.2.2.1.1", "4.2.43"};
// The amount property carries the table code as its value. For example, Amount(6820) read as a
// height gives 6820 - 6771 = 49 inches.
CqRiskFactorsProperty Amount(int32_t n)
{
    return {"2.2.2.1.3", "4.2." + std::to_string(n)};
}

TEST(ZENTARiskFactors, TheEmptyScreeningPrintsTheGoldenDocument)
{
    // The same golden as the empty screening through the C interface.
    zenta_test::ExpectGoldenDocument(WriteZENTA(ZENTAPatient()), "ZENTARiskFactors-empty-screening.xml");
}

// Levels count as low 1, average 2 and high 3, as the next test shows. A category takes the
// rounded mean of its items' levels, and halves round up. Overall Health takes the rounded mean of
// the rated categories only. Example: high (3) and low (1) in two categories give a mean of 2, so
// the overall rating is average.
TEST(ZENTARiskFactors, CategoriesAreRatedByTheMeanOfTheirRisksAndOverallByTheCategories)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> risks;  // item text, level
        std::vector<std::string> categoryLevels;                 // the nine, in order
        const char* overall;
    };
    // A category with no rated risk prints this text as its Overall Rating. It does not count
    // toward the overall mean.
    const std::string no = CqReportZENTARiskFactors::kNoProblem;
    const Case cases[] = {
        {"no risks", {}, {no, no, no, no, no, no, no, no, no}, "undefined"},
        {"low, average and high in three categories",
         {{"Mental Health", "low"}, {"Vaccine Risk", "average"}, {"Osteoporosis Risk", "high"}},
         {"low", no, "average", no, "high", no, no, no, no},
         "average"},
        {"low and average: 1.5 rounds up",
         {{"Mental Health", "low"}, {"Vaccine Risk", "average"}},
         {"low", no, "average", no, no, no, no, no, no},
         "average"},
        {"high and low",
         {{"Home Safety", "high"}, {"Sexual Health", "low"}},
         {no, no, no, no, no, no, no, "high", "low"},
         "average"},
        {"average and high: 2.5 rounds up",
         {{"Activity Level", "average"}, {"Obesity Risk", "high"}},
         {no, no, no, no, no, "average", "high", no, no},
         "high"},
        {"a category of unrated risks does not count",
         {{"Mental Health", "undefined"}, {"Home Safety", "high"}},
         {no, no, no, no, no, no, no, "high", no},
         "high"},
        {"one category: low, high, high averages 2.33",
         {{"Vehicle Safety", "low"}, {"Home Safety", "high"}, {"Sun Exposure", "high"}},
         {no, no, no, no, no, no, no, "average", no},
         "average"},
        {"smoking rates three categories",
         {{"Risk Associated with Smoking", "high"}},
         {no, "high", no, "high", no, no, no, no, "high"},
         "high"},
    };
    for (const Case& c : cases) {
        CqRiskFactorsData data = ZENTAPatient();
        // Only names with this exact prefix, in this letter case, are placed in categories; the
        // listing test checks both the missing prefix and the changed case.
        for (const auto& [item, level] : c.risks)
            data.healthRisks.push_back(ZENTARisk(std::string("{ZENTA}") + item, level));
        // There are always ten categories: Overall Health first, then the nine listed in
        // categoryLevels.
        const auto categories = Categories(WriteZENTA(data));
        ASSERT_EQ(categories.size(), 10u) << c.name;
        EXPECT_EQ(categories[0].first, "Overall Health") << c.name;
        EXPECT_EQ(categories[0].second, std::vector<std::string>{std::string("Overall Rating=") + c.overall}) << c.name;
        // Only each category's first item, its Overall Rating, is compared. at() throws if a
        // category has no items, and gtest reports that as a failure.
        for (size_t i = 0; i < c.categoryLevels.size(); ++i)
            EXPECT_EQ(categories[i + 1].second.at(0), "Overall Rating=" + c.categoryLevels[i]) << c.name << " " << i;
    }
}

// AddRiskLevel adds one to the count and the level's weight to the sum. It does this only for the
// exact lower-case "low", "average" and "high". "High", "undefined", the no-problem text and ""
// change nothing. GetOverallRating returns "undefined" for a count of zero, and otherwise the
// rounded mean: 4/3 gives low, 3/2 gives average and 5/2 gives high.
TEST(ZENTARiskFactors, RiskLevelsCountOnlyLowAverageAndHigh)
{
    struct Case {
        std::vector<std::string> levels;
        int32_t nCount;
        int32_t nSum;
        const char* rating;
    };
    const Case cases[] = {
        {{}, 0, 0, "undefined"},
        {{"low", "average", "high"}, 3, 6, "average"},
        {{"low", "average"}, 2, 3, "average"},
        {{"low", "low", "average"}, 3, 4, "low"},
        {{"average", "high"}, 2, 5, "high"},
        {{"high", "High", "undefined", CqReportZENTARiskFactors::kNoProblem, ""}, 1, 3, "high"},
    };
    for (const Case& c : cases) {
        int32_t nCount = 0, nSum = 0;
        for (const std::string& level : c.levels)
            CqReportZENTARiskFactors::AddRiskLevel(level, nCount, nSum);
        EXPECT_EQ(nCount, c.nCount);
        EXPECT_EQ(nSum, c.nSum);
        EXPECT_EQ(CqReportZENTARiskFactors::GetOverallRating(nCount, nSum), c.rating);
    }
}

// Only the first risk is listed. The smoking risk without a prefix and the one in lower case are
// dropped; otherwise Cardiovascular would rate high. The undefined Sleep Hygiene is listed under
// Lifestyle with the no-problem text, but Lifestyle still rates average from smoking alone.
TEST(ZENTARiskFactors, AHealthRiskIsListedUnderEveryCategoryOfItsItem)
{
    CqRiskFactorsData data = ZENTAPatient();
    data.healthRisks = {
        ZENTARisk("{ZENTA}Risk Associated with Smoking", "average",
                  {ZENTAFactor("Smokes daily", 5, 1, true), ZENTAFactor("Smoker at home", 2, 2, true),
                   ZENTAFactor("Family history", 3, 5, false)}),
        ZENTARisk("Risk Associated with Smoking", "high"),         // no prefix
        ZENTARisk("{ZENTA}risk associated with smoking", "high"),  // letter case
        ZENTARisk("{ZENTA}Sleep Hygiene", "undefined"),
    };
    const std::string document = WriteZENTA(data);
    const auto categories = Categories(document);
    // operator[] gives an empty vector for a title that is absent, so a missing category fails the
    // comparison instead of throwing.
    std::map<std::string, std::vector<std::string>> byTitle(categories.begin(), categories.end());
    for (const char* title : {"Cardiovascular Risk", "Cancer Risk"})
        EXPECT_EQ(byTitle[title],
                  (std::vector<std::string>{"Overall Rating=average", "Risk Associated with Smoking=average"}))
            << title;
    EXPECT_EQ(byTitle["Lifestyle"],
              (std::vector<std::string>{"Overall Rating=average", "Risk Associated with Smoking=average",
                                        std::string("Sleep Hygiene=") + CqReportZENTARiskFactors::kNoProblem}));
    // Safety holds only its Overall Rating, because no Safety risk is given.
    EXPECT_EQ(byTitle["Safety"].size(), 1u);
    // Each factor: title, modifiable, value, points, response.
    const std::vector<std::string> path = {
        "ZENTAHealthRiskAssessment", "HealthRiskCategories", "HealthRiskCategory", "HealthRiskItems", "HealthRiskItem",
        "RiskFactorItems",           "RiskFactorItem"};
    // The smoking risk is listed under three categories, so its three factors appear three times
    // along this path. The first three texts belong to the Cardiovascular listing.
    auto field = [&](const char* name) {
        std::vector<std::string> p = path;
        p.push_back(name);
        const std::vector<std::string> all = zenta_test::Texts(document, p);
        return std::vector<std::string>(all.begin(), all.begin() + 3);  // the first listing
    };
    EXPECT_EQ(field("Title"), (std::vector<std::string>{"Smokes daily", "Smoker at home", "Family history"}));
    EXPECT_EQ(field("Modifiable"), (std::vector<std::string>{"1", "1", "0"}));
    // Score is the factor's value. PatientScore follows the state: state 1 ("pos") keeps the
    // value, state 2 ("neg") gives 0 and state 5 ("na") gives -1.
    EXPECT_EQ(field("Score"), (std::vector<std::string>{"5", "2", "3"}));
    EXPECT_EQ(field("PatientScore"), (std::vector<std::string>{"5", "0", "-1"}));
    EXPECT_EQ(field("PatientResponse"), (std::vector<std::string>{"pos", "neg", "na"}));
    // A risk without factors has an empty list.
    EXPECT_NE(document.find("<Title>Sleep Hygiene</Title><RiskLevel>you reported no problem</RiskLevel>"
                            "<RiskFactorItems /></HealthRiskItem>"),
              std::string::npos);
}

// Each answer is a list of properties. The order inside an answer does not matter, but when two
// quantities appear, the last one decides. A later answer replaces an earlier one only if its
// amount is found in the table. Units stay "" while the value is 0. A band is set by both markers
// with no amount ("0 visits") or with a band amount: 6818, 1856, 1857 or 6819. Any other amount
// leaves the earlier band in place.
TEST(ZENTARiskFactors, MeasurementsComeFromThePropertiesOfPositiveAnswers)
{
    struct Case {
        const char* name;
        std::vector<Props> answers;
        const char* weight;
        const char* weightUnits;
        const char* height;
        const char* heightUnits;
        const char* visits;
    };
    const Case cases[] = {
        {"none", {}, "0", "", "0", "", ""},
        {"shortest height", {{kHeight, Amount(6820)}}, "0", "", "49", "inches", ""},
        {"tallest height", {{kHeight, Amount(6855)}}, "0", "", "84", "inches", ""},
        {"height beyond the table", {{kHeight, Amount(6856)}}, "0", "", "0", "", ""},
        {"amount before quantity", {{Amount(6830), kHeight}}, "0", "", "59", "inches", ""},
        {"first weight value", {{kWeight, Amount(6857)}}, "334", "pounds", "0", "", ""},
        {"lightest", {{kWeight, Amount(6858)}}, "41", "pounds", "0", "", ""},
        {"last weight value", {{kWeight, Amount(7151)}}, "82", "pounds", "0", "", ""},
        {"the gap in the weights", {{kWeight, Amount(7150)}}, "0", "", "0", "", ""},
        {"a height value as weight", {{kWeight, Amount(6820)}}, "0", "", "0", "", ""},
        {"quantity without amount", {{kHeight}}, "0", "", "0", "", ""},
        {"other quantity", {{{"2.2.2.3", "4.2.999"}, Amount(6820)}}, "0", "", "0", "", ""},
        {"two quantities: the last counts", {{kWeight, kHeight, Amount(6820)}}, "0", "", "49", "inches", ""},
        {"two weights: the later answer wins",
         {{kWeight, Amount(6858)}, {kWeight, Amount(6900)}},
         "229",
         "pounds",
         "0",
         "",
         ""},
        {"a later answer beyond the table keeps the weight",
         {{kWeight, Amount(6858)}, {kWeight, Amount(9999)}},
         "41",
         "pounds",
         "0",
         "",
         ""},
        {"height and weight from two answers",
         {{kHeight, Amount(6840)}, {kWeight, Amount(6895)}},
         "273",
         "pounds",
         "69",
         "inches",
         ""},
        {"visit markers without amount", {{kVisit1, kVisit2}}, "0", "", "0", "", "0 visits"},
        {"1 to 2", {{kVisit1, kVisit2, Amount(6818)}}, "0", "", "0", "", "1 to 2 visits"},
        {"3 to 4", {{kVisit2, Amount(1856), kVisit1}}, "0", "", "0", "", "3 to 4 visits"},
        {"5 to 6", {{kVisit1, kVisit2, Amount(1857)}}, "0", "", "0", "", "5 to 6 visits"},
        {"7 or more", {{kVisit1, kVisit2, Amount(6819)}}, "0", "", "0", "", "7 or more visits"},
        {"an amount outside the bands keeps the band",
         {{kVisit1, kVisit2, Amount(6818)}, {kVisit1, kVisit2, Amount(6820)}},
         "0",
         "",
         "0",
         "",
         "1 to 2 visits"},
        {"one marker only", {{kVisit1, Amount(1857)}}, "0", "", "0", "", ""},
        {"a marker with another value", {{kVisit1, {"2.2.2.1.1", "4.2.44"}}}, "0", "", "0", "", ""},
        {"height and band of one answer",
         {{kHeight, Amount(6820), kVisit1, kVisit2}, {kVisit1, kVisit2}},
         "0",
         "",
         "49",
         "inches",
         "0 visits"},
    };
    // Each case starts again from the baseline patient, so no measurement carries over between
    // cases.
    for (const Case& c : cases) {
        CqRiskFactorsData data = ZENTAPatient();
        data.measurementAnswers = c.answers;
        const std::string document = WriteZENTA(data);
        EXPECT_EQ(Text(document, {"Patient", "Weight", "Value"}), c.weight) << c.name;
        EXPECT_EQ(Text(document, {"Patient", "Weight", "Units"}), c.weightUnits) << c.name;
        EXPECT_EQ(Text(document, {"Patient", "Height", "Value"}), c.height) << c.name;
        EXPECT_EQ(Text(document, {"Patient", "Height", "Units"}), c.heightUnits) << c.name;
        EXPECT_EQ(Text(document, {"PastMedicalHistory", "VisitsToDoctorInLastYear"}), c.visits) << c.name;
    }
}

// One writer used twice never carries the first patient's measurements
// into the second document.
TEST(ZENTARiskFactors, EveryDocumentStartsWithoutMeasurements)
{
    // The getters read the state that the last Write left behind. The second Write, which has no
    // measurements, must reset the weight, the height, both units and the band. Its document must
    // match one from a fresh writer.
    CqReportZENTARiskFactors writer;
    CqRiskFactorsData first = ZENTAPatient();
    first.measurementAnswers = {{kHeight, Amount(6840)}, {kWeight, Amount(6895)}, {kVisit1, kVisit2}};
    writer.Write(first);
    // Amount(6840) gives 6840 - 6771 = 69 inches, and markers without an amount give "0 visits".
    EXPECT_EQ(writer.GetHeight(), 69);
    EXPECT_EQ(writer.GetVisitsToDoctorInLastYear(), "0 visits");
    CqRiskFactorsData second = ZENTAPatient();
    const std::string document = writer.Write(second);
    EXPECT_EQ(writer.GetWeight(), 0);
    EXPECT_EQ(writer.GetWeightUnits(), "");
    EXPECT_EQ(writer.GetHeight(), 0);
    EXPECT_EQ(writer.GetHeightUnits(), "");
    EXPECT_EQ(writer.GetVisitsToDoctorInLastYear(), "");
    EXPECT_EQ(document, WriteZENTA(ZENTAPatient()));
}

// The scan collects the pounds of every code from 6800 to 7200 that is found in the table. emplace
// fails when two codes give the same weight. 294 distinct values from 41 to 334 is 334 - 41 + 1,
// so each whole pound appears exactly once.
TEST(ZENTARiskFactors, TheWeightTableGivesEveryWeightFrom41To334Once)
{
    std::map<int32_t, int32_t> valueOfWeight;
    for (int32_t n = 6800; n <= 7200; ++n) {
        const int32_t pounds = CqZENTARiskFactorTables::WeightPounds("4.2." + std::to_string(n));
        if (pounds == 0)
            continue;
        EXPECT_TRUE(valueOfWeight.emplace(pounds, n).second) << pounds << " from 4.2." << n;
    }
    ASSERT_EQ(valueOfWeight.size(), 294u);
    EXPECT_EQ(valueOfWeight.begin()->first, 41);
    EXPECT_EQ(valueOfWeight.rbegin()->first, 334);
    // The table is not monotonic. 6857 gives 334 and 6858 starts again at 41; 6858 + 33 = 6891
    // gives 41 + 33 = 74, and 6892 jumps to 329.
    for (const auto& [n, pounds] : std::vector<std::pair<int32_t, int32_t>>{
             {6857, 334}, {6858, 41}, {6891, 74}, {6892, 329}, {6910, 83}, {7036, 89}, {7149, 96}, {7151, 82}})
        EXPECT_EQ(CqZENTARiskFactorTables::WeightPounds("4.2." + std::to_string(n)), pounds) << n;
    // A missing number, trailing characters, another prefix, an empty string or a negative number
    // all give 0, as do the codes next to the table's range.
    for (const char* other : {"4.2.7150", "4.2.6856", "4.2.7152", "4.2.", "4.2.6857x", "4.3.6857", "", "4.2.-6857"})
        EXPECT_EQ(CqZENTARiskFactorTables::WeightPounds(other), 0) << other;
    // Heights are linear, from 6820 (49 inches) to 6855 (84 inches), and 0 outside that range.
    for (int32_t n = 6820; n <= 6855; ++n)
        EXPECT_EQ(CqZENTARiskFactorTables::HeightInches("4.2." + std::to_string(n)), n - 6771);
    EXPECT_EQ(CqZENTARiskFactorTables::HeightInches("4.2.6819"), 0);
    EXPECT_EQ(CqZENTARiskFactorTables::HeightInches("4.2.6856"), 0);
}

TEST(ZENTARiskFactors, TheRiskFactorIdTable)
{
    // The stray entry {1,1} is gone after the build (the case table expects 0 for it), so the
    // build replaces the map's contents rather than adding to them. A second build leaves the map
    // unchanged.
    CqRiskFactorIdMap map = {{{1, 1}, 1}};
    CqReportZENTARiskFactors::BuildRiskFactorMap(map);
    const CqRiskFactorIdMap first = map;
    CqReportZENTARiskFactors::BuildRiskFactorMap(map);
    EXPECT_EQ(map, first);
    EXPECT_EQ(map.size(), 279u);
    std::set<int32_t> questions, ids;
    for (const auto& [key, rfid] : map) {
        questions.insert(key.first);
        ids.insert(rfid);
    }
    // 279 keys spread over 105 questions but only 195 ids, so answers share ids. For example,
    // answers 2031 and 2032 of questions 24265 and 24266 all give 5116.
    EXPECT_EQ(questions.size(), 105u);
    EXPECT_EQ(ids.size(), 195u);
    struct Case {
        int32_t idQuestion;
        int32_t idAnswer;
        int32_t nRfid;  // 0: no entry
    };
    const Case cases[] = {
        {104, 1, 5160},      {104, 2, 5507},      {104, 3, 0},         {24265, 2031, 5116}, {24265, 2032, 5116},
        {24265, 1134, 5604}, {24265, 5190, 5604}, {24266, 2031, 5116}, {24266, 2032, 5116}, {24266, 1134, 5604},
        {24266, 5190, 5604}, {12031, 2948, 5232}, {12031, 2951, 5232}, {12031, 2952, 5613}, {12031, 5037, 5613},
        {12031, 5038, 5613}, {12031, 5344, 5613}, {11723, 893, 5169},  {11723, 892, 5645},  {25787, 3097, 5103},
        {1, 1, 0},           {2111, 1, 5220},     {2113, 2, 5635},
    };
    for (const Case& c : cases) {
        const auto it = map.find({c.idQuestion, c.idAnswer});
        EXPECT_EQ(it == map.end() ? 0 : it->second, c.nRfid) << c.idQuestion << "/" << c.idAnswer;
    }
}

TEST(ZENTARiskFactors, EachRiskFactorIdIsWrittenOnceAtItsFirstAnswer)
{
    CqRiskFactorsData data = ZENTAPatient();
    // Trace: 2113/1 writes 5222 and 104/2 writes 5507. 72031/1 has no id. The repeated 2113/1 is
    // skipped. 24265/2031 writes 5116, and 24266/2032 gives 5116 again, which is skipped. 104/1
    // writes 5160, and 104/-2 has no entry.
    data.answers = {{2113, 1}, {104, 2}, {72031, 1}, {2113, 1}, {24265, 2031}, {24266, 2032}, {104, 1}, {104, -2}};
    EXPECT_EQ(zenta_test::Texts(WriteZENTA(data), {"ZENTARiskFactors", "RFID"}),
              (std::vector<std::string>{"5222", "5507", "5116", "5160"}));
}

TEST(ZENTARiskFactors, ScalesCarryTheirScoringKey)
{
    CqRiskFactorsData data = ZENTAPatient();
    // A percent scale puts Percent="1" on PatientScore and its interpretation in ScoreDescription.
    // Its bands become ScoringKeyItems, pairing lower, upper and bandTexts by index in order.
    // Reference prints empty because it is not set.
    CqRiskFactorsScale percent;
    percent.title = "Back function";
    percent.description = "Disability from back pain";
    percent.scoreText = "24";
    percent.bPercentOfMaximum = true;
    percent.interpretation = "Moderate disability";
    percent.bandTexts = {"Minimal", "Moderate"};
    percent.lower = {0, 21};
    percent.upper = {100, 40};
    // The scale without bands or an interpretation prints a PatientScore without the attribute, an
    // empty ScoreDescription and a self-closing ScoringKey.
    CqRiskFactorsScale unbanded;
    unbanded.title = "Mood";
    unbanded.scoreText = "3";
    data.scales = {percent, unbanded};
    const std::string document = WriteZENTA(data);
    EXPECT_NE(document.find("<Scales><Scale><Title>Back function</Title><Description>Disability from back pain"
                            "</Description><Reference></Reference><PatientScore Percent=\"1\">24</PatientScore>"
                            "<ScoreDescription>Moderate disability</ScoreDescription><ScoringKey><ScoringKeyItem>"
                            "<Lower>0</Lower><Upper>100</Upper><Description>Minimal</Description></ScoringKeyItem>"
                            "<ScoringKeyItem><Lower>21</Lower><Upper>40</Upper><Description>Moderate</Description>"
                            "</ScoringKeyItem></ScoringKey></Scale><Scale><Title>Mood</Title>"),
              std::string::npos)
        << document;
    EXPECT_NE(document.find("<PatientScore>3</PatientScore><ScoreDescription></ScoreDescription><ScoringKey />"
                            "</Scale></Scales>"),
              std::string::npos)
        << document;
}

// Patient texts are data: escaped, UTF-8 (Windows-1252 bytes converted),
// without the controls XML forbids, line breaks kept as references.
TEST(ZENTARiskFactors, PatientTextIsEscapedAndCleaned)
{
    CqRiskFactorsData data = ZENTAPatient();
    data.patientId = "<7> & \"8\" 'x'";
    // The controls \x01 and \x1F are dropped, leaving "Anna".
    data.firstName = std::string("An\x01na\x1F");
    // CR, LF and tab are kept, but as character references, so the document stays on one line.
    data.middleName = "Line\r\nbreak\ttab";
    data.lastName = std::string("B\xF6rk");  // Windows-1252
    // These three leading bytes are dropped from the output, leaving "female".
    data.gender =
        "\xEF\xBF\xBF"
        "female";
    // The birth date and the age are given directly and printed as they are, with the age in
    // "years".
    data.nBirthYear = 1950;
    data.nBirthMonth = 7;
    data.nBirthDay = 4;
    data.nAgeYears = 75;
    const std::string document = WriteZENTA(data);
    EXPECT_NE(document.find("<ID>&lt;7&gt; &amp; &quot;8&quot; &apos;x&apos;</ID><Name><First>Anna</First>"
                            "<Middle>Line&#x0D;&#x0A;break&#x09;tab</Middle><Last>Börk</Last></Name>"
                            "<Gender>female</Gender><DOB><Year>1950</Year><Month>7</Month><Day>4</Day></DOB>"
                            "<Age><Value>75</Value><Units>years</Units></Age>"),
              std::string::npos)
        << document;
    // tinyxml2 turns the references back into CR, LF and tab, so a reader gets the original middle
    // name.
    EXPECT_EQ(Text(document, {"Patient", "Name", "Middle"}), "Line\r\nbreak\ttab");
}

}  // namespace
