/*
 * Tests the names and values that make up PED code properties, their keys, and the pointer arrays
 * that hold them. Names and values count as the same record when ids agree, or when identifier and
 * text agree. Arrays keep an index by identifier text in step with Add, RemoveAt and SetSize, and
 * sort lazily by id or by identifier for binary searches. They also hand out the next unused
 * identifier below a base, and a stored name embeds its CqOID in that class's own stored form.
 */
#include <gtest/gtest.h>

#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "TermTestUtil.h"

namespace {

CqPEDCodeName* NewName(int32_t id, const char* oid, const char* text)
{
    // Builds a heap name with kind 1; the tests either add it to an array or delete it themselves.
    auto* p = new CqPEDCodeName;
    p->Set(id, CqOID(oid), text, 1);
    return p;
}

CqPEDCodeValue* NewValue(int32_t id, const char* oid, const char* text)
{
    auto* p = new CqPEDCodeValue;
    p->Set(id, CqOID(oid), text);
    return p;
}

TEST(CqPEDCodeNameTest, IsSameByIdOrByIdentifierAndText)
{
    struct Case {
        int32_t idA;
        const char* oidA;
        const char* textA;
        int32_t idB;
        const char* oidB;
        const char* textB;
        bool same;
    };
    // Kind differs between a and b (1 against 0) and is ignored. Ids of -1 still count as equal
    // ids, so two empty records match.
    const Case cases[] = {
        {5, "2.3", "cause", 6, "2.3", "cause", true},   // same identifier and text
        {5, "2.3", "cause", 5, "2.4", "other", true},   // same id
        {-1, "", "", -1, "", "", true},                 // two empty records
        {5, "2.3", "cause", 6, "2.3", "Cause", false},  // text is case-sensitive
        {5, "2.3", "cause", 6, "2.3.1", "cause", false},
    };
    for (const Case& c : cases) {
        CqPEDCodeName a;
        a.Set(c.idA, CqOID(c.oidA), c.textA, 1);
        CqPEDCodeName b;
        b.Set(c.idB, CqOID(c.oidB), c.textB, 0);
        EXPECT_EQ(a.IsSame(&b), c.same) << c.textA << "/" << c.textB;
        CqPEDCodeValue va;
        va.Set(c.idA, CqOID(c.oidA), c.textA);
        CqPEDCodeValue vb;
        vb.Set(c.idB, CqOID(c.oidB), c.textB);
        EXPECT_EQ(va.IsSame(&vb), c.same) << c.textA << "/" << c.textB;
    }
    // A null argument is never the same.
    CqPEDCodeName a;
    EXPECT_FALSE(a.IsSame(nullptr));
}

TEST(CqPEDCodeValueTest, ScaleValueNeedsExactPrefix)
{
    struct Case {
        const char* text;
        bool scale;
    };
    // Only text beginning exactly with "Scale;" is a scale value: no leading blank, no other
    // letter case, and the semicolon is required.
    const Case cases[] = {{"Scale;", true}, {"Scale;1.2;item;3", true}, {"Scale", false}, {"scale;1.2", false},
                          {"", false},      {" Scale;", false}};
    for (const Case& c : cases) {
        CqPEDCodeValue v;
        v.SetText(c.text);
        EXPECT_EQ(v.IsScaleValue(), c.scale) << c.text;
    }
}

TEST(CqPEDCodeKeyTest, SetFromStringsSkipsEmptyTexts)
{
    CqPEDCodeKey key;
    // Non-empty texts are joined with "|", so all-empty input leaves an empty key. Key equality is
    // case-sensitive.
    key.SetFromStrings({"a", "", "b"});
    EXPECT_EQ(key.GetText(), "a|b");
    key.SetFromStrings({"", ""});
    EXPECT_EQ(key.GetText(), "");
    EXPECT_TRUE(CqPEDCodeKey("x") == CqPEDCodeKey("x"));
    EXPECT_FALSE(CqPEDCodeKey("x") == CqPEDCodeKey("X"));
}

TEST(CqPEDCodeNamePtrArrayTest, IndexFollowsAddRemoveAndResize)
{
    CqPEDCodeNamePtrArray names;
    CqPEDCodeName* a = NewName(1, "2.3.1", "a");
    CqPEDCodeName* b = NewName(2, "2.3.2", "b");
    CqPEDCodeName* c = NewName(3, "2.3.1", "c");  // same identifier as a
    names.Add(a);
    names.Add(b);
    names.Add(c);
    CqPEDCodeName* found = nullptr;
    ASSERT_TRUE(names.LookupOid("2.3.1", found));
    EXPECT_EQ(found, c);  // the later element replaces the entry
    // Removing b drops its index entry, and the failed lookup sets the out pointer to null.
    names.RemoveAt(1);
    EXPECT_FALSE(names.LookupOid("2.3.2", found));
    EXPECT_EQ(found, nullptr);
    // The index entry for "2.3.1" pointed at c. Shrinking drops it, so a can no longer be found by
    // that identifier although it is still element 0.
    names.SetSize(1);
    EXPECT_FALSE(names.LookupOid("2.3.1", found));  // c was dropped with its entry
    // Elements taken out by RemoveAt or SetSize are deleted here by the test.
    delete b;
    delete c;
    EXPECT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names.FindByName("a"), a);
    EXPECT_EQ(names.FindByName("A"), nullptr);
}

