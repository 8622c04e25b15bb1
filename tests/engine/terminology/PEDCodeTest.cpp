/*
 * Tests CqPEDCode, an ordered list of name/value pairs, together with its properties, findings,
 * pointer arrays and rule search. A fixture creates each name and value once per text and keeps
 * ownership, so codes built from it share those pointers. The tests pin the text form, identifier
 * matching through Group values, DHPI and variable reading, order-sensitive sameness, and that
 * copies never take ownership. They also cover how the id index follows array edits, property list
 * set operations, and that CqPEDRuleManager picks the first rule, in rule order, whose code
 * appears among the items' codes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/CqPEDRule.h"

namespace {

// Names and values owned by the fixture, looked up by text.
class PEDCodeFixture : public ::testing::Test {
protected:
    CqPEDCodeName* N(const std::string& text)
    {
        // operator[] inserts before the size is read, so the first name gets id 101 and identifier
        // 2.9.1, and the second gets 102 and 2.9.2. A text seen before returns the same pointer.
        auto& p = m_names[text];
        if (!p) {
            p = std::make_unique<CqPEDCodeName>();
            p->Set(static_cast<int32_t>(100 + m_names.size()), CqOID("2.9." + std::to_string(m_names.size())), text, 1);
        }
        return p.get();
    }
    CqPEDCodeValue* V(const std::string& text)
    {
        // Values follow the same scheme, starting from id 501 and identifier 4.9.1.
        auto& p = m_values[text];
        if (!p) {
            p = std::make_unique<CqPEDCodeValue>();
            p->Set(static_cast<int32_t>(500 + m_values.size()), CqOID("4.9." + std::to_string(m_values.size())), text);
        }
        return p.get();
    }
    // Builds a code by value from fixture-owned parts, with id 1 unless another is given.
    CqPEDCode Code(std::initializer_list<std::pair<const char*, const char*>> pairs, int32_t id = 1)
    {
        CqPEDCode c;
        c.SetId(id);
        for (const auto& [n, v] : pairs)
            c.Add(N(n), V(v));
        return c;
    }

    std::map<std::string, std::unique_ptr<CqPEDCodeName>> m_names;
    std::map<std::string, std::unique_ptr<CqPEDCodeValue>> m_values;
};

TEST_F(PEDCodeFixture, TextGroupsAndOidMatching)
{
    // GetText joins the pairs in order as name=value separated by " | ".
    const CqPEDCode code = Code({{"Classification", "x"}, {"Group", "1.5, 2.3.4"}, {"Group", "9"}});
    EXPECT_EQ(code.GetText(), "Classification=x | Group=1.5, 2.3.4 | Group=9");
    struct Case {
        const char* oid;
        bool match;
    };
    const Case cases[] = {{"2.3.4.1", true}, {"1.5", true}, {"1.5.7.3", true}, {"2.3", false},
                          {"1", false},      {"9", false},  {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(code.MatchesOid(c.oid), c.match) << c.oid;

    // With no Group pair, every identifier matches, even the empty one.
    const CqPEDCode noGroup = Code({{"Classification", "x"}});
    EXPECT_TRUE(noGroup.MatchesOid(""));
    EXPECT_TRUE(noGroup.MatchesOid("7.7"));
}

TEST_F(PEDCodeFixture, DhpiBlockAndVariables)
{
    // The Classification value holds JSON whose DHPI object supplies the Reason, CC and Specialty
    // strings to the three outputs in that order.
    const CqPEDCode dhpi =
        Code({{"Kind", "a"}, {"Classification", R"({"DHPI":{"Reason":"r","CC":"cough","Specialty":"1.2"}})"}});
    std::string r, cc, sp;
    EXPECT_TRUE(dhpi.GetDhpiInfo(r, cc, sp));
    EXPECT_EQ(r, "r");
    EXPECT_EQ(cc, "cough");
    EXPECT_EQ(sp, "1.2");

    // Reading fails with Classification as the first pair, and the outputs are cleared. It also
    // fails for text that starts "{ " instead of "{", and for a DHPI that is not an object.
    const CqPEDCode first = Code({{"Classification", R"({"DHPI":{"Reason":"r"}})"}, {"Kind", "a"}});
    EXPECT_FALSE(first.GetDhpiInfo(r, cc, sp));
    EXPECT_EQ(r, "");
    const CqPEDCode spaced = Code({{"Kind", "a"}, {"Classification", R"({ "DHPI":{}})"}});
    EXPECT_FALSE(spaced.GetDhpiInfo(r, cc, sp));
    const CqPEDCode broken = Code({{"Kind", "a"}, {"Classification", R"({"DHPI":"not an object"})"}});
    EXPECT_FALSE(broken.GetDhpiInfo(r, cc, sp));

    std::string name, value;
    // A variable needs exactly three pairs whose first value is "variable" in lower case. The
    // second and third values give the name and value.
    EXPECT_TRUE(Code({{"a", "variable"}, {"b", "Weight"}, {"c", "80"}}).GetVariable(name, value));
    EXPECT_EQ(name, "Weight");
    EXPECT_EQ(value, "80");
    EXPECT_FALSE(Code({{"a", "Variable"}, {"b", "Weight"}, {"c", "80"}}).GetVariable(name, value));
    EXPECT_FALSE(Code({{"a", "variable"}, {"b", "Weight"}}).GetVariable(name, value));
    EXPECT_FALSE(Code({{"a", "variable"}, {"b", "W"}, {"c", "1"}, {"d", "2"}}).GetVariable(name, value));
}

TEST_F(PEDCodeFixture, IsSameNeedsSamePairsInSameOrder)
{
    const CqPEDCode ab = Code({{"a", "1"}, {"b", "2"}});
    const CqPEDCode ab2 = Code({{"a", "1"}, {"b", "2"}}, 99);
    const CqPEDCode ba = Code({{"b", "2"}, {"a", "1"}});
    // IsSame compares pairs in order and ignores the id (1 against 99). Two empty codes are the
    // same, and a null one never is.
    EXPECT_TRUE(ab.IsSame(&ab2));
    EXPECT_FALSE(ab.IsSame(&ba));
    EXPECT_FALSE(ab.IsSame(nullptr));
    CqPEDCode e1, e2;
    EXPECT_TRUE(e1.IsSame(&e2));
}

TEST_F(PEDCodeFixture, CopyOfOwningCodeNeverOwns)
{
    auto* owner = new CqPEDCode;
    owner->Add(new CqPEDCodeName, new CqPEDCodeValue);
    owner->SetOwnsElements(true);
    // Copy construction and assignment keep the pairs but never the ownership, so deleting the
    // owner frees the parts once. After that, only the copy's count is read.
    CqPEDCode copy(*owner);
    EXPECT_FALSE(copy.GetOwnsElements());
    CqPEDCode assigned;
    assigned = *owner;
    EXPECT_FALSE(assigned.GetOwnsElements());
    delete owner;  // the parts go once, with their owner
    EXPECT_EQ(copy.GetCount(), 1);
}

TEST(CqPEDCodeFindingTest, HashAndOrder)
{
    // Compare orders by the first number, then the second, as signed values, so -1 comes before 0.
    EXPECT_EQ(CqPEDCodeFinding(3, 1).GetHash(), 3073u);
    EXPECT_EQ(CqPEDCodeFinding(2, 9).Compare(CqPEDCodeFinding(3, 1)), -1);
    EXPECT_EQ(CqPEDCodeFinding(3, 2).Compare(CqPEDCodeFinding(3, 1)), 1);
    EXPECT_EQ(CqPEDCodeFinding(-1, 1).Compare(CqPEDCodeFinding(0, 1)), -1);
    EXPECT_TRUE(CqPEDCodeFinding(3, 1) == CqPEDCodeFinding(3, 1));
}

TEST(CqPEDCodePtrArrayTest, IdIndexKeepsInStep)
{
    CqPEDCodePtrArray codes;
    auto* a = new CqPEDCode;
    a->SetId(7);
    auto* b = new CqPEDCode;
    b->SetId(7);
    auto* c = new CqPEDCode;
    c->SetId(8);
    // The id index maps each id to the last element added with it, so of two codes with id 7 only
    // b is found.
    codes.Add(a);
    codes.Add(b);
    CqPEDCode* found = nullptr;
    ASSERT_TRUE(codes.LookupById(7, found));
    EXPECT_EQ(found, b);  // added last wins
    // SetAt removes the entry of the element it replaces, even though a still has id 7.
    // RebuildIndex re-adds the elements and returns 2, the count now held.
    codes.SetAt(1, c);
    EXPECT_FALSE(codes.LookupById(7, found));  // b's entry went with it
    delete b;
    EXPECT_EQ(codes.RebuildIndex(), 2);
    EXPECT_TRUE(codes.LookupById(7, found));
    EXPECT_EQ(found, a);
    // RemoveAt drops a's entry, and the failed lookup sets the out pointer to null.
    codes.RemoveAt(0);
    EXPECT_FALSE(codes.LookupById(7, found));
    EXPECT_EQ(found, nullptr);
    delete a;
}

TEST_F(PEDCodeFixture, PropertyListOperations)
{
    // Builds a heap property from fixture parts; a null text leaves that part null.
    auto prop = [this](const char* n, const char* v) {
        auto* p = new CqPEDCodeProperty;
        p->Set(n ? N(n) : nullptr, v ? V(v) : nullptr);
        return p;
    };
    CqPEDCodePropertyPtrArray arr;
    arr.Add(prop("a", "1"));
    arr.Add(prop("b", nullptr));
    // GetText leaves out a property that has no value.
    EXPECT_EQ(arr.GetText(), "a=1");

    CqPEDCodePropertyPtrArray two;
    two.Add(prop("a", "1"));
    two.Add(prop("b", "2"));
    CqPEDCodeKey key;
    // BuildKey joins name and value identifiers with "|" for all but the last n properties. 0
    // keeps both and 1 keeps only the first. 2 would keep none, so it returns false and leaves the
    // key as it was.
    ASSERT_TRUE(two.BuildKey(0, key));
    EXPECT_EQ(key.GetText(), N("a")->GetOIDRef().GetText() + "|" + V("1")->GetOIDRef().GetText() + "|" +
                                 N("b")->GetOIDRef().GetText() + "|" + V("2")->GetOIDRef().GetText());
    ASSERT_TRUE(two.BuildKey(1, key));
    EXPECT_EQ(key.GetText(), N("a")->GetOIDRef().GetText() + "|" + V("1")->GetOIDRef().GetText());
    EXPECT_FALSE(two.BuildKey(2, key));
    EXPECT_EQ(key.GetText(), N("a")->GetOIDRef().GetText() + "|" + V("1")->GetOIDRef().GetText());

    // Same set: the same properties in any order, none of them twice.
    auto list = [&prop](std::initializer_list<std::pair<const char*, const char*>> items) {
        auto p = std::make_unique<CqPEDCodePropertyPtrArray>();
        for (const auto& [n, v] : items)
            p->Add(prop(n, v));
        return p;
    };
    const struct {
        const char* name;
        std::unique_ptr<CqPEDCodePropertyPtrArray> a, b;
        bool bSame;
    } sameSetCases[] = {
        {"[A, B] and [B, A]", list({{"a", "1"}, {"b", "2"}}), list({{"b", "2"}, {"a", "1"}}), true},
        {"[A] and [A]", list({{"a", "1"}}), list({{"a", "1"}}), true},
        {"[A, A] and [A, A]", list({{"a", "1"}, {"a", "1"}}), list({{"a", "1"}, {"a", "1"}}), false},
        {"[A, A] and [A, B]", list({{"a", "1"}, {"a", "1"}}), list({{"a", "1"}, {"b", "2"}}), false},
        {"[A, B] and [A, A]", list({{"a", "1"}, {"b", "2"}}), list({{"a", "1"}, {"a", "1"}}), false},
        {"[A, B] and [A, C]", list({{"a", "1"}, {"b", "2"}}), list({{"a", "1"}, {"b", "3"}}), false},
        {"[A] and [A, B]", list({{"a", "1"}}), list({{"a", "1"}, {"b", "2"}}), false},
        {"[A, B] and [A]", list({{"a", "1"}, {"b", "2"}}), list({{"a", "1"}}), false},
    };
    // IsSameSet must agree in both directions: the same properties in any order count as the same
    // set. A property listed twice makes the comparison fail, even against an identical list.
    for (const auto& c : sameSetCases) {
        EXPECT_EQ(c.a->IsSameSet(c.b.get()), c.bSame) << c.name;
        EXPECT_EQ(c.b->IsSameSet(c.a.get()), c.bSame) << c.name << ", the other way";
    }
    EXPECT_FALSE(two.IsSameSet(nullptr));

    // AddReplacing moves an equal property to the end.
    CqPEDCodeProperty* newA = prop("a", "1");
    // The equal a=1 property is taken out and the new one appended, so the size stays 2 with newA
    // last.
    two.AddReplacing(newA);
    ASSERT_EQ(two.GetSize(), 2);
    EXPECT_EQ(two.GetAt(1), newA);

    // CopyTo keeps one of two equal properties, as owning deep copies.
    CqPEDCodePropertyPtrArray aa1;
    aa1.Add(prop("a", "1"));
    aa1.Add(prop("a", "1"));
    CqPEDCodePropertyPtrArray target;
    // CopyTo keeps one of two equal properties and gives the target deep copies that own their
    // name and value. So the name pointer differs from the fixture's, while IsSame still holds.
    aa1.CopyTo(target);
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_TRUE(target.GetAt(0)->GetOwnsParts());
    EXPECT_NE(target.GetAt(0)->GetName(), N("a"));
    EXPECT_TRUE(target.GetAt(0)->IsSame(aa1.GetAt(0)));
}

TEST(CqPEDCodePropertyTest, ParseNameValueText)
{
    struct Case {
        const char* text;
        std::vector<std::string> names, values;
    };
    // The parse clears both vectors first and trims blanks. An item of one blank ends it, while
    // the empty item in "||" does not. Text after a second "=" is dropped, a leading "=" is
    // skipped, and an item without "=" yields nothing.
    const Case cases[] = {
        {"a=b| |c=d", {"a"}, {"b"}},
        {" a = b || c=d=e ", {"a", "c"}, {"b", "d"}},
        {"=x=y|k", {"x"}, {"y"}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names{"old"}, values{"old"};
        CqPEDCode::ParseNameValueText(c.text, names, values);
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
}

TEST(CqPEDCodePropertyTest, CopyOfOwningPropertyNeverOwns)
{
    auto* owner = new CqPEDCodeProperty;
    owner->Set(new CqPEDCodeName, new CqPEDCodeValue);
    owner->SetFlag(1);
    // Copying or assigning a property that owns its parts never makes the new one an owner, so the
    // parts are freed once, with owner.
    CqPEDCodeProperty copy(*owner);
    EXPECT_FALSE(copy.GetOwnsParts());
    CqPEDCodeProperty assigned;
    assigned = *owner;
    EXPECT_FALSE(assigned.GetOwnsParts());
    delete owner;
}

// Rule search over a small map of item keys to code arrays.
TEST_F(PEDCodeFixture, RuleOrderDecides)
{
    CqPEDCode r0Code = Code({{"x", "5"}});
    CqPEDCode r1Code = Code({{"x", "1"}});
    auto* item1Code = new CqPEDCode(Code({{"x", "1"}}));
    auto* item5Other = new CqPEDCode(Code({{"y", "0"}}));
    auto* item5Code = new CqPEDCode(Code({{"x", "5"}}));
    // Each three-number key maps to an array of codes, and the lookup returns null for any key not
    // in the map.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::unique_ptr<CqPEDCodePtrArray>> map;
    map[{1, 1, 1}] = std::make_unique<CqPEDCodePtrArray>();
    map[{1, 1, 1}]->Add(item1Code);
    map[{1, 5, 5}] = std::make_unique<CqPEDCodePtrArray>();
    map[{1, 5, 5}]->Add(item5Other);
    map[{1, 5, 5}]->Add(item5Code);  // fires through the second code of the key
    const CqPEDCodeLookup lookup = [&map](int32_t s, int32_t q, int32_t a) -> const CqPEDCodePtrArray* {
        auto it = map.find({s, q, a});
        return it == map.end() ? nullptr : it->second.get();
    };
    CqPEDRule r0, r1, r0dontKnow;
    // r0 and r1 differ in their code and last number. r0dontKnow differs from r0 only in its first
    // number, 4 where the items have 1.
    r0.Set(&r0Code, 1, 2, 5);
    r1.Set(&r1Code, 1, 2, 9);
    r0dontKnow.Set(&r0Code, 4, 2, 5);
    const std::vector<CqPEDRuleItem> items{{1, 1, 1, 1}, {1, 1, 5, 5}};
    const std::vector<CqPEDRuleItem> none;
    CqPEDRuleManager m;
    struct Case {
        std::vector<CqPEDRule*> rules;
        const std::vector<CqPEDRuleItem>* pItems;
        int32_t expected;
    };
    const CqPEDCode reversed = Code({{"y", "0"}, {"x", "5"}});
    CqPEDRule rReversed;
    rReversed.Set(&reversed, 1, 2, 3);
    CqPEDRule rNoCode;
    // FindFirstMatch returns the index, in the rule list, of the first rule whose code is the same
    // as a code of any item. So rule order decides, and a rule matching only the second item still
    // beats a later rule matching the first. A rule without a code is passed over, and no rules or
    // no items give -1.
    const Case cases[] = {
        {{&r0, &r1}, &items, 0},                                        // an earlier rule wins, even on a later item
        {{&r1, &r0}, &items, 0},      {{&r0dontKnow, &r1}, &items, 1},  // category must match
        {{&rReversed}, &items, -1},                                     // same pairs in another order
        {{&rNoCode, &r1}, &items, 1}, {{}, &items, -1},
        {{&r0}, &none, -1},           {{&r0}, nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.FindFirstMatch(&c.rules, c.pItems, lookup), c.expected);
    // A null rule list also gives -1.
    EXPECT_EQ(m.FindFirstMatch(nullptr, &items, lookup), -1);
}

}  // namespace
