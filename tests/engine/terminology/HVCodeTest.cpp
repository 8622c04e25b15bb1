/*
 * Tests CqHVCode, a knowledge-base code with doctor, patient and abbreviated doctor texts plus
 * category and subcategory pairs, and the pointer arrays that hold such codes. Display text comes
 * from FormatCodeText, which splits a code text at one "|". For filled-in codes, FindFilledValues
 * first locates the typed values, so that a "|" inside them is not taken for the code's own. Other
 * tests pin the category text syntax, the one-way IsSame rule, the bytes of stored versions 1, 3
 * and 5, and array lookup after a store and load through termtest::Bytes, Store and Load.
 */
#include <gtest/gtest.h>

#include <memory>

#include "terminology/CqHVCode.h"
#include "TermTestUtil.h"

namespace {

TEST(HVCodeTest, FormatCodeText)
{
    // Each case pairs a code text with its expected display form. Only the first "|" splits, and
    // it becomes one space that absorbs the blanks around it: "Chest pain | left side" gives
    // "Chest pain left side" and "a|b|c" gives "a b|c". A "|" with nothing but blanks before it,
    // as in "| starts" or "  |x", stays in place.
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Chest pain | left side", "Chest pain left side"},
        {"no bar here", "no bar here"},
        {"| starts with a bar", "| starts with a bar"},
        {"a|b|c", "a b|c"},
        {"abc|", "abc "},
        {"  |x", "  |x"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCodeText(c.text), c.shown) << c.text;
}

// A code text whose placeholders were filled is shown splitting at the
// code's own "|" only: the values put in are found between the code's own
// words, as far as those pin them down.
TEST(HVCodeTest, FilledCodeTextSplitsAtTheCodesOwnBar)
{
    struct Case {
        const char* code;    // as the knowledge base words it
        const char* filled;  // as the interview filled it in
        const char* shown;
    };
    const Case cases[] = {
        // The value holds the only "|": nothing splits.
        {"Takes {1} regularly", "Takes Suma/trip|tan X regularly", "Takes Suma/trip|tan X regularly"},
        {"Takes [2] regularly", "Takes a|b regularly", "Takes a|b regularly"},
        {"{1}", "a|b", "a|b"},
        // The code's own "|" before, after and between values.
        {"Rash | {1}", "Rash | left|right arm", "Rash left|right arm"},
        {"{1} | rash", "left|right arm | rash", "left|right arm rash"},
        {"Rash of {1} | {2} side", "Rash of a|b | c side", "Rash of a|b c side"},
        {"Rash of {1} | {2} side", "Rash of a | c|d side", "Rash of a c|d side"},
        {"{1}|{2}", "a|b", "a b"},
        // Values that repeat the code's words around its "|": where the
        // value ends cannot be told, the first "|" not surely typed splits.
        {"Pain in {1} | {2}", "Pain in a | b | c", "Pain in a b | c"},
        // Not made from this code, or nothing put in: as before.
        {"Cough | dry", "Sneezing | often", "Sneezing often"},
        {"Takes {1} regularly", "Takes {1} regularly", "Takes {1} regularly"},
        {"Rash | {1}", "Itch | x|y", "Itch x|y"},
        {"", "a | b", "a b"},
    };
    // Each case checks three paths. The first is FormatCodeText with the ranges from
    // FindFilledValues. The second is the two display getters given the unfilled code. The third
    // is the doctor getter without a code, which must fall back to plain first-bar formatting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + std::string(" / ") + c.filled);
        EXPECT_EQ(FormatCodeText(c.filled, FindFilledValues(c.filled, c.code)), c.shown);
        CqHVCode unfilled, filled;
        // "~DT" leaves the patient text unset so it falls back to the doctor text, which is why
        // the doctor and patient display getters must agree.
        unfilled.Set(7, c.code, "~DT", "~DT");
        filled.Set(7, c.filled, "~DT", "~DT");
        EXPECT_EQ(filled.GetDisplayDoctorText(&unfilled), c.shown);
        EXPECT_EQ(filled.GetDisplayPatientText(&unfilled), c.shown);
        EXPECT_EQ(filled.GetDisplayDoctorText(nullptr), FormatCodeText(c.filled));
    }
    // The values found, as ranges of the filled text.
    EXPECT_EQ(FindFilledValues("Takes ab regularly", "Takes {1} regularly"), (CqFilledValues{{6, 8}}));
    // Ranges are half-open offsets into the filled text, as {6, 8} is "ab" after the six
    // characters of "Takes ". Here "a" spans 2 to 3 and "b" spans 6 to 7.
    EXPECT_EQ(FindFilledValues("x a y b", "x {1} y {2}"), (CqFilledValues{{2, 3}, {6, 7}}));
    // " y " could end the first value at either place: only what is sure.
    EXPECT_EQ(FindFilledValues("x a y b y c", "x {1} y {2}"), (CqFilledValues{{2, 3}, {10, 11}}));
}

