// The health-strengths chart: the body-mass index row, the question scores
// and row sums, the resource blocks, and the filled page of the sample
// screening through QCreateReport, read by tidy.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "SampleScreening.h"
#include "formats/CqStrengthsAssessmentPage.h"
#include "formservices/CqHealthStrengthsChart.h"

namespace {

using Chart = CqHealthStrengthsChart;
using namespace report_test;

// Expected cell texts for the feedback cells and the row markers.
const char* const kGreen = "<p style=\"background-color:#00FF00\">&nbsp;</p>";
const char* const kYellow = "<p style=\"background-color:yellow\">&nbsp;</p>";
const char* const kMarker = "<p style=\"background-color:black\">X</p>";

// What the chart writes in place of one placeholder.
std::string Cell(const Chart::Inputs& in, const std::string& placeholder)
{
    return Chart::FillPage(in, placeholder);
}

// Body-mass index from inches and pounds. For example, 150 lb at 70 in gives 150 × 703 / 4900 =
// 21.52, and 200 lb gives 28.69.
Chart::Inputs WithBody(const char* height, const char* weight)
{
    Chart::Inputs in;
    in.heightText = height;
    in.weightText = weight;
    const int h = std::atoi(height);
    const int w = std::atoi(weight);
    // Any height or weight that atoi cannot read as positive gives -1, which the chart shows as
    // blanks.
    in.bmi = h > 0 && w > 0 ? static_cast<float>(w) * 703.0f / static_cast<float>(h * h) : -1.0f;
    return in;
}

TEST(HealthStrengthsChartTest, BodyMassIndexRow)
{
    struct Case {
        const char* name;
        const char* height;
        const char* weight;
        const char* score;
        const char* feedback;
        int32_t column;
        bool bWeightList;
    };
    // 21.5 is green in column 3. 28.7 is yellow in column 2 and brings the weight list. With no
    // height the cells are blank, yet column 2 is still marked.
    const Case cases[] = {
        {"70 in and 150 lb", "70", "150", "21.5", kGreen, 3, false},
        {"70 in and 200 lb", "70", "200", "28.7", kYellow, 2, true},
        {"no height", "", "150", "&nbsp;", "&nbsp;", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Chart::Inputs in = WithBody(c.height, c.weight);
        EXPECT_EQ(Cell(in, "<!--Patient-BMI-Score-->"), c.score);
        EXPECT_EQ(Cell(in, "<!--Patient-BMI-Feedback-->"), c.feedback);
        // Exactly one of the three Q11 columns holds "O", the one the case names.
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(Cell(in, "<!--Q11S" + std::to_string(col) + "-->"), col == c.column ? "O" : "&nbsp;") << col;
        // With no placeholder given, FillPage returns the whole page, so the resource list can be
        // searched in it.
        EXPECT_EQ(Chart::FillPage(in).find(GetWeightManagementResources()) != std::string::npos, c.bWeightList);
    }
    EXPECT_EQ(Cell(WithBody("70", "150"), "<!--Patient-Height-->"), "70 inches");
    EXPECT_EQ(Cell(WithBody("", "150"), "<!--Patient-Height-->"), "&nbsp;");
}

TEST(HealthStrengthsChartTest, RowSumsMarkTheChart)
{
    struct Case {
        int32_t sum;
        int32_t position;
    };
    // Sum 8 maps to 8 and sum 30 to 30. The sums between them map to positions 5 to 16, with 9 and
    // 10 both mapping to 5.
    const Case cases[] = {{8, 8},   {9, 5},   {10, 5},  {11, 6},  {13, 7},  {15, 8},  {17, 9}, {18, 10},
                          {19, 11}, {20, 12}, {23, 13}, {24, 14}, {25, 15}, {27, 16}, {30, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(Chart::MapRow3Position(c.sum), c.position) << c.sum;

    // Questions 1 to 5 scored 1, 2, 3, 1, 1: row 1 sums to 8.
    Chart::Inputs in = WithBody("70", "150");
    const int32_t scores[] = {1, 2, 3, 1, 1};
    for (int q = 1; q <= 5; ++q)
        in.items.push_back({{"CernerHSAScoreQ" + std::to_string(q)}, {std::to_string(scores[q - 1])}, "Q", "A"});
    // 1+2+3+1+1 = 8, so the marker sits at C1S8 and its neighbour C1S7 stays blank.
    EXPECT_EQ(Cell(in, "<!--C1S8-->"), kMarker);
    EXPECT_EQ(Cell(in, "<!--C1S7-->"), "&nbsp;");
    // Question 3 scored 3, so its row marks column 3.
    EXPECT_EQ(Cell(in, "<!--Q3S3-->"), "O");
    // Question 15 scored 2 with its "a" category counts 1 in column 1.
    in.items.push_back({{"CernerHSAScoreQ15", "CernerHSAScoreQ15a"}, {"2", "x"}, "Screened?", "No"});
    // Question 15 has a value under the Q15a code, so it scores 1 in column 1 even though its Q15
    // value is 2.
    const Chart::Score s = Chart::ScoreQuestion(in.items, 15);
    EXPECT_EQ(s.column, 1);
    EXPECT_EQ(s.score, 1);
    // The cancer list follows the weak answer; the item's texts are escaped.
    in.items.push_back({{"CernerHSAScoreQ7"}, {"2"}, "Drinks <per> week", "3 & more"});
    const std::string page = Chart::FillPage(in);
    EXPECT_NE(page.find(GetCancerResources()), std::string::npos);
    // A Q7 score of 2 also brings the alcohol list, while the stress list stays absent.
    EXPECT_NE(page.find(GetAlcoholResources()), std::string::npos);
    EXPECT_NE(page.find("Drinks &lt;per&gt; week"), std::string::npos);
    EXPECT_EQ(page.find(GetStressResources()), std::string::npos);
}

class HealthStrengthsReportTest : public ::testing::Test {
protected:
    // The engine is started once for the suite. Each test then gets a fresh screening session,
    // which TearDown logs off.
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override { m_h = RunSampleScreening(); }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
    }
    vexa::FakeClock m_clock{COleDateTime(2026, 3, 9, 14, 5, 0), 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    QHSESSION m_h = 0;
};

TEST_F(HealthStrengthsReportTest, ChartPageOfTheSampleReadsAsHtml)
{
    int32_t erc = -1;
    // These properties feed the BMI of 28.7 and the "200 lbs." weight text checked below.
    ASSERT_TRUE(QSetSessionProperty(m_h, "Patient-Height", "70", &erc)) << erc;
    ASSERT_TRUE(QSetSessionProperty(m_h, "Patient-Weight", "200", &erc)) << erc;
    const std::string page = CreateReport(m_h,
                                          "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=CernerClinicHTML%>"
                                          "<%{VEXA_DATA_HEALTH_STRENGTHS_CHART}=DEFAULT%>",
                                          3, erc);
    ASSERT_EQ(erc, 0);
    EXPECT_NE(page.find("28.7"), std::string::npos);
    EXPECT_NE(page.find("200 lbs."), std::string::npos);
    // No Q11 placeholder and no chart tag survive in the output.
    EXPECT_EQ(page.find("<!--Q11S"), std::string::npos);
    EXPECT_EQ(page.find("HEALTH_STRENGTHS"), std::string::npos);

    // Another output type leaves the tag to the leftover-tag removal.
    const std::string text = CreateReport(m_h,
                                          "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HTML%>"
                                          "<%{VEXA_DATA_HEALTH_STRENGTHS_CHART}=DEFAULT%>",
                                          3, erc);
    // With the HTML type the chart is not filled, so the BMI value never appears.
    EXPECT_EQ(text.find("28.7"), std::string::npos);

    // The HTML check needs tidy, so without it the test stops here after the checks above.
    if (std::system("command -v tidy >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tidy is not installed";
    forms_test::TempFolder folder("chart");
    folder.Write("chart.html", page);
    // stderr is merged into the output so tidy's messages can be searched. Any "Error:" line fails
    // the test and prints the whole output.
    const std::string output =
        forms_test::RunCommand("tidy -q -e -utf8 '" + (folder.Path() / "chart.html").string() + "' 2>&1");
    EXPECT_EQ(output.find("Error:"), std::string::npos) << output;
}

}  // namespace
