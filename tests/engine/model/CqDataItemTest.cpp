/*
 * Tests the defaults of the base CqDataItem and the CqVariant type codes and conversions.
 * CqFieldInfo stores only its version, so a descriptor read from a stream comes back with default
 * values, and reading a descriptor array appends to what is already there.
 */
#include <gtest/gtest.h>

#include "model/CqDataItem.h"
#include "model/CqFieldInfo.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

TEST(CqDataItem, BaseBehaviour)
{
    // The base item gives an empty string for every field and no clone. It accepts and ignores
    // field sets, compares equal, has no descriptors and stores only version 1.
    CqDataItem item;
    EXPECT_EQ(item.GetFieldValue(0), CqVariant(std::string()));
    EXPECT_EQ(CqGetVariantType(item.GetFieldValue(0)), CqVtString);
    EXPECT_EQ(item.Clone(), nullptr);
    EXPECT_TRUE(item.SetFieldValue(3, int32_t{1}));
    EXPECT_EQ(item.CompareField(&item, 0), 0);
    CqFieldInfoPtrArray info;
    item.GetFieldInfo(info);
    EXPECT_TRUE(info.IsEmpty());
    EXPECT_EQ(modeltest::Store([&](CArchive& ar) { item.Serialize(ar); }), Bytes().U32(1).Get());
}

TEST(CqVariant, TypeCodesAndReads)
{
    struct Case {
        CqVariant value;
        uint32_t type;
        int32_t asInt;
        std::string asString;
    };
    // The type codes are 0, 3, 8, 11 and 17 for empty, int32, string, bool and uint8. Converting a
    // string to int gives 0 even when it holds digits, and converting a non-string to string gives
    // an empty string.
    const Case cases[] = {
        {CqVariant(), 0, 0, ""},      {CqVariant(int32_t{-4}), 3, -4, ""},    {CqVariant(std::string("7")), 8, 0, "7"},
        {CqVariant(true), 11, 1, ""}, {CqVariant(uint8_t{200}), 17, 200, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CqGetVariantType(c.value), c.type);
        EXPECT_EQ(CqVariantToInt32(c.value), c.asInt);
        EXPECT_EQ(CqVariantToString(c.value), c.asString);
    }
}

TEST(CqFieldInfo, OnlyTheVersionIsStored)
{
    CqFieldInfo info(4, "Label", CqVtString, false);
    info.SetPickerName("Picker");
    const auto bytes = modeltest::Store([&](CArchive& ar) { info.Serialize(ar); });
    EXPECT_EQ(bytes, Bytes().U32(1).Get());
    CqFieldInfo read;
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    // Reading gives index 0, editable, type 0 and empty texts. Only the copy constructor keeps the
    // picker name and the editable flag.
    EXPECT_EQ(read.GetIndex(), 0);
    EXPECT_TRUE(read.GetEditable());
    EXPECT_EQ(read.GetType(), 0u);
    EXPECT_EQ(read.GetLabel(), "");
    EXPECT_EQ(read.GetPickerName(), "");

    CqFieldInfo copy(info);
    EXPECT_EQ(copy.GetPickerName(), "Picker");
    EXPECT_FALSE(copy.GetEditable());
}

TEST(CqFieldInfoPtrArray, ReadingAppendsDescriptors)
{
    CqFieldInfoPtrArray source;
    source.Add(new CqFieldInfo(1, "A", CqVtInt32, true));
    const auto bytes = modeltest::Store([&](CArchive& ar) { source.Serialize(ar); });
    CqFieldInfoPtrArray target;
    target.Add(new CqFieldInfo(0, "Existing", CqVtInt32, true));
    modeltest::Load(bytes, [&](CArchive& ar) { target.Serialize(ar); });
    // Reading appends to the existing descriptors instead of clearing them, and the appended
    // descriptor has an empty label because labels are not stored.
    ASSERT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target[0]->GetLabel(), "Existing");
    EXPECT_EQ(target[1]->GetLabel(), "");
}

}  // namespace
