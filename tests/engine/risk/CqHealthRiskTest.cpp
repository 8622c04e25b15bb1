/*
 * Tests risk factors, health risks, the scoring key, the risk list and the prefixed risk category.
 * A factor's points join its risk's score once, when its first yes arrives. The key maps a score
 * to a named band. The list formats, sorts and stores risks. The category rates its members by the
 * mean of their levels. The archive tests store, read back and store again, and feed damaged and
 * hand-built streams.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "risk/CqHealthRisk.h"
#include "RiskTestUtil.h"

namespace {

CqRiskFactor* Factor(const std::string& name, int32_t lValue, bool bModifiable = false)
{
    auto* p = new CqRiskFactor;
    p->SetName(name);
    p->SetValue(lValue);
    p->SetModifiable(bModifiable);
    return p;
}

TEST(RiskFactorScoring, AnswersCountAFactorOnceAtItsFirstPositiveAnswer)
{
    struct Case {
        const char* name;
        std::vector<int32_t> answers;
        int32_t lScore;
        int32_t lState;
    };
    // The case names read the codes as 1 yes, 2 no, 3 sometimes, 4 don't know, 5 not applicable
    // and 7 reported no. Any sequence holding a 1 adds the factor's 4 points once and leaves state
    // 1. Without a 1, the score stays 0 and the state is the answer given. An answer for an
    // unknown factor changes nothing.
    const Case cases[] = {
        {"no then yes", {2, 1}, 4, 1},
        {"reported no then yes", {7, 1}, 4, 1},
        {"yes then no", {1, 2}, 4, 1},
        {"yes twice", {1, 1}, 4, 1},
        {"sometimes then yes", {3, 1}, 4, 1},
        {"sometimes, yes, yes", {3, 1, 1}, 4, 1},
        {"yes then sometimes", {1, 3}, 4, 1},
        {"don't know then yes", {4, 1}, 4, 1},
        {"don't know", {4}, 0, 4},
        {"not applicable leaves it unasked", {5, 1}, 4, 1},
        {"no", {2}, 0, 2},
    };
    for (const Case& c : cases) {
        CqHealthRisk risk;
        risk.AddRiskFactor(Factor("smoking", 4), false);
        for (int32_t a : c.answers)
            risk.ScoreRiskFactor("smoking", a);
        risk.ScoreRiskFactor("unknown factor", 1);
        EXPECT_EQ(risk.GetScore(), c.lScore) << c.name;
        EXPECT_EQ(risk.GetRiskFactor(0)->GetState(), c.lState) << c.name;
    }
}

TEST(RiskFactorTexts, ByState)
{
    struct Case {
        int32_t lState;
        const char* state;
        const char* answer;
        int32_t lPoints;
    };
    // With 6 points, state 1 reads pos and yes and earns all 6. States 2 and 7 read neg and no
    // with 0 points. States 3 and 5 read na with -1 points.
    const Case cases[] = {
        {1, "pos", "yes", 6}, {2, "neg", "no", 0}, {7, "neg", "no", 0}, {3, "na", "na", -1}, {5, "na", "na", -1}};
    for (const Case& c : cases) {
        CqRiskFactor f;
        f.SetValue(6);
        f.SetState(c.lState);
        EXPECT_EQ(f.GetStateText(), c.state) << c.lState;
        EXPECT_EQ(f.GetAnswerText(), c.answer) << c.lState;
        EXPECT_EQ(f.GetPoints(), c.lPoints) << c.lState;
    }
}

TEST(HealthRiskScoringKey, LevelsAreInclusiveAndFirstMatchWins)
{
    CqHealthRiskScoringKey key;
    key.AddLevel("low", 0, 4, 1);
    key.AddLevel("average", 5, 9, 2);
    key.AddLevel("high", 9, 100, 3);
    key.AddLevel("", 200, 300, 4);
    // Bands include both ends and are tried in order, so 9, which lies in both average and high,
    // is average. Both -1 and 250 read "undefined", whose level number is 100.
    const std::pair<int32_t, const char*> cases[] = {{0, "low"},   {4, "low"},        {5, "average"},    {9, "average"},
                                                     {10, "high"}, {-1, "undefined"}, {250, "undefined"}};
    for (auto [lScore, level] : cases)
        EXPECT_EQ(key.GetLevelText(lScore), level) << lScore;
    EXPECT_EQ(key.GetLevelNumber("high"), 3);
    EXPECT_EQ(key.GetLevelNumber("undefined"), 100);

    CqHealthRisk risk;
    risk.SetScore(7);
    // A score of 7 lies in 5 to 9: average, level 2.
    risk.ApplyScoringKey(key);
    EXPECT_TRUE(risk.IsAverageRisk());
    EXPECT_EQ(risk.GetLevelNumber(), 2);
}

TEST(HealthRisk, AddingAFactorOfAnExistingNameReplacesItAtTheEnd)
{
    CqHealthRisk risk;
    risk.AddRiskFactor(Factor("b", 1), false);
    risk.AddRiskFactor(Factor("a", 2), false);
    risk.AddRiskFactor(Factor("b", 3), false);
    // Adding b again replaces the first b and puts it behind a, so two factors remain, b now worth
    // 3.
    ASSERT_EQ(risk.GetRiskFactorCount(), 2);
    EXPECT_EQ(risk.GetRiskFactor(0)->GetName(), "a");
    EXPECT_EQ(risk.GetRiskFactor(1)->GetValue(), 3);
    // With the second argument true, the added factor is expected at the front.
    risk.AddRiskFactor(Factor("B", 4), true);
    EXPECT_EQ(risk.GetRiskFactor(0)->GetName(), "B");
    // An index outside the list throws instead of returning null.
    EXPECT_THROW(risk.GetRiskFactor(3), std::invalid_argument);
    EXPECT_THROW(risk.GetRiskFactor(-1), std::invalid_argument);
}

TEST(HealthRisk, NamePrefixAndFactorEntries)
{
    CqHealthRisk risk;
    risk.SetName("{ZENTA}Heart");
    risk.AddRiskFactor(Factor("Smoking", 5, true), false);
    // The prefix is the braced start of the name, or the whole name when there is none.
    EXPECT_EQ(risk.GetNamePrefix(), "{ZENTA}");
    // An entry joins risk name, factor name, the modifiable flag as 1 and the points with carets.
    // Factor names match case-sensitively, so "smoking" gives an empty entry.
    EXPECT_EQ(risk.GetRiskFactorEntry("Smoking"), "{ZENTA}Heart^Smoking^1^5");
    EXPECT_EQ(risk.GetRiskFactorEntry("smoking"), "");
    risk.SetName("Plain");
    EXPECT_EQ(risk.GetNamePrefix(), "Plain");
}

TEST(HealthRiskArray, FormatRiskFactorsSkipsUnknownKeys)
{
    CqHealthRiskPtrArray arr;
    auto* pHeart = new CqHealthRisk;
    pHeart->SetName("Heart");
    pHeart->AddRiskFactor(Factor("Smoking", 5, true), false);
    pHeart->AddRiskFactor(Factor("Diet", 2), false);
    arr.Add(pHeart);
    const std::vector<std::string> keys = {" Heart ^ Smoking ", "Heart^Missing", "Lung^Smoking", "Heart^^Diet^x"};
    // Keys are trimmed and read as risk^factor, with an empty field skipped and later fields
    // ignored. Keys naming no known risk and factor are dropped, and the rest are joined with " |
    // ". Diet shows 0 because it is not modifiable.
    EXPECT_EQ(arr.FormatRiskFactors(keys), "Heart^Smoking^1^5 | Heart^Diet^0^2");
    EXPECT_EQ(arr.FormatRiskFactors({"nothing"}), "");
}

TEST(HealthRiskArray, SortByLevelThenName)
{
    CqHealthRiskPtrArray arr;
    const std::pair<const char*, int32_t> risks[] = {{"c", 2}, {"b", 100}, {"a", 2}, {"d", 1}};
    for (auto [name, level] : risks) {
        auto* p = new CqHealthRisk;
        p->SetName(name);
        p->SetLevelNumber(level);
        arr.Add(p);
    }
    // Sorted by level number and then by name: d at 1, a and c at 2, b at 100.
    arr.SortByLevel();
    std::string order;
    for (const CqHealthRisk* p : arr)
        order += p->GetName();
    EXPECT_EQ(order, "dacb");
}

TEST(ZentaCategory, LevelIsTheRoundedMeanOfItsMembers)
{
    struct Case {
        std::vector<const char*> levels;
        const char* expected;
    };
    const Case cases[] = {
        {{"low", "high"}, "average"},
        {{"low", "average"}, "average"},
        {{"average", "high"}, "high"},
        {{"low", "low", "average"}, "low"},
        {{}, "undefined"},
        {{"unknown"}, "undefined"},
    };
    // Only prefixed names on the category's list join, so the unprefixed "A" at high is left out,
    // and a repeated name still counts each time. The expectations fit low, average and high
    // counted as 1, 2 and 3, with the mean rounded half up. Low with average is 1.5, so average.
    // Low, low and average is about 1.33, so low.
    for (const Case& c : cases) {
        CqHealthRiskPtrArray owned;
        CqZENTAHealthRiskCategory category;
        category.AddRiskName("A");
        category.AddRiskName("B");
        int n = 0;
        for (const char* level : c.levels) {
            auto* p = new CqHealthRisk;
            p->SetName(std::string("{ZENTA}") + (n++ % 2 == 0 ? "A" : "B"));
            p->SetRiskLevel(level);
            owned.Add(p);
            category.AddIfMember(p);
        }
        auto* pOther = new CqHealthRisk;
        pOther->SetName("A");
        pOther->SetRiskLevel("high");
        owned.Add(pOther);
        category.AddIfMember(pOther);
        EXPECT_EQ(category.GetHealthRisks().GetSize(), static_cast<int32_t>(c.levels.size()));
        EXPECT_EQ(category.GetLevel(), c.expected);
    }
}

// Three risks, each with f2 worth 10 + i and answered yes, so risk i scores 10 + i.
CqHealthRiskPtrArray* SampleRisks()
{
    auto* arr = new CqHealthRiskPtrArray;
    for (int i = 0; i < 3; ++i) {
        auto* p = new CqHealthRisk;
        p->SetName("risk " + std::to_string(i));
        p->AddRiskFactor(Factor("f1", i), false);
        p->AddRiskFactor(Factor("f2", 10 + i, true), false);
        p->ScoreRiskFactor("f2", 1);
        p->SetRiskLevel("high");
        p->SetLevelNumber(3);
        arr->Add(p);
    }
    return arr;
}

TEST(HealthRiskArchive, RoundTripsAndDamagedStreams)
{
    std::unique_ptr<CqHealthRiskPtrArray> arr(SampleRisks());
    CqHealthRiskScoringKey key;
    key.AddLevel("low", 0, 4, 1);
    key.AddLevel("high", 5, 99, 3);
    CqZENTAHealthRiskCategory category;
    category.SetName("ignored");
    const auto bytes = risktest::Store([&](CArchive& ar) {
        arr->Serialize(ar);
        key.Serialize(ar);
        category.Serialize(ar);
    });

    CqHealthRiskPtrArray readRisks;
    CqHealthRiskScoringKey readKey;
    CqZENTAHealthRiskCategory readCategory;
    risktest::Load(bytes, [&](CArchive& ar) {
        readRisks.Serialize(ar);
        readKey.Serialize(ar);
        readCategory.Serialize(ar);
    });
    ASSERT_EQ(readRisks.GetSize(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(*readRisks[i] == *(*arr)[i]) << i;
    // Risk 2's score comes back from the stream as 12: its f2 worth 10 + 2.
    EXPECT_EQ(readRisks[2]->GetScore(), 12);
    EXPECT_TRUE(readKey == key);
    EXPECT_EQ(risktest::Store([&](CArchive& ar) {
                  readRisks.Serialize(ar);
                  readKey.Serialize(ar);
                  readCategory.Serialize(ar);
              }),
              bytes);

    risktest::ExpectDamageIsContained(bytes, [](CArchive& ar) {
        CqHealthRiskPtrArray a;
        CqHealthRiskScoringKey k;
        CqZENTAHealthRiskCategory c;
        a.Serialize(ar);
        k.Serialize(ar);
        c.Serialize(ar);
    });
}

TEST(HealthRiskArchive, FactorFormAndUnknownVersions)
{
    CqRiskFactor f;
    f.SetName("x");
    f.SetModifiable(true);
    f.SetValue(-2);
    f.SetState(7);
    const auto bytes = risktest::Store([&](CArchive& ar) { f.Serialize(ar); });
    // A factor is stored as a leading word 1, its name, the modifiable flag as a word, then the
    // points and the state.
    EXPECT_EQ(bytes, risktest::Bytes().U32(1).Str("x").U32(1).I32(-2).I32(7).Get());

    auto stored = bytes;
    stored[6] = 2;  // modifiable only when the word is 1
    CqRiskFactor read;
    risktest::Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_FALSE(read.IsModifiable());

    CqHealthRisk risk;
    risk.SetName("kept");
    // A risk whose leading word is 2 is not read: an archive exception is thrown and the risk
    // keeps its earlier name.
    EXPECT_THROW(risktest::Load(risktest::Bytes().U32(2).Str("x").Get(), [&](CArchive& ar) { risk.Serialize(ar); }),
                 CArchiveException);
    EXPECT_EQ(risk.GetName(), "kept");
}

// A factor that the stored data names in two risks is owned by each of
// them as a copy.
TEST(HealthRiskArchive, SharedFactorsAreReadAsCopies)
{
    CqRiskFactor shared;
    shared.SetName("shared");
    const auto bytes = risktest::Store([&](CArchive& ar) {
        for (const char* name : {"one", "two"}) {
            ar << uint32_t{1} << std::string(name);
            ar << uint32_t{1} << uint32_t{1} << uint32_t{1} << &shared;
            ar << int32_t{0} << std::string() << int32_t{0};
        }
    });
    CqHealthRisk one;
    CqHealthRisk two;
    risktest::Load(bytes, [&](CArchive& ar) {
        one.Serialize(ar);
        two.Serialize(ar);
    });
    ASSERT_EQ(one.GetRiskFactorCount(), 1);
    ASSERT_EQ(two.GetRiskFactorCount(), 1);
    // Each risk holds its own factor at its own address, though both carry the stored name.
    EXPECT_NE(one.GetRiskFactor(0), two.GetRiskFactor(0));
    EXPECT_EQ(two.GetRiskFactor(0)->GetName(), "shared");
}

}  // namespace
