// Vendor findings: value formatting, combining, look-ups and stored forms.
#include <gtest/gtest.h>

#include <string>

#include "kelvara/CqKelvaraFinding.h"
#include "platform/Exceptions.h"
#include "KelvaraTestUtil.h"

using kvtest::Bytes;

namespace {

// Compares every stored field. The DHPI reason and chief complaint are left out and checked on
// their own where needed.
void ExpectSame(const CqKelvaraFinding& a, const CqKelvaraFinding& b)
{
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_EQ(a.GetTableName(), b.GetTableName());
    EXPECT_EQ(a.GetColumnName(), b.GetColumnName());
    EXPECT_EQ(a.GetValue(), b.GetValue());
    EXPECT_EQ(a.GetFlags(), b.GetFlags());
    EXPECT_EQ(a.GetMaxLength(), b.GetMaxLength());
    EXPECT_EQ(a.GetOverflowText(), b.GetOverflowText());
    EXPECT_EQ(a.GetExtraText(), b.GetExtraText());
}

// Id 12, flags 9, max length 40, overflow "see notes", extra "extra". The column date_dx is one
// that SetValue treats as a date.
CqKelvaraFinding Sample()
{
    CqKelvaraFinding f;
    f.Set(12, "[KVProd].[dbo].[order_]", "date_dx", "v", 9, 40, "see notes", "extra");
    return f;
}

}  // namespace

TEST(KelvaraFinding, SetValueFormatsByFlagsAndDateColumns)
{
    // From the cases: flag 4 removes dashes. Flag 8 keeps digits only and cuts them to maxLength,
    // giving an empty value when maxLength is 0 or negative. Columns date_dx and date_px, matched
    // case-insensitively, turn yyyy-mm-dd into mm/dd/yyyy even with extra dashes, while two parts
    // stay as given. date_rx is not converted.
    struct Case {
        int32_t flags;
        int32_t maxLength;
        const char* column;
        const char* input;
        const char* stored;
    } const cases[] = {
        {0, 0, "note", "a-b (c).", "a-b (c)."},
        {4, 0, "note", "555-123-4567", "5551234567"},
        {8, 5, "phone", "(555) 123-4567", "55512"},
        {8, 20, "phone", "(555) 123-45.67", "5551234567"},
        {8, 0, "phone", "555", ""},
        {8, -3, "phone", "555", ""},
        {8, 3, "phone", "12", "12"},
        {0, 0, "date_dx", "2024-03-15", "03/15/2024"},
        {0, 0, "DATE_PX", "2024-03-15", "03/15/2024"},
        {0, 0, "date_dx", "2024--03-15", "03/15/2024"},
        {0, 0, "date_dx", "2024-03-15-x", "03/15/2024"},
        {0, 0, "date_dx", "2024-03", "2024-03"},
        {4, 0, "date_dx", "2024-03", "202403"},
        // The date form is built from the input, not the cut work text.
        {8, 3, "date_dx", "2024-03-15", "03/15/2024"},
        {0, 0, "date_rx", "2024-03-15", "2024-03-15"},
        {0, 0, "note", "", ""},
    };
    for (const Case& c : cases) {
        CqKelvaraFinding f;
        // The finding starts with value "old", so each case also shows SetValue replacing an
        // earlier value.
        f.Set(5, "[t]", c.column, "old", c.flags, c.maxLength, "", "");
        f.SetValue(c.input);
        EXPECT_EQ(f.GetValue(), c.stored) << c.input << " flags " << c.flags << " column " << c.column;
    }
}

TEST(KelvaraFinding, CombineValueJoinsAndFallsBackToTheOverflowText)
{
    // Values join with ", ". "cough, fever" is 12 characters, so a max of 12 fits and 11 cuts it
    // to "cough, feve", unless overflow text is set, which then replaces the whole result. An
    // empty soFar still gets the separator. A max of 0 means no limit and ignores the overflow
    // text.
    struct Case {
        const char* soFar;
        const char* value;
        int32_t maxLength;
        const char* overflow;
        const char* result;
    } const cases[] = {
        {"cough", "fever", 50, "", "cough, fever"},
        {"cough", "fever", 12, "", "cough, fever"},
        {"cough", "fever", 11, "", "cough, feve"},
        {"cough", "fever", 11, "several", "several"},
        {"", "fever", 50, "", ", fever"},
        {"cough", "fever", 0, "", "cough, fever"},
        {"cough", "fever", 0, "several", "cough, fever"},
    };
    for (const Case& c : cases) {
        CqKelvaraFinding f;
        f.Set(5, "[t]", "c", c.value, 1, c.maxLength, c.overflow, "");
        EXPECT_EQ(f.CombineValue(c.soFar), c.result) << c.soFar << " + " << c.value << " max " << c.maxLength;
    }
}

