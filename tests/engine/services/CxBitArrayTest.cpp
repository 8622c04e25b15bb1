/*
 * Tests for the bit array: sizes kept in whole bytes plus one spare byte, indexes outside the
 * array ignored, resizing that keeps the leading bytes, the ascending list of set bits, and a
 * stored form made of a version word, a byte count and the bytes. RegisterServicesClasses runs
 * before the archive is used.
 */
#include <gtest/gtest.h>

#include "services/CxBitArray.h"
#include "ArchiveTestUtil.h"
#include "services/ServicesRegistration.h"

using archtest::Bytes;

namespace {

TEST(CxBitArray, SetAtGrowGrowsToWholeBytesWithTheSpareByte)
{
    CxBitArray bits;
    // Bit 9 needs 9/8 + 1 = 2 bytes, so the size becomes 16 bits. A negative index changes
    // nothing.
    bits.SetAtGrow(9, true);
    EXPECT_EQ(bits.GetByteCount(), 2);
    EXPECT_EQ(bits.GetSize(), 16);
    for (int32_t b = 0; b < 16; ++b)
        EXPECT_EQ(bits.GetAt(b), b == 9) << b;
    bits.SetAtGrow(-1, true);
    EXPECT_EQ(bits.GetSize(), 16);
}

TEST(CxBitArray, BitsOutsideTheArrayAreIgnored)
{
    CxBitArray bits;
    bits.SetSize(15);
    // Fifteen bits round up to two bytes, giving 16 bits. Index 20 lies beyond them, so it is
    // neither stored nor grows the array.
    EXPECT_EQ(bits.GetSize(), 16);
    bits.SetAt(20, true);
    EXPECT_EQ(bits.GetSize(), 16);
    EXPECT_FALSE(bits.GetAt(20));
    EXPECT_FALSE(bits.GetAt(-1));
    bits.SetAt(15, true);
    EXPECT_TRUE(bits.GetAt(15));
    bits.SetAt(15, false);
    EXPECT_FALSE(bits.GetAt(15));
}

TEST(CxBitArray, SetSizeByteCounts)
{
    struct Case {
        int32_t bits;
        int32_t bytes;
    };
    // A positive count takes count/8 + 1 bytes, so 8 bits take 2. Zero takes none, and -5 leaves
    // the 3 bytes set for 16 bits.
    const Case cases[] = {{0, 0}, {1, 1}, {7, 1}, {8, 2}, {15, 2}, {16, 3}, {-5, 3}};
    CxBitArray bits;
    for (const Case& c : cases) {
        bits.SetSize(c.bits);
        EXPECT_EQ(bits.GetByteCount(), c.bytes) << c.bits;
    }
}

TEST(CxBitArray, GrowingKeepsTheBitsAndShrinkingKeepsTheFirstBytes)
{
    CxBitArray bits;
    bits.SetAtGrow(3, true);
    bits.SetAtGrow(20, true);
    EXPECT_TRUE(bits.GetAt(3));
    EXPECT_TRUE(bits.GetAt(20));
    // Seven bits keep one byte, the one holding bit 3. Bit 20 was in the third byte, so it is
    // dropped.
    bits.SetSize(7);
    EXPECT_EQ(bits.GetByteCount(), 1);
    EXPECT_TRUE(bits.GetAt(3));
    EXPECT_FALSE(bits.GetAt(20));
    bits.SetSize(0);
    EXPECT_EQ(bits.GetSize(), 0);
}

TEST(CxBitArray, SetBitsAscending)
{
    CxBitArray bits;
    EXPECT_TRUE(bits.GetSetBits().empty());
    for (int32_t b : {17, 0, 8, 7})
        bits.SetAtGrow(b, true);
    // Growing with false adds bytes but no entry in the set-bit list.
    bits.SetAtGrow(30, false);
    EXPECT_EQ(bits.GetSetBits(), (std::vector<int32_t>{0, 7, 8, 17}));
}

TEST(CxBitArray, StoredFormAndVersions)
{
    RegisterServicesClasses();
    CxBitArray bits;
    bits.SetAtGrow(0, true);
    bits.SetAtGrow(9, true);
    const auto bytes = archtest::Store([&](CArchive& ar) { bits.Serialize(ar); });
    // The stored form is version word 1 and byte count 2. Bit 0 is the low bit of the first byte,
    // and bit 9 is the second-lowest bit of the next byte.
    EXPECT_EQ(bytes, Bytes().U32(1).I32(2).U8(0x01).U8(0x02).Get());

    CxBitArray read;
    archtest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetBytes(), bits.GetBytes());

    CxBitArray kept(bits);
    // Version 2 is refused with an exception, and the array keeps its bytes.
    EXPECT_THROW(archtest::Load(Bytes().U32(2).I32(1).U8(0xFF).Get(), [&](CArchive& ar) { kept.Serialize(ar); }),
                 CArchiveException);
    EXPECT_EQ(kept.GetBytes(), bits.GetBytes());
    // A byte count beyond the stream fails without touching the array.
    EXPECT_THROW(archtest::Load(Bytes().U32(1).I32(1000).U8(0xFF).Get(), [&](CArchive& ar) { kept.Serialize(ar); }),
                 CArchiveException);
    // A negative count is refused as well.
    EXPECT_THROW(archtest::Load(Bytes().U32(1).I32(-1).Get(), [&](CArchive& ar) { kept.Serialize(ar); }),
                 CArchiveException);
    EXPECT_EQ(kept.GetBytes(), bits.GetBytes());
}

}  // namespace
