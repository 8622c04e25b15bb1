/*
 * Checks CqAgeRange and its pointer array: day ranges that include both bounds, the any-age
 * preset, and equality on the day bounds alone. Also covered are the version-2 stored form, which
 * rejects version 1 and leaves the object intact, and the indexed field protocol. The array's
 * finders by description, days and id are exercised, along with CopyTo, which produces new
 * objects.
 */
#include <gtest/gtest.h>

#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

TEST(CqAgeRange, IsInRangeIncludesBothBounds)
{
    CqAgeRange range;
    // Arguments are id, minimum days, maximum days, description. 365 and 730 are both inside, 364
    // and 731 are not.
    range.Set(9, 365, 730, "Toddler");
    CqAgeRange any;
    // The preset has id 52, description "Any Age" and covers 0 to 65534 days, so 65535 and -1 fall
    // outside.
    any.SetAnyAge();
    struct Case {
        const CqAgeRange* range;
        int32_t days;
        bool in;
    };
    const Case cases[] = {
        {&range, 364, false}, {&range, 365, true}, {&range, 730, true},  {&range, 731, false},
        {&any, 0, true},      {&any, 65534, true}, {&any, 65535, false}, {&any, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.range->IsInRange(c.days), c.in) << c.range->GetDescription() << " " << c.days;
    EXPECT_EQ(any.GetId(), 52);
    EXPECT_EQ(any.GetDescription(), "Any Age");
}

TEST(CqAgeRange, EqualityComparesOnlyTheDays)
{
    // Different ids and descriptions, same days: equal.
    CqAgeRange a, b;
    a.Set(1, 0, 6570, "Child");
    b.Set(2, 0, 6570, "Minor");
    EXPECT_TRUE(a.IsEqual(b));
    b.SetMaxDays(6571);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(CqAgeRange, StoredFormAndVersions)
{
    CqAgeRange a;
    a.Set(3, 10, 20, "Teen");
    const auto bytes = modeltest::Store([&](CArchive& ar) { a.Serialize(ar); });
    // Version 2, then id, minimum, maximum and description.
    EXPECT_EQ(bytes, Bytes().U32(2).I32(3).I32(10).I32(20).Str("Teen").Get());

    CqAgeRange read;
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetId(), 3);
    EXPECT_EQ(read.GetMaxDays(), 20);
    EXPECT_EQ(read.GetDescription(), "Teen");

    // Only version 2 is read; version 1 fails instead of misaligning.
    CqAgeRange kept;
    kept.Set(1, 2, 3, "kept");
    EXPECT_THROW(modeltest::Load(Bytes().U32(1).I32(3).I32(10).I32(20).Str("x").Get(),
                                 [&](CArchive& ar) { kept.Serialize(ar); }),
                 CArchiveException);
    // The rejected load leaves the earlier description in place.
    EXPECT_EQ(kept.GetDescription(), "kept");
}

TEST(CqAgeRange, FieldProtocolAndComparison)
{
    CqAgeRange a, b;
    a.Set(1, 10, 20, "b");
    b.Set(2, 10, 30, "A");
    // Index 0 compares ids (1 < 2). Index 1 compares minimum days, which tie at 10, then maximum,
    // 20 < 30. Index 3 is the description.
    EXPECT_EQ(a.CompareField(&b, 0), -1);
    EXPECT_EQ(a.CompareField(&b, 1), -1);  // same minimum, then maximum
    EXPECT_EQ(a.CompareField(&b, 2), -1);
    EXPECT_GT(a.CompareField(&b, 3), 0);
    CqGender g;
    // Comparing against an object of another class gives 0.
    EXPECT_EQ(a.CompareField(&g, 1), 0);

    CqFieldInfoPtrArray info;
    a.GetFieldInfo(info);
    ASSERT_EQ(info.GetSize(), 4);
    EXPECT_EQ(info[1]->GetLabel(), "Min Days");
    EXPECT_EQ(info[3]->GetType(), CqVtString);

    EXPECT_TRUE(a.SetFieldValue(1, int32_t{5}));
    EXPECT_TRUE(a.SetFieldValue(3, std::string("New")));
    EXPECT_TRUE(a.SetFieldValue(8, int32_t{5}));
    EXPECT_EQ(a.GetFieldValue(1), CqVariant(int32_t{5}));
    EXPECT_EQ(a.GetFieldValue(3), CqVariant(std::string("New")));
}

TEST(CqAgeRangePtrArray, FindersAndCopies)
{
    CqAgeRangePtrArray arr;
    auto* adult = new CqAgeRange;
    adult->Set(5, 6570, 65534, "Adult");
    auto* any = new CqAgeRange;
    any->SetAnyAge();
    arr.Add(adult);
    arr.Add(any);

    CqAgeRange* found = nullptr;
    // Description lookup ignores case but needs the whole text. A miss sets the out pointer to
    // null.
    EXPECT_TRUE(arr.FindByDescription("ANY AGE", found));
    EXPECT_EQ(found, any);
    EXPECT_FALSE(arr.FindByDescription("Any", found));
    EXPECT_EQ(found, nullptr);

    CqAgeRange probe;
    probe.Set(-1, 0, 65534, "x");
    // The probe's id and description differ, but its 0 to 65534 days equal the any-age entry.
    EXPECT_EQ(arr.FindEqual(probe), any);

    EXPECT_TRUE(arr.FindById(5));
    CqAgeRange* byId = nullptr;
    // The out pointer is optional, and here receives the any-age entry with id 52.
    EXPECT_TRUE(arr.FindById(52, &byId));
    EXPECT_EQ(byId, any);
    EXPECT_FALSE(arr.FindById(6, &byId));

    CqAgeRangePtrArray copies;
    // The copies are new objects with the same values, not the original pointers.
    arr.CopyTo(copies);
    ASSERT_EQ(copies.GetSize(), 2);
    EXPECT_NE(copies[0], adult);
    EXPECT_EQ(copies[0]->GetDescription(), "Adult");
}

}  // namespace
