// Form-field terms, values, results and the archive-only form records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ArchiveTestUtil.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "formfields/CqForm.h"
#include "formfields/CqFormFieldTerm.h"
#include "platform/Exceptions.h"
#include "formfields/FormFieldsRegistration.h"

namespace {

// The static local is set up only once, so the format classes are registered before the first
// store or load and never again.
void Register()
{
    static const bool once = (RegisterFormFieldsClasses(), true);
    (void)once;
}

// Registers first, so the classes written into the archive by name can be found again when the
// bytes are loaded.
std::vector<uint8_t> Store(const std::function<void(CArchive&)>& store)
{
    Register();
    return archtest::Store(store);
}

void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& load)
{
    Register();
    archtest::Load(bytes, load);
}

using archtest::Bytes;

// Set keeps the flags, so setting the flags after the text and id gives the term exactly the flags
// passed in.
CqFormFieldTerm Term(int32_t id, const char* text, uint32_t flags)
{
    CqFormFieldTerm t;
    t.Set(id, text);
    t.SetFlags(flags);
    return t;
}

CqFormFieldValue Value(int32_t id, const char* text)
{
    CqFormFieldValue v;
    v.Set(id, text);
    return v;
}

}  // namespace

TEST(FormFieldTerm, ClearedRecordsAndAppendFlag)
{
    // The append flag is bit 0x1. Setting it turns 0x12 into 0x13, and clearing it gives back
    // 0x12.
    CqFormFieldTerm t = Term(4, "Name", 0x12);
    t.SetAppend(true);
    EXPECT_TRUE(t.IsAppend());
    EXPECT_EQ(t.GetFlags(), 0x13u);
    t.SetAppend(false);
    EXPECT_EQ(t.GetFlags(), 0x12u);  // other bits kept
    t.Set(5, "Other");
    EXPECT_EQ(t.GetFlags(), 0x12u);  // Set keeps the flags
    t.Clear();
    // Clear resets all three fields: id -1, empty text and flags 0.
    EXPECT_EQ(t.GetFormFieldId(), -1);
    EXPECT_EQ(t.GetText(), "");
    EXPECT_EQ(t.GetFlags(), 0u);
    CqFormFieldValue v = Value(3, "x");
    v.Clear();
    EXPECT_EQ(v.GetFormFieldId(), -1);
    EXPECT_EQ(v.GetText(), "");
}

// The texts are compared after folding to upper case, and the flags decide only when the texts are
// equal. They are compared unsigned, so 0x80000000 is greater than 1.
TEST(FormFieldTerm, CompareFoldsToUpperCaseThenComparesFlags)
{
    struct Case {
        const char* a;
        uint32_t fa;
        const char* b;
        uint32_t fb;
        int result;
    } const cases[] = {
        {"Name", 0, "NAME", 0, 0},
        {"name", 0, "NAME", 1, -1},
        {"NAME", 1, "name", 0, 1},
        {"name", 0x80000000u, "name", 1, 1},  // flags compare unsigned
        {"Apple", 0, "banana", 0, -1},
        // Folded to upper case, "_" sorts after the letters.
        {"a_b", 0, "ABC", 0, 1},
        {"ab", 0, "abc", 0, -1},
        {"", 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Term(1, c.a, c.fa).Compare(Term(2, c.b, c.fb)), c.result) << c.a << " / " << c.b;
        // The two results hold different values ("v" and "w"), yet they must compare the same way
        // as their terms, including 0 for "Name"/"NAME". So a result's comparison depends on its
        // term alone.
        CqFormFieldResult ra;
        ra.Set(Term(1, c.a, c.fa), Value(1, "v"));
        CqFormFieldResult rb;
        rb.Set(Term(2, c.b, c.fb), Value(2, "w"));
        EXPECT_EQ(ra.Compare(rb), c.result) << c.a << " / " << c.b;
    }
}

