// The kept care-plan copies against the selection from scratch: after every
// change of the answers, what the working set puts out must be byte for
// byte what CqCarePlanSelection::SelectMatched gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "risk/CqCarePlanSelection.h"
#include "risk/CqCarePlanWorkingSet.h"
#include "RiskTestUtil.h"

using risktest::AnyAge;
using risktest::TestPatient;

namespace {

CqGender Gender(int32_t nCode)
{
    CqGender g;
    if (nCode == 0)
        g.SetBoth();
    else
        g.SetGender(nCode);
    return g;
}

struct Item {
    CqQSetQAIdKey key;
    int32_t nGroup;
    int32_t lMin;
    bool bRequired;
    int32_t nGender;
};

CqCarePlanRule* Rule(const char* name, int32_t lPriority, int32_t nGender, const std::vector<Item>& items)
{
    auto* p = new CqCarePlanRule;
    p->SetName(name);
    p->SetPriority(lPriority);
    p->SetGender(Gender(nGender));
    p->AddGroup(0, 0, name);
    for (const Item& it : items)
        p->AddItem(it.key, it.nGroup, 1, "Group " + std::to_string(it.nGroup), it.lMin, it.bRequired, 0,
                   "C" + std::to_string(it.key.GetQuestionId()), 0, "1=One|2=Two|3=Three", Gender(it.nGender),
                   AnyAge());
    return p;
}

// Rules over questions 10 to 17 (answers 1 to 3, sets 100 and 200): required
// items, groups with minimum matches, wildcards, priorities that give way to
// each other, two rules of one name, rules and items for one gender.
void Rules(CqCarePlanRulePtrArray& rules)
{
    rules.Add(Rule("Smoking", 0, 0, {{{100, 10, 1}, 0, 1, true, 0}}));
    rules.Add(Rule("Heart", 2, 0,
                   {{{100, 11, 1}, 1, 0, false, 0},
                    {{100, 12, 1}, 2, 1, true, 0},
                    {{CqCarePlanRule::kAnyQSetId, 13, CqCarePlanRule::kAnyAnswerId}, 2, 1, false, 0}}));
    rules.Add(Rule("Diet", 3, 0, {{{100, 13, 1}, 0, 1, false, 0}}));
    rules.Add(Rule("Sleep", 0, 0,
                   {{{100, 14, 1}, 0, 1, false, 0}, {{100, 15, CqCarePlanRule::kAnyAnswerId}, 0, 1, false, 0}}));
    rules.Add(Rule("Sleep", 5, 0, {{{200, 16, 2}, 0, 1, false, 0}}));
    rules.Add(Rule("Breast", 0, 2, {{{100, 16, 1}, 0, 1, false, 0}, {{100, 17, 1}, 0, 1, false, 1}}));
    rules.Add(Rule("Mood", 4, 0, {{{100, 17, 2}, 0, 2, false, 0}, {{200, 10, 3}, 0, 2, false, 0}}));
    rules.Add(Rule("Mood extra", 2, 0, {{{CqCarePlanRule::kAnyQSetId, 12, 2}, 0, 1, true, 2}}));
}

std::vector<const CqCarePlanRule*> Naming(const CqCarePlanRulePtrArray& rules, const CqQSetQAIdKey& key)
{
    std::vector<const CqCarePlanRule*> out;
    for (const CqCarePlanRule* p : rules)
        if (p->HasItem(key))
            out.push_back(p);
    return out;
}

std::vector<uint8_t> Bytes(const std::vector<CqCarePlanRule>& plans)
{
    return risktest::Store([&](CArchive& ar) {
        ar << static_cast<uint32_t>(plans.size());
        for (CqCarePlanRule copy : plans)
            copy.Serialize(ar);
    });
}

// A session in small: the answers with their rules, compared with the last
// step's position by position as the derived-result stamps are.
class Session {
public:
    explicit Session(const CqCarePlanRulePtrArray& rules) : m_rules(rules) { m_set.Reset(); }

    // Brings the kept list up to date; false when it differs from the
    // selection from scratch.
    void Step(const std::vector<CqQSetQAIdKey>& answers, const TestPatient& patient, const std::string& what)
    {
        for (size_t i = 0; i < std::max(answers.size(), m_answers.size()); ++i) {
            const bool bOld = i < m_answers.size();
            const bool bNew = i < answers.size();
            if (bOld && bNew && m_answers[i] == answers[i])
                continue;
            if (bOld)
                m_set.MarkRules(OfQuestion(m_answers[i].GetQuestionId()));
            if (bNew)
                m_set.MarkRules(OfQuestion(answers[i].GetQuestionId()));
        }
        m_answers = answers;
        m_naming.clear();
        for (const CqQSetQAIdKey& key : answers)
            m_naming.push_back(Naming(m_rules, key));
        std::vector<CqCarePlanAnswer> kept;
        std::vector<const std::vector<const CqCarePlanRule*>*> matches;
        for (size_t i = 0; i < answers.size(); ++i) {
            kept.push_back({answers[i], &m_naming[i], i});
            matches.push_back(&m_naming[i]);
        }
        const bool bKept = CqCarePlanSelection::SelectKept(m_set, kept, patient, m_kept);
        const bool bFull = CqCarePlanSelection::SelectMatched(answers, matches, patient, m_full);
        ASSERT_EQ(bKept, bFull) << what;
        ASSERT_EQ(Bytes(m_kept), Bytes(m_full)) << what;
    }
    std::vector<CqCarePlanRule>& Kept() { return m_kept; }
    void Reset() { m_set.Reset(); }

private:
    // The rules with an item of the question.
    std::vector<const CqCarePlanRule*> OfQuestion(int32_t idQuestion) const
    {
        std::vector<const CqCarePlanRule*> out;
        for (const CqCarePlanRule* p : m_rules)
            for (int32_t n = 0; n < p->GetItemCount(); ++n)
                if (p->GetItem(n).m_lQuestionId == idQuestion) {
                    out.push_back(p);
                    break;
                }
        return out;
    }

