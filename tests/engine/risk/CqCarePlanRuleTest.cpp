/*
 * Tests CqCarePlanRule and its items one behaviour at a time: key lookup, answer-text parsing,
 * status from counted answers, the items a plan group reports, copying, and archive reading and
 * writing. Rules are built through MakeRule, fed with CountAnswer and SelectAnswer, then queried.
 * EvaluateStatus and GetPlanItems read the hits and selected answers that those calls leave in the
 * items. The archive tests round-trip rule arrays and care-plan item arrays through the risktest
 * Store and Load helpers, and check that a bad version number throws without changing the target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "risk/CqCarePlanItem.h"
#include "risk/CqCarePlanRule.h"
#include "RiskTestUtil.h"

using risktest::AnyAge;
using risktest::TestPatient;

namespace {

CqGender Both()
{
    CqGender g;
    g.SetBoth();
    return g;
}

CqAgeRange Adults()
{
    CqAgeRange r;
    // The minimum is 18 years in days, 6570. The maximum of 65534 days is also the value a
    // version-1 item reads as its default.
    r.Set(60, 18 * 365, 65534, "adults");
    return r;
}

// Items: (s, q, a) with the group, minimum matches, required flag and an
// answer-text list.
struct ItemSpec {
    int32_t s, q, a;
    int32_t nGroup;
    int32_t lMin;
    bool bRequired;
    const char* texts;
    // The age range the item applies to: AnyAge() unless a case tests the age filter.
    CqAgeRange range;
};

// Every rule built here has one group 0 headed "Plan heading". Each item adds its group's
// sub-heading "Group n", 10 plus the group as the third argument, and the code
// "C<question>.<answer>". So item (1, 17, 5) in group 2 gets "C17.5" and 12.
CqCarePlanRule MakeRule(const std::vector<ItemSpec>& items)
{
    CqCarePlanRule rule;
    rule.SetName("plan");
    rule.AddGroup(0, 0, "Plan heading");
    for (const ItemSpec& it : items)
        rule.AddItem(CqQSetQAIdKey(it.s, it.q, it.a), it.nGroup, 10 + it.nGroup, "Group " + std::to_string(it.nGroup),
                     it.lMin, it.bRequired, 1, "C" + std::to_string(it.q) + "." + std::to_string(it.a), 2, it.texts,
                     Both(), it.range);
    return rule;
}

TEST(CarePlanRule, FindItemFallsBackToAnyQuestionSetAndAnyAnswer)
{
    // In these cases set 4542 and answer 2509 act as wildcards: the first item is expected to
    // match question 17 from any set and with any answer.
    CqCarePlanRule rule = MakeRule({{4542, 17, 2509, 0, 0, true, "", AnyAge()},
                                    {100, 17, 5, 0, 0, true, "", AnyAge()},
                                    {300, 18, 2509, 0, 0, true, "", AnyAge()}});
    struct Case {
        CqQSetQAIdKey key;
        int32_t s, a;  // the item expected, or s -1 for none
    };
    // Traced: (100,17,5) hits its exact item. (200,17,6) and (100,17,6) have no exact item and
    // fall back to the 4542 item; the second does so even though set 100 has an item for question
    // 17. (300,18,1) falls back to its own set's item with answer 2509. (301,18,1) has no item of
    // either kind.
    const Case cases[] = {
        {{100, 17, 5}, 100, 5},    {{200, 17, 6}, 4542, 2509}, {{100, 17, 6}, 4542, 2509},
        {{300, 18, 1}, 300, 2509}, {{301, 18, 1}, -1, -1},
    };
    for (const Case& c : cases) {
        const CqCarePlanRuleItem* p = rule.FindItem(c.key);
        if (c.s == -1) {
            EXPECT_EQ(p, nullptr);
            EXPECT_FALSE(rule.HasItem(c.key));
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_lQSetId, c.s);
        EXPECT_EQ(p->m_lAnswerId, c.a);
    }
}

TEST(CarePlanRuleItem, AnswerTextsAndTheSelectedAnswer)
{
    CqCarePlanRuleItem item;
    // Entries split on '|' and are trimmed around '='. Only "5 = Yes" and "6=No" survive. The
    // empty entry, "7=" with no text, " =8" with no number and "nine" with no '=' are all dropped.
    item.m_strAnswerTexts = " 5 = Yes |6=No||7= | =8|nine";
    std::vector<int32_t> ids;
    std::vector<std::string> texts;
    item.ParseAnswerTexts(ids, texts);
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Yes", "No"}));
    // 7 is not among the parsed ids and gives "(na)"; -1, no answer selected, gives "(NA)".
    const std::pair<int32_t, const char*> cases[] = {{6, "No"}, {5, "Yes"}, {7, "(na)"}, {-1, "(NA)"}};
    for (auto [lSelected, expected] : cases) {
        item.m_lSelectedAnswer = lSelected;
        EXPECT_EQ(item.GetSelectedAnswerText(), expected) << lSelected;
    }
}

TEST(CarePlanRule, StatusFromCompletenessRequirementsAndQuota)
{
    // One child for every case, so an item with Adults() does not apply.
    const TestPatient child(1, 10 * 365);
    struct Case {
        const char* name;
        std::vector<ItemSpec> items;
        std::vector<CqQSetQAIdKey> answers;
        // As the case names use them: 0 is not met, 1 is met but not complete, 2 is complete.
        int32_t lStatus;
    };
    // In the first two cases each item is required and needs one hit. A hit on question 17 alone
    // leaves required question 18 unanswered and gives 0.
    const Case cases[] = {
        {"hits on question 17 only",
         {{1, 17, 5, 0, 1, true, "", AnyAge()}, {1, 18, 5, 0, 1, true, "", AnyAge()}},
         {{1, 17, 5}},
         0},
        {"hits on both",
         {{1, 17, 5, 0, 1, true, "", AnyAge()}, {1, 18, 5, 0, 1, true, "", AnyAge()}},
         {{1, 17, 5}, {1, 18, 5}},
         2},
        {"two answers of one question: met, not complete",
         {{1, 17, 5, 0, 1, true, "", AnyAge()}, {1, 17, 6, 0, 1, true, "", AnyAge()}},
         {{1, 17, 5}, {1, 17, 6}},
         1},
        // Minimum 3, one required item that does not apply to the child and
        // two hits: 2 >= 3 - 1.
        {"quota lowered by items that do not apply",
         {{1, 20, 5, 0, 3, false, "", AnyAge()},
          {1, 20, 6, 0, 3, false, "", AnyAge()},
          {1, 21, 5, 0, 3, true, "", Adults()},
          {1, 20, 7, 0, 3, false, "", AnyAge()}},
         {{1, 20, 5}, {1, 20, 6}},
         1},
        {"quota missed",
         {{1, 20, 5, 0, 3, false, "", AnyAge()},
          {1, 21, 5, 0, 3, false, "", AnyAge()},
          {1, 22, 5, 0, 3, false, "", AnyAge()}},
         {{1, 20, 5}},
         0},
        // One question with one hit is complete whatever the quota says.
        {"complete before the quota",
         {{1, 20, 5, 0, 3, false, "", AnyAge()},
          {1, 20, 6, 0, 3, false, "", AnyAge()},
          {1, 20, 7, 0, 3, false, "", AnyAge()}},
         {{1, 20, 5}},
         2},
    };
    // Each case gets a fresh rule, so hits from one case never carry into the next.
    for (const Case& c : cases) {
        CqCarePlanRule rule = MakeRule(c.items);
        for (const CqQSetQAIdKey& key : c.answers)
            rule.CountAnswer(key);
        EXPECT_EQ(rule.EvaluateStatus(child), c.lStatus) << c.name;
    }
    // A rule with no items at all counts as complete.
    CqCarePlanRule empty;
    EXPECT_EQ(empty.EvaluateStatus(child), 2);
}

TEST(CarePlanRule, PlanItemsKeepMatchedEntriesOrTheFirstOne)
{
    const TestPatient patient(2, 40 * 365);
    struct Case {
        const char* name;
        std::vector<int32_t> hitAnswers;
        std::vector<std::string> codes;
        std::vector<std::string> texts;
    };
    // Only the item keyed with answer 2 records the selected answer.
    const Case cases[] = {
        {"none hit", {}, {"C17.1"}, {"(NA)"}},
        {"second hit", {2}, {"C17.2"}, {"two"}},
        {"first and third hit", {1, 3}, {"C17.1", "C17.3"}, {"(NA)", "(NA)"}},
    };
    for (const Case& c : cases) {
        // Group 1 holds the three items of question 17 and the question 18 item whose list is
        // "1=<BLANK>". The question 19 item is in group 2 and never appears in group 1's output.
        CqCarePlanRule rule = MakeRule({{1, 17, 1, 1, 0, true, "1=one|2=two|3=three", AnyAge()},
                                        {1, 17, 2, 1, 0, true, "1=one|2=two|3=three", AnyAge()},
                                        {1, 17, 3, 1, 0, true, "1=one|2=two|3=three", AnyAge()},
                                        {1, 18, 1, 1, 0, true, "1=<BLANK>", AnyAge()},
                                        {1, 19, 1, 2, 0, true, "", AnyAge()}});
        for (int32_t a : c.hitAnswers)
            rule.CountAnswer(CqQSetQAIdKey(1, 17, a));
        // Both selections run in every case, so the question 18 item always has a selected answer.
        // It is still never reported, being neither hit nor the first item of the group.
        rule.SelectAnswer(CqQSetQAIdKey(1, 17, 2));
        rule.SelectAnswer(CqQSetQAIdKey(1, 18, 1));
        CStringArray codes;
        CStringArray texts;
        std::vector<bool> matched;
        // With no hit, only the first item of group 1 is reported; with hits, only the hit items
        // are, in item order.
        rule.GetPlanItems(1, patient, codes, texts, matched);
        EXPECT_EQ(codes.GetVector(), c.codes) << c.name;
        EXPECT_EQ(texts.GetVector(), c.texts) << c.name;
        EXPECT_EQ(matched.size(), c.codes.size()) << c.name;
    }
}

TEST(CarePlanRule, SelectAnswerWithoutAnItemMarksEveryItemOfTheQuestion)
{
    CqCarePlanRule rule = MakeRule({{1, 17, 5, 0, 0, true, "", AnyAge()},
                                    {4542, 17, 6, 0, 0, true, "", AnyAge()},
                                    {2, 17, 7, 0, 0, true, "", AnyAge()}});
    // No item is keyed with answer 9, so the answer is recorded on each item of question 17 whose
    // set matches, the 4542 item included. The set 2 item is left out.
    rule.SelectAnswer(CqQSetQAIdKey(1, 17, 9));
    EXPECT_EQ(rule.FindItem({1, 17, 5})->m_lSelectedAnswer, 9);
    EXPECT_EQ(rule.FindItem({4542, 17, 6})->m_lSelectedAnswer, 9);
    EXPECT_EQ(rule.FindItem({2, 17, 7})->m_lSelectedAnswer, -1);
}

TEST(CarePlanRule, HeadingsItemTableAndFilters)
{
    CqCarePlanRule rule = MakeRule({{1, 17, 5, 2, 0, true, "", AnyAge()}, {1, 18, 5, 0, 0, false, "", AnyAge()}});
    EXPECT_EQ(rule.GetHeading(), "Plan heading");
    CStringArray subs;
    rule.GetSubHeadings(subs);
    // GetSubHeadings gives an empty string for group 0 and "Group 2" for the other group.
    EXPECT_EQ(subs.GetVector(), (std::vector<std::string>{"", "Group 2"}));
    std::vector<CqQSetQAIdKey> keys;
    CStringArray headings;
    CStringArray codes;
    CStringArray texts;
    std::vector<int32_t> values, mins, valueA, valueB;
    std::vector<bool> required;
    // Rows come sorted by group, so the group-0 item on question 18 comes first and its heading
    // reads "None".
    rule.GetItemTable(keys, headings, values, mins, required, valueA, codes, valueB, texts);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].GetQuestionId(), 18);  // sorted by group
    EXPECT_EQ(headings.GetVector(), (std::vector<std::string>{"None", "Group 2"}));
    EXPECT_EQ(values, (std::vector<int32_t>{1, 12}));
    EXPECT_EQ(CqCarePlanRule().GetHeading(), "");

    // 3 years is under the 18-year minimum of Adults(); 30 years is inside the range.
    rule.SetAgeRange(Adults());
    EXPECT_FALSE(rule.AppliesTo(TestPatient(1, 3 * 365)));
    EXPECT_TRUE(rule.AppliesTo(TestPatient(2, 30 * 365)));
}

TEST(CarePlanRule, ACopyHoldsOneItemPerKey)
{
    CqCarePlanRule rule = MakeRule({{1, 17, 5, 0, 0, true, "", AnyAge()},
                                    {1, 18, 5, 0, 0, true, "", AnyAge()},
                                    {1, 17, 5, 0, 0, false, "", AnyAge()}});
    rule.CountAnswer({1, 17, 5});
    EXPECT_EQ(rule.GetItemCount(), 3);
    // The copy keeps one item per key. For (1, 17, 5) it holds the later item's required flag
    // together with the hit counted before copying.
    CqCarePlanRule copy(rule);
    EXPECT_EQ(copy.GetItemCount(), 2);
    EXPECT_EQ(copy.FindItem({1, 17, 5})->m_lHits, 1);
    EXPECT_FALSE(copy.FindItem({1, 17, 5})->m_bRequired);
    const CqCarePlanRule& self = copy;
    // Self-assignment must leave both items in place.
    copy = self;
    EXPECT_EQ(copy.GetItemCount(), 2);
}

// Fills fields with non-default data so the archive round trip carries all of it: priority 3,
// inactive, ten more items in groups 0 to 2 with negative values, a hit, a selected answer and an
// evaluated status.
CqCarePlanRule StoredRule()
{
    CqCarePlanRule rule = MakeRule({{1, 17, 5, 0, 2, true, "5=Yes", AnyAge()},
                                    {4542, 18, 2509, 1, 0, false, "", Adults()},
                                    {3, 19, 7, 2, 1, true, "7=x|8=y", AnyAge()}});
    for (int32_t q = 20; q < 30; ++q)
        rule.AddItem(CqQSetQAIdKey(1, q, q), q % 3, 1, "", 0, true, q, "code", -q, "", Both(), AnyAge());
    rule.SetPriority(3);
    rule.SetActive(false);
    rule.CountAnswer({1, 17, 5});
    rule.SelectAnswer({1, 17, 5});
    rule.EvaluateStatus(TestPatient(1, 20 * 365));
    return rule;
}

TEST(CarePlanArchive, RuleArrayRoundTripAndDamagedStreams)
{
    CqCarePlanRulePtrArray arr;
    arr.Add(new CqCarePlanRule(StoredRule()));
    // A default rule is stored next to it, so empty fields also go through the archive.
    arr.Add(new CqCarePlanRule);
    const auto bytes = risktest::Store([&](CArchive& ar) { arr.Serialize(ar); });

    CqCarePlanRulePtrArray read;
    risktest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_TRUE(*read[0] == *arr[0]);
    EXPECT_TRUE(*read[1] == *arr[1]);
    EXPECT_FALSE(read[0]->IsActive());
    // Writing back what was read must reproduce the stored bytes exactly.
    EXPECT_EQ(risktest::Store([&](CArchive& ar) { read.Serialize(ar); }), bytes);

    risktest::ExpectDamageIsContained(bytes, [](CArchive& ar) {
        CqCarePlanRulePtrArray a;
        a.Serialize(ar);
    });
}

TEST(CarePlanArchive, Version1RuleAndItemReadWithDefaults)
{
    risktest::Bytes b;
    // A hand-built version-1 stream of one rule with one item. The checks below expect the reader
    // to supply an active rule, a selected answer of -1 and a maximum age of 65534 days.
    b.U32(1).Str("old").I32(0).U16(1).Str("Heading").U16(0).U32(1);
    b.U32(1).I32(1).I32(17).I32(5).U32(1).I32(1).I32(17).I32(5).I32(0).I32(0).U32(1).I32(0).Str("c").I32(0).Str("").I32(
        3);
    CqCarePlanRule rule;
    risktest::Load(b.Get(), [&](CArchive& ar) { rule.Serialize(ar); });
    EXPECT_EQ(rule.GetName(), "old");
    EXPECT_TRUE(rule.IsActive());
    EXPECT_EQ(rule.GetGender().GetGender(), 3);
    ASSERT_EQ(rule.GetItemCount(), 1);
    const CqCarePlanRuleItem& item = rule.GetItem(0);
    EXPECT_EQ(item.m_lHits, 3);
    EXPECT_EQ(item.m_lSelectedAnswer, -1);
    EXPECT_EQ(item.m_ageRange.GetMaxDays(), 65534);
    // The item read is also found by key lookup, so reading rebuilds what FindItem searches.
    EXPECT_NE(rule.FindItem({1, 17, 5}), nullptr);
}

TEST(CarePlanArchive, UnknownVersionsFailAndLeaveTheRecords)
{
    // The reader rejects both version 0 and version 5.
    for (uint32_t nVersion : {0u, 5u}) {
        CqCarePlanRule rule = StoredRule();
        EXPECT_THROW(
            risktest::Load(risktest::Bytes().U32(nVersion).Str("x").Get(), [&](CArchive& ar) { rule.Serialize(ar); }),
            CArchiveException);
        // The rule and the item hold data before the load and compare unchanged after the throw.
        // The version check therefore runs before any field is overwritten.
        EXPECT_TRUE(rule == StoredRule());
        CqCarePlanRuleItem item;
        item.m_lHits = 4;
        EXPECT_THROW(risktest::Load(risktest::Bytes().U32(nVersion).Get(), [&](CArchive& ar) { item.Serialize(ar); }),
                     CArchiveException);
        EXPECT_EQ(item.m_lHits, 4);
    }
}

TEST(CarePlanItems, RoundTripSortsAndUniqueness)
{
    CqCarePlanItemPtrArray arr;
    // Each tuple is (number, first key, second key).
    const std::tuple<int32_t, int32_t, float> items[] = {{1, 2, 0.5f}, {2, 1, 0.25f}, {3, 1, 0.75f}, {4, 0, 1.0f}};
    for (auto [nNumber, lKey, fKey] : items) {
        auto* p = new CqCarePlanItem;
        p->Set(10, 20 + nNumber, 30, nNumber, "narrative " + std::to_string(nNumber), lKey, fKey);
        // Numbers 1 to 4 are distinct, so each add succeeds.
        ASSERT_TRUE(arr.AddUnique(p));
    }
    CqCarePlanItem duplicate;
    duplicate.Set(0, 0, 0, 3, "", 0, 0.0f);
    // Number 3 is already present, so this add fails even though every other field differs.
    EXPECT_FALSE(arr.AddUnique(&duplicate));

    arr.SortByKeys();
    std::vector<int32_t> order;
    for (const CqCarePlanItem* p : arr)
        order.push_back(p->GetNumber());
    // Sorted by first key, then second: 4 (0), 2 (1, 0.25), 3 (1, 0.75), 1 (2).
    EXPECT_EQ(order, (std::vector<int32_t>{4, 2, 3, 1}));
    arr.SortBySecondKey();
    order.clear();
    for (const CqCarePlanItem* p : arr)
        order.push_back(p->GetNumber());
    // Sorted by second key alone: 2 (0.25), 1 (0.5), 3 (0.75), 4 (1.0).
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 3, 4}));
    arr.Renumber(3, 9);
    // After the second sort, item 3 sits at index 2, and Renumber changes its number to 9.
    EXPECT_EQ(arr[2]->GetNumber(), 9);

    const auto bytes = risktest::Store([&](CArchive& ar) { arr.Serialize(ar); });
    CqCarePlanItemPtrArray read;
    risktest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(*read[i] == *arr[i]) << i;
    risktest::ExpectDamageIsContained(bytes, [](CArchive& ar) {
        CqCarePlanItemPtrArray a;
        a.Serialize(ar);
    });
}

}  // namespace