TEST(FormFieldResult, AccessorsCopyAndSetValueText)
{
    CqFormFieldResult r;
    // Flags 1 set the append bit. GetFormFieldId gives the term's id 7, while the value keeps its
    // own id 9.
    r.Set(Term(7, "Field7", 1), Value(9, "yes"));
    EXPECT_EQ(r.GetTermText(), "Field7");
    EXPECT_TRUE(r.IsAppend());
    EXPECT_EQ(r.GetFormFieldId(), 7);
    EXPECT_EQ(r.GetValueText(), "yes");
    r.SetValueText("no");
    EXPECT_EQ(r.GetValueText(), "no");
    EXPECT_EQ(r.GetValue().GetFormFieldId(), 9);
    // The copy carries the term's flags and the value text as changed by SetValueText.
    CqFormFieldResult copy(r);
    EXPECT_EQ(copy.GetTerm().GetFlags(), 1u);
    EXPECT_EQ(copy.GetValueText(), "no");
}

TEST(FormFieldRecords, StoredFormsFromTheRulesRoundTrip)
{
    CqFormFieldResult r;
    r.Set(Term(7, "Field7", 0x101), Value(9, "yes"));
    const auto bytes = Store([&](CArchive& ar) { r.Serialize(ar); });
    Bytes expected;
    // Result version, term version, term id, text and flags, then value version, value id and
    // text. Each record begins with its own version 1.
    expected.u32(1).u32(1).i32(7).str("Field7").u32(0x101).u32(1).i32(9).str("yes");
    EXPECT_EQ(bytes, expected.v);
    CqFormFieldResult back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetFormFieldId(), 7);
    EXPECT_EQ(back.GetTermText(), "Field7");
    EXPECT_EQ(back.GetTerm().GetFlags(), 0x101u);
    EXPECT_EQ(back.GetValue().GetFormFieldId(), 9);
    EXPECT_EQ(back.GetValueText(), "yes");

    CqFormField field;
    // The five flags map to bits 0x1, 0x2, 0x4, 0x8 and 0x10 in order. true, false, true, false,
    // true gives 1 + 4 + 16 = 0x15.
    field.Set(3, "first", "second", true, false, true, false, true);
    EXPECT_EQ(field.GetFlags(), 0x15u);
    const auto fieldBytes = Store([&](CArchive& ar) { field.Serialize(ar); });
    Bytes fieldExpected;
    fieldExpected.u32(1).i32(3).str("first").str("second").u32(0x15);
    EXPECT_EQ(fieldBytes, fieldExpected.v);
    CqFormField fieldBack;
    Load(fieldBytes, [&](CArchive& ar) { fieldBack.Serialize(ar); });
    EXPECT_EQ(fieldBack.GetFormFieldId(), 3);
    EXPECT_EQ(fieldBack.GetText2(), "second");
    EXPECT_EQ(fieldBack.GetFlags(), 0x15u);

    CqForm form;
    form.Set(8, "a", "b");
    const auto formBytes = Store([&](CArchive& ar) { form.Serialize(ar); });
    Bytes formExpected;
    // A form record is its version, its id and its two texts, with no flags.
    formExpected.u32(1).i32(8).str("a").str("b");
    EXPECT_EQ(formBytes, formExpected.v);
    CqForm formBack;
    Load(formBytes, [&](CArchive& ar) { formBack.Serialize(ar); });
    EXPECT_EQ(formBack.GetId(), 8);
    EXPECT_EQ(formBack.GetText1(), "a");
    formBack.Clear();
    EXPECT_EQ(formBack.GetId(), -1);
}