TEST(HVCodeTest, OptionalTexts)
{
    CqHVCode code;
    // With "~DT" as patient text, HasPatientText is false and the getter returns the doctor text.
    // An empty abbreviation passed to Set counts as present and empty, whereas SetAbbrDoctorText
    // with an empty string makes the getter fall back to the doctor text.
    code.Set(5, "doctor", "~DT", "");
    EXPECT_FALSE(code.HasPatientText());
    EXPECT_EQ(code.GetPatientText(), "doctor");
    EXPECT_TRUE(code.HasAbbrDoctorText());
    EXPECT_EQ(code.GetAbbrDoctorText(), "");
    code.SetAbbrDoctorText("");
    EXPECT_EQ(code.GetAbbrDoctorText(), "doctor");
    // The displayed patient text uses the same first-bar formatting as FormatCodeText.
    code.SetPatientText("patient | words");
    EXPECT_EQ(code.GetDisplayPatientText(), "patient words");

    // CreateNoneCode returns a heap code that the test deletes through unique_ptr. Its doctor text
    // is "None" while its displayed patient text is empty.
    std::unique_ptr<CqHVCode> none(CqHVCode::CreateNoneCode());
    EXPECT_TRUE(none->IsEmptyCode());
    EXPECT_EQ(none->GetDisplayPatientText(), "");
    EXPECT_EQ(none->GetDoctorText(), "None");
}

