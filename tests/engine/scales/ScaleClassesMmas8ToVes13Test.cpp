// The scale classes MMAS-8 to VES-13: one case table per family with a row
// per class and the families' edge values, patients included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scales/CqScaleOpioidRiskTool.h"
#include "scales/CqScalePHQ9TotalDepression.h"
#include "scales/CqScaleStartBackTool.h"
#include "scales/CqScaleSwyc.h"
#include "ScaleCaseTable.h"

namespace {

using scalestest::Adult;
using scalestest::Answers;
using scalestest::ExpectEveryIdHasARow;
using scalestest::ExpectScaleCases;
using scalestest::ItemRange;
using scalestest::Join;
using scalestest::Man;
using scalestest::ScaleCase;
using scalestest::ScalePatient;
using scalestest::WithBMI;
using scalestest::Woman;

// Default-constructed patient with no gender or ages set. The MMAS and PRISMA-7 rows that use it
// expect no age or demographic points at all.
const CqScalePatient kNoPatient;

TEST(ScaleClassesMmas8ToPduqp, SumsAgePointsGenderPointsAndSections)
{
    // Rows fill only what, id, patient, answers, score and text. The remaining fields keep their
    // defaults, so the integer score is checked, the forced band must be -1 and the override must
    // be empty.
    const std::vector<ScaleCase> cases = {
        {"items 1 to 8 at 1; item 9 ignored", "1.5.299.1", Adult(), ItemRange(1, 9, "1"), 8, "8"},
        {"45 years: -1", "1.5.297.1", Man(45), ItemRange(1, 4, "1"), 3, "3"},
        {"44 years: 0", "1.5.297.1", Man(44), ItemRange(1, 4, "1"), 4, "4"},
        {"16,424 days, 44 years", "1.5.297.1", ScalePatient(2, 44, 16424), ItemRange(1, 4, "1"), 4, "4"},
        {"16,425 days but 44 years: the calendar age", "1.5.297.1", ScalePatient(2, 44, 16425), ItemRange(1, 4, "1"), 4,
         "4"},
        {"45 years (16,436 days)", "1.5.297.1", ScalePatient(2, 45, 16436), ItemRange(1, 4, "1"), 3, "3"},
        {"10 years: +1", "1.5.297.1", Woman(10), ItemRange(1, 4, "1"), 5, "5"},
        {"2 years: 0", "1.5.297.1", Woman(2), ItemRange(1, 4, "1"), 4, "4"},
        {"no patient: age 0", "1.5.297.1", kNoPatient, ItemRange(1, 4, "1"), 4, "4"},
        {"ORT woman of 50: her points for yes answers", "1.5.374.1", Woman(50), {{"3", "4"}, {"8", "3"}}, 7, "7"},
        {"ORT woman: an answer without points gives none", "1.5.374.1", Woman(50), {{"1", "0"}, {"8", "0"}}, 0, "0"},
        {"ORT man of 30: his values and the age point", "1.5.374.1", Man(30), {{"1", "3"}, {"8", "5"}}, 4, "4"},
        {"ORT at 16 and 45 the age point comes", "1.5.374.1", Woman(16), {{"11", "1"}}, 1, "1"},
        {"ORT at 45", "1.5.374.1", Man(45), {{"2", "0"}}, 1, "1"},
        {"ORT at 46 item 7 keeps its answer", "1.5.374.1", Man(46), {{"7", "0"}, {"2", "3"}}, 3, "3"},
        {"ORT unknown gender: neither column",
         "1.5.374.1",
         ScalePatient(0, 50),
         {{"1", "3"}, {"3", "4"}, {"7", "1"}},
         1,
         "1"},
        {"ODI: 5 and 0 give 50", "1.5.244.2", Adult(), {{"1", "5"}, {"2", "0"}}, 50, "50"},
        {"ODI: all ten at 2 give 40", "1.5.244.2", Adult(), ItemRange(1, 10, "2"), 40, "40"},
        {"ODI: nothing answered gives 0", "1.5.244.2", Adult(), {{"11", "5"}}, 0, "0"},
        {"ODI: -1 is not answered", "1.5.244.2", Adult(), {{"1", "4"}, {"2", "-1"}}, 80, "80"},
        {"ODI: 1, 1 and 2 give 26 (400 / 15 truncated)",
         "1.5.244.2",
         Adult(),
         {{"1", "1"}, {"2", "1"}, {"3", "2"}},
         26,
         "26"},
        {"items 1 to 12", "1.5.313.1", Adult(), ItemRange(1, 13, "4"), 48, "48"},
        {"items 1 to 12", "1.5.312.1", Adult(), ItemRange(1, 13, "3"), 36, "36"},
        {"items 1 to 12", "1.5.272.1", Adult(), ItemRange(1, 13, "2"), 24, "24"},
        {"items 1 to 20", "1.5.371.1", Adult(), ItemRange(1, 21, "4"), 80, "80"},
        {"items 1 to 31", "1.5.282.1", Adult(), ItemRange(1, 32, "1"), 31, "31"},
    };
    // A row whose id the registry cannot create fails the ASSERT inside the helper, which returns
    // from it and leaves the rest of this table unchecked.
    ExpectScaleCases(cases);
    // Only presence is checked, not success. A class added to this family needs both its id here
    // and a row above, or the gap goes unreported.
    ExpectEveryIdHasARow(cases, {"1.5.299.1", "1.5.297.1", "1.5.374.1", "1.5.244.2", "1.5.313.1", "1.5.312.1",
                                 "1.5.272.1", "1.5.371.1", "1.5.282.1"});
}

// Unlike the table rows, the tool is built directly, with no registry, Reset or Finalize. The item
// vector is read right after one answer.
TEST(ScaleClassesMmas8ToPduqp, OrtHandsOutItsItemPoints)
{
    CqScaleOpioidRiskTool ort;
    ort.SetUser(Man(30));
    ort.SetItemAnswer("9", "2");
    std::vector<uint32_t> items;
    // Ten entries are expected although only item 9 was answered: 2 at position 9, 1 at position 7
    // for this man of 30, and 0 everywhere else.
    ort.GetItemAnswers(items);
    EXPECT_EQ(items, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 1, 0, 2}));
    const CStringArray* pNames = ort.GetVariableNames();
    // A null array fails here before IsEmpty could dereference it. The expected list is empty, so
    // the tool names no session variables.
    ASSERT_NE(pNames, nullptr);
    EXPECT_TRUE(pNames->IsEmpty());
}

