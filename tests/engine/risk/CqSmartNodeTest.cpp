/*
 * Checks the smart nodes, which are created by name from a registry and then either prune a list
 * of output ids or merge health risks into the interview, based on answers read from a fake
 * interview. A node is built with CreateSmartNode and given the outputs vector, the provider and,
 * optionally, decision trees. Evaluate then runs and edits the outputs vector in place, and
 * RunNode returns that vector. The fake provider serves variables, scale scores and an age in days
 * from plain maps, and it keeps the merged risks so the tests can read them afterward.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "risk/CqDTree.h"
#include "risk/CqHealthRisk.h"
#include "risk/CqHealthRiskAssessment.h"
#include "risk/CqSmartNode.h"
#include "risk/CqSmartNodeClasses.h"

namespace {

// Stands in for the interview behind the provider interface. The tests fill its public maps and
// age before each run, and each case makes a fresh one so nothing carries over between runs.
class FakeInterview : public CqSmartNodeProvider {
public:
    std::map<std::string, std::string> variables;
    std::map<std::string, int32_t> scales;
    int32_t nAgeDays = 40 * 365;
    CqHealthRiskPtrArray risks;

    // Copies only the requested names that have a value. A variable absent from the map stays
    // absent in values rather than being set empty, so nodes see an unanswered question as
    // missing.
    void CollectVariables(const CStringArray& names, CMapStringToString& values) const override
    {
        for (const std::string& name : names.GetVector())
            if (auto it = variables.find(name); it != variables.end())
                values.SetAt(name, it->second);
    }
    // Returns false for an unknown OID and leaves score untouched, which lets the cases check what
    // a node does when a scale was never scored.
    bool GetScaleScore(const std::string& oid, int32_t& score) const override
    {
        auto it = scales.find(oid);
        if (it == scales.end())
            return false;
        score = it->second;
        return true;
    }
    int32_t GetPatientAgeDays() const override { return nAgeDays; }
    // Uses the assessment's own merge, so the risks array ends up in the order and with the names
    // that the Covid cases compare.
    void MergeHealthRisks(CqHealthRiskPtrArray& from) override { CqHealthRiskAssessment::MergeByName(risks, from); }
};

// Takes outputs by value and returns the edited copy, so a case's expected vector can be compared
// directly. If the name is not registered, the failure is recorded and the outputs come back
// unchanged. The node is destroyed on return, so the provider and trees only need to live through
// Evaluate.
std::vector<int32_t> RunNode(const std::string& name, FakeInterview& interview, std::vector<int32_t> outputs,
                             const CqDTreePtrArray* pTrees = nullptr)
{
    std::unique_ptr<CqSmartNode> p = CqSmartNode::CreateSmartNode(name);
    EXPECT_NE(p, nullptr) << name;
    if (!p)
        return outputs;
    p->SetOutputs(&outputs);
    p->SetVariableProvider(&interview);
    p->SetDTrees(pTrees);
    p->Evaluate();
    return outputs;
}

// Builds n ids 10, 20, ..., n*10 so the surviving values show which positions a node kept. For
// example, Ids(4) is {10, 20, 30, 40}, and a result of {20, 30, 40} means the first output was
// removed.
std::vector<int32_t> Ids(int32_t n)
{
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= n; ++i)
        ids.push_back(i * 10);
    return ids;
}

}  // namespace

TEST(SmartNodes, OutputsByNameAndInputs)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        std::map<std::string, int32_t> scales;
        int32_t nAgeDays;
        std::vector<int32_t> outputs;
        std::vector<int32_t> expected;
    };
    const std::vector<int32_t> four = Ids(4);
    const std::vector<int32_t> twelve = Ids(12);
    // A result of {20, 30, 40} means the first output was dropped, and the full list means nothing
    // changed. For the illness progression, 3 and 31 days drop the first output, 4 and 30 keep all
    // (the blanks around 30 are read past), and no answer drops it too. PHQ-9 at score 2 keeps
    // only the last id. The form selector keeps a single id chosen by age, but with four outputs
    // instead of twelve it leaves the list alone.
    const Case cases[] = {
        {"Covid19IllnessProgression", {{"Covid19.DaysFeltIll", "3"}}, {}, 0, four, {20, 30, 40}},
        {"Covid19IllnessProgression", {{"Covid19.DaysFeltIll", "4"}}, {}, 0, four, four},
        {"Covid19IllnessProgression", {{"Covid19.DaysFeltIll", " 30 "}}, {}, 0, four, four},
        {"Covid19IllnessProgression", {{"Covid19.DaysFeltIll", "31"}}, {}, 0, four, {20, 30, 40}},
        {"Covid19IllnessProgression", {}, {}, 0, four, {20, 30, 40}},
        {"Crafft21Questions", {}, {}, 0, four, {20, 30, 40}},
        {"Crafft21Questions", {{"Scale.Crafft21.DaysUsingMarijuanaLastYear", "1"}}, {}, 0, four, four},
        {"PelsoCageThenAudit", {}, {{"1.5.56.2", 1}}, 0, four, {20, 30, 40}},
        {"PelsoCageThenAudit", {}, {{"1.5.56.2", 2}}, 0, four, four},
        {"PelsoCageThenAudit", {}, {}, 0, four, four},
        {"PelsoAgeThenDast", {}, {}, 5838, four, {20, 30, 40}},
        {"PelsoAgeThenDast", {}, {}, 5839, four, four},
        {"Phq9IfNeeded", {}, {{"1.5.308.1", 2}}, 0, four, {40}},
        {"Phq9IfNeeded", {}, {{"1.5.308.1", 3}}, 0, four, {20, 30, 40}},
        {"Phq9IfNeeded", {}, {}, 0, four, four},
        {"Phq9Qol", {}, {{"1.5.255.2.2", 0}}, 0, four, {20, 30, 40}},
        {"Phq9Qol", {}, {}, 0, four, {20, 30, 40}},
        {"Phq9Qol", {}, {{"1.5.255.2.2", 1}}, 0, four, four},
        {"SwycFormSelector", {}, {}, 121, twelve, {10}},
        {"SwycFormSelector", {}, {}, 122, twelve, {20}},
        {"SwycFormSelector", {}, {}, 2159, twelve, {120}},
        {"SwycFormSelector", {}, {}, 3000, twelve, {120}},
        {"SwycFormSelector", {}, {}, 400, four, four},
    };
    // A fresh interview per case keeps earlier variables, scales and risks out of the next run.
    for (const Case& c : cases) {
        FakeInterview interview;
        interview.variables = c.variables;
        interview.scales = c.scales;
        interview.nAgeDays = c.nAgeDays;
        EXPECT_EQ(RunNode(c.name, interview, c.outputs), c.expected) << c.name << " at " << c.nAgeDays;
    }
}

TEST(SmartNodes, RegistryMatchesNamesExactly)
{
    // Lookup is case-sensitive, and an empty name finds nothing.
    EXPECT_EQ(CqSmartNode::CreateSmartNode("phq9qol"), nullptr);
    EXPECT_EQ(CqSmartNode::CreateSmartNode(""), nullptr);
    std::unique_ptr<CqSmartNode> a = CqSmartNode::CreateSmartNode("PelsoCageThenAudit");
    std::unique_ptr<CqSmartNode> b = CqSmartNode::CreateSmartNode("PelsoAgeThenDast");
    ASSERT_TRUE(a && b);
    const CqSmartNode& nodeA = *a;
    const CqSmartNode& nodeB = *b;
    // Two registered names can produce the same class; GetName is what tells them apart.
    EXPECT_EQ(typeid(nodeA), typeid(nodeB));
    EXPECT_EQ(a->GetName(), "PelsoCageThenAudit");

    // A node registered at run time under a new name shows that CreateSmartNode serves names added
    // by RegisterSmartNode. RemoveOutput(1) drops the second id, so {10, 20, 30} becomes {10, 30}.
    struct Marker : CqSmartNode {
        void Evaluate() override { RemoveOutput(1); }
    };
    CqSmartNode::RegisterSmartNode("TestOnlyNode", [] { return std::unique_ptr<CqSmartNode>(new Marker); });
    FakeInterview interview;
    EXPECT_EQ(RunNode("TestOnlyNode", interview, {10, 20, 30}), (std::vector<int32_t>{10, 30}));

    // The base node's output edits ignore a missing outputs vector and out-of-range indexes. Index
    // 0 with no vector, index 3 of three items, and -1 all leave things as they were.
    CqSmartNode node;
    node.RemoveOutput(0);  // no outputs: nothing
    std::vector<int32_t> three = {1, 2, 3};
    node.SetOutputs(&three);
    node.RemoveOutput(3);
    node.KeepOnlyOutput(-1);
    EXPECT_EQ(three, (std::vector<int32_t>{1, 2, 3}));
}

TEST(SmartNodes, HealthRisksFromTheCovidRules)
{
    // These are the trees the Covid nodes evaluate. RunNode passes the array's address, so it must
    // stay alive through each run.
    CqDTreePtrArray trees;
    trees.CreateBuiltInTrees();
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        std::vector<std::string> risks;    // names after the run, which starts with "Earlier risk"
        std::vector<std::string> factors;  // of the first risk not named "Earlier risk"
    };
    const Case cases[] = {
        {"Covid19HraDefault",
         {},
         {"Earlier risk", "No coronavirus symptoms"},
         {"Practice social distancing by keeping a 6-foot distance from others and avoiding large groups.",
          "Don't travel or visit public places.", "Wash or sanitize your hands regularly.", "Avoid touching your face.",
          "Cover your cough and sneeze.", "Temperature >= 101: no", "Dry cough: no", "Severe body aches: no",
          "Fatigue: no"}},
        {"OakhurstCovid19EmployeeHra",
         {{"Covid19.HasCough", "TRUE"}},
         {"Earlier risk", "RED - Do not go to work."},
         {"Stop. Based on your symptoms, you have one or more symptoms that are concerning for going to work.",
          "Stay At home", "Talk to your supervisor",
          "Schedule an appointment now with your telehealth provider or speak to your physician.",
          "Fever or sweaty: no", "Chills: no", "Muscle aches or pains: no", "Sore throat: no", "Cough: yes"}},
        // No verdict: nothing is cleared.
        {"Covid19HraForBrenlow", {{"Covid19.HighestMeasuredTemperature", "1021"}}, {"Earlier risk"}, {}},
        {"Covid19HraForBrenlow",
         {{"Covid19.HighestMeasuredTemperature", "1022"}, {"Covid19.HasConfusion", "TRUE"}},
         {"Call 111 and speak to a nurse now.", "Earlier risk"},  // sorted by level, then name
         {"high fever : yes", "persistent cough : no", "shortness of breath : no",
          "Your symptoms suggest that you might have a coronavirus infection."}},
        {"Covid19HraForBrenlow",
         {{"Covid19.HasPersistentCough", "true"}},
         {"Earlier risk", "You and your family need to stay at home."},
         {"high fever : no", "persistent cough : yes", "shortness of breath : no",
          "To protect others, do not go to a GP, pharmacy or hospital."}},
        {"Covid19HraForBrenlow",
         {{"Covid19.HasPersistentCough", "true"}, {"Covid19.HasDyspnea", "true"}},
         {"Earlier risk", "Phone 999 now for an ambulance."},
         {"shortness of breath : yes", "You must tell the operator that you might have coronavirus symptoms."}},
    };
    for (const Case& c : cases) {
        FakeInterview interview;
        interview.variables = c.variables;
        // An existing risk is added before the run to show that merging adds to the list rather
        // than replacing it, and to show where the new risk sorts relative to it.
        auto* pEarlier = new CqHealthRisk;
        pEarlier->SetName("Earlier risk");
        interview.risks.Add(pEarlier);
        // The Covid nodes get no outputs; their result is read only from interview.risks.
        RunNode(c.name, interview, {}, &trees);
        std::vector<std::string> names;
        std::vector<std::string> factors;
        for (const CqHealthRisk* p : interview.risks) {
            names.push_back(p->GetName());
            // Factors come only from the first risk other than the earlier one, matching each
            // case's factors field. Every one of those factors must be positive.
            if (p->GetName() != "Earlier risk" && factors.empty())
                for (int32_t i = 0; i < p->GetRiskFactorCount(); ++i) {
                    factors.push_back(p->GetRiskFactor(i)->GetName());
                    EXPECT_TRUE(p->GetRiskFactor(i)->IsPositive());
                }
        }
        EXPECT_EQ(names, c.risks) << c.name;
        EXPECT_EQ(factors, c.factors) << c.name;
    }
}

// SelectForm writes both outputs for every age, and they are primed with -1 and "x" to prove this.
// Negative ages take the first form. At 2160 days the index stays at 11, but the form name is
// cleared to empty.
TEST(SmartNodes, SwycFormNames)
{
    struct Case {
        int32_t nAgeDays;
        int32_t nIndex;
        const char* form;
    };
    const Case cases[] = {{0, 0, "2 Months - SWYC"},
                          {183, 2, "6 Months - SWYC"},
                          {1063, 8, "30 Months - SWYC"},
                          {1794, 11, "60 Months - SWYC"},
                          {2160, 11, ""},
                          {-5, 0, "2 Months - SWYC"}};
    for (const Case& c : cases) {
        int32_t n = -1;
        std::string form = "x";
        CqSmartNodeSwycFormSelector::SelectForm(c.nAgeDays, &n, &form);
        EXPECT_EQ(n, c.nIndex) << c.nAgeDays;
        EXPECT_EQ(form, c.form) << c.nAgeDays;
    }
}
