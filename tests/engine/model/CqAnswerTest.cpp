/*
 * Tests CqAnswer, a single answer with an id, a category, a text and numbered field values, and
 * the finders on CqAnswerPtrArray. The tests cover category names and codes, the category
 * predicates, case-insensitive equality, filling [n] placeholders from field values, and copying
 * into the QAnswerInfo and QAnswerItemInfo records with size checks and a trace line. They also
 * cover the archived versions 1 and 2, the editable field protocol, and array lookups.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "model/CqAnswer.h"
#include "model/CqGender.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"
#include "ModelArchiveTestUtil.h"
#include "vexa/vexaapi.h"

using modeltest::Bytes;

namespace {

// A new answer has id -1, category catNotApplicable, empty text and no field values. The test also
// fixes the value that GetAnyAnswerId returns.
TEST(CqAnswer, ANewAnswerHasNoIdCategoryNotApplicableAndNoText)
{
    CqAnswer a;
    EXPECT_EQ(a.GetId(), -1);
    EXPECT_EQ(a.GetCategory(), CqAnswer::catNotApplicable);
    EXPECT_EQ(a.GetText(), "");
    EXPECT_EQ(a.GetFieldValues().GetCount(), 0);
    EXPECT_EQ(CqAnswer::GetAnyAnswerId(), 2509);
}

// Names match ignoring case but must otherwise be exact: a missing letter, a trailing space or a
// single letter is refused. On a refusal the out value is left as it was, which the -99 starting
// value shows.
TEST(CqAnswer, CategoryFromNameKnowsTheWordsAndRefusesOthers)
{
    struct Case {
        const char* word;
        bool known;
        int32_t category;
    };
    const Case cases[] = {
        {"Positive", true, 1},
        {"NegativeDenied", true, 2},
        {"Sometimes", true, 3},
        {"DontKnow", true, 4},
        {"NotApplicable", true, 5},
        {"skipped", true, 6},
        {"NEGATIVEREPORTED", true, 7},
        {"", false, 0},
        {"Positiv", false, 0},
        {"Positive ", false, 0},
        {"P", false, 0},
    };
    for (const Case& c : cases) {
        int32_t category = -99;
        EXPECT_EQ(CqAnswer::CategoryFromName(c.word, category), c.known) << c.word;
        EXPECT_EQ(category, c.known ? c.category : -99) << c.word;
    }
}

// Only P, ND, NR and NA are recognised, ignoring case. Any other code, including an empty one or a
// full category name, leaves the earlier category 3 in place.
TEST(CqAnswer, SetCategoryCodeKnowsFourCodesAndLeavesTheCategoryOtherwise)
{
    struct Case {
        const char* code;
        int32_t category;
    };
    const Case cases[] = {
        {"P", 1}, {"nd", 2}, {"nr", 7}, {"NA", 5}, {"X", 3}, {"", 3}, {"Positive", 3},
    };
    for (const Case& c : cases) {
        CqAnswer a;
        a.Set(1, CqAnswer::catSometimes, "t");
        a.SetCategoryCode(c.code);
        EXPECT_EQ(a.GetCategory(), c.category) << c.code;
    }
}

// IsNegative is true for both negative kinds, denied (2) and reported (7). Category 8 satisfies
// none of the predicates.
TEST(CqAnswer, CategoryPredicates)
{
    struct Case {
        int32_t category;
        bool positive, negativeDenied, negativeReported, negative;
    };
    const Case cases[] = {
        {1, true, false, false, false},  {2, false, true, false, true},   {7, false, false, true, true},
        {3, false, false, false, false}, {8, false, false, false, false},
    };
    for (const Case& c : cases) {
        CqAnswer a;
        a.Set(1, c.category, "t");
        EXPECT_EQ(a.IsPositive(), c.positive) << c.category;
        EXPECT_EQ(a.IsNegativeDenied(), c.negativeDenied) << c.category;
        EXPECT_EQ(a.IsNegativeReported(), c.negativeReported) << c.category;
        EXPECT_EQ(a.IsNegative(), c.negative) << c.category;
    }
}

// Ids and field values are ignored. Texts compare ignoring case but must otherwise match exactly,
// so a trailing space makes them differ.
TEST(CqAnswer, IsEqualComparesCategoryAndTextIgnoringCaseButNotIdsOrValues)
{
    CqAnswer a, b;
    a.Set(1, 1, "Yes");
    b.Set(2, 1, "yES");
    b.SetFieldText(1, "x");
    EXPECT_TRUE(a.IsEqual(b));
    b.Set(2, 2, "Yes");
    EXPECT_FALSE(a.IsEqual(b));
    b.Set(1, 1, "Yes ");
    EXPECT_FALSE(a.IsEqual(b));
}

// Field texts lose leading and trailing whitespace. Setting the same index again replaces the
// value rather than adding one, an unset index reads as empty, and Set clears all field values.
TEST(CqAnswer, FieldTextsAreTrimmedAndReplaced)
{
    CqAnswer a;
    a.SetFieldText(3, " \t12  ");
    EXPECT_EQ(a.GetFieldText(3), "12");
    a.SetFieldText(3, "13");
    EXPECT_EQ(a.GetFieldText(3), "13");
    EXPECT_EQ(a.GetFieldValues().GetCount(), 1);
    EXPECT_EQ(a.GetFieldText(4), "");
    a.Set(1, 1, "x");
    EXPECT_EQ(a.GetFieldText(3), "");
}

// Only brackets that hold digits are placeholders; [x], [], [-1] and unclosed brackets stay as
// written. An empty or missing field gives (not entered), and so do [01], which does not reach
// field 1, and a number too large for any field. Field 5's "[1]" is inserted without being scanned
// again, and in [[1]] only the inner placeholder is replaced.
TEST(CqAnswer, FillFieldValuesReplacesOnlyNumberedPlaceholdersInOnePass)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Field 1 holds "2", field 2 is empty, field 5 holds a value that itself
    // looks like a placeholder.
    const Case cases[] = {
        {"Smokes [1] packs a day for [2] years", "Smokes 2 packs a day for (not entered) years"},
        {"[1] and [9]", "2 and (not entered)"},
        {"no brackets", "no brackets"},
        {"a]b[c]", "a]b[c]"},
        {"[x] [1]", "[x] 2"},
        {"[5]", "[1]"},
        {"[", "["},
        {"[1", "[1"},
        {"[[1]]", "[2]"},
        {"[]", "[]"},
        {"[01]", "(not entered)"},
        {"[99999999999]", "(not entered)"},
        {"[-1]", "[-1]"},
        {"", ""},
    };
    CqAnswer a;
    a.SetFieldText(1, "2");
    a.SetFieldText(2, "");
    a.SetFieldText(5, "[1]");
    for (const Case& c : cases)
        EXPECT_EQ(a.FillFieldValues(c.text), c.expected) << c.text;
}

TEST(CqAnswer, CopyToFillsTheRecordAndKeepsItsSize)
{
    CqAnswer a;
    a.Set(12, CqAnswer::catNegativeReported, "Never");
    QAnswerInfo info;
    // The record is filled with 0xAB first, so any field that CopyTo did not write would show up.
    std::memset(&info, 0xAB, sizeof info);
    info.cbSize = sizeof(QAnswerInfo);
    CqStatus status;
    ASSERT_TRUE(a.CopyTo(&info, status));
    EXPECT_EQ(status.GetErc(), 0);
    EXPECT_EQ(info.cbSize, static_cast<int32_t>(sizeof(QAnswerInfo)));
    EXPECT_EQ(info.idAnswer, 12);
    // lReserved is cleared to 0, and pszText points at the answer's own string.
    EXPECT_EQ(info.lReserved, 0);
    EXPECT_EQ(info.lCategory, 7);
    EXPECT_EQ(info.pszText, a.GetTextRef().c_str());
    // A second call with the same record succeeds.
    EXPECT_TRUE(a.CopyTo(&info, status));
}

// A record 4 bytes too large is refused with VEXA_ERC_ANSWER_INFO_SIZE, and idAnswer keeps 77, so
// nothing was written. A null record gives the same code. Tracing is switched off before the null
// call, so the file must hold the size message exactly once.
TEST(CqAnswer, CopyToRefusesAWrongSizeWithOneTraceLine)
{
    const auto path = std::filesystem::temp_directory_path() / "vexa_model_answer_trace.txt";
    std::filesystem::remove(path);
    InitTrace(path.string());
    SetTraceEnabled(1);
    CqAnswer a;
    a.Set(12, 1, "Yes");
    QAnswerInfo info{};
    info.cbSize = sizeof(QAnswerInfo) + 4;
    info.idAnswer = 77;
    CqStatus status;
    EXPECT_FALSE(a.CopyTo(&info, status));
    SetTraceEnabled(0);
    EXPECT_EQ(status.GetErc(), VEXA_ERC_ANSWER_INFO_SIZE);
    EXPECT_EQ(info.idAnswer, 77);
    EXPECT_FALSE(a.CopyTo(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_ANSWER_INFO_SIZE);

    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The line names the stated size 28, which is the real size 24 plus the 4 added above.
    const std::string expected = "CqAnswer::CopyTo - cbSize:28, sizeof(QAnswerInfo):24\r\n";
    const std::string text = ss.str();
    const size_t first = text.find(expected);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(expected, first + 1), std::string::npos);
    std::filesystem::remove(path);
}

TEST(CqAnswer, FillItemInfoFillsIdAndTextAndRefusesWrongSizes)
{
    CqAnswer a;
    a.Set(3, 1, "Yes");
    QAnswerItemInfo item;
    // The record is filled with 0xCD first, so fields that were not written would show; ichHotKey
    // and lReserved must come back as 0.
    std::memset(&item, 0xCD, sizeof item);
    item.cbSize = sizeof(QAnswerItemInfo);
    CqStatus status;
    ASSERT_TRUE(a.FillItemInfo(&item, status));
    EXPECT_EQ(item.cbSize, static_cast<int32_t>(sizeof(QAnswerItemInfo)));
    EXPECT_EQ(item.idAnswer, 3);
    EXPECT_EQ(item.ichHotKey, 0);
    EXPECT_EQ(item.lReserved, 0);
    EXPECT_EQ(item.pszText, a.GetTextRef().c_str());
    EXPECT_TRUE(a.FillItemInfo(&item, status));

    // A size smaller than the record is refused as well.
    item.cbSize = 16;
    EXPECT_FALSE(a.FillItemInfo(&item, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_ANSWER_INFO_SIZE);
}

TEST(CqAnswer, StoredFormFollowsTheStreamRules)
{
    CqAnswer a;
    a.Set(41, 2, "No");
    a.SetFieldText(7, "abc");
    const auto bytes = modeltest::Store([&](CArchive& ar) { a.Serialize(ar); });
    // Version 2 layout: version, id, category and text, then the count of field values and each
    // index with its text.
    EXPECT_EQ(bytes, Bytes().U32(2).I32(41).I32(2).Str("No").U32(1).I32(7).Str("abc").Get());
}

TEST(CqAnswer, ReadsVersionOneWithoutFieldValues)
{
    CqAnswer a;
    a.SetFieldText(1, "old");
    // The version 1 body ends after the text, so the reader must not expect a field-value count.
    modeltest::Load(Bytes().U32(1).I32(5).I32(3).Str("Sometimes").Get(), [&](CArchive& ar) { a.Serialize(ar); });
    EXPECT_EQ(a.GetId(), 5);
    EXPECT_EQ(a.GetCategory(), 3);
    EXPECT_EQ(a.GetText(), "Sometimes");
}

TEST(CqAnswer, AnUnknownVersionFailsTheRead)
{
    // Versions 0 and 3 both fail with badSchema before anything is assigned, so the text stays
    // "kept".
    for (uint32_t nVersion : {0u, 3u}) {
        CqAnswer a;
        a.Set(1, 1, "kept");
        EXPECT_EQ(archtest::ArchiveFailureCause([&] {
                      modeltest::Load(Bytes().U32(nVersion).I32(5).I32(3).Str("x").Get(),
                                      [&](CArchive& ar) { a.Serialize(ar); });
                  }),
                  CArchiveException::badSchema)
            << "no exception for version " << nVersion;
        EXPECT_EQ(a.GetText(), "kept");
    }
}

TEST(CqAnswer, TwoFieldValuesSurviveARoundTripThroughAnObjectReference)
{
    CqAnswer source;
    source.Set(8, 1, "[1] cups, [2] times");
    source.SetFieldText(1, "3");
    source.SetFieldText(2, "4");
    const CqAnswer* pSource = &source;
    // Writing through a pointer adds the class tag. Reading creates a new answer, which the test
    // must delete.
    const auto bytes = modeltest::Store([&](CArchive& ar) { ar << pSource; });
    CqAnswer* pRead = nullptr;
    modeltest::Load(bytes, [&](CArchive& ar) { ar >> pRead; });
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetFieldText(1), "3");
    EXPECT_EQ(pRead->GetFieldText(2), "4");
    EXPECT_EQ(pRead->FillFieldValues(pRead->GetText()), "3 cups, 4 times");
    delete pRead;
}

TEST(CqAnswer, AVersionableAnswerIsAcceptedUnderAnyStoredSchema)
{
    // Class tag with schema 1, body in version 1.
    const auto bytes = Bytes().NewClass(1, "CqAnswer").U32(1).I32(5).I32(1).Str("Yes").Get();
    CqAnswer* p = nullptr;
    // The body's own version word decides the layout, whatever schema number the class tag
    // carries.
    modeltest::Load(bytes, [&](CArchive& ar) { ar >> p; });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetText(), "Yes");
    delete p;
}

TEST(CqAnswer, AnAbsurdFieldValueCountIsRefused)
{
    CqAnswer a;
    // A field-value count far beyond the bytes that follow makes the read throw.
    EXPECT_THROW(modeltest::Load(Bytes().U32(2).I32(5).I32(3).Str("x").U32(0x10000000).Get(),
                                 [&](CArchive& ar) { a.Serialize(ar); }),
                 CArchiveException);
}

TEST(CqAnswer, FieldProtocol)
{
    // There are three descriptors: Id, which is read-only, Description as a string and Category as
    // an int32. Setting field 9 returns true and changes nothing.
    CqAnswer a;
    a.Set(4, 2, "No");
    CqFieldInfoPtrArray info;
    a.GetFieldInfo(info);
    ASSERT_EQ(info.GetSize(), 3);
    EXPECT_EQ(info[0]->GetLabel(), "Id");
    EXPECT_FALSE(info[0]->GetEditable());
    EXPECT_EQ(info[1]->GetLabel(), "Description");
    EXPECT_EQ(info[1]->GetType(), CqVtString);
    EXPECT_EQ(info[2]->GetLabel(), "Category");
    EXPECT_EQ(info[2]->GetType(), CqVtInt32);

    EXPECT_EQ(a.GetFieldValue(0), CqVariant(int32_t{4}));
    EXPECT_EQ(a.GetFieldValue(1), CqVariant(std::string("No")));
    EXPECT_EQ(a.GetFieldValue(2), CqVariant(int32_t{2}));
    EXPECT_EQ(CqGetVariantType(a.GetFieldValue(3)), CqVtEmpty);

    EXPECT_TRUE(a.SetFieldValue(1, std::string("Nope")));
    EXPECT_TRUE(a.SetFieldValue(2, int32_t{7}));
    EXPECT_TRUE(a.SetFieldValue(9, int32_t{1}));
    // A value of another type gives the neutral value, not garbage.
    EXPECT_TRUE(a.SetFieldValue(0, std::string("12")));
    EXPECT_EQ(a.GetId(), 0);
    EXPECT_EQ(a.GetText(), "Nope");
    EXPECT_EQ(a.GetCategory(), 7);

    // Clone returns a new CqAnswer that the caller owns, and it is equal by IsEqual.
    std::unique_ptr<CqDataItem> clone(a.Clone());
    auto* pClone = dynamic_cast<CqAnswer*>(clone.get());
    ASSERT_NE(pClone, nullptr);
    EXPECT_TRUE(pClone->IsEqual(a));
}

TEST(CqAnswer, CompareFieldOrdersByTheFieldThenTheOther)
{
    CqAnswer a, b;
    a.Set(1, 1, "Yes");
    b.Set(2, 2, "yes");
    // Comparing field 0 orders by id, so 1 against 2 gives -1.
    EXPECT_EQ(a.CompareField(&b, 0), -1);
    // The texts are equal ignoring case, so the categories decide, and 1 < 2 gives -1.
    EXPECT_EQ(a.CompareField(&b, 1), -1);  // texts equal ignoring case, then categories
    EXPECT_EQ(b.CompareField(&a, 2), 1);
    b.Set(2, 1, "No");
    EXPECT_GT(a.CompareField(&b, 1), 0);
    EXPECT_GT(a.CompareField(&b, 2), 0);  // categories equal, then texts
    // An unknown field, or an item that is not an answer, compares as 0.
    EXPECT_EQ(a.CompareField(&b, 5), 0);
    CqGender g;
    EXPECT_EQ(a.CompareField(&g, 0), 0);
}

// Assign copies everything, field values included, from another answer. A source that is not an
// answer, or the answer itself, leaves it unchanged.
TEST(CqAnswer, AssignCopiesOnlyFromAnotherAnswer)
{
    CqAnswer a, b;
    a.Set(1, 1, "Yes");
    b.Set(2, 2, "No");
    b.SetFieldText(1, "v");
    a.Assign(&b);
    EXPECT_EQ(a.GetId(), 2);
    EXPECT_EQ(a.GetFieldText(1), "v");
    CqGender g;
    a.Assign(&g);
    EXPECT_EQ(a.GetId(), 2);
    a.Assign(&a);
    EXPECT_EQ(a.GetText(), "No");
}

TEST(CqAnswerPtrArray, FindersByIdEqualityAndTextAndCategory)
{
    CqAnswerPtrArray arr;
    auto add = [&arr](int32_t id, int32_t cat, const char* text) {
        auto* p = new CqAnswer;
        p->Set(id, cat, text);
        arr.Add(p);
    };
    add(1, 1, "Yes");
    add(2, 2, "No");
    add(3, 1, "YES");
    add(1, 3, "Sometimes");

    // Two answers share id 1: FindById returns the first and Lookup returns the last.
    EXPECT_EQ(arr.FindById(1), arr.GetAt(0));
    EXPECT_EQ(arr.Lookup(1), arr.GetAt(3));
    EXPECT_EQ(arr.IndexOfId(3), 2);
    EXPECT_EQ(arr.IndexOfId(9), -1);

    CqAnswer probe;
    probe.Set(-1, 1, "yes");
    // FindEqual compares category and text ignoring case, so the probe with id -1 finds "Yes".
    EXPECT_EQ(arr.FindEqual(probe), arr.GetAt(0));

    CqAnswer* found = nullptr;
    int32_t pos = -2;
    // The text match ignores case. On a miss, found is reset to null and pos to -1.
    EXPECT_TRUE(arr.FindByTextAndCategory("yes", 1, found, pos));
    EXPECT_EQ(pos, 0);
    EXPECT_TRUE(arr.FindByTextAndCategory("sometimes", 3, found, pos));
    EXPECT_EQ(found, arr.GetAt(3));
    EXPECT_FALSE(arr.FindByTextAndCategory("No", 1, found, pos));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(pos, -1);
}

}  // namespace