    const CqCarePlanRulePtrArray& m_rules;
    CqCarePlanWorkingSet m_set;
    std::vector<CqQSetQAIdKey> m_answers;
    std::vector<std::vector<const CqCarePlanRule*>> m_naming;
    std::vector<CqCarePlanRule> m_kept;
    std::vector<CqCarePlanRule> m_full;
};

}  // namespace

// Scripted changes that turn rules met and not met, let a lower priority
// give way and come back, and change answers that name no rule but are
// recorded by one.
TEST(CarePlanWorkingSet, ScriptedChangesAsFromScratch)
{
    CqCarePlanRulePtrArray rules;
    Rules(rules);
    const TestPatient woman(2, 40 * 365);
    struct Case {
        const char* what;
        std::vector<CqQSetQAIdKey> answers;
    };
    const Case cases[] = {
        {"diet alone", {{100, 13, 1}}},
        {"heart met, diet gives way", {{100, 13, 1}, {100, 11, 1}, {100, 12, 1}}},
        {"heart's required answer changed", {{100, 13, 1}, {100, 11, 1}, {100, 12, 2}}},
        {"heart met again", {{100, 13, 1}, {100, 11, 1}, {100, 12, 1}}},
        {"an answer that names no rule, recorded by heart", {{100, 13, 1}, {100, 11, 3}, {100, 12, 1}}},
        {"smoking first", {{100, 10, 1}, {100, 13, 1}, {100, 11, 3}, {100, 12, 1}}},
        {"both sleep rules", {{100, 10, 1}, {200, 16, 2}, {100, 14, 1}, {100, 15, 3}, {100, 16, 1}}},
        {"sleep's answer changed", {{100, 10, 1}, {200, 16, 2}, {100, 14, 1}, {100, 15, 2}, {100, 16, 1}}},
        {"mood needs two", {{100, 17, 2}, {200, 10, 3}, {100, 12, 2}}},
        {"mood loses one", {{100, 17, 2}, {200, 10, 1}, {100, 12, 2}}},
        {"mood extra taken away", {{100, 17, 2}, {200, 10, 3}}},
        {"undone to one answer", {{100, 17, 2}}},
        {"no answers", {}},
        {"answers again", {{100, 11, 1}, {100, 12, 1}, {100, 13, 2}}},
    };
    Session session(rules);
    for (const Case& c : cases) {
        session.Step(c.answers, woman, c.what);
        if (HasFatalFailure())
            return;
    }
}

// Many random steps: answers added, removed, changed and moved.
TEST(CarePlanWorkingSet, RandomChangesAsFromScratch)
{
    CqCarePlanRulePtrArray rules;
    Rules(rules);
    struct Case {
        int32_t nGender;
        uint32_t nSeed;
    };
    const Case cases[] = {{2, 1}, {1, 7}, {2, 12345}, {0, 99}};
    for (const Case& c : cases) {
        const TestPatient patient(c.nGender, 40 * 365);
        Session session(rules);
        uint32_t r = c.nSeed;
        auto next = [&r](uint32_t n) {
            r = r * 1664525u + 1013904223u;
            return (r >> 8) % n;
        };
        std::vector<CqQSetQAIdKey> answers;
        for (int step = 0; step < 400; ++step) {
            const CqQSetQAIdKey key(next(2) == 0 ? 100 : 200, 10 + static_cast<int32_t>(next(8)),
                                    1 + static_cast<int32_t>(next(3)));
            switch (next(4)) {
            case 0:
                answers.push_back(key);
                break;
            case 1:
                if (!answers.empty())
                    answers.erase(answers.begin() + next(static_cast<uint32_t>(answers.size())));
                break;
            case 2:
                if (!answers.empty())
                    answers[next(static_cast<uint32_t>(answers.size()))] = key;
                break;
            default:
                answers.insert(answers.begin() + next(static_cast<uint32_t>(answers.size() + 1)), key);
                break;
            }
            session.Step(answers, patient, "seed " + std::to_string(c.nSeed) + ", step " + std::to_string(step));
            if (HasFatalFailure())
                return;
        }
    }
}

// A list that is not the one last put out (replaced from outside) is built
// again from the kept copies; a reset computes everything again.
TEST(CarePlanWorkingSet, ForeignListAndReset)
{
    CqCarePlanRulePtrArray rules;
    Rules(rules);
    const TestPatient woman(2, 40 * 365);
    Session session(rules);
    const std::vector<CqQSetQAIdKey> answers = {{100, 10, 1}, {100, 13, 1}, {100, 14, 1}};
    session.Step(answers, woman, "first");
    session.Kept().clear();
    session.Step(answers, woman, "list emptied from outside");
    session.Kept().emplace_back();
    session.Step(answers, woman, "list grown from outside");
    session.Reset();
    session.Step(answers, TestPatient(1, 40 * 365), "reset for another patient");
}