TEST(FormFieldRecords, UnknownVersionsFailAndKeepTheRecord)
{
    struct Case {
        const char* name;
        std::function<void(CArchive&)> load;
    };
    CqFormFieldTerm t = Term(1, "kept", 0);
    CqFormFieldValue v = Value(1, "kept");
    CqFormFieldResult r;
    r.Set(t, v);
    CqFormField f;
    f.Set(1, "kept", "", false, false, false, false, false);
    CqForm form;
    form.Set(1, "kept", "");
    const Case cases[] = {
        {"term", [&](CArchive& ar) { t.Serialize(ar); }},    {"value", [&](CArchive& ar) { v.Serialize(ar); }},
        {"result", [&](CArchive& ar) { r.Serialize(ar); }},  {"field", [&](CArchive& ar) { f.Serialize(ar); }},
        {"form", [&](CArchive& ar) { form.Serialize(ar); }},
    };
    // Only version 1 is read. The same bytes, 0 or 2 followed by any payload, fail for each of the
    // five record types with badSchema.
    for (uint32_t version : {0u, 2u}) {
        Bytes b;
        b.u32(version).i32(5).str("new").str("new").u32(0);
        for (const Case& c : cases) {
            EXPECT_EQ(archtest::ArchiveFailureCause([&] { Load(b.v, c.load); }), CArchiveException::badSchema)
                << c.name;
        }
    }
    // A result whose inner value has an unknown version fails whole.
    Bytes inner;
    // The result and its term are version 1 and the term is read in full. The value then reports
    // version 3, so the load throws.
    inner.u32(1).u32(1).i32(2).str("t").u32(0).u32(3).i32(2).str("v");
    EXPECT_THROW(Load(inner.v, [&](CArchive& ar) { r.Serialize(ar); }), CArchiveException);
    // None of the records keeps anything from a failed load, not even the result whose term had
    // already been read.
    EXPECT_EQ(t.GetText(), "kept");
    EXPECT_EQ(v.GetText(), "kept");
    EXPECT_EQ(r.GetTermText(), "kept");
    EXPECT_EQ(f.GetText1(), "kept");
    EXPECT_EQ(form.GetText1(), "kept");
}

TEST(FormFieldLists, OwnsFlagRoundTripAppendAndLookup)
{
    for (bool owns : {true, false}) {
        CqFormFieldTermPtrArray terms;
        auto* a = new CqFormFieldTerm(Term(1, "A", 0));
        auto* b = new CqFormFieldTerm(Term(2, "B", 1));
        terms.Add(a);
        terms.Add(b);
        terms.SetOwnsElements(owns);
        const auto bytes = Store([&](CArchive& ar) { terms.Serialize(ar); });
        Bytes expected;
        // Array version, owns flag and count 2. The first term is written with its class name and
        // schema. The second is written with the tag 0x8001, which refers back to that class, so
        // the name appears only once.
        expected.u32(1)
            .u32(owns ? 1 : 0)
            .u32(2)
            .newClass("CqFormFieldTerm", 1)
            .u32(1)
            .i32(1)
            .str("A")
            .u32(0)
            .u16(0x8001)
            .u32(1)
            .i32(2)
            .str("B")
            .u32(1);
        EXPECT_EQ(bytes, expected.v);
        // An array that does not own its elements leaves them to the test to free.
        if (!owns) {
            delete a;
            delete b;
        }
        // Loading appends after the existing element. front stays at index 0 and the loaded terms
        // land at 1 and 2, which gives a size of 3.
        CqFormFieldTermPtrArray back;
        auto* front = new CqFormFieldTerm(Term(9, "front", 0));
        back.Add(front);
        Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(back.GetOwnsElements(), owns);
        ASSERT_EQ(back.GetSize(), 3);
        EXPECT_EQ(back[0], front);
        EXPECT_EQ(back[2]->GetText(), "B");
        // The lookup matches the id alone. A term with id 2 and empty text finds "B", and id 5
        // finds nothing.
        EXPECT_EQ(back.FindByFormFieldId(Term(2, "", 0)), back[2]);
        EXPECT_EQ(back.FindByFormFieldId(Term(5, "", 0)), nullptr);
        if (!owns)
            delete front;  // the array would not free what was added to it
    }

    // Count 0 reads no objects and keeps the elements.
    CqFormFieldValuePtrArray values;
    values.Add(new CqFormFieldValue(Value(4, "v")));
    Bytes empty;
    // Array version 1, owns 1, count 0.
    empty.u32(1).u32(1).i32(0);
    Load(empty.v, [&](CArchive& ar) { values.Serialize(ar); });
    ASSERT_EQ(values.GetSize(), 1);
    EXPECT_EQ(values[0]->GetText(), "v");
}