TEST(CqPEDCodeValuePtrArrayTest, SortedSearches)
{
    CqPEDCodeValuePtrArray values;
    values.Add(NewValue(30, "4.2.10", "ten"));
    values.Add(NewValue(10, "4.2.9", "nine"));
    values.Add(NewValue(20, "4.2.217", "x"));
    values.Add(NewValue(40, "4.2.217", "x"));
    EXPECT_EQ(values.FindByText("x")->GetId(), 20);  // first of several
    EXPECT_EQ(values.FindByText("X"), nullptr);

    // Sorting by id happens on the first sorted search.
    EXPECT_EQ(values.FindSortedIndexById(30), 2);
    // Sorted by id the order is 10, 20, 30, 40, so 30 sits at index 2 and 10 at index 0. An id not
    // present gives -1.
    EXPECT_EQ(values.FindSortedIndexById(10), 0);
    EXPECT_EQ(values.FindSortedIndexById(15), -1);

    // An append marks the array for sorting again, so the new id is found.
    values.Add(NewValue(5, "4.2.1", "one"));
    EXPECT_TRUE(values.NeedsSort());
    EXPECT_EQ(values.FindSortedIndexById(5), 0);

    // After SortByOid the order is numeric by component: 4.2.1, 4.2.9, 4.2.10, then 4.2.217 twice.
    values.SortByOid();
    struct Case {
        const char* oid;
        bool found;
    };
    const Case cases[] = {{"4.2.1", true},  {"4.2.9", true}, {"4.2.10", true},    {"4.2.217", true},
                          {"4.2.2", false}, {"4.2", false},  {"4.2.217.1", false}};
    for (const Case& c : cases) {
        // The out pointer starts as a non-null value so the test proves FindSortedOid writes null
        // on a miss. Only exact identifiers match, not prefixes or extensions of stored ones.
        CqPEDCodeValue* p = reinterpret_cast<CqPEDCodeValue*>(1);
        const int32_t i = values.FindSortedOid(CqOID(c.oid), &p);
        EXPECT_EQ(i >= 0, c.found) << c.oid;
        if (c.found) {
            EXPECT_EQ(p->GetOIDRef().GetText(), c.oid);
        } else {
            EXPECT_EQ(p, nullptr);
        }
    }
    CqPEDCodeValuePtrArray empty;
    // On an empty array both searches return -1, and the out pointer argument may be left out.
    EXPECT_EQ(empty.FindSortedOid(CqOID("4.2.1")), -1);
    EXPECT_EQ(empty.FindSortedIndexById(1), -1);
}

TEST(CqPEDCodeNamePtrArrayTest, NextOidNeverRepeatsAnIdentifier)
{
    struct Case {
        std::vector<const char*> existing;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "4.2.1", "4.2.2"},
        {{"4.2.217", "4.2.9162"}, "4.2.1", "4.2.9163"},
        // Identifiers elsewhere in the tree, or deeper below the prefix,
        // do not move the next one away from its base.
        {{"1.5.9999"}, "4.2.1", "4.2.2"},
        {{"4.2.1.7", "4.2.3"}, "4.2.1", "4.2.4"},
        {{}, "", ""},
        {{"2.3.1", "2.3.2"}, "999.1", "999.2"},
        // The base itself may be taken; the next free one is handed out.
        {{"4.2.2", "4.2.1"}, "4.2.1", "4.2.3"},
        {{"999.2", "999.3"}, "999.1", "999.4"},
    };
    for (const Case& c : cases) {
        CqPEDCodeValuePtrArray values;
        CqPEDCodeNamePtrArray names;
        int32_t id = 1;
        // Names and values get the same identifiers, so the two NextOid versions face the same
        // data and must agree.
        for (const char* oid : c.existing) {
            values.Add(NewValue(id, oid, "v"));
            names.Add(NewName(id++, oid, "n"));
        }
        EXPECT_EQ(values.NextOid(CqOID(c.base)).GetText(), c.expected) << c.base;
        EXPECT_EQ(names.NextOid(CqOID(c.base)).GetText(), c.expected) << c.base;
    }
}

TEST(CqPEDCodeNameTest, StoredFormsAndVersionOne)
{
    CqPEDCodeName name;
    name.Set(7, CqOID("2.3.1"), "cause", 0);
    const auto bytes = termtest::Store([&](CArchive& ar) { name.Serialize(ar); });
    // Version 2 writes the id, then the identifier in CqOID's own stored form (version 1, count 3,
    // then 2, 3, 1), then the text and the kind.
    const auto expected = termtest::Bytes().u32(2).i32(7).u32(1).u16(3).u32(2).u32(3).u32(1).str("cause").i32(0).v;
    EXPECT_EQ(bytes, expected);

    // Version 1 has no kind: a new name keeps kind 1.
    const auto v1 = termtest::Bytes().u32(1).i32(8).u32(1).u16(1).u32(3).str("old").v;
    CqPEDCodeName back;
    termtest::Load(v1, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetId(), 8);
    EXPECT_EQ(back.GetName(), "old");
    EXPECT_EQ(back.GetKind(), 1);

    const auto v3 = termtest::Bytes().u32(3).i32(8).v;
    // An unknown version 3 throws and keeps the id from the earlier load.
    EXPECT_THROW(termtest::Load(v3, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(back.GetId(), 8);
}

}  // namespace
