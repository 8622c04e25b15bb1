// The FIQ scales, the computed scales DUDIT to Holmes-Rahe, the HOOS and
// KOOS subscales and the summed and averaged item scales: one case table per
// family with a row per class and the families' edge values.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scales/CqScaleFibroDetect.h"
#include "ScaleCaseTable.h"

namespace {

using scalestest::Adult;
using scalestest::Answers;
using scalestest::ExpectEveryIdHasARow;
using scalestest::ExpectScaleCases;
using scalestest::ItemRange;
using scalestest::Join;
using scalestest::ScaleCase;

// Each point of items 1 to 11 adds about 0.303: eleven 1s give 3.333333 and one 2 gives 0.606061.
// The total rounds to nearest, so those become 3 and 1. The float accumulator can land just short
// of a whole number, such as 99.999992 for the full set or 19.999994 for items 12 and 13 at 7, and
// must still give 100 and 20. 1.5.268.1.1 averages items 1 to 11 only: 16/11 = 1.4545 gives 1, and
// 17/11 = 1.5455 gives 2.
TEST(FiqScales, WeightedTotalMeanAndSubscaleSums)
{
    const std::vector<ScaleCase> cases = {
        {"3, 7 and 10: the accumulator ends at 99.999992", "1.5.268.1", Adult(),
         Join(Join(ItemRange(1, 11, "3"), ItemRange(12, 13, "7")), ItemRange(14, 20, "10")), 100, "100"},
        {"items 12 and 13 at 7: 19.999994", "1.5.268.1", Adult(), {{"12", "7"}, {"13", "7"}}, 20, "20"},
        {"item 13 at 1", "1.5.268.1", Adult(), {{"13", "1"}}, 1, "1"},
        {"items 1 to 11 at 1: 3.333333", "1.5.268.1", Adult(), ItemRange(1, 11, "1"), 3, "3"},
        {"item 1 at 2: 0.606061 rounds up", "1.5.268.1", Adult(), {{"1", "2"}}, 1, "1"},
        {"item 21 is dropped; the score is published", "1.5.268.1", Adult(), {{"21", "9"}}, 0, "0"},
        {"items 1 to 11 summing to 16: 1.4545", "1.5.268.1.1", Adult(),
         Join(ItemRange(1, 5, "2"), ItemRange(6, 11, "1")), 1, "1"},
        {"summing to 17: 1.5455", "1.5.268.1.1", Adult(), Join(ItemRange(1, 6, "2"), ItemRange(7, 11, "1")), 2, "2"},
        {"all at 3; items 12 to 20 do not count", "1.5.268.1.1", Adult(),
         Join(ItemRange(1, 11, "3"), ItemRange(12, 20, "9")), 3, "3"},
        {"well-being", "1.5.268.1.2", Adult(), {{"1", "4"}, {"20", "3"}}, 7, "7"},
        {"work missed", "1.5.268.1.3", Adult(), {{"2", "5"}}, 5, "5"},
        {"work done", "1.5.268.1.4", Adult(), {{"14", "6"}}, 6, "6"},
        {"pain: items 3 and 17", "1.5.268.1.5", Adult(), {{"3", "4"}, {"17", "6"}}, 10, "10"},
        {"fatigue", "1.5.268.1.6", Adult(), {{"16", "8"}, {"21", "8"}}, 8, "8"},
        {"restfulness", "1.5.268.1.7", Adult(), {{"17", "2"}}, 2, "2"},
        {"stiffness", "1.5.268.1.8", Adult(), {{"18", "3"}}, 3, "3"},
        {"anxiety: -1 lowers the sum", "1.5.268.1.9", Adult(), {{"19", "5"}, {"1", "-1"}}, 4, "4"},
        {"depression", "1.5.268.1.10", Adult(), {{"20", "10"}}, 10, "10"},
    };
    ExpectScaleCases(cases);
    // Among the subscales, pain adds items 3 and 17 (4 + 6 = 10), and fatigue ignores item 21.
    // Anxiety takes item 1's -1 off item 19's 5, giving 4.
    ExpectEveryIdHasARow(cases, {"1.5.268.1", "1.5.268.1.1", "1.5.268.1.2", "1.5.268.1.3", "1.5.268.1.4", "1.5.268.1.5",
                                 "1.5.268.1.6", "1.5.268.1.7", "1.5.268.1.8", "1.5.268.1.9", "1.5.268.1.10"});
}

TEST(ComputedScales, DuditToHolmesRahe)
{
    // ItemRange includes both ends, since ItemRange(1, 9, "7") gives nine answers and FSS 7.00. A
    // row such as ItemRange(1, 12) for "items 1 to 11" therefore adds one item that must be
    // dropped. The FSS rows expect integer 0 and a two-decimal text of the sum over a fixed 9,
    // checked against the ninth field: one 4 gives 4/9 = 0.44, and 1 to 9 give 45/9 = 5.00.
    const std::vector<ScaleCase> cases = {
        {"items 1 to 11", "1.5.372.1", Adult(), ItemRange(1, 12, "4"), 44, "44"},
        {"items 1 to 10", "1.5.255.7", Adult(), ItemRange(1, 11, "3"), 30, "30"},
        {"item 1 only; item 2 dropped", "1.5.255.7.1", Adult(), {{"1", "2"}, {"2", "3"}}, 2, "2"},
        {"items 1 to 8", "1.5.18.2", Adult(), ItemRange(1, 9, "3"), 24, "24"},
        {"items 1 to 6", "1.5.264.2", Adult(), ItemRange(1, 7, "1"), 6, "6"},
        {"FSS: one answer of 4 over 9", "1.5.264.1", Adult(), {{"3", "4"}}, 0, "0.44", -1, {}, 4.0 / 9.0},
        {"FSS: nine answers of 7", "1.5.264.1", Adult(), ItemRange(1, 9, "7"), 0, "7.00", -1, {}, 7.0},
        {"FSS: 1 to 9",
         "1.5.264.1",
         Adult(),
         {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"}, {"9", "9"}},
         0,
         "5.00",
         -1,
         {},
         5.0},
        {"FSS: only an item outside", "1.5.264.1", Adult(), {{"10", "7"}}, 0, "0.00", -1, {}, 0.0},
        {"FibroDetect: plain items", "1.5.318.1", Adult(), {{"2", "1"}, {"7", "1"}, {"8", "1"}}, 2, "2"},
        {"items 1 to 5", "1.5.267.1", Adult(), ItemRange(1, 6, "1"), 5, "5"},
        {"GAD-7: items 1 to 7", "1.5.264.4", Adult(), ItemRange(1, 8, "3"), 21, "21"},
        {"items 1 to 10", "1.5.309.1", Adult(), ItemRange(1, 11, "5"), 50, "50"},
        {"items 1 to 15", "1.5.380.1", Adult(), ItemRange(1, 16, "1"), 15, "15"},
        {"GPPAQ: a 2, b 0", "1.5.383.1", Adult(), {{"1", "2"}}, 2, "2"},
        {"GPPAQ: a 0, b 2", "1.5.383.1", Adult(), {{"1", "0"}, {"2", "1"}, {"3", "1"}}, 2, "2"},
        {"GPPAQ: a 5 counts 3", "1.5.383.1", Adult(), {{"1", "5"}}, 3, "3"},
        {"GPPAQ: a 1, b 1", "1.5.383.1", Adult(), {{"1", "1"}, {"2", "1"}}, 2, "2"},
        {"GPPAQ: a 3, b 3 is capped at 3", "1.5.383.1", Adult(), {{"1", "3"}, {"2", "2"}, {"3", "2"}}, 3, "3"},
        {"GPPAQ: a negative value counts 0", "1.5.383.1", Adult(), {{"1", "-2"}, {"2", "1"}}, 1, "1"},
        {"items 1 to 7", "1.5.255.10.1", Adult(), ItemRange(1, 8, "2"), 14, "14"},
        {"items 1 to 7", "1.5.255.10.2", Adult(), ItemRange(1, 8, "1"), 7, "7"},
        {"total: items 1 to 10", "1.5.288.1", Adult(), ItemRange(1, 11, "4"), 40, "40"},
        {"emotional: items 1 to 20", "1.5.288.1.2", Adult(), ItemRange(1, 21, "1"), 20, "20"},
        {"social: items 1 to 20", "1.5.288.1.1", Adult(), ItemRange(19, 21, "2"), 4, "4"},
        {"items 1 to 6", "1.5.34.7", Adult(), ItemRange(1, 7, "6"), 36, "36"},
        {"items 1 to 4", "1.5.264.5", Adult(), ItemRange(1, 5, "5"), 20, "20"},
        {"adult: item 44 dropped", "1.5.378.1", Adult(), {{"43", "100"}, {"44", "100"}}, 100, "100"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(
        cases, {"1.5.372.1", "1.5.255.7",   "1.5.255.7.1", "1.5.18.2",  "1.5.264.2", "1.5.264.1",    "1.5.318.1",
                "1.5.267.1", "1.5.264.4",   "1.5.309.1",   "1.5.380.1", "1.5.383.1", "1.5.255.10.1", "1.5.255.10.2",
                "1.5.288.1", "1.5.288.1.2", "1.5.288.1.1", "1.5.34.7",  "1.5.264.5", "1.5.378.1"});
}

// The activity index table, row b (items 2 and 3 together) by column a
// (item 1), values above 3 counting as 3.
TEST(ComputedScales, GppaqIndexTable)
{
    // Column a is item 1 and row b is the sum of items 2 and 3. The score grows with a + b and
    // stops at 3.
    const int32_t table[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 3}, {2, 3, 3, 3}, {3, 3, 3, 3}};
    for (int32_t b = 0; b <= 5; ++b)
        for (int32_t a = 0; a <= 5; ++a) {
            std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale("1.5.383.1");
            p->SetItemAnswer("1", std::to_string(a));
            // Items 2 and 3 split b as b/2 and b - b/2, so they always sum to b; b = 5 gives 2 and
            // 3.
            p->SetItemAnswer("2", std::to_string(b / 2));
            p->SetItemAnswer("3", std::to_string(b - b / 2));
            // Both indexes are clamped to 3, so values 4 and 5 read the last row or column.
            EXPECT_EQ(p->GetScore(), table[std::min(b, 3)][std::min(a, 3)]) << "a " << a << ", b " << b;
        }
}

// Item texts with a full stop name a sub-item of items 1, 3 and 6.
TEST(ComputedScales, FibroDetectGathersSubItems)
{
    struct Case {
        const char* what;
        Answers answers;
        std::vector<uint32_t> items;  // positions 0 to 7 as far as stored
    };
    // Sub-items of item 1 add up (2 + 3 = 5). Item 3 becomes 1 with the three sub-items shown but
    // stays 0 with two, or when one of three is answered again as 0. Item 6 needs seven sub-items,
    // and six leave it 0. "1.4" or "1." resets item 1 to its stored sub-item sum over a plain
    // answer of 9 or 1, giving 2 and 4. "2.5" stores its value at item 2. Item 8 and its sub-items
    // store nothing, and blanks around the parts are ignored.
    const Case cases[] = {
        {"1.1 and 1.2 add up", {{"1.1", "2"}, {"1.2", "3"}}, {0, 5}},
        {"three sub-items of 3 make it 1", {{"3.1", "1"}, {"3.4", "2"}, {"3.7", "1"}}, {0, 0, 0, 1}},
        {"two make it 0", {{"3.1", "1"}, {"3.4", "1"}}, {0, 0, 0, 0}},
        {"a later 0 brings it back to 0", {{"3.1", "1"}, {"3.4", "1"}, {"3.7", "1"}, {"3.4", "0"}}, {0, 0, 0, 0}},
        {"six sub-items of 6 make it 0",
         {{"6.1", "1"}, {"6.2", "1"}, {"6.3", "1"}, {"6.4", "1"}, {"6.5", "1"}, {"6.17", "1"}},
         {0, 0, 0, 0, 0, 0, 0}},
        {"the seventh makes it 1",
         {{"6.1", "1"}, {"6.2", "1"}, {"6.3", "1"}, {"6.4", "1"}, {"6.5", "1"}, {"6.17", "1"}, {"6.9", "1"}},
         {0, 0, 0, 0, 0, 0, 1}},
        {"1.4 stores no sub-item but sets item 1 again", {{"1.1", "2"}, {"1", "9"}, {"1.4", "5"}}, {0, 2}},
        {"\"1.\" sets item 1 to the sub-item sum", {{"1.3", "4"}, {"1", "1"}, {"1.", "7"}}, {0, 4}},
        {"2.5 stores at item 2", {{"2.5", "4"}}, {0, 0, 4}},
        {"8 and 8.1 store nothing", {{"8", "1"}, {"8.1", "1"}}, {}},
        {"a plain 3 stores directly", {{"3", "2"}}, {0, 0, 0, 2}},
        {"blanks around the parts", {{" 1 . 2 ", "3"}}, {0, 3}},
    };
    for (const Case& c : cases) {
        CqScaleFibroDetect scale;
        for (const auto& [item, value] : c.answers)
            scale.SetItemAnswer(item, value);
        // The whole vector is compared, so its length counts too. An empty vector means no
        // position was stored.
        EXPECT_EQ(scale.GetItemValues(), c.items) << c.what;
        uint32_t sum = 0;
        for (uint32_t v : c.items)
            sum += v;
        // The expected score is the sum of the stored positions.
        EXPECT_EQ(scale.GetScore(), static_cast<int32_t>(sum)) << c.what;
    }
    CqScaleFibroDetect scale;
    scale.SetItemAnswer("3.2", "1");
    // GetItemValues does not show sub-item storage, so clearing it on Reset is checked here
    // directly.
    scale.Reset();
    EXPECT_TRUE(scale.GetSubItems(3).empty()) << "a reset empties the sub-items";
}

TEST(HoosKoosScales, PointsCountAgainst100)
{
    // Each scale gives 100 minus a cost per point times the sum S, with no clamp either way. HOOS
    // pain S = -4 gives 110, which is 2.5 per point. QOL S = 20 gives -25, which is 6.25 per
    // point. ADL with one counted item at 4 (item 18 lies outside) gives 95, which is 1.25 per
    // point, so S = 3 gives 96 from 96.25. With no counted answer S is 0 and the score is 100.
    const std::vector<ScaleCase> cases = {
        {"only an item outside: 100", "1.5.275.1.1", Adult(), {{"11", "4"}}, 100, "100"},
        {"pain: S = -4 gives 110", "1.5.275.1.1", Adult(), {{"1", "-4"}}, 110, "110"},
        {"symptoms: all at 4 give 0", "1.5.275.1.2", Adult(), ItemRange(1, 5, "4"), 0, "0"},
        {"ADL: S = 3 gives 96, not rounded", "1.5.275.1.3", Adult(), {{"1", "1"}, {"2", "2"}}, 96, "96"},
        {"ADL: one item at 4 gives 95", "1.5.275.1.3", Adult(), {{"17", "4"}, {"18", "4"}}, 95, "95"},
        {"sport: all at 0 give 100", "1.5.275.1.4", Adult(), ItemRange(1, 4, "0"), 100, "100"},
        {"QOL: S = 20 gives -25", "1.5.275.1.5", Adult(), ItemRange(1, 4, "5"), -25, "-25"},
        {"KOOS pain: S = 5 gives 87; item 10 ignored", "1.5.310.1.1", Adult(), {{"1", "5"}, {"10", "4"}}, 87, "87"},
        {"KOOS symptoms: S = 27 gives 4", "1.5.310.1.2", Adult(), Join(ItemRange(1, 6, "4"), {{"7", "3"}}), 4, "4"},
        {"KOOS ADL", "1.5.310.1.3", Adult(), ItemRange(1, 17, "4"), 0, "0"},
        {"KOOS sport", "1.5.310.1.4", Adult(), {{"5", "2"}}, 90, "90"},
        {"KOOS QOL: the same item twice counts once", "1.5.310.1.5", Adult(), {{"2", "4"}, {"2", "2"}}, 88, "88"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(cases, {"1.5.275.1.1", "1.5.275.1.2", "1.5.275.1.3", "1.5.275.1.4", "1.5.275.1.5",
                                 "1.5.310.1.1", "1.5.310.1.2", "1.5.310.1.3", "1.5.310.1.4", "1.5.310.1.5"});
}

TEST(SummedAndAveragedScales, HolmesRaheNonAdultToMmas4)
{
    const std::vector<ScaleCase> cases = {
        {"42 accepted, 43 ignored", "1.5.379.1", Adult(), {{"42", "30"}, {"43", "30"}}, 30, "30"},
        {"1, 1, 1, 1, 1 and -1 give 4",
         "1.5.319.1",
         Adult(),
         {{"1", "1"}, {"2", "1"}, {"3", "1"}, {"4", "1"}, {"5", "1"}, {"6", "-1"}},
         4,
         "4"},
        {"erectile function: items 1 to 6", "1.5.270.1.1", Adult(), ItemRange(1, 7, "5"), 30, "30"},
        {"orgasmic function: items 1 and 2", "1.5.270.1.2", Adult(), ItemRange(1, 3, "5"), 10, "10"},
        {"sexual desire: items 1 and 2", "1.5.270.1.3", Adult(), ItemRange(1, 3, "4"), 8, "8"},
        {"intercourse satisfaction: items 1 to 3", "1.5.270.1.4", Adult(), ItemRange(1, 4, "3"), 9, "9"},
        {"overall satisfaction: items 1 and 2", "1.5.270.1.5", Adult(), ItemRange(1, 3, "2"), 4, "4"},
        {"items 1 to 5", "1.5.358.1", Adult(), ItemRange(1, 6, "5"), 25, "25"},
        {"items 1 to 7", "1.5.363.1", Adult(), ItemRange(1, 8, "5"), 35, "35"},
        {"IQCODE: sixteen items at 3", "1.5.311.1", Adult(), ItemRange(1, 16, "3"), 0, "3.00", -1, {}, 3.0},
        {"IQCODE: items summing to 53",
         "1.5.311.1",
         Adult(),
         Join(ItemRange(1, 5, "4"), ItemRange(6, 16, "3")),
         0,
         "3.31",
         -1,
         {},
         53.0 / 16.0},
        {"IQCODE: eight items at 5, still over 16", "1.5.311.1", Adult(), ItemRange(1, 8, "5"), 0, "2.50", -1, {}, 2.5},
        {"items 1 to 7", "1.5.368.1", Adult(), ItemRange(1, 8, "4"), 28, "28"},
        {"items 1 to 9", "1.5.364.1", Adult(), ItemRange(1, 10, "6"), 54, "54"},
        {"items 1 to 10", "1.5.382.1", Adult(), ItemRange(1, 11, "1"), 10, "10"},
        {"items 1 to 20", "1.5.306.1", Adult(), ItemRange(1, 21, "4"), 80, "80"},
        {"items 1 to 9", "1.5.365.1", Adult(), ItemRange(1, 10, "6"), 54, "54"},
        {"items 1 to 23, no critical items apart", "1.5.369.1", Adult(), ItemRange(1, 24, "1"), 23, "23"},
        {"MDI: S = 7 gives 23", "1.5.307.1", Adult(), {{"1", "7"}}, 23, "23"},
        {"MDI: S = 45 gives 150, not clamped", "1.5.307.1", Adult(), ItemRange(1, 9, "5"), 150, "150"},
        {"MRS total: items 1 to 11", "1.5.300.1", Adult(), ItemRange(1, 12, "4"), 44, "44"},
        {"MRS psychological: item 5 ignored", "1.5.300.1.1", Adult(), ItemRange(1, 5, "3"), 12, "12"},
        {"MRS somatic: items 1 to 4", "1.5.300.1.2", Adult(), ItemRange(1, 5, "2"), 8, "8"},
        {"MRS urogenital: items 1 to 3", "1.5.300.1.3", Adult(), ItemRange(1, 4, "4"), 12, "12"},
        {"items 1 to 4", "1.5.298.1", Adult(), ItemRange(1, 5, "1"), 4, "4"},
    };
    ExpectScaleCases(cases);
    // Every id listed here is expected to appear in some row above.
    ExpectEveryIdHasARow(cases,
                         {"1.5.379.1",   "1.5.319.1",   "1.5.270.1.1", "1.5.270.1.2", "1.5.270.1.3", "1.5.270.1.4",
                          "1.5.270.1.5", "1.5.358.1",   "1.5.363.1",   "1.5.311.1",   "1.5.368.1",   "1.5.364.1",
                          "1.5.382.1",   "1.5.306.1",   "1.5.365.1",   "1.5.369.1",   "1.5.307.1",   "1.5.300.1",
                          "1.5.300.1.1", "1.5.300.1.2", "1.5.300.1.3", "1.5.298.1"});
}

}  // namespace
