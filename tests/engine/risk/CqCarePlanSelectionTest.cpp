/*
 * Tests CqCarePlanSelection::Select, which takes a rule array, answer keys and a patient, and
 * fills a vector with working rule copies and their statuses. It also checks the plan items those
 * copies report and the ini switch that asks for every plan. FourRules builds a shared rule set
 * with different priorities, genders and groups. Survivors reduces the output to name and status,
 * so whole lists compare at once. The last test checks how rules sharing a name, and the order of
 * answers, decide each item's selected answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "risk/CqCarePlanSelection.h"
#include "RiskTestUtil.h"

using risktest::AnyAge;
using risktest::TestPatient;

namespace {

// Code 1 gives men only; any other code gives both genders, so callers pass 3 for both.
CqGender GenderOf(int32_t nCode)
{
    CqGender g;
    if (nCode == 1)
        g.SetMale();
    else
        g.SetBoth();
    return g;
}

struct PlanItem {
    CqQSetQAIdKey key;
    int32_t nGroup;
    int32_t lMin;
    bool bRequired;
    const char* code;
    const char* texts;
};

// The rule has one group 0 headed "<name> heading", and every item applies to both genders and any
// age. Only the rule's own gender filters by sex.
CqCarePlanRule* SelectionRule(const char* name, int32_t lPriority, int32_t nGender, const std::vector<PlanItem>& items)
{
    auto* p = new CqCarePlanRule;
    p->SetName(name);
    p->SetPriority(lPriority);
    p->SetGender(GenderOf(nGender));
    p->AddGroup(0, 0, std::string(name) + " heading");
    for (const PlanItem& it : items)
        p->AddItem(it.key, it.nGroup, 1, "Group " + std::to_string(it.nGroup), it.lMin, it.bRequired, 0, it.code, 0,
                   it.texts, GenderOf(3), AnyAge());
    return p;
}

// Four rules: a wildcard rule, a two-group rule of priority 2, a rule of
// priority 3 and a rule for men only.
void FourRules(CqCarePlanRulePtrArray& rules)
{
    rules.Add(SelectionRule("Tobacco", 0, 3, {{{4542, 17, 2509}, 0, 1, true, "TOB", "5=Daily|6=Never"}}));
    // Group 1 needs two hits, from questions 20 and 21; group 2 needs one hit on question 22, with
    // any answer.
    rules.Add(SelectionRule("Blood pressure", 2, 3,
                            {{{100, 20, 5}, 1, 2, false, "BP1", "5=High"},
                             {{100, 21, 5}, 1, 2, false, "BP2", "5=Yes"},
                             {{100, 22, 2509}, 2, 1, false, "BP3", "9=Salty food"}}));
    rules.Add(SelectionRule("Diet", 3, 3, {{{100, 23, 5}, 0, 1, true, "DIET", "5=Often"}}));
    rules.Add(SelectionRule("Prostate", 0, 1, {{{100, 24, 5}, 0, 1, true, "PSA", "5=Yes"}}));
}

struct Survivor {
    std::string name;
    int32_t lStatus;
};

std::vector<Survivor> Survivors(const std::vector<CqCarePlanRule>& plans)
{
    std::vector<Survivor> out;
    for (const CqCarePlanRule& r : plans)
        out.push_back({r.GetName(), r.GetStatus()});
    return out;
}

// operator== and PrintTo let EXPECT_EQ compare Survivor vectors and print them on failure.
bool operator==(const Survivor& a, const Survivor& b)
{
    return a.name == b.name && a.lStatus == b.lStatus;
}

void PrintTo(const Survivor& s, std::ostream* os)
{
    *os << s.name << "/" << s.lStatus;
}

}  // namespace

TEST(CarePlanSelection, SurvivingRulesInOrderWithStatus)
{
    CqCarePlanRulePtrArray rules;
    FourRules(rules);
    // Set A hits every rule: the set 200 answer reaches Tobacco through its any-set item, and
    // questions 20 to 22 fill both Blood pressure groups. Set B hits only question 20 of Blood
    // pressure, plus Diet and Prostate.
    const std::vector<CqQSetQAIdKey> setA = {{200, 17, 6}, {100, 20, 5}, {100, 21, 5},
                                             {100, 22, 9}, {100, 23, 5}, {100, 24, 5}};
    const std::vector<CqQSetQAIdKey> setB = {{100, 20, 5}, {100, 23, 5}, {100, 24, 5}};
    struct Case {
        const char* name;
        const std::vector<CqQSetQAIdKey>* answers;
        int32_t nGender;
        // In the all-plans case, every rule comes back in rule order, and an unmet rule carries
        // status 0.
        bool bOutputAll;
        std::vector<Survivor> expected;
    };
    const Case cases[] = {
        // Priority 3 gives way to 2; the men's rule does not apply.
        {"set A, woman", &setA, 2, false, {{"Tobacco", 2}, {"Blood pressure", 2}}},
        {"set A, man", &setA, 1, false, {{"Tobacco", 2}, {"Blood pressure", 2}, {"Prostate", 2}}},
        // Group 1 misses its minimum of 2, so priority 3 is the lowest left.
        {"set B, woman", &setB, 2, false, {{"Diet", 2}}},
        {"set B, man", &setB, 1, false, {{"Diet", 2}, {"Prostate", 2}}},
        {"set B, all plans", &setB, 2, true, {{"Tobacco", 0}, {"Blood pressure", 0}, {"Diet", 2}, {"Prostate", 2}}},
    };
    for (const Case& c : cases) {
        std::vector<CqCarePlanRule> plans;
        ASSERT_TRUE(
            CqCarePlanSelection::Select(rules, *c.answers, TestPatient(c.nGender, 40 * 365), c.bOutputAll, plans))
            << c.name;
        EXPECT_EQ(Survivors(plans), c.expected) << c.name;
    }
}

TEST(CarePlanSelection, PlanItemsCarryTheAnswersGiven)
{
    CqCarePlanRulePtrArray rules;
    FourRules(rules);
    const TestPatient woman(2, 40 * 365);
    std::vector<CqCarePlanRule> plans;
    // There is no Diet or Prostate answer, so only Tobacco and Blood pressure come back, in rule
    // order.
    ASSERT_TRUE(CqCarePlanSelection::Select(rules, {{200, 17, 6}, {100, 20, 5}, {100, 21, 5}, {100, 22, 9}}, woman,
                                            false, plans));
    ASSERT_EQ(plans.size(), 2u);
    struct Case {
        size_t nPlan;
        int32_t nGroup;
        std::vector<std::string> codes;
        std::vector<std::string> texts;
    };
    // Blood pressure's group 0 has no items and reports nothing. Each text comes from the item's
    // list by the answer given: 6 gives "Never" and 9 gives "Salty food".
    const Case cases[] = {
        {0, 0, {"TOB"}, {"Never"}},  // the wildcard item records the answer given
        {1, 0, {}, {}},
        {1, 1, {"BP1", "BP2"}, {"High", "Yes"}},
        {1, 2, {"BP3"}, {"Salty food"}},
    };
    for (const Case& c : cases) {
        CStringArray codes;
        CStringArray texts;
        std::vector<bool> matched;
        plans[c.nPlan].GetPlanItems(c.nGroup, woman, codes, texts, matched);
        EXPECT_EQ(codes.GetVector(), c.codes) << c.nPlan << "/" << c.nGroup;
        EXPECT_EQ(texts.GetVector(), c.texts) << c.nPlan << "/" << c.nGroup;
        EXPECT_EQ(matched, std::vector<bool>(c.codes.size(), true));
    }
    EXPECT_EQ(plans[1].GetHeading(), "Blood pressure heading");
}

TEST(CarePlanSelection, NothingToSelectLeavesTheListAlone)
{
    CqCarePlanRulePtrArray rules;
    FourRules(rules);
    CqCarePlanRulePtrArray noRules;
    // The vector starts with one element, to show that a false return leaves it untouched.
    std::vector<CqCarePlanRule> plans(1);
    // No answers, then no rules: both calls return false.
    EXPECT_FALSE(CqCarePlanSelection::Select(rules, {}, TestPatient(2, 9000), false, plans));
    EXPECT_FALSE(CqCarePlanSelection::Select(noRules, {{100, 20, 5}}, TestPatient(2, 9000), false, plans));
    EXPECT_EQ(plans.size(), 1u);
}

TEST(CarePlanSelection, OutputAllSwitchFromTheIniFile)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexa-careplan-switch";
    std::filesystem::create_directories(dir);
    const std::filesystem::path ini = dir / "vexa.ini";
    struct Case {
        const char* text;
        bool bOn;
    };
    // Section and key match regardless of case, spaces around '=' are accepted, and 2 counts as on
    // just like 1. A value of 0, or the key under another section, counts as off.
    const Case cases[] = {
        {"[CarePlans]\r\nOutputAllCarePlans=1\r\n", true},
        {"[careplans]\r\noutputallcareplans = 2\r\n", true},
        {"[CarePlans]\r\nOutputAllCarePlans=0\r\n", false},
        {"[Other]\r\nOutputAllCarePlans=1\r\n", false},
    };
    for (const Case& c : cases) {
        // Each case rewrites the file before reading it.
        std::ofstream(ini, std::ios::binary) << c.text;
        EXPECT_EQ(CqCarePlanSelection::ReadOutputAllSwitch(ini), c.bOn) << c.text;
    }
    // A missing file reads as off.
    EXPECT_FALSE(CqCarePlanSelection::ReadOutputAllSwitch(dir / "missing.ini"));
    std::filesystem::remove_all(dir);
}

TEST(CarePlanRule, ItemsAllInGroupZeroFormOneGroup)
{
    // With no AddGroup call, the group-0 items still form one group that needs both required
    // questions answered.
    CqCarePlanRule rule;  // no group declared
    rule.AddItem({1, 17, 5}, 0, 0, "", 1, true, 0, "A", 0, "", GenderOf(3), AnyAge());
    rule.AddItem({1, 18, 5}, 0, 0, "", 1, true, 0, "B", 0, "", GenderOf(3), AnyAge());
    const TestPatient patient(2, 9000);
    EXPECT_EQ(rule.EvaluateStatus(patient), 0);
    rule.CountAnswer({1, 17, 5});
    EXPECT_EQ(rule.EvaluateStatus(patient), 0);  // question 18 is required
    rule.CountAnswer({1, 18, 5});
    EXPECT_EQ(rule.EvaluateStatus(patient), 2);
}

// Each item records the last answer given to its question, in answer order,
// whether the answer is one of its keys or another answer to that question;
// answers to other questions or sets leave it alone. Rules of one name
// share one working copy, the first rule's.
TEST(CarePlanSelection, ItemsRecordTheLastAnswerToTheirQuestion)
{
    CqCarePlanRulePtrArray rules;
    rules.Add(SelectionRule("Sleep", 0, 3,
                            {{{100, 30, 5}, 0, 1, false, "SL1", "5=Poor"},
                             {{100, 31, 2509}, 0, 1, false, "SL2", "7=Snoring"},
                             {{4542, 32, 5}, 0, 1, false, "SL3", "5=Tired"}}));
    // A second rule with the same name; its item on question 33 never reaches the output copy.
    rules.Add(SelectionRule("Sleep", 0, 3, {{{100, 33, 5}, 0, 1, false, "SL4", "5=Naps"}}));
    struct Case {
        const char* name;
        std::vector<CqQSetQAIdKey> answers;
        std::vector<int32_t> selected;  // the first rule's items by question: 30, 31, 32
    };
    // In "keys", answer 7 reaches the any-answer item and set 300 reaches the any-set item. In
    // "later answers win", question 32 gets no answer and stays -1. In "other sets", set 200
    // misses the set-100 item on question 30, question 34 has no item, and question 33 belongs to
    // the second rule.
    const Case cases[] = {
        {"keys", {{100, 30, 5}, {100, 31, 7}, {300, 32, 5}}, {5, 7, 5}},
        {"later answers win", {{100, 30, 5}, {100, 30, 8}, {100, 31, 7}, {100, 31, 6}}, {8, 6, -1}},
        {"other sets and questions", {{200, 30, 5}, {100, 34, 5}, {100, 33, 5}, {200, 32, 9}}, {-1, -1, 9}},
    };
    for (const Case& c : cases) {
        std::vector<CqCarePlanRule> plans;
        // bOutputAll is true, so the copy comes back even when no item is hit.
        ASSERT_TRUE(CqCarePlanSelection::Select(rules, c.answers, TestPatient(2, 9000), true, plans)) << c.name;
        ASSERT_EQ(plans.size(), 1u) << c.name;
        ASSERT_EQ(plans[0].GetItemCount(), 3) << c.name;
        // Slots start at 0 rather than -1, so a question with no item in the copy leaves a value
        // no case expects.
        std::vector<int32_t> selected(3, 0);
        for (int32_t n = 0; n < plans[0].GetItemCount(); ++n) {
            const CqCarePlanRuleItem& item = plans[0].GetItem(n);
            ASSERT_TRUE(item.m_lQuestionId >= 30 && item.m_lQuestionId <= 32) << c.name;
            selected[static_cast<size_t>(item.m_lQuestionId - 30)] = item.m_lSelectedAnswer;
        }
        EXPECT_EQ(selected, c.selected) << c.name;
    }
}
