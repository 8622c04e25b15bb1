/*
 * Checks the global table of well-known codes and the property arrays built on it. The static
 * tables list names, values, properties, category OIDs and rule rows. Initialize binds the global
 * entries to objects in a loaded name and value list by OID, builds the category map, and builds
 * rules and id members only from a given code list. Because all of this is process-wide state,
 * each fixture test resets it on teardown. The last two tests use the bound names to check
 * narrative text and the history and scale helpers of a property array.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "terminology/CqGlobalPEDCodes.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/CqPEDRule.h"
#include "terminology/CqWellKnownPEDCodes.h"
#include "TermTestUtil.h"

namespace {

// A knowledge base holding every well-known name and value (ids from 1000),
// optionally without some value identifiers.
class WellKnownFixture : public ::testing::Test {
protected:
    // Initialize writes into global entries and static members. Without this reset, a later test
    // would start with an earlier test's bindings instead of id -1.
    void TearDown() override { CqGlobalPEDCodes::Reset(); }

    // Names get ids from 1000 in table order, and values continue the count. Each text is name or
    // value plus the OID, so a test can tell which object a global entry was bound to. OIDs in
    // missingValues are left out entirely.
    void BuildLists(const std::set<std::string>& missingValues = {})
    {
        int32_t id = 1000;
        for (const CqWellKnownPEDName& e : g_rgWellKnownPEDNames) {
            auto* p = new CqPEDCodeName;
            p->Set(id++, CqOID(e.pszOid), std::string("name ") + e.pszOid, 1);
            names.Add(p);
        }
        // Reverse order: the set-up has to sort the list before its search.
        for (int32_t i = kWellKnownPEDValueCount - 1; i >= 0; --i) {
            const char* oid = g_rgWellKnownPEDValues[i].pszOid;
            if (missingValues.count(oid) != 0)
                continue;
            auto* p = new CqPEDCodeValue;
            p->Set(id++, CqOID(oid), std::string("value ") + oid);
            values.Add(p);
        }
    }

    // Adds a code with the given id that carries the first name and the first value; only its id
    // matters to the rule table. Call it after BuildLists, since it reads index 0 of both lists.
    CqPEDCode* AddCode(int32_t id)
    {
        auto* c = new CqPEDCode;
        c->SetId(id);
        c->Add(names.GetAt(0), values.GetAt(0));
        codes.Add(c);
        return c;
    }

    CqPEDCodeNamePtrArray names;
    CqPEDCodeValuePtrArray values;
    CqPEDCodePtrArray codes;
};

TEST(WellKnownPEDTableTest, CountsMatchTheTable)
{
    EXPECT_EQ(kWellKnownPEDNameCount, 38);
    EXPECT_EQ(kWellKnownPEDValueCount, 506);
    EXPECT_EQ(kWellKnownPEDPropertyCount, 167);
    EXPECT_EQ(kCategoryPropertyCount, 135);
    EXPECT_EQ(kEvisitRuleRowCount, 169);
    // 38 + 506 + 167 = 711 entries in all.
    EXPECT_EQ(kWellKnownPEDNameCount + kWellKnownPEDValueCount + kWellKnownPEDPropertyCount, 711);

    // Sets drop duplicates, so sizes equal to the counts show that every OID in each table is
    // distinct.
    std::set<std::string> names, values, categories;
    for (const auto& e : g_rgWellKnownPEDNames)
        names.insert(e.pszOid);
    for (const auto& e : g_rgWellKnownPEDValues)
        values.insert(e.pszOid);
    for (const char* c : g_rgszCategoryOids)
        categories.insert(c);
    EXPECT_EQ(names.size(), 38u);
    EXPECT_EQ(values.size(), 506u);
    EXPECT_EQ(categories.size(), 135u);
    EXPECT_EQ(values.count("4.2.6856"), 0u);
    EXPECT_EQ(values.count("4.2.7150"), 0u);
    EXPECT_EQ(names.count("3.2.5.5"), 1u);

    // 135 category properties on name 2.2, then 32 further ones.
    int32_t onCategoryName = 0;
    // Counted by the address of the global name entry, not by OID text.
    for (const auto& e : g_rgWellKnownPEDProperties)
        onCategoryName += e.pName == &g_pedName_2_2 ? 1 : 0;
    EXPECT_EQ(onCategoryName, 135);
    // Index 134 is the last of the 135 on name 2.2.
    EXPECT_EQ(g_rgWellKnownPEDProperties[134].pValue, &g_pedValue_4_2_9296);

    // Rule rows: a dozen marked rows, reasons 42 and 99 never used.
    int32_t marked = 0;
    for (const auto& r : g_rgEvisitRuleRows) {
        // A row is marked when its answer category is not 1 or its status is not 2.
        marked += (r.nAnswerCategory != 1 || r.nStatus != 2) ? 1 : 0;
        EXPECT_NE(r.nReason, 42);
        EXPECT_NE(r.nReason, 99);
    }
    EXPECT_EQ(marked, 12);
    // First and last of the 169 rows; the last row's reason equals the row count.
    EXPECT_EQ(g_rgEvisitRuleRows[0].idPEDCode, 68);
    EXPECT_EQ(g_rgEvisitRuleRows[168].idPEDCode, 43078);
    EXPECT_EQ(g_rgEvisitRuleRows[168].nReason, 169);
}

TEST_F(WellKnownFixture, EntriesStayEmptyUntilInitialised)
{
    // Before Initialize, the global entries hold their defaults.
    EXPECT_EQ(g_pedName_3_2_3_2_2.GetId(), -1);
    EXPECT_EQ(g_pedName_3_2_3_2_2.GetName(), "");
    BuildLists({"4.2.7151"});
    CqGlobalPEDCodes::Initialize(&names, &values, &codes);
    EXPECT_EQ(g_pedName_3_2_3_2_2.GetName(), "name 3.2.3.2.2");
    // An OID left out of the value list leaves its entry at the default id.
    EXPECT_EQ(g_pedValue_4_2_7151.GetId(), -1);  // absent from the knowledge base
    for (const auto& e : g_rgWellKnownPEDValues)
        if (std::string(e.pszOid) != "4.2.7151") {
            EXPECT_EQ(e.pValue->GetText(), std::string("value ") + e.pszOid);
        }

    // A loaded property with name 2.2.2.2 and value 4.2.3 is the well-known
    // past-history property; one with value 4.2.8 is not.
    CqPEDCodeName* n = nullptr;
    // LookupOid reports through a bool and an out-pointer. FindSortedOid returns an index,
    // negative on a miss, and finds values here even though BuildLists added them in reverse.
    ASSERT_TRUE(names.LookupOid("2.2.2.2", n));
    CqPEDCodeValue* v3 = nullptr;
    CqPEDCodeValue* v8 = nullptr;
    ASSERT_GE(values.FindSortedOid(CqOID("4.2.3"), &v3), 0);
    ASSERT_GE(values.FindSortedOid(CqOID("4.2.8"), &v8), 0);
    CqPEDCodeProperty p3;
    p3.Set(n, v3);
    CqPEDCodeProperty p8;
    p8.Set(n, v8);
    // IsSame compares against the global property's name and value, so only the pair with value
    // 4.2.3 matches.
    EXPECT_TRUE(p3.IsSame(&g_pedProperty_2_2_2_2_4_2_3));
    EXPECT_FALSE(p8.IsSame(&g_pedProperty_2_2_2_2_4_2_3));
}

TEST_F(WellKnownFixture, ValuesAppendedAfterSortingAreStillFound)
{
    // 4.2.3 is left out, so the late value is the only one with that OID.
    BuildLists({"4.2.3"});
    values.SortByOid();
    auto* late = new CqPEDCodeValue;
    late->Set(77, CqOID("4.2.3"), "merged");
    values.Add(late);  // a merge appends without sorting
    // The appended value is found even though it sits after the sorted part of the list.
    CqGlobalPEDCodes::Initialize(&names, &values, &codes);
    EXPECT_EQ(g_pedValue_4_2_3.GetText(), "merged");
}

TEST_F(WellKnownFixture, CategoryMap)
{
    BuildLists();
    // With a null code list, names and values are still bound and the category map is built.
    CqGlobalPEDCodes::Initialize(&names, &values, nullptr);
    struct Case {
        const char* key;
        const char* valueOid;
    };
    // Each key is looked up in the map; the last two are absent and must return false.
    const Case cases[] = {{"1.2.9", "4.2.9162"},    {"1.2.8.6", "4.2.9179"}, {"1.2.8.5", "4.2.9180"},
                          {"1.2.2.24", "4.2.9296"}, {"1.2.8.8", nullptr},    {"1.2", nullptr}};
    for (const Case& c : cases) {
        CqPEDCodeProperty* p = nullptr;
        const bool found = CqGlobalPEDCodes::LookupCategory(c.key, p);
        EXPECT_EQ(found, c.valueOid != nullptr) << c.key;
        if (found && c.valueOid != nullptr) {
            ASSERT_NE(p->GetValue(), nullptr);
            EXPECT_EQ(p->GetValue()->GetOIDRef().GetText(), c.valueOid) << c.key;
            // Every category property sits on name 2.2.
            EXPECT_EQ(p->GetName()->GetOIDRef().GetText(), "2.2");
        }
    }
    // No code list: no rules and no ids.
    EXPECT_TRUE(CqGlobalPEDCodes::GetEvisitRules()->empty());
    EXPECT_EQ(CqGlobalPEDCodes::m_idWeightPounds, 0);
}

TEST_F(WellKnownFixture, MissingValueListSkipsEverything)
{
    BuildLists();
    AddCode(68);
    // With no value list nothing is bound, not even the names, although a code list is given.
    CqGlobalPEDCodes::Initialize(&names, nullptr, &codes);
    EXPECT_EQ(g_pedName_2_2.GetId(), -1);
    CqPEDCodeProperty* p = nullptr;
    EXPECT_FALSE(CqGlobalPEDCodes::LookupCategory("1.2.9", p));
    EXPECT_TRUE(CqGlobalPEDCodes::GetEvisitRules()->empty());
    EXPECT_EQ(CqGlobalPEDCodes::m_idInsuranceEnrolled, 0);
}

TEST_F(WellKnownFixture, RulesFollowTheTableAndSkipMissingCodes)
{
    BuildLists();
    // Only rule rows that name one of these three codes become rules; the other 166 rows are
    // skipped.
    AddCode(91);
    AddCode(5679);
    AddCode(30754);
    CqGlobalPEDCodes::Initialize(&names, &values, &codes);
    const std::vector<CqPEDRule*>* pRules = nullptr;
    CqGlobalPEDCodes::GetEvisitRules(&pRules);
    ASSERT_EQ(pRules->size(), 3u);
    // Each rule carries the answer category, status and reason of its table row.
    EXPECT_EQ((*pRules)[0]->GetReason(), 97);
    EXPECT_EQ((*pRules)[1]->GetReason(), 9);
    EXPECT_EQ((*pRules)[2]->GetAnswerCategory(), 2);
    EXPECT_EQ((*pRules)[2]->GetStatus(), 1);
    EXPECT_EQ((*pRules)[2]->GetReason(), 18);
    // The id members are filled only because a code list was given; compare the zero in
    // CategoryMap.
    EXPECT_EQ(CqGlobalPEDCodes::m_idWeightPounds, 31751);
    EXPECT_EQ(CqGlobalPEDCodes::m_rgidHistorian[14], 33381);
    EXPECT_EQ(CqGlobalPEDCodes::m_rgidHistorian[21], 33366);
    EXPECT_EQ(CqGlobalPEDCodes::m_idInsuranceNotEnrolled, 33895);
}

// The rules point into the code list they were built from; only the end
// of that list takes them away.
TEST_F(WellKnownFixture, RulesGoWithTheCodeListTheyWereBuiltFrom)
{
    BuildLists();
    AddCode(30752);
    CqGlobalPEDCodes::Initialize(&names, &values, &codes);
    CqPEDCodePtrArray other;
    // A different list and null both leave the rules in place; only the list the rules were built
    // from drops them.
    CqGlobalPEDCodes::DropRulesBuiltFrom(&other);
    CqGlobalPEDCodes::DropRulesBuiltFrom(nullptr);
    ASSERT_EQ(CqGlobalPEDCodes::GetEvisitRules()->size(), 1u);
    CqGlobalPEDCodes::DropRulesBuiltFrom(&codes);
    EXPECT_TRUE(CqGlobalPEDCodes::GetEvisitRules()->empty());
}

TEST_F(WellKnownFixture, PropertyNarratives)
{
    BuildLists();
    CqGlobalPEDCodes::Initialize(&names, &values, nullptr);
    // Returns null when the OID is not found, since p starts null.
    auto name = [this](const char* oid) {
        CqPEDCodeName* p = nullptr;
        names.LookupOid(oid, p);
        return p;
    };
    CqPEDCodeName other;
    other.Set(5, CqOID("9.9"), "other", 1);
    CqPEDCodeValue symptom;
    symptom.Set(10, CqOID("4.9.1"), "headache");
    CqPEDCodeValue placeholder;
    placeholder.Set(1, CqOID("4.1"), "none");
    CqPEDCodeValue range;
    range.Set(11, CqOID("4.9.2"), "duration 2 to 3 weeks");
    CqPEDCodeValue loose;
    loose.Set(12, CqOID("4.9.3"), "about a week");

    struct Item {
        CqPEDCodeName* pName;
        CqPEDCodeValue* pValue;
    };
    struct Case {
        std::vector<Item> items;
        int32_t start;
        bool skip;
        const char* narrative;
    };
    // start is the first property used and skip is the flag passed through. A known name adds its
    // words before the value text, and an unknown name gives the bare value. The placeholder value
    // gives only the name's word. Several properties join with single spaces. With skip true, the
    // duration 2 to 3 weeks text is dropped, but about a week is kept.
    const Case cases[] = {
        {{{name("3.2.3.2.2"), &symptom}}, 0, false, "causes headache"},
        {{{name("3.2.3.2.5"), &symptom}}, 0, false, "caused or worsened by headache"},
        {{{name("2.2.2.1.5.2"), &placeholder}}, 0, false, "location"},
        {{{&other, &symptom}}, 0, false, "headache"},
        {{{name("3.2"), &symptom}, {name("3.2.3.1.7"), &symptom}},
         0,
         false,
         "associated with headache relieved by headache"},
        {{{name("3.2"), &symptom}, {name("3.2.3.1.3"), &symptom}}, 1, false, "disrupts headache"},
        {{{name("3.2.4.2"), &symptom}, {name("2.2.2.1.1"), &range}}, 0, true, "precedes headache"},
        {{{name("3.2.4.2"), &symptom}, {name("2.2.2.1.1"), &range}},
         0,
         false,
         "precedes headache duration 2 to 3 weeks"},
        {{{name("2.2.2.1.1"), &loose}}, 0, true, "about a week"},
        {{}, 0, false, ""},
    };
    for (const Case& c : cases) {
        CqPEDCodePropertyPtrArray arr;
        for (const Item& it : c.items) {
            // The array is left owning, unlike the arrays of stack objects in the next test, so
            // these properties go with it.
            auto* p = new CqPEDCodeProperty;
            p->Set(it.pName, it.pValue);
            arr.Add(p);
        }
        EXPECT_EQ(arr.GetNarrativeText(c.start, c.skip), c.narrative);
    }
}

TEST_F(WellKnownFixture, HistoryShapesAndScaleProperties)
{
    BuildLists();
    CqGlobalPEDCodes::Initialize(&names, &values, nullptr);
    CqPEDCodeName* kind = nullptr;
    names.LookupOid("2.2.2.2", kind);
    CqPEDCodeName* condition = nullptr;
    names.LookupOid("2.3.2.2.1.2.1", condition);
    CqPEDCodeName* scale = nullptr;
    names.LookupOid("3.2.5.5", scale);
    CqPEDCodeValue *past = nullptr, *family = nullptr, *social = nullptr;
    values.FindSortedOid(CqOID("4.2.3"), &past);
    values.FindSortedOid(CqOID("4.2.8"), &family);
    values.FindSortedOid(CqOID("4.2.1594"), &social);
    CqPEDCodeValue cancer;
    cancer.Set(50, CqOID("4.9.50"), "cancer");
    CqPEDCodeValue scaleValue;
    scaleValue.Set(51, CqOID("4.9.51"), "Scale;6.1;item;2");

    // These are stack objects, so the array below is made non-owning.
    CqPEDCodeProperty pPast, pFamily, pSocial, pCond, pScale;
    pPast.Set(kind, past);
    pFamily.Set(kind, family);
    pSocial.Set(kind, social);
    pCond.Set(condition, &cancer);
    pScale.Set(scale, &scaleValue);

    CqPEDCodePropertyPtrArray arr;
    arr.SetOwnsElements(false);
    arr.Add(&pPast);
    arr.Add(&pFamily);
    arr.Add(&pCond);
    EXPECT_TRUE(arr.IsPastMedicalHistory());
    EXPECT_FALSE(arr.IsFamilyHistory());
    std::vector<CqPEDCodePropertyPtrArray*> pairs;
    // Splits into one array per history kind, each followed by its condition: past with cancer,
    // and family alone. The arrays are non-owning, and the caller deletes them.
    arr.SplitHistoryPairs(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0]->GetAt(0), &pPast);
    EXPECT_EQ(pairs[0]->GetAt(1), &pCond);
    EXPECT_EQ(pairs[1]->GetAt(0), &pFamily);
    EXPECT_FALSE(pairs[0]->GetOwnsElements());
    for (auto* p : pairs)
        delete p;

    arr.Add(&pScale);
    arr.SplitHistoryPairs(pairs);
    EXPECT_TRUE(pairs.empty());  // four elements
    std::vector<std::string> texts{"kept"};
    // Appends to texts rather than replacing it; of the four properties, only the scale value's
    // text is added.
    arr.GetValueTexts(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"kept", "Scale;6.1;item;2"}));
    // Drops the scale property, so the size goes from four to three.
    arr.RemoveScaleProperties();
    EXPECT_EQ(arr.GetSize(), 3);

    CqPEDCodePropertyPtrArray soc;
    soc.SetOwnsElements(false);
    soc.Add(&pSocial);
    EXPECT_TRUE(soc.IsSocialHistory());
    CqPEDCodeProperty* out1 = nullptr;
    CqPEDCodeProperty* out2 = nullptr;
    // Matches the first two elements' names in order; out2 receives the second element, family.
    EXPECT_TRUE(arr.MatchLeadingNames(kind, &out1, kind, &out2));
    EXPECT_EQ(out2, &pFamily);
    // All-null names match nothing. A first name that differs from the leading kind fails. A null
    // first name with kind second matches.
    EXPECT_FALSE(arr.MatchLeadingNames(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(arr.MatchLeadingNames(condition, nullptr, kind, nullptr));
    EXPECT_TRUE(arr.MatchLeadingNames(nullptr, nullptr, kind, nullptr));
}

}  // namespace
