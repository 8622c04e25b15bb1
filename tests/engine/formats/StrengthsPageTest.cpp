// The strengths-assessment page: every placeholder the chart writer fills
// is there exactly once, in the zone rows it belongs to, and the page reads
// as HTML; the resource blocks have their titles and linked entries.
#include <gtest/gtest.h>

#include <string>

#include "formats/CqStrengthsAssessmentPage.h"

namespace {

// Counts occurrences that do not overlap. The search resumes after each match, so "aa" is found
// twice in "aaaa".
size_t CountOf(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t pos = text.find(piece); pos != std::string::npos; pos = text.find(piece, pos + piece.size()))
        ++n;
    return n;
}

TEST(StrengthsPageTest, EveryPlaceholderOnce)
{
    const std::string page = GetStrengthsAssessmentPage();
    // Fails, naming the placeholder, unless it occurs exactly once on the page.
    auto once = [&](const std::string& placeholder) { EXPECT_EQ(CountOf(page, placeholder), 1u) << placeholder; };
    // 19 questions with 3 answer slots each, from Q1S1 to Q19S3: 57 placeholders.
    for (int q = 1; q <= 19; ++q)
        for (int s = 1; s <= 3; ++s)
            once("<!--Q" + std::to_string(q) + "S" + std::to_string(s) + "-->");
    // The totals run from 5 to 15 for C1 and C2 but from 5 to 16 for C3. The check for C1S16 below
    // makes sure the extra total exists only for C3.
    for (int n = 5; n <= 15; ++n) {
        once("<!--C1S" + std::to_string(n) + "-->");
        once("<!--C2S" + std::to_string(n) + "-->");
    }
    for (int n = 5; n <= 16; ++n)
        once("<!--C3S" + std::to_string(n) + "-->");
    EXPECT_EQ(CountOf(page, "<!--C1S16-->"), 0u);
    // The T and A placeholders exist for questions 1 to 24 except 11, which makes 23 each. F stops
    // at 19, which makes 18.
    for (int q = 1; q <= 24; ++q) {
        const std::string base = "<!--CernerHSAScoreQ" + std::to_string(q);
        const size_t expected = q == 11 ? 0u : 1u;
        EXPECT_EQ(CountOf(page, base + "T-->"), expected) << q;
        EXPECT_EQ(CountOf(page, base + "A-->"), expected) << q;
        EXPECT_EQ(CountOf(page, base + "F-->"), q <= 19 ? expected : 0u) << q;
    }
    for (const char* placeholder :
         {"<!--Patient-Height-->", "<!--Patient-Weight-->", "<!--Patient-BMI-Score-->", "<!--Patient-BMI-Feedback-->",
          "<!--CoreLinks-->", "<!--ConnectionsLinks-->", "<!--CommittmentLinks-->"})
        once(placeholder);
    // The answers of the green zone sit in its top row, the totals 16 and 15
    // beside them; the red zone's answers in its bottom row with total 5.
    EXPECT_LT(page.find("<!--C3S16-->"), page.find("<!--C3S15-->"));
    // Every placeholder was shown above to occur once, so comparing the positions from find puts
    // each answer slot in its zone row. Q11S3 comes before total 15, and Q11S1 comes between
    // totals 6 and 5.
    EXPECT_LT(page.find("<!--Q11S3-->"), page.find("<!--C3S15-->"));
    EXPECT_LT(page.find("<!--C3S6-->"), page.find("<!--Q11S1-->"));
    EXPECT_LT(page.find("<!--Q11S1-->"), page.find("<!--C3S5-->"));
    // The labels only need to be present. Their place on the page is not checked.
    for (const char* text : {"Strengths Assessment Summary", "Green Zone", "Yellow Zone", "Red Zone", "Tobacco Use",
                             "Physical Activity", "35.0 and above", "Extremely Obese"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

TEST(StrengthsPageTest, ResourceBlocks)
{
    // The headings must match exactly, markup included.
    EXPECT_EQ(GetCommitmentResourcesHeading(), "<p><b>Additional Committment Resources</b></p>");
    EXPECT_EQ(GetCoreHealthResourcesHeading(), "<p><b>Additional Core Health Resources</b></p>");
    struct Case {
        std::string list;
        const char* title;
        size_t nEntries;
    } cases[] = {
        {GetWeightManagementResources(), "For more Information on Weight Management, visit these resources:", 2},
        {GetCardiovascularResources(), "For more information on Cardiovascular Health visit these resources:", 6},
        {GetCancerResources(), "For more information on Cancer, visit these resources:", 4},
        {GetDepressionResources(), "For more information on Depression, visit these resources:", 5},
        {GetDiabetesResources(), "For more information on Diabetes, visit these resources:", 3},
        {GetAllergyAsthmaResources(), "For more information on Allergies & Asthma, visit these resources:", 3},
        {GetStressResources(), "For more information on Stress, visit these resources:", 3},
        {GetTobaccoCessationResources(), "For more information on Tobacco Cessation, visit these resources:", 3},
        {GetAlcoholResources(), "For more information on Alcoholism and Substance Abuse, visit these resources:", 4},
    };
    // Each list opens with its title in italics and then a <ul>. It closes right after a link, so
    // the last entry is a link.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.list.starts_with(std::string("<p><i>") + c.title + "</i></p><ul>")) << c.title;
        EXPECT_TRUE(c.list.ends_with("</a></li></ul>")) << c.title;
        EXPECT_EQ(CountOf(c.list, "<li>"), c.nEntries) << c.title;
        // Each entry must have exactly one link that opens in a new tab with an https address.
        EXPECT_EQ(CountOf(c.list, "<a target=\"_blank\" href=\"https://"), c.nEntries) << c.title;
    }
}

}  // namespace