TEST(HVCodeTest, CategoriesTextRoundTrip)
{
    std::vector<std::string> cats, subs;
    // Items are separated by "|". A quoted value loses its quotes, and an item without "=" gets an
    // empty subcategory.
    CqHVCode::ParseCategoriesText("Pain=\"Chest\" | Location=arm | General", cats, subs);
    EXPECT_EQ(cats, (std::vector<std::string>{"Pain", "Location", "General"}));
    EXPECT_EQ(subs, (std::vector<std::string>{"Chest", "arm", ""}));

    CqHVCode code;
    code.SetCategoriesFromText("Pain=\"Chest\" | Location=arm | General");
    // Writing back quotes every subcategory, the empty one too, so the text is stable after one
    // round trip.
    EXPECT_EQ(code.GetCategoriesText(), "Pain=\"Chest\" | Location=\"arm\" | General=\"\"");
    CqHVCode again;
    again.SetCategoriesFromText(code.GetCategoriesText());
    EXPECT_EQ(again.GetCategoriesText(), code.GetCategoriesText());

    struct Case {
        const char* text;
        std::vector<std::string> cats, subs;
    };
    // Leading "=" signs are skipped, a blank item stops the parse so B is lost, a lone "=" yields
    // nothing, and an unclosed quote takes the rest of the item.
    const Case cases[] = {
        {"==A=b", {"A"}, {"b"}},
        {"A=x | | B=y", {"A"}, {"x"}},  // a blank item ends the parse
        {"=", {}, {}},
        {"A=\"quoted", {"A"}, {"quoted"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pc, ps;
        CqHVCode::ParseCategoriesText(c.text, pc, ps);
        EXPECT_EQ(pc, c.cats) << c.text;
        EXPECT_EQ(ps, c.subs) << c.text;
    }

    // Adding Head to the existing Pain category appends a subcategory, while an empty subcategory
    // for Pain adds no entry.
    code.AddCategory("Pain", "Head");
    code.AddCategory("Pain", "");
    std::vector<std::string> painSubs;
    code.GetSubcategories("Pain", painSubs);
    EXPECT_EQ(painSubs, (std::vector<std::string>{"Chest", "Head"}));
}

TEST(HVCodeTest, IsSameNeedsEveryPairOfThisCodeInTheOther)
{
    // IsSame ignores ids (1 and 2 here) and needs every category pair of the called code to appear
    // in the argument. So a code with fewer categories matches one with more, but not the reverse,
    // and the texts must still be equal.
    CqHVCode a;
    a.Set(1, "t", "~DT", "~DT");
    a.AddCategory("A", "x");
    CqHVCode ab;
    ab.Set(2, "t", "~DT", "~DT");
    ab.AddCategory("A", "x");
    ab.AddCategory("B", "y");
    EXPECT_TRUE(a.IsSame(ab));
    EXPECT_FALSE(ab.IsSame(a));
    CqHVCode other = a;
    other.SetPatientText("p");
    EXPECT_FALSE(a.IsSame(other));

    // FindSame follows the same one-way rule and returns the stored pointer. FindIndexByText
    // matches on texts alone, while FindIndexByTextAndCategories finds nothing because the stored
    // code has the extra B pair.
    CqHVCodePtrArray arr;
    arr.Add(new CqHVCode(ab));
    EXPECT_EQ(arr.FindSame(a), arr.GetAt(0));
    EXPECT_EQ(arr.FindIndexByText(a, true), 0);
    EXPECT_EQ(arr.FindIndexByTextAndCategories(a, true), -1);
}

TEST(HVCodeTest, OlderStoredVersions)
{
    using termtest::Bytes;
    // Version 3: markers and texts, no category arrays or flags.
    CqHVCode v3;
    // This category survives the load, since version 3 carries no category arrays to replace it.
    v3.AddCategory("kept", "as is");
    termtest::Load(Bytes().u32(3).i32(9).str("doc").u32(0).str("pat").u32(1).v,
                   [&](CArchive& ar) { v3.Serialize(ar); });
    EXPECT_EQ(v3.GetId(), 9);
    EXPECT_EQ(v3.GetPatientText(), "pat");
    EXPECT_FALSE(v3.HasAbbrDoctorText());
    EXPECT_FALSE(v3.HasFormVariables());
    std::vector<std::string> cats, subs;
    v3.GetCategories(cats, subs);
    EXPECT_EQ(cats, std::vector<std::string>{"kept"});

    // Version 1: 32 skipped bytes, a second version word, then one patient text.
    CqHVCode v1;
    // Version 1 stores the patient text directly, so even an empty string makes HasPatientText
    // true.
    termtest::Load(Bytes().u32(1).zeros(32).u32(1).i32(4).str("doc").str("").v,
                   [&](CArchive& ar) { v1.Serialize(ar); });
    EXPECT_TRUE(v1.HasPatientText());
    EXPECT_EQ(v1.GetPatientText(), "");
    EXPECT_FALSE(v1.HasAbbrDoctorText());

    // An unknown version fails the load and keeps the code as it was.
    for (uint32_t bad : {0u, 6u, 0xFFFFFFFFu}) {
        CqHVCode c;
        c.Set(3, "keep", "~DT", "~DT");
        EXPECT_THROW(termtest::Load(Bytes().u32(bad).i32(1).str("x").v, [&](CArchive& ar) { c.Serialize(ar); }),
                     CArchiveException);
        EXPECT_EQ(c.GetDoctorText(), "keep");
    }
    CqHVCode c;
    // A version-2 stream whose inner version word after the 32 skipped bytes is 7 is rejected as
    // well.
    EXPECT_THROW(termtest::Load(Bytes().u32(2).zeros(32).u32(7).v, [&](CArchive& ar) { c.Serialize(ar); }),
                 CArchiveException);
}

TEST(HVCodeTest, StoredFormVersionFive)
{
    // The expected bytes fix the order and width of every field version 5 writes. These are the
    // id, the doctor text, the other texts and markers, then categories and subcategories each as
    // a 16-bit count with strings, then the form-variable state. Any change to Serialize's write
    // order must change this table.
    CqHVCode code;
    code.Set(12, "doc", "~DT", "ab");
    code.AddCategory("C", "s");
    code.SetFormVariableState(true, false, "v");
    const auto bytes = termtest::Store([&](CArchive& ar) { code.Serialize(ar); });
    const auto expected = termtest::Bytes()
                              .u32(5)
                              .i32(12)
                              .str("doc")
                              .u32(1)
                              .u32(0)
                              .str("ab")
                              .u16(1)
                              .str("C")
                              .u16(1)
                              .str("s")
                              .u32(1)
                              .u32(0)
                              .str("v")
                              .v;
    EXPECT_EQ(bytes, expected);
}

TEST(HVCodeTest, ArrayLookupAfterReading)
{
    CqHVCodePtrArray arr;
    for (int32_t id : {4, 8, 15}) {
        auto* c = new CqHVCode;
        c->Set(id, "t" + std::to_string(id), "~DT", "~DT");
        arr.Add(c);
    }
    // The array is written as a whole and read into a fresh one, whose id lookup must work from
    // what was read.
    const auto bytes = termtest::Store([&](CArchive& ar) { arr.Serialize(ar); });
    CqHVCodePtrArray back;
    termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 3);
    for (int32_t id : {4, 8, 15}) {
        CqHVCode* p = nullptr;
        ASSERT_TRUE(back.Lookup(id, p));
        EXPECT_EQ(p->GetDoctorText(), "t" + std::to_string(id));
    }
    // SortByText orders by doctor text as strings, not by id, and records the marker passed in for
    // GetSortMarker.
    back.SortByText(3);
    EXPECT_EQ(back.GetSortMarker(), 3);
    EXPECT_EQ(back.GetAt(0)->GetId(), 15);  // "t15" < "t4" < "t8"

    CqHVCodePropertyNamePtrArray names;
    auto* n = new CqHVCodePropertyName;
    n->Set(1, "Site");
    names.Add(n);
    // FindIdByText compares case-sensitively and returns -1 when no name matches.
    EXPECT_EQ(names.FindIdByText("Site"), 1);
    EXPECT_EQ(names.FindIdByText("site"), -1);
    EXPECT_TRUE(names.FindById(1)->IsNoneId());
}

}  // namespace
