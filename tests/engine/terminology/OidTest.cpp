/*
 * Tests CqOID, an object identifier kept as a list of unsigned 32-bit components. The tests cover
 * parsing dotted text and writing it back, numeric ordering, prefix tests and in-place edits. They
 * also cover a stored form of a version word, a 16-bit count and one 32-bit word per component,
 * whose load either succeeds fully or leaves the identifier untouched.
 */
#include <gtest/gtest.h>

#include "terminology/CqOID.h"
#include "TermTestUtil.h"

namespace {

TEST(CqOIDTest, TextParsesAndWritesBack)
{
    struct Case {
        const char* text;
        int32_t count;
        const char* back;
    };
    // Empty components are dropped, and a component that is not numeric reads as 0. Trailing
    // letters inside a component are ignored, and a leading blank is skipped.
    const Case cases[] = {
        {"", 0, ""},
        {".", 0, ""},
        {"1..2", 2, "1.2"},
        {".1.2", 2, "1.2"},
        {"1.2.", 2, "1.2"},
        {"a.b", 2, "0.0"},
        {"1.2x.3", 3, "1.2.3"},
        {"-3", 1, "-3"},
        {"1.5.264.4", 4, "1.5.264.4"},
        {" 7.8", 2, "7.8"},
    };
    for (const Case& c : cases) {
        CqOID oid(c.text);
        EXPECT_EQ(oid.GetComponentCount(), c.count) << c.text;
        EXPECT_EQ(oid.GetText(), c.back) << c.text;
    }
    // Negative text wraps modulo 2^32, so -3 is stored as 4294967293.
    EXPECT_EQ(CqOID("-3").GetComponent(0), 4294967293u);
}

TEST(CqOIDTest, CompareIsNumericComponentByComponent)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Comparison is numeric per component, with a shorter prefix first. So "1.10" follows "1.9",
    // and "-3" follows "2147483647" because it is held as 4294967293. Each case is also checked
    // with the sides swapped.
    const Case cases[] = {
        {"1.2", "1.2.0", -1},    {"1.10", "1.9", 1}, {"2", "10", -1}, {"4.2.217", "4.2.217", 0},
        {"-3", "2147483647", 1}, {"", "1", -1},      {"", "", 0},     {"3.1", "2.9.9", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CqOID(c.a).Compare(CqOID(c.b)), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(CqOID(c.b).Compare(CqOID(c.a)), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(CqOIDTest, PrefixAndComponentCompare)
{
    struct Case {
        const char* a;
        const char* b;
        bool prefix;
    };
    const Case cases[] = {
        {"2.3", "2.3.1", true}, {"2.3", "2.3", true},    {"2.3.1", "2.3", false},
        {"", "4.2", true},      {"2.4", "2.3.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqOID(c.a).IsPrefixOf(CqOID(c.b)), c.prefix) << c.a << " prefix of " << c.b;

    const CqOID a("1.5.9");
    const CqOID b("1.7");
    // CompareComponent looks at one position only and gives 0 when either identifier has no
    // component there.
    EXPECT_EQ(a.CompareComponent(b, 1), -1);
    EXPECT_EQ(b.CompareComponent(a, 1), 1);
    EXPECT_EQ(a.CompareComponent(b, 0), 0);
    EXPECT_EQ(a.CompareComponent(b, 2), 0);  // beyond the shorter one
    EXPECT_EQ(a.CompareComponent(b, 99), 0);
}

TEST(CqOIDTest, EditingOperations)
{
    CqOID oid("1.2");
    // Growing pads with the given fill value, and a count of 0 empties the identifier.
    oid.SetComponentCount(4, 999);
    EXPECT_EQ(oid.GetText(), "1.2.999.999");
    oid.SetComponentCount(0, 5);
    EXPECT_EQ(oid.GetText(), "");

    CqOID r("1.999.3.999");
    // Every component equal to 999 is replaced, not only the first.
    r.ReplaceComponentValue(999, 7);
    EXPECT_EQ(r.GetText(), "1.7.3.7");

    CqOID inc("4.2.9");
    inc.IncrementLastComponent();
    EXPECT_EQ(inc.GetText(), "4.2.10");
    CqOID empty;
    // On an empty identifier, IncrementLastComponent and RemoveLastComponent both leave it empty.
    empty.IncrementLastComponent();
    empty.RemoveLastComponent();
    EXPECT_EQ(empty.GetComponentCount(), 0);
}

TEST(CqOIDTest, StoredFormBytes)
{
    const CqOID oid("1.5.264");
    const auto bytes = termtest::Store([&](CArchive& ar) { const_cast<CqOID&>(oid).Serialize(ar); });
    const auto expected = termtest::Bytes().u32(1).u16(3).u32(1).u32(5).u32(264).v;
    EXPECT_EQ(bytes, expected);

    CqOID back;
    termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsEqual(oid));
}

TEST(CqOIDTest, UnknownVersionOrTruncationFailsAndKeepsComponents)
{
    // A failed load leaves the old components in place. The cases are an unknown version 2 and a
    // stream that stops after the first of three announced components.
    CqOID oid("9.9");
    const auto v2 = termtest::Bytes().u32(2).u16(1).u32(4).v;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { termtest::Load(v2, [&](CArchive& ar) { oid.Serialize(ar); }); }),
              CArchiveException::badSchema)
        << "version 2 accepted";
    EXPECT_EQ(oid.GetText(), "9.9");

    const auto cut = termtest::Bytes().u32(1).u16(3).u32(1).v;
    EXPECT_THROW(termtest::Load(cut, [&](CArchive& ar) { oid.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(oid.GetText(), "9.9");
}

}  // namespace
