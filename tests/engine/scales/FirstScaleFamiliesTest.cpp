// The ACE scales, the ADVS scales and the summed scales AD8 to DAST-20: one
// case table per family with a row per class and the families' edge values.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scales/CqScaleADVS.h"
#include "scales/CqScaleAce.h"
#include "ScaleCaseTable.h"

namespace {

using scalestest::Adult;
using scalestest::Answers;
using scalestest::ExpectEveryIdHasARow;
using scalestest::ExpectScaleCases;
using scalestest::Man;
using scalestest::ScaleCase;
using scalestest::ScalePatient;
using scalestest::Woman;

// Items 1 to n, each at the value.
Answers AllItems(int32_t n, const char* value)
{
    // Ids run from "1" to n. Callers pass one more than the scale counts, so the expected score
    // shows that the last item is dropped: AllItems(9, "1") for an eight-item scale expects 8.
    Answers answers;
    for (int32_t i = 1; i <= n; ++i)
        answers.emplace_back(std::to_string(i), value);
    return answers;
}

TEST(AceScales, CategoryScalesSumTheirOwnItems)
{
    // Each row gives a label, the scale id, the patient, the answers in order, the expected
    // integer score and its text. In the -1 row, "-1" subtracts and the non-numeric "yes" adds 0,
    // giving -1. A repeated item takes its later value, so 1 then 0 gives 0.
    const std::vector<ScaleCase> cases = {
        {"items 1 and 2", "1.5.301.1.1", Adult(), {{"1", "1"}, {"2", "1"}}, 2, "2"},
        {"item 3 is not stored", "1.5.301.1.2", Adult(), {{"1", "1"}, {"3", "1"}}, 1, "1"},
        {"items 1 to 4", "1.5.301.1.3", Adult(), AllItems(4, "1"), 4, "4"},
        {"-1 lowers the sum, yes counts 0", "1.5.301.1.4", Adult(), {{"1", "-1"}, {"2", "yes"}}, -1, "-1"},
        {"a repeated item keeps the later value", "1.5.301.1.5", Adult(), {{"2", "1"}, {"2", "0"}}, 0, "0"},
        {"item 5 is not stored", "1.5.301.1.6", Adult(), {{"4", "1"}, {"5", "1"}}, 1, "1"},
        {"item 1 only; 2 and 0 ignored", "1.5.301.1.7", Adult(), {{"1", "1"}, {"2", "1"}, {"0", "1"}}, 1, "1"},
        {"alone, the total sums items 1 to 10", "1.5.301.1", Adult(), {{"1", "1"}, {"10", "1"}, {"11", "1"}}, 0, "0"},
    };
    ExpectScaleCases(cases);
    // Every id in this list is expected to appear in some row of the table, so a scale added to
    // the family needs its own row.
    ExpectEveryIdHasARow(cases, {"1.5.301.1", "1.5.301.1.1", "1.5.301.1.2", "1.5.301.1.3", "1.5.301.1.4", "1.5.301.1.5",
                                 "1.5.301.1.6", "1.5.301.1.7"});
}

// The total's final pass counts the categories 1 to 7 of the run that
// scored above 0, each once, whichever of them the run lacks.
TEST(AceScales, TotalCountsTheReportedCategoriesOfTheRun)
{
    // The value given to a category's item 1 is also that category's expected score after the
    // final pass.
    struct Category {
        int32_t nCategory;
        int32_t lItemValue;  // item 1's value
    };
    struct Case {
        const char* what;
        std::vector<Category> run;
        int32_t lTotal;
    };
    // In the first row, categories 2, 4 and 7 score above 0, so the total is 3. A category listed
    // twice counts once when either copy is above 0. A score of -1 counts as not reported, and a
    // run without categories leaves 0.
    const Case cases[] = {
        {"scores 0, 2, 0, 1, 0, 0, 3", {{1, 0}, {2, 2}, {3, 0}, {4, 1}, {5, 0}, {6, 0}, {7, 3}}, 3},
        {"all seven reported", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}, 7},
        {"category 3 missing between 2 and 4", {{1, 1}, {2, 1}, {4, 1}}, 3},
        {"category 1 missing", {{2, 1}, {5, 1}, {7, 1}}, 3},
        {"only the last category", {{7, 1}}, 1},
        {"a category twice, once at 0", {{2, 0}, {2, 1}}, 1},
        {"a negative score is not reported", {{3, -1}}, 0},
        {"no category scale", {}, 0},
    };
    for (const Case& c : cases) {
        CqScalePtrArray run;
        // The total is added first so that the categories sit at indexes 1 onward, which the
        // per-category check below relies on.
        auto* pTotal = new CqScaleAce;
        run.Add(pTotal);
        // Every item 1 to 10 is answered 1, yet the expected totals run only from 0 to 7. After
        // the final pass, the total therefore follows the category count and not these answers.
        for (int32_t i = 1; i <= 10; ++i)
            pTotal->SetItemAnswer(std::to_string(i), "1");
        for (const Category& category : c.run)
            scalestest::AddToRun(run, "1.5.301.1." + std::to_string(category.nCategory), category.lItemValue);
        // The count is taken in this pass, so every category must already be in the run.
        scalestest::FinalizeRun(run);
        EXPECT_EQ(pTotal->GetScore(), c.lTotal) << c.what;
        EXPECT_EQ(pTotal->GetScoreText(), std::to_string(c.lTotal)) << c.what;
        // Run index i maps to row i - 1 of c.run, because index 0 holds the total.
        for (int32_t i = 1; i < run.GetSize(); ++i)
            EXPECT_EQ(run.GetAt(i)->GetScore(), c.run[static_cast<size_t>(i - 1)].lItemValue)
                << c.what << ": a category's own final pass changes nothing";
    }
}