TEST(FormFieldLists, PerKeyListsShareTheMasterObjects)
{
    // The master list owns; a second list refers back to its elements and
    // must not free them (ASan would report a double free).
    CqFormFieldValuePtrArray master;
    master.Add(new CqFormFieldValue(Value(1, "one")));
    master.Add(new CqFormFieldValue(Value(2, "two")));
    CqFormFieldValuePtrArray perKey;
    perKey.SetOwnsElements(false);
    // The element is stored a second time as a reference to the object already in the archive. So
    // after loading, perKeyBack[0] is the same pointer as masterBack[1], not a copy.
    perKey.Add(master[1]);
    const auto bytes = Store([&](CArchive& ar) {
        master.Serialize(ar);
        perKey.Serialize(ar);
    });
    CqFormFieldValuePtrArray masterBack;
    CqFormFieldValuePtrArray perKeyBack;
    Load(bytes, [&](CArchive& ar) {
        masterBack.Serialize(ar);
        perKeyBack.Serialize(ar);
    });
    ASSERT_EQ(perKeyBack.GetSize(), 1);
    EXPECT_EQ(perKeyBack[0], masterBack[1]);
    // Even a list stored as owning does not free an element it reached by
    // reference.
    perKey.SetOwnsElements(true);
    const auto owningBytes = Store([&](CArchive& ar) {
        master.Serialize(ar);
        perKey.Serialize(ar);
    });
    // Reset before perKey is destroyed, so it does not free master's element as well.
    perKey.SetOwnsElements(false);
    CqFormFieldValuePtrArray masterAgain;
    CqFormFieldValuePtrArray owningBack;
    Load(owningBytes, [&](CArchive& ar) {
        masterAgain.Serialize(ar);
        owningBack.Serialize(ar);
    });
    EXPECT_TRUE(owningBack.GetOwnsElements());
    // Marked as borrowed because it was read by reference, so the owning array will leave it to
    // masterAgain.
    EXPECT_TRUE(owningBack.IsBorrowed(owningBack[0]));
}

TEST(FormFieldLists, WrongClassesShortStreamsAndBadVersionsFail)
{
    CqFormFieldTermPtrArray terms;
    terms.Add(new CqFormFieldTerm(Term(1, "A", 0)));
    terms.Add(new CqFormFieldTerm(Term(2, "B", 0)));
    const auto bytes = Store([&](CArchive& ar) { terms.Serialize(ar); });
    // Every cut shorter than the whole stream throws, from zero bytes up to one byte short, and
    // adds no element to the array.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        CqFormFieldTermPtrArray back;
        EXPECT_THROW(Load(cut, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException) << n;
        EXPECT_EQ(back.GetSize(), 0);
    }
    // A value where a term belongs.
    Bytes wrong;
    // A well-formed value record stands where a term is expected. The class check rejects it as
    // badClass.
    wrong.u32(1).u32(1).u32(1).newClass("CqFormFieldValue", 1).u32(1).i32(1).str("v");
    CqFormFieldTermPtrArray back;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { Load(wrong.v, [&](CArchive& ar) { back.Serialize(ar); }); }),
              CArchiveException::badClass)
        << "a value was read as a term";
    Bytes v2;
    // Array version 2 is rejected.
    v2.u32(2).u32(1).u32(0);
    EXPECT_THROW(Load(v2.v, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
    Bytes negative;
    // A negative count is rejected. After all three failures the array is still empty.
    negative.u32(1).u32(1).i32(-1);
    EXPECT_THROW(Load(negative.v, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(back.GetSize(), 0);

    CqFormPtrArray forms;
    auto* f = new CqForm;
    f->Set(3, "x", "y");
    forms.Add(f);
    const auto formBytes = Store([&](CArchive& ar) { forms.Serialize(ar); });
    CqFormPtrArray formsBack;
    Load(formBytes, [&](CArchive& ar) { formsBack.Serialize(ar); });
    ASSERT_EQ(formsBack.GetSize(), 1);
    EXPECT_EQ(formsBack[0]->GetText2(), "y");
    CqFormFieldPtrArray fields;
    auto* ff = new CqFormField;
    ff->Set(6, "p", "q", false, true, false, false, false);
    fields.Add(ff);
    const auto fieldBytes = Store([&](CArchive& ar) { fields.Serialize(ar); });
    CqFormFieldPtrArray fieldsBack;
    Load(fieldBytes, [&](CArchive& ar) { fieldsBack.Serialize(ar); });
    ASSERT_EQ(fieldsBack.GetSize(), 1);
    // Only the second flag is true, which gives bit 0x2.
    EXPECT_EQ(fieldsBack[0]->GetFlags(), 2u);
}