// Each row pins which item a PHQ part reads. The anhedonia part scores only item 1, so answering
// item 3 alone gives 0. Self-harm reads only item 9, so items 1 to 8 at 3 still give 0.
TEST(PhqScales, SumsAndSingleItems)
{
    const std::vector<ScaleCase> cases = {
        {"3 and 2 give 5; item 3 ignored", "1.5.308.1", Adult(), {{"1", "3"}, {"2", "2"}, {"3", "3"}}, 5, "5"},
        {"only item 8 at 3", "1.5.315.1", Adult(), {{"8", "3"}}, 3, "3"},
        {"adolescent form: items 1 to 9", "1.5.314.1", Adult(), ItemRange(1, 10, "2"), 18, "18"},
        {"anhedonia: only item 3 stored", "1.5.255.2.5", Adult(), {{"3", "2"}}, 0, "0"},
        {"anhedonia: item 1", "1.5.255.2.5", Adult(), {{"1", "2"}, {"2", "3"}}, 2, "2"},
        {"low mood: item 2", "1.5.255.2.4", Adult(), {{"1", "2"}, {"2", "3"}}, 3, "3"},
        {"self-harm: items 1 to 8 only", "1.5.255.2.6", Adult(), ItemRange(1, 8, "3"), 0, "0"},
        {"self-harm: item 9", "1.5.255.2.6", Adult(), Join(ItemRange(1, 8, "3"), {{"9", "2"}}), 2, "2"},
        {"difficulty: item 11 stored, item 10 scored", "1.5.255.2.3", Adult(), {{"10", "1"}, {"11", "3"}}, 1, "1"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(
        cases, {"1.5.308.1", "1.5.315.1", "1.5.314.1", "1.5.255.2.5", "1.5.255.2.4", "1.5.255.2.6", "1.5.255.2.3"});
}

// The symptom-count scale is constructed directly, with no Finalize, and the registry cannot
// create it (see the last check). Score, forced band and override text are read straight after the
// answers.
TEST(PhqScales, SymptomCountChoosesItsBandInCode)
{
    // lCount is the expected score (the number of symptoms counted). nBand is the forced band
    // index the scale must choose.
    struct Case {
        const char* what;
        Answers answers;
        int32_t lCount;
        int32_t nBand;
    };
    // Six symptoms give band 4 when item 10 is answered but band 0 without it, so item 10 takes
    // part in the band choice. With no symptoms the band is 1.
    const Case cases[] = {
        {"nothing", Join(ItemRange(1, 9, "0"), {{"10", "0"}}), 0, 1},
        {"items 1 and 2 with difficulty", Join(ItemRange(1, 2, "2"), {{"10", "1"}}), 2, 2},
        {"low mood, 3 symptoms, item 11",
         {{"1", "0"}, {"2", "1"}, {"3", "1"}, {"4", "1"}, {"10", "0"}, {"11", "1"}},
         3,
         3},
        {"six symptoms with difficulty", Join(ItemRange(1, 6, "2"), {{"10", "1"}}), 6, 4},
        {"six symptoms without difficulty", ItemRange(1, 6, "2"), 6, 0},
    };
    for (const Case& c : cases) {
        CqScalePHQ9TotalDepression scale;
        for (int32_t i = 0; i < CqScale::kBandCount; ++i)
            scale.SetBand(i, 0, 0, "band " + std::to_string(i + 1));
        for (const auto& [item, value] : c.answers)
            scale.SetItemAnswer(item, value);
        EXPECT_EQ(scale.GetScore(), c.lCount) << c.what;
        EXPECT_EQ(scale.GetForcedBand(), c.nBand) << c.what;
        EXPECT_EQ(scale.GetInterpretationOverride(), "band " + std::to_string(c.nBand + 1)) << c.what;
    }
    // The registry is expected to return null for this class's own OID.
    EXPECT_EQ(CqScaleScorer::CreateScale(CqScalePHQ9TotalDepression().GetOID().GetText()), nullptr);
}

// Four of the PRISMA-7 rows expect 5 from five items for a woman of 85. A woman of 86 gets 6 and a
// man of 86 gets 7, one point each for age past 85 and male gender. Man(90) answering only item 6
// scores 2, the points alone, so item 6 is outside the summed items.
TEST(Prisma7AndPsc17Scales, DemographicPointsAndFormSums)
{
    const std::vector<ScaleCase> cases = {
        {"woman of 85", "1.5.304.1", Woman(85), ItemRange(1, 5, "1"), 5, "5"},
        {"woman of 86", "1.5.304.1", Woman(86), ItemRange(1, 5, "1"), 6, "6"},
        {"man of 86", "1.5.304.1", Man(86), ItemRange(1, 5, "1"), 7, "7"},
        {"no patient: no points", "1.5.304.1", kNoPatient, ItemRange(1, 5, "1"), 5, "5"},
        {"no item in range: the points alone", "1.5.304.1", Man(90), {{"6", "1"}}, 2, "2"},
        {"parent 45 total: items 1 to 17", "1.5.293.1", Adult(), ItemRange(1, 18, "1"), 17, "17"},
        {"attention: item 6 ignored", "1.5.293.1.1", Adult(), ItemRange(1, 6, "2"), 10, "10"},
        {"internalising: item 6 ignored", "1.5.293.1.2", Adult(), ItemRange(1, 6, "1"), 5, "5"},
        {"externalising: item 8 ignored", "1.5.293.1.3", Adult(), ItemRange(1, 8, "1"), 7, "7"},
        {"parent 616 total", "1.5.294.1", Adult(), ItemRange(1, 18, "2"), 34, "34"},
        {"parent 616 attention", "1.5.294.1.1", Adult(), ItemRange(1, 6, "1"), 5, "5"},
        {"parent 616 internalising", "1.5.294.1.2", Adult(), ItemRange(1, 6, "2"), 10, "10"},
        {"parent 616 externalising", "1.5.294.1.3", Adult(), ItemRange(1, 8, "2"), 14, "14"},
        {"youth 616 total", "1.5.295.1", Adult(), ItemRange(1, 18, "1"), 17, "17"},
        {"youth 616 attention", "1.5.295.1.1", Adult(), ItemRange(1, 6, "1"), 5, "5"},
        {"youth 616 internalising", "1.5.295.1.2", Adult(), ItemRange(1, 6, "1"), 5, "5"},
        {"youth 616 externalising", "1.5.295.1.3", Adult(), ItemRange(1, 8, "1"), 7, "7"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(
        cases, {"1.5.304.1", "1.5.293.1", "1.5.293.1.1", "1.5.293.1.2", "1.5.293.1.3", "1.5.294.1", "1.5.294.1.1",
                "1.5.294.1.2", "1.5.294.1.3", "1.5.295.1", "1.5.295.1.1", "1.5.295.1.2", "1.5.295.1.3"});
}

TEST(ScaleClassesPtsdPcToSaq, SumsMeansAndTheSaqMean)
{
    // SAQ rows pass lScore 0, the text, band -1 and no variables before dFloat. Their score is
    // then checked as a float to within 5e-6, and the text keeps two decimals. In the third SAQ
    // row item 2 enters as 0: (4 + 0 + 1) / 3 = 1.67.
    const std::vector<ScaleCase> cases = {
        {"item 5 ignored, item 2 twice",
         "1.5.322.1",
         Adult(),
         {{"1", "1"}, {"2", "1"}, {"2", "0"}, {"5", "1"}},
         1,
         "1"},
        {"items 1 to 17; -1 lowers the sum", "1.5.321.1", Adult(), Join(ItemRange(1, 17, "2"), {{"3", "-1"}}), 31,
         "31"},
        {"items 1 to 3", "1.5.367.1", Adult(), ItemRange(1, 4, "5"), 15, "15"},
        {"physical functioning over 10", "1.5.279.1.1", Adult(), ItemRange(1, 10, "50"), 50, "50"},
        {"physical limitations over 4", "1.5.279.1.2", Adult(), {{"1", "100"}}, 25, "25"},
        {"bodily pain: item 2 at 75 gives 37", "1.5.279.1.3", Adult(), {{"2", "75"}}, 37, "37"},
        {"bodily pain: both at 100", "1.5.279.1.3", Adult(), ItemRange(1, 2, "100"), 100, "100"},
        {"general health over 5", "1.5.279.1.4", Adult(), ItemRange(1, 4, "100"), 80, "80"},
        {"vitality over 4", "1.5.279.1.5", Adult(), ItemRange(1, 3, "100"), 75, "75"},
        {"social functioning over 2", "1.5.279.1.6", Adult(), {{"1", "50"}}, 25, "25"},
        {"emotional: 100, 100 and 0 give 66",
         "1.5.279.1.7",
         Adult(),
         {{"1", "100"}, {"2", "100"}, {"3", "0"}},
         66,
         "66"},
        {"emotional: only item 1 gives 33", "1.5.279.1.7", Adult(), {{"1", "100"}}, 33, "33"},
        {"mental health over 5", "1.5.279.1.8", Adult(), ItemRange(1, 5, "60"), 60, "60"},
        {"SAQ: item 1 at 3 is a mean of 3", "1.5.384.1", Adult(), {{"1", "3"}}, 0, "3.00", -1, {}, 3.0},
        {"SAQ: sixteen items at 1", "1.5.384.1", Adult(), ItemRange(1, 16, "1"), 0, "1.00", -1, {}, 1.0},
        {"SAQ: items 1 and 3, item 2 counts 0",
         "1.5.384.1",
         Adult(),
         {{"1", "4"}, {"3", "1"}},
         0,
         "1.67",
         -1,
         {},
         5.0 / 3.0},
        {"SAQ: only items outside", "1.5.384.1", Adult(), {{"17", "3"}, {"0", "3"}}, 0, "0.00", -1, {}, 0.0},
        {"SAQ global: item 1 only", "1.5.384.1.1", Adult(), {{"1", "4"}, {"2", "4"}}, 4, "4"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(
        cases, {"1.5.322.1", "1.5.321.1", "1.5.367.1", "1.5.279.1.1", "1.5.279.1.2", "1.5.279.1.3", "1.5.279.1.4",
                "1.5.279.1.5", "1.5.279.1.6", "1.5.279.1.7", "1.5.279.1.8", "1.5.384.1", "1.5.384.1.1"});
}

// A forced band copied in from the knowledge-base scale does not stay: the
// SAQ's band follows its score.
TEST(ScaleClassesPtsdPcToSaq, SaqBandFollowsTheScore)
{
    // The SAQ object is made by the registry. Its base part is then overwritten with a hand-built
    // knowledge-base scale that carries forced band 0.
    std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale("1.5.384.1");
    CqScale kb;
    kb.SetValueKind(CqScale::valueFloat);
    kb.SetForcedBand(0);
    kb.SetBand(0, 0, 1, "low");
    kb.SetBand(1, 2, 4, "high");
    // The assignment goes through the CqScale reference, so the object stays an SAQ while taking
    // kb's base state: float kind, forced band 0 and the two bands.
    static_cast<CqScale&>(*p) = kb;
    // Reset runs after the copy and before the answers. Once items 1 and 2 are answered, the
    // forced band is expected to be back at -1.
    p->Reset();
    p->SetItemAnswer("1", "3");
    p->SetItemAnswer("2", "3");
    EXPECT_EQ(p->GetForcedBand(), -1);
    // The mean of 3 falls in kb's second band (2 to 4). GetInterpretationFor checks the SAQ's
    // score against kb's own bands and is expected to give "high".
    EXPECT_EQ(kb.GetInterpretationFor(*p), "high");
}

// The rows fix the rescaling lines. Role functioning maps a sum of 3 to 0 and 6 to 100, so both
// items at 2 (sum 4) give 33. Results outside 0 to 100 are kept, not clamped: health perception
// with item 1 at 3 gives -10, and strength with one item at 0 gives -6.
TEST(ScaleClassesSf20ToSoapp24, RescaledSubscalesDomainsAndMeans)
{
    // The SNOT-20 rows keep signs. -2 and 4 average to 1.00, and item 3 alone at 5 gives 5 / 3 =
    // 1.67. The SOAPP-24 row answers items 0 to 25 but expects 24, so only items 1 to 24 count.
    const std::vector<ScaleCase> cases = {
        {"physical functioning", "1.5.360.1.1", Adult(), ItemRange(1, 6, "3"), 100, "100"},
        {"role functioning: both at 2 give 33", "1.5.360.1.2", Adult(), ItemRange(1, 2, "2"), 33, "33"},
        {"role functioning: S = 3 gives 0", "1.5.360.1.2", Adult(), {{"1", "1"}, {"2", "2"}}, 0, "0"},
        {"role functioning: S = 6 gives 100", "1.5.360.1.2", Adult(), ItemRange(1, 2, "3"), 100, "100"},
        {"social functioning", "1.5.360.1.3", Adult(), {{"1", "6"}, {"2", "6"}}, 100, "100"},
        {"mental health", "1.5.360.1.4", Adult(), ItemRange(1, 5, "3"), 40, "40"},
        {"health perception: item 1 at 3 gives -10", "1.5.360.1.5", Adult(), {{"1", "3"}}, -10, "-10"},
        {"health perception: all at 5", "1.5.360.1.5", Adult(), ItemRange(1, 5, "5"), 100, "100"},
        {"health perception: all at 1", "1.5.360.1.5", Adult(), ItemRange(1, 5, "1"), 0, "0"},
        {"pain: 6 gives 100", "1.5.360.1.6", Adult(), {{"1", "6"}}, 100, "100"},
        {"pain: 1 gives 0", "1.5.360.1.6", Adult(), {{"1", "1"}}, 0, "0"},
        {"pain: 3 gives 40", "1.5.360.1.6", Adult(), {{"1", "3"}}, 40, "40"},
        {"strength: 5, 5, 5, 5 give 100", "1.5.292.1.1", Adult(), ItemRange(1, 4, "5"), 100, "100"},
        {"strength: 3, 2, 1, 1 give 18",
         "1.5.292.1.1",
         Adult(),
         {{"1", "3"}, {"2", "2"}, {"3", "1"}, {"4", "1"}},
         18,
         "18"},
        {"strength: one item at 0 gives -6", "1.5.292.1.1", Adult(), {{"1", "0"}}, -6, "-6"},
        {"hand function", "1.5.292.1.2", Adult(), ItemRange(1, 5, "5"), 100, "100"},
        {"mobility", "1.5.292.1.3", Adult(), ItemRange(1, 10, "3"), 50, "50"},
        {"activities of daily living", "1.5.292.1.4", Adult(), ItemRange(1, 12, "5"), 100, "100"},
        {"memory", "1.5.292.1.5", Adult(), ItemRange(1, 8, "2"), 25, "25"},
        {"communication", "1.5.292.1.6", Adult(), ItemRange(1, 7, "4"), 75, "75"},
        {"emotion", "1.5.292.1.7", Adult(), ItemRange(1, 9, "3"), 50, "50"},
        {"participation", "1.5.292.1.8", Adult(), ItemRange(1, 9, "5"), 100, "100"},
        {"physical domain", "1.5.292.1.9", Adult(), ItemRange(1, 32, "3"), 50, "50"},
        {"recovery: 9 gives 100", "1.5.292.1.10", Adult(), {{"1", "9"}}, 100, "100"},
        {"recovery: 5 gives 50", "1.5.292.1.10", Adult(), {{"1", "5"}}, 50, "50"},
        {"SNOT-20: all twenty at 2", "1.5.264.6", Adult(), ItemRange(1, 20, "2"), 0, "2.00", -1, {}, 2.0},
        {"SNOT-20: only item 3 at 5", "1.5.264.6", Adult(), {{"3", "5"}}, 0, "1.67", -1, {}, 5.0 / 3.0},
        {"SNOT-20: values are signed", "1.5.264.6", Adult(), {{"1", "-2"}, {"2", "4"}}, 0, "1.00", -1, {}, 1.0},
        {"SOAPP-24: items 0 and 25 ignored", "1.5.296.1", Adult(), Join(ItemRange(0, 25, "1"), {}), 24, "24"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(
        cases, {"1.5.360.1.1", "1.5.360.1.2", "1.5.360.1.3", "1.5.360.1.4", "1.5.360.1.5", "1.5.360.1.6", "1.5.292.1.1",
                "1.5.292.1.2", "1.5.292.1.3", "1.5.292.1.4", "1.5.292.1.5", "1.5.292.1.6", "1.5.292.1.7", "1.5.292.1.8",
                "1.5.292.1.9", "1.5.292.1.10", "1.5.264.6", "1.5.296.1"});
}

// STOP-BANG adds patient points to the items. A man of 51 with three items scores 3 + 1 + 1 = 5.
// BMI 35.0 adds nothing and 35.1 adds one, and age 50 adds nothing. With no BMI set, a woman of 60
// keeps only her two items. VES-13 at 85 counts calendar years, so days short of 85 x 365 still
// give 3 points.
TEST(ScaleClassesStartBackToVes13, PatientPointsAndSums)
{
    const std::vector<ScaleCase> cases = {
        {"STarT Back alone keeps its band", "1.5.375.1", Adult(), ItemRange(1, 10, "1"), 9, "9"},
        {"psychosocial: items 1 to 5", "1.5.375.1.1", Adult(), ItemRange(1, 6, "1"), 5, "5"},
        {"STOP-BANG: 3 + man + 51 years; BMI 35.0 gives no point", "1.5.320.1", WithBMI(Man(51), 35.0),
         ItemRange(1, 3, "1"), 5, "5"},
        {"STOP-BANG: BMI 35.1", "1.5.320.1", WithBMI(Man(51), 35.1), ItemRange(1, 3, "1"), 6, "6"},
        {"STOP-BANG: 50 years give no point", "1.5.320.1", WithBMI(Woman(50), 40.0), ItemRange(1, 3, "1"), 4, "4"},
        {"STOP-BANG: no weight, no BMI point", "1.5.320.1", Woman(60), {{"7", "1"}, {"8", "1"}}, 2, "2"},
        {"STOP-BANG: unknown gender", "1.5.320.1", ScalePatient(0, 40), ItemRange(1, 7, "1"), 7, "7"},
        {"items 1 and 2", "1.5.361.1", Adult(), ItemRange(1, 3, "2"), 4, "4"},
        {"items 1 to 8", "1.5.276.1", Adult(), ItemRange(1, 9, "5"), 40, "40"},
        {"items 1 to 12", "1.5.273.1", Adult(), ItemRange(1, 13, "1"), 12, "12"},
        {"items 1 to 5", "1.5.264.3", Adult(), ItemRange(1, 6, "4"), 20, "20"},
        {"items 1 and 2", "1.5.290.1", Adult(), ItemRange(1, 3, "1"), 2, "2"},
        {"items 1 to 20", "1.5.376.1", Adult(), ItemRange(1, 21, "3"), 60, "60"},
        {"VES-13 at 80: 1 + 1 + 2 + 4", "1.5.280.1", Man(80),
         Join(Join({{"1", "1"}}, ItemRange(2, 6, "1")), Join(ItemRange(8, 15, "1"), {})), 8, "8"},
        {"VES-13 at 90", "1.5.280.1", Woman(90), Join(Join({{"1", "1"}}, ItemRange(2, 6, "1")), ItemRange(8, 15, "1")),
         10, "10"},
        {"VES-13 at 70", "1.5.280.1", Woman(70), Join(Join({{"1", "1"}}, ItemRange(2, 6, "1")), ItemRange(8, 15, "1")),
         7, "7"},
        {"VES-13 at 85 (calendar years)", "1.5.280.1", ScalePatient(1, 85, 85 * 365 - 10), {{"1", "0"}}, 3, "3"},
        {"VES-13: only item 1, no group points", "1.5.280.1", Woman(60), {{"1", "1"}}, 1, "1"},
    };
    ExpectScaleCases(cases);
    ExpectEveryIdHasARow(cases, {"1.5.375.1", "1.5.375.1.1", "1.5.320.1", "1.5.361.1", "1.5.276.1", "1.5.273.1",
                                 "1.5.264.3", "1.5.290.1", "1.5.376.1", "1.5.280.1"});
}

// The SWYC scale rewrites its own band bounds from a cut score that depends on the patient's age
// in months, while keeping the band texts.
TEST(ScaleClassesStartBackToVes13, SwycBandsAndTextsByAgeInMonths)
{
    struct Case {
        const char* what;
        int32_t nMonths;
        int32_t lSum;
        const char* text;
        int32_t nForcedBand;
        // lBand2Lower is the expected lower bound of the second band. In the rows it is the cut
        // score: at 18 months it is 9, so the first band becomes 0 to 8.
        int32_t lBand1Upper;  // -1: the bounds stay as they were (7 and 9 here)
        int32_t lBand2Lower;
    };
    const Case cases[] = {
        {"18 months, 8: needs review", 18, 8, "Needs review", 0, 8, 9},
        {"18 months, 9: meets expectations", 18, 9, "Appears to meet age expectations", 1, 8, 9},
        {"4 months, 13", 4, 13, "Needs review", 0, 13, 14},
        {"58 months, 17", 58, 17, "Appears to meet age expectations", 1, 16, 17},
        {"3 months: no cut score; bounds 0", 3, 5, "No milestones cut scores available.", 2, 0, 0},
        {"59 months: no cut score; bounds kept", 59, 5, "No milestones cut scores available.", 2, -1, -1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale("1.5.377.1");
        // Preset bounds of 1 to 7 and 8 to 9 let the checks below tell rewritten bounds apart from
        // untouched ones.
        p->SetBand(0, 1, 7, "needs review");
        p->SetBand(1, 8, 9, "meets");
        // Years are the months divided by 12 (58 months gives 4), and days are the months x 30.
        // The months are passed explicitly, so they do not fall back to years x 12.
        p->SetUser(ScalePatient(2, c.nMonths / 12, c.nMonths * 30, c.nMonths));
        p->SetItemAnswer("1", std::to_string(c.lSum));
        EXPECT_EQ(p->GetScore(), c.lSum) << c.what;
        EXPECT_EQ(p->GetInterpretationOverride(), c.text) << c.what;
        EXPECT_EQ(p->GetForcedBand(), c.nForcedBand) << c.what;
        // At 59 months the bounds stay at 7 and 8. At 3 months they are set to 0 and 0. Both rows
        // force band 2 with the "no cut score" text.
        if (c.lBand1Upper < 0) {
            EXPECT_EQ(p->GetBand(0).lUpper, 7) << c.what;
            EXPECT_EQ(p->GetBand(1).lLower, 8) << c.what;
        } else {
            EXPECT_EQ(p->GetBand(0).lLower, 0) << c.what;
            EXPECT_EQ(p->GetBand(0).lUpper, c.lBand1Upper) << c.what;
            EXPECT_EQ(p->GetBand(1).lLower, c.lBand2Lower) << c.what;
            // With a cut score the second band is expected to run to 20. Where the cut score is
            // missing and the bounds are zeroed, the expected upper bound is 0 as well.
            EXPECT_EQ(p->GetBand(1).lUpper, c.lBand1Upper == 0 ? 0 : 20) << c.what;
        }
        EXPECT_EQ(p->GetBand(0).strText, "needs review") << "the texts stay";
    }
    // GetCutScore is static, takes the age in months and returns -1 where no cut score exists, as
    // at 3 months.
    EXPECT_EQ(CqScaleSwyc::GetCutScore(3), -1);
    EXPECT_EQ(CqScaleSwyc::GetCutScore(29), 9);
    EXPECT_EQ(CqScaleSwyc::GetCutScore(47), 12);
}

// The total takes its risk band from the psychosocial subscale of its run.
TEST(ScaleClassesStartBackToVes13, StartBackBandFromThePsychosocialSubscale)
{
    // The STarT Back total picks a risk band only when finalized in a run that also holds its
    // psychosocial subscale.
    struct Case {
        const char* what;
        int32_t lTotal;
        // lPsychosocial is the single answer given to the subscale's item 1. It becomes the
        // subscale's score, which decides the band.
        int32_t lPsychosocial;  // -1: the run has no subscale
        int32_t nForcedBand;
    };
    const Case cases[] = {
        {"total 4, psychosocial 4: high", 4, 4, 2},
        {"total 4, psychosocial 3: medium", 4, 3, 1},
        {"total 3: the band stays", 3, 5, -1},
        {"total 6 without a subscale: the band stays", 6, -1, -1},
    };
    for (const Case& c : cases) {
        // AddToRun releases each scale from its unique_ptr into this run. Unlike RunScaleCase, the
        // run's ownership setting is left at its default here.
        CqScalePtrArray run;
        CqScale* pTotal = scalestest::AddToRun(run, "1.5.375.1", c.lTotal);
        if (c.lPsychosocial >= 0)
            scalestest::AddToRun(run, "1.5.375.1.1", c.lPsychosocial);
        // Finalize runs only after both scales are in the run, so the total can find the subscale.
        // A total of 4 forces band 2 when the subscale scores 4 and band 1 when it scores 3. A
        // total of 3, or a run without the subscale, leaves the band at -1.
        scalestest::FinalizeRun(run);
        EXPECT_EQ(pTotal->GetForcedBand(), c.nForcedBand) << c.what;
        EXPECT_EQ(pTotal->GetScore(), c.lTotal) << c.what;
    }
}

}  // namespace