TEST(AdvsScales, MeanOfTheAnsweredCodesRescaledTo0To100)
{
    // The score is the mean of the counted answers, mapped as (mean - 1) × 25 and cut toward zero.
    // Answers 0 and 1 have mean 0.5, giving -12.5 and then -12; 4 and 5 give 87.5 and then 87. A
    // negative answer stays out of the mean, so 3 alone gives 50. "x" counts as 0 inside the mean:
    // with 3 the mean is 1.5, giving 12.5 and then 12. Answers that are all 0 give 0, not -25. For
    // the overall scale, 1e at 3 with 2f at 5 gives mean 4, which is 75.
    const std::vector<ScaleCase> cases = {
        {"3 and a negative answer: 50", "1.5.281.1.2", Adult(), {{"2b", "3"}, {"2c", "-1"}}, 50, "50"},
        {"answers 0 only: 0, not -25", "1.5.281.1.1", Adult(), {{"1b", "0"}, {"1c", "0"}}, 0, "0"},
        {"0 and 1: -12.5 gives -12", "1.5.281.1.3", Adult(), {{"3b", "0"}, {"3c", "1"}}, -12, "-12"},
        {"4 and 5: 87.5 gives 87", "1.5.281.1.4", Adult(), {{"11b", "4"}, {"19c", "5"}}, 87, "87"},
        {"every code at 5: 100",
         "1.5.281.1.5",
         Adult(),
         {{"1e", "5"}, {"8b", "5"}, {"8c", "5"}, {"10b", "5"}, {"10c", "5"}, {"19b", "5"}, {"19c", "5"}},
         100,
         "100"},
        {"every code at 1: 0", "1.5.281.1.7", Adult(), {{"5b", "1"}, {"19c", "1"}}, 0, "0"},
        {"codes compare exactly", "1.5.281.1.2", Adult(), {{"2B", "5"}, {" 2b", "5"}, {"2b ", "5"}}, 0, "0"},
        {"a code outside every list", "1.5.281.1", Adult(), {{"20b", "5"}}, 0, "0"},
        {"1e counts for the overall score", "1.5.281.1", Adult(), {{"1e", "3"}, {"2f", "5"}}, 75, "75"},
        {"the same code twice: the later value", "1.5.281.1.2", Adult(), {{"4b", "5"}, {"4b", "2"}}, 25, "25"},
        {"a value that is no number is 0", "1.5.281.1.4", Adult(), {{"12b", "x"}, {"12c", "3"}}, 12, "12"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(
        cases, {"1.5.281.1", "1.5.281.1.1", "1.5.281.1.2", "1.5.281.1.3", "1.5.281.1.4", "1.5.281.1.5", "1.5.281.1.7"});
}

TEST(AdvsScales, EachScaleCountsTheCodesOfItsOwnList)
{
    struct Case {
        const char* code;
        std::vector<const char*> countedBy;
    };
    const Case cases[] = {
        {"4b", {"1.5.281.1.2", "1.5.281.1.3", "1.5.281.1"}},
        {"1e", {"1.5.281.1.1", "1.5.281.1.5", "1.5.281.1"}},
        {"5b", {"1.5.281.1.3", "1.5.281.1", "1.5.281.1.7"}},
        {"20b", {}},
    };
    const char* ids[] = {"1.5.281.1.1", "1.5.281.1.2", "1.5.281.1.3", "1.5.281.1.4",
                         "1.5.281.1.5", "1.5.281.1",   "1.5.281.1.7"};
    // Each code is tried against all seven ids. With a single answer of 3, a scale whose list
    // holds the code scores (3 - 1) × 25 = 50, and any other scale scores 0.
    for (const Case& c : cases)
        for (const char* id : ids) {
            std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale(id);
            p->SetItemAnswer(c.code, "3");
            // The ids are compared as std::string because comparing the const char* values
            // directly would compare addresses.
            const bool bCounted = std::find_if(c.countedBy.begin(), c.countedBy.end(), [&](const char* s) {
                                      return std::string(s) == id;
                                  }) != c.countedBy.end();
            EXPECT_EQ(p->GetScore(), bCounted ? 50 : 0) << c.code << " in " << id;
            // The answer lands in the item values even when the scale's list lacks the code. The
            // cast relies on CreateScale returning a CqScaleADVS for these ids.
            EXPECT_EQ(static_cast<CqScaleADVS&>(*p).GetItemValues().count(c.code), 1u) << "stored, counted or not";
        }
}

TEST(AdvsScales, TheBaseScoresNothingAndTheOverallHasFortyTwoCodes)
{
    CqScaleADVS base;
    // A bare CqScaleADVS neither stores the answer nor recomputes, so the score of 9 set by hand
    // survives SetItemAnswer.
    base.SetScore(9);
    base.SetItemAnswer("1b", "5");
    EXPECT_EQ(base.GetScore(), 9);
    EXPECT_TRUE(base.GetItemValues().empty());
    std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale("1.5.281.1");
    EXPECT_EQ(static_cast<CqScaleADVS&>(*p).GetItemCodes().size(), 42u);
    EXPECT_EQ(static_cast<CqScaleADVS&>(*CqScaleScorer::CreateScale("1.5.281.1.7")).GetItemCodes().size(), 30u);
}

TEST(AdvsScales, StoredFormEndsInTwoVersionWordsForASubscale)
{
    std::unique_ptr<CqScale> sub = CqScaleScorer::CreateScale("1.5.281.1.5");
    CqScaleADVS base;
    CqScale plain;
    // Giving the plain CqScale the same OID leaves the subscale's extra trailing data as the only
    // size difference.
    plain.SetOID(sub->GetOID());
    const auto subBytes = scalestest::Store([&](CArchive& ar) { sub->Serialize(ar); });
    const auto plainBytes = scalestest::Store([&](CArchive& ar) { plain.Serialize(ar); });
    EXPECT_EQ(subBytes.size(), plainBytes.size() + 8);
    // The subscale's last eight bytes must match the listed pattern. The base's last four bytes
    // must equal the first four of that pattern.
    EXPECT_EQ(std::vector<uint8_t>(subBytes.end() - 8, subBytes.end()), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0}));
    const auto baseBytes = scalestest::Store([&](CArchive& ar) { base.Serialize(ar); });
    EXPECT_EQ(std::vector<uint8_t>(baseBytes.end() - 4, baseBytes.end()), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(SummedScales, AD8ToDast20)
{
    const std::vector<ScaleCase> cases = {
        {"items 1 to 8", "1.5.285.1", Adult(), AllItems(9, "1"), 8, "8"},
        {"items 1 to 5", "1.5.18.1", Adult(), AllItems(6, "5"), 25, "25"},
        {"items 1 to 10", "1.5.359.1", Adult(), AllItems(11, "4"), 40, "40"},
        {"4, 2 and 1 give 7; item 4 ignored",
         "1.5.366.1",
         Adult(),
         {{"1", "4"}, {"2", "2"}, {"3", "1"}, {"4", "3"}},
         7,
         "7"},
        {"items 1 to 10", "1.5.317.1", Adult(), AllItems(11, "1"), 10, "10"},
        {"items 1 to 16", "1.5.19.1", Adult(), AllItems(17, "2"), 32, "32"},
        {"age point at 65 years", "1.5.277.1", Man(65), {{"1", "1"}, {"9", "1"}}, 3, "3"},
        {"no age point at 64 years", "1.5.277.1", Woman(64), {{"1", "1"}, {"9", "1"}}, 2, "2"},
        {"the calendar age, not the days", "1.5.277.1", ScalePatient(2, 64, 23725), {{"1", "2"}}, 2, "2"},
        {"only item 10, aged 70: the age point", "1.5.277.1", ScalePatient(1, 70), {{"10", "4"}}, 1, "1"},
        {"items 1 to 4", "1.5.356.1", Adult(), AllItems(5, "3"), 12, "12"},
        {"items 1 to 7", "1.5.355.1", Adult(), AllItems(8, "10"), 70, "70"},
        {"items 1 to 4", "1.5.56.2", Adult(), AllItems(5, "1"), 4, "4"},
        {"items 1 to 4", "1.5.278.1", Adult(), {{"2", "1"}, {"4", "1"}, {"5", "1"}}, 2, "2"},
        {"items 1 to 4", "1.5.362.1", Adult(), {{"1", "1"}, {"3", "1"}}, 2, "2"},
        {"items 1 to 8", "1.5.316.1", Adult(), AllItems(9, "1"), 8, "8"},
        {"items 1 to 7", "1.5.269.1", Adult(), AllItems(8, "3"), 21, "21"},
        {"overall: items 1 to 8", "1.5.274.1", Adult(), AllItems(9, "2"), 16, "16"},
        {"symptoms: 3 and 4 doubled", "1.5.274.1.1", Adult(), {{"1", "3"}, {"3", "4"}, {"4", "5"}}, 14, "14"},
        {"function: item 2 not stored", "1.5.274.1.2", Adult(), {{"2", "5"}}, 0, "0"},
        {"function: item 4 doubled", "1.5.274.1.2", Adult(), {{"4", "5"}}, 10, "10"},
        {"items 1 to 8", "1.5.353.1", Adult(), AllItems(9, "5"), 40, "40"},
        {"items 1 to 6", "1.5.373.1", Adult(), AllItems(7, "1"), 6, "6"},
        {"score 0 with cannabis days: band 2",
         "1.5.373.1",
         Adult(),
         {{"1", "0"}},
         0,
         "0",
         1,
         {{"Scale.Crafft21.DaysUsingMarijuanaLastYear", "3"}}},
        {"score 0 with prescription days: band 2",
         "1.5.373.1",
         Adult(),
         {{"1", "0"}},
         0,
         "0",
         1,
         {{"Scale.Crafft21.DaysPrescriptionMedAbuseLastYear", " 07 "}}},
        {"impaired driving alone moves nothing",
         "1.5.373.1",
         Adult(),
         {{"1", "0"}},
         0,
         "0",
         -1,
         {{"Scale.Crafft21.ImpairedDrivingOrDriver", "1"}}},
        {"a score above 0 keeps its band",
         "1.5.373.1",
         Adult(),
         {{"1", "1"}, {"2", "1"}},
         2,
         "2",
         -1,
         {{"Scale.Crafft21.DaysDrinkingLastYear", "4"},
          {"Scale.Crafft21.DaysSubstanceAbuseLastYear", "4"},
          {"Scale.Crafft21.DaysUsingMarijuanaLastYear", "4"},
          {"Scale.Crafft21.DaysPrescriptionMedAbuseLastYear", "4"}}},
        {"3 days is no whole number",
         "1.5.373.1",
         Adult(),
         {{"1", "0"}},
         0,
         "0",
         -1,
         {{"Scale.Crafft21.DaysDrinkingLastYear", "3 days"}}},
        {"item 20 accepted, 21 dropped", "1.5.32.2", Adult(), {{"20", "1"}, {"21", "1"}}, 1, "1"},
        {"-1 lowers the sum; yes counts 0", "1.5.32.2", Adult(), {{"1", "1"}, {"2", "-1"}, {"3", "yes"}}, 0, "0"},
        {"the same item twice keeps the later", "1.5.32.2", Adult(), {{"5", "1"}, {"5", "0"}}, 0, "0"},
        {"items 1 to 9", "1.5.255.2.2", Adult(), AllItems(10, "3"), 27, "27"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(
        cases, {"1.5.285.1", "1.5.18.1",    "1.5.359.1",   "1.5.366.1", "1.5.317.1", "1.5.19.1",  "1.5.277.1",
                "1.5.356.1", "1.5.355.1",   "1.5.56.2",    "1.5.278.1", "1.5.362.1", "1.5.316.1", "1.5.269.1",
                "1.5.274.1", "1.5.274.1.1", "1.5.274.1.2", "1.5.353.1", "1.5.373.1", "1.5.32.2",  "1.5.255.2.2"});
}

TEST(SummedScales, OnlyCrafftNamesVariables)
{
    for (const CqScaleRegistration& row : GetBuiltInScaleRegistrations()) {
        std::unique_ptr<CqScale> p(static_cast<CqScale*>(row.pClass->CreateObject()));
        const CStringArray* pNames = p->GetVariableNames();
        const bool bNames = pNames != nullptr && !pNames->IsEmpty();
        EXPECT_EQ(bNames, std::string(row.pszScaleId) == "1.5.373.1") << row.pClass->m_lpszClassName;
    }
    const std::unique_ptr<CqScale> pCrafft = CqScaleScorer::CreateScale("1.5.373.1");
    const CStringArray* pNames = pCrafft->GetVariableNames();
    // ASSERT rather than EXPECT, so a wrong size ends the test before GetAt(3) runs on a shorter
    // list.
    ASSERT_EQ(pNames->GetSize(), 5);
    EXPECT_EQ(pNames->GetAt(3), "Scale.Crafft21.ImpairedDrivingOrDriver");
}

}  // namespace