TEST(KelvaraFinding, FlagsKeysAndMatching)
{
    CqKelvaraFinding f;
    // Flags 3 turn on the combined, repeats and no-row tests together. HasCommands comes from the
    // value being JSON with a "Commands" member.
    f.Set(1, "[KVProd].[dbo].[order_]", "Note", "{\"Commands\":[]}", 3, 0, "", "");
    EXPECT_TRUE(f.IsCombined());
    EXPECT_TRUE(f.AllowsRepeats());
    EXPECT_TRUE(f.WritesNoRow());
    EXPECT_TRUE(f.HasCommands());
    // The key is the table and column as given, joined by "|".
    EXPECT_EQ(f.GetKey(), "[KVProd].[dbo].[order_]|Note");
    // Matching ignores case on both names but needs whole names: "Notes" does not match "Note".
    EXPECT_TRUE(f.Matches("[kvprod].[DBO].[order_]", "NOTE"));
    EXPECT_FALSE(f.Matches("[KVProd].[dbo].[order_]", "Notes"));
    // Lowercase "commands" together with flags 4 turns all four tests off.
    f.Set(2, "t", "c", "{\"commands\":[]}", 4, 0, "", "");
    EXPECT_FALSE(f.IsCombined());
    EXPECT_FALSE(f.AllowsRepeats());
    EXPECT_FALSE(f.WritesNoRow());
    EXPECT_FALSE(f.HasCommands());

    f.SetDhpiReason("r");
    f.SetDhpiChiefComplaint("cc");
    // Copying carries both DHPI fields. A later Set clears the reason again.
    CqKelvaraFinding copy(f);
    EXPECT_EQ(copy.GetDhpiReason(), "r");
    EXPECT_EQ(copy.GetDhpiChiefComplaint(), "cc");
    copy.Set(3, "t", "c", "v", 0, 0, "", "");
    EXPECT_EQ(copy.GetDhpiReason(), "");
    copy.Clear();
    // Clear gives back the default finding, whose id is -1.
    ExpectSame(copy, CqKelvaraFinding());
    EXPECT_EQ(copy.GetId(), -1);
}

