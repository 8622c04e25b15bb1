/*
 * Runs the assessment over a small knowledge base. Assess turns coded answers on risk^factor keys
 * into scored risks in an output list, each rated through a scoring key. MergeByName moves one
 * run's risks into another list. The tests check scores and bands, that the base is left
 * unchanged, that nothing to assess returns false, and how a merge replaces and keeps risks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "risk/CqHealthRisk.h"
#include "risk/CqHealthRiskAssessment.h"
#include "RiskTestUtil.h"

namespace {

// Builds a risk whose factors carry the given points.
CqHealthRisk* Risk(const std::string& name, const std::vector<std::pair<std::string, int32_t>>& factors)
{
    auto* p = new CqHealthRisk;
    p->SetName(name);
    for (const auto& [factor, value] : factors) {
        auto* f = new CqRiskFactor;
        f->SetName(factor);
        f->SetValue(value);
        p->AddRiskFactor(f, false);
    }
    return p;
}

struct Assessed {
    std::string name;
    std::string level;
    int32_t lLevelNumber;
    int32_t lScore;
};

std::vector<Assessed> Summary(const CqHealthRiskPtrArray& risks)
{
    std::vector<Assessed> out;
    for (const CqHealthRisk* p : risks)
        out.push_back({p->GetName(), p->GetRiskLevel(), p->GetLevelNumber(), p->GetScore()});
    return out;
}

bool operator==(const Assessed& a, const Assessed& b)
{
    return a.name == b.name && a.level == b.level && a.lLevelNumber == b.lLevelNumber && a.lScore == b.lScore;
}

void PrintTo(const Assessed& a, std::ostream* os)
{
    *os << a.name << " " << a.level << "/" << a.lLevelNumber << " score " << a.lScore;
}

}  // namespace

TEST(HealthRiskAssessment, ThreeRisksThroughAThreeBandKey)
{
    CqHealthRiskPtrArray kb;
    kb.Add(Risk("Heart disease", {{"smoking", 3}, {"inactivity", 2}, {"family history", 4}}));
    kb.Add(Risk("Diabetes", {{"weight", 5}, {"family history", 3}}));
    kb.Add(Risk("Falls", {{"dizziness", -1}}));
    CqHealthRiskScoringKey key;
    key.AddLevel("low", 0, 2, 1);
    key.AddLevel("average", 3, 5, 2);
    key.AddLevel("high", 6, 20, 3);

    // Heart disease scores smoking 3 plus inactivity 2, which is 5: average, level 2. Family
    // history's answer 4 is not counted. Diabetes scores weight 5 plus family history 3, which is
    // 8: high, level 3. The spaced key with the double caret still reaches inactivity. Keys naming
    // an unknown risk or factor are skipped.
    const std::vector<CqRiskAnswer> answers = {
        {2, {"Heart disease^smoking"}},
        {1, {"Heart disease^smoking"}},  // "no" overridden by "yes": counted once
        {1, {" Heart disease ^^ inactivity ^ ignored"}},
        {4, {"Heart disease^family history"}},
        {1, {"Diabetes^weight", "Diabetes^family history", "Unknown^weight", "Falls^no such factor"}},
        {1, {"Heart disease^smoking"}},  // a second "yes" adds nothing
        {1, {"Falls^dizziness"}},        // -1 lies in no band
    };
    CqHealthRiskPtrArray out;
    ASSERT_TRUE(CqHealthRiskAssessment::Assess(kb, key, answers, out));
    // A score in no band, like Falls at -1, reads "undefined" with level number 100.
    const std::vector<Assessed> expected = {
        {"Heart disease", "average", 2, 5},
        {"Diabetes", "high", 3, 8},
        {"Falls", "undefined", 100, -1},
    };
    EXPECT_EQ(Summary(out), expected);
    // The knowledge base's risks are left as they were.
    EXPECT_EQ(kb.GetAt(0)->GetScore(), 0);
    EXPECT_TRUE(kb.GetAt(0)->GetRiskFactor(0)->IsNotAsked());
    EXPECT_EQ(out.GetAt(0)->GetRiskFactor(2)->GetState(), 4);
}

TEST(HealthRiskAssessment, NothingToAssessKeepsTheList)
{
    CqHealthRiskPtrArray kb;
    kb.Add(Risk("Falls", {{"dizziness", 1}}));
    CqHealthRiskPtrArray empty;
    CqHealthRiskScoringKey key;
    CqHealthRiskPtrArray out;
    // Assess returns false with no answers or with an empty knowledge base, and the output list
    // stays empty.
    EXPECT_FALSE(CqHealthRiskAssessment::Assess(kb, key, {}, out));
    EXPECT_FALSE(CqHealthRiskAssessment::Assess(empty, key, {{1, {"Falls^dizziness"}}}, out));
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(HealthRiskAssessment, MergeReplacesByNameAndKeepsOthers)
{
    CqHealthRiskPtrArray target;
    target.Add(Risk("Moderate symptoms", {}));
    target.Add(Risk("Heart disease", {{"old", 1}}));
    for (CqHealthRisk* p : target)
        p->SetLevelNumber(2);

    CqHealthRiskPtrArray source;
    source.Add(Risk("Heart disease", {{"new", 1}}));
    source.Add(Risk("Diabetes", {}));
    source.GetAt(0)->SetLevelNumber(1);
    source.GetAt(1)->SetLevelNumber(3);
    // The source's risks move into the target. Heart disease replaces the target's risk of that
    // name, and Diabetes is added. The expected order follows the level numbers 1, 2 and 3.
    CqHealthRiskAssessment::MergeByName(target, source);
    EXPECT_EQ(source.GetSize(), 0);
    ASSERT_EQ(target.GetSize(), 3);
    EXPECT_EQ(target.GetAt(0)->GetName(), "Heart disease");
    EXPECT_EQ(target.GetAt(0)->GetRiskFactor(0)->GetName(), "new");
    EXPECT_EQ(target.GetAt(1)->GetName(), "Moderate symptoms");
    EXPECT_EQ(target.GetAt(2)->GetName(), "Diabetes");

    CqHealthRiskPtrArray nothing;
    CqHealthRiskAssessment::MergeByName(target, nothing);  // a run without a verdict
    EXPECT_EQ(target.GetSize(), 3);
}