TEST(KelvaraFinding, ListLookupByTableAndColumn)
{
    CqKelvaraFindingPtrArray list;
    // "[A]"/"X" repeats "[a]"/"x" apart from case, so a lookup that ignores case finds the earlier
    // index 0 first.
    const char* rows[][2] = {{"[a]", "x"}, {"[b]", "y"}, {"[A]", "X"}, {"[c]", "z"}};
    int32_t id = 10;
    for (auto& r : rows) {
        auto* f = new CqKelvaraFinding;
        f->Set(id++, r[0], r[1], "", 0, 0, "", "");
        list.Add(f);
    }
    struct Case {
        const char* table;
        const char* column;
        int32_t index;
    } const cases[] = {
        {"[a]", "x", 0}, {"[A]", "x", 0}, {"[c]", "Z", 3}, {"[b]", "x", -1}, {"", "x", -1}, {"[a]", "", -1},
    };
    // The result is the first index whose table and column both match ignoring case, or -1. An
    // empty table or column matches nothing.
    for (const Case& c : cases)
        EXPECT_EQ(list.FindByTableAndColumn(c.table, c.column), c.index) << c.table << "|" << c.column;
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(KelvaraFinding, StoredFormRoundTripAndOlderVersion)
{
    CqKelvaraFinding f = Sample();
    // The DHPI reason is not part of the stored form and reads back empty.
    f.SetDhpiReason("never stored");
    const auto bytes = kvtest::Store([&](CArchive& ar) { f.Serialize(ar); });
    Bytes expected;
    // Version 2 order: id, table, column, value, extra text, flags, max length, overflow text. The
    // extra text comes before flags, unlike the order of Set's arguments.
    expected.u32(2)
        .i32(12)
        .str("[KVProd].[dbo].[order_]")
        .str("date_dx")
        .str("v")
        .str("extra")
        .i32(9)
        .i32(40)
        .str("see notes");
    EXPECT_EQ(bytes, expected.v);
    CqKelvaraFinding back;
    kvtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ExpectSame(back, f);
    EXPECT_EQ(back.GetDhpiReason(), "");

    // Version 1 stops after the extra text. Flags and max length read as 0 and the overflow text
    // as empty.
    Bytes v1;
    v1.u32(1).i32(7).str("[t]").str("c").str("v").str("x");
    CqKelvaraFinding old;
    kvtest::Load(v1.v, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetId(), 7);
    EXPECT_EQ(old.GetExtraText(), "x");
    EXPECT_EQ(old.GetFlags(), 0);
    EXPECT_EQ(old.GetMaxLength(), 0);
    EXPECT_EQ(old.GetOverflowText(), "");
}

TEST(KelvaraFinding, UnknownVersionsAndShortStreamsFail)
{
    const CqKelvaraFinding sample = Sample();
    // Versions 0 and 3 must fail with badSchema and leave the finding equal to the sample it was
    // copied from.
    for (uint32_t version : {0u, 3u}) {
        Bytes b;
        b.u32(version).i32(7).str("[t]").str("c").str("v").str("x");
        CqKelvaraFinding f = sample;
        EXPECT_EQ(archtest::ArchiveFailureCause([&] { kvtest::Load(b.v, [&](CArchive& ar) { f.Serialize(ar); }); }),
                  CArchiveException::badSchema)
            << "version " << version << " was read";
        ExpectSame(f, sample);
    }
    CqKelvaraFindingPtrArray list;
    list.Add(new CqKelvaraFinding(sample));
    list.Add(new CqKelvaraFinding(sample));
    const auto bytes = kvtest::Store([&](CArchive& ar) { list.Serialize(ar); });
    CqKelvaraFindingPtrArray back;
    // Every truncated list stream must fail with the target list still empty, so no partly read
    // element is kept.
    kvtest::ExpectEveryPrefixFails(
        bytes, [&](CArchive& ar) { back.Serialize(ar); }, [&] { EXPECT_EQ(back.GetSize(), 0); });
}

TEST(KelvaraFinding, ListRoundTripKeepsOrderFlagAndSharedFindings)
{
    // Both ownership settings store and reload to the same elements.
    for (bool owns : {true, false}) {
        CqKelvaraFindingPtrArray list;
        auto* a = new CqKelvaraFinding(Sample());
        auto* b = new CqKelvaraFinding;
        b->Set(2, "[t]", "c", "v", 1, 5, "", "");
        list.Add(a);
        list.Add(b);
        list.SetOwnsElements(owns);
        const auto bytes = kvtest::Store([&](CArchive& ar) { list.Serialize(ar); });
        // With ownership off the list does not hold the findings for freeing, so the test deletes
        // them once storing is done.
        if (!owns) {
            delete a;
            delete b;
        }
        CqKelvaraFindingPtrArray back;
        back.Add(new CqKelvaraFinding);  // reading appends
        kvtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
        back.SetOwnsElements(true);  // the first element was added here
        ASSERT_EQ(back.GetSize(), 3);
        // Index 0 is the element added before loading, so the stored findings sit at 1 and 2.
        ExpectSame(*back[1], Sample());
        EXPECT_EQ(back[2]->GetMaxLength(), 5);
    }
    // A list read with the flag clear still frees what nobody else holds,
    // and a finding named twice is one object, freed once (ASan).
    Bytes b;
    // List version 1, ownership flag 0, count 2, then one new-class record with schema 2 and a
    // version-2 finding. The trailing u16 names that already-read object again for the second
    // slot.
    b.u32(1)
        .u32(0)
        .u32(2)
        .newClass("CqKelvaraFinding", 2)
        .u32(2)
        .i32(1)
        .str("t")
        .str("c")
        .str("v")
        .str("")
        .i32(0)
        .i32(0)
        .str("")
        .u16(2);
    CqKelvaraFindingPtrArray shared;
    kvtest::Load(b.v, [&](CArchive& ar) { shared.Serialize(ar); });
    // The ownership flag read from the stream is kept as stored, here clear.
    EXPECT_FALSE(shared.GetOwnsElements());
    ASSERT_EQ(shared.GetSize(), 2);
    EXPECT_EQ(shared[0], shared[1]);
}
