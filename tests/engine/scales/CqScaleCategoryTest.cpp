/*
 * Checks how a scale category is archived, read back and copied into the API record. The stored
 * form is a version word followed by the fields in a fixed order. Version 1 lacks the hidden flag
 * and the filter, and other versions throw without changing the category. Arrays round-trip byte
 * for byte, and an object written twice into one stream is read back as two separate copies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "scales/CqScaleCategory.h"
#include "services/CqStatus.h"
#include "ScalesTestUtil.h"
#include "vexa/vexaapi.h"

using scalestest::Bytes;

namespace {

// Every field gets a distinct non-default value, so a round trip or failed load that touched any
// field would be caught.
CqScaleCategory SampleCategory()
{
    CqScaleCategory c;
    c.m_lId = 3;
    c.m_bEnabled = true;
    c.m_bHidden = true;
    c.m_strName = "Depression";
    c.m_strSecondText = "second";
    c.m_strFilter = "Adult";
    c.m_lQSetId = 120;
    c.m_lDefaultScaleId = 7;
    c.m_lSelectedScaleId = 9;
    return c;
}

// Compares field by field through the getters, since the tests need equality of every stored
// field.
void ExpectSameCategory(const CqScaleCategory& a, const CqScaleCategory& b)
{
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_EQ(a.IsEnabled(), b.IsEnabled());
    EXPECT_EQ(a.IsHidden(), b.IsHidden());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetSecondText(), b.GetSecondText());
    EXPECT_EQ(a.GetFilter(), b.GetFilter());
    EXPECT_EQ(a.GetQSetId(), b.GetQSetId());
    EXPECT_EQ(a.GetDefaultScaleId(), b.GetDefaultScaleId());
    EXPECT_EQ(a.GetSelectedScaleId(), b.GetSelectedScaleId());
}

TEST(ScaleCategoryArchive, WritesTheFormatsFieldsInOrder)
{
    const CqScaleCategory c = SampleCategory();
    const auto bytes = scalestest::Store([&](CArchive& ar) { const_cast<CqScaleCategory&>(c).Serialize(ar); });
    // The stored order is: version 2, id, enabled as a word, name, second text, QSet id, the
    // default scale id twice, the selected id, the hidden flag as a word, and the filter last.
    const auto expected = Bytes()
                              .U32(2)
                              .I32(3)
                              .U32(1)
                              .Str("Depression")
                              .Str("second")
                              .I32(120)
                              .I32(7)
                              .I32(7)
                              .I32(9)
                              .U32(1)
                              .Str("Adult")
                              .Get();
    EXPECT_EQ(bytes, expected);
}

TEST(ScaleCategoryArchive, Version1ReadsWithoutHiddenFlagAndFilterAndKeepsTheSecondDefault)
{
    // The two default slots differ here (11 and 12), and the later one wins. The stream ends after
    // the selected id, so hidden and filter stay at their defaults.
    const auto bytes = Bytes().U32(1).I32(4).U32(2).Str("Pain").Str("x").I32(50).I32(11).I32(12).I32(13).Get();
    CqScaleCategory c;
    scalestest::Load(bytes, [&](CArchive& ar) { c.Serialize(ar); });
    EXPECT_EQ(c.GetId(), 4);
    EXPECT_FALSE(c.IsEnabled());  // only 1 means enabled
    EXPECT_FALSE(c.IsHidden());
    EXPECT_EQ(c.GetFilter(), "");
    EXPECT_EQ(c.GetDefaultScaleId(), 12);
    EXPECT_EQ(c.GetSelectedScaleId(), 13);
}

TEST(ScaleCategoryArchive, UnknownVersionsFailAndLeaveTheCategory)
{
    for (uint32_t nVersion : {0u, 3u}) {
        CqScaleCategory c = SampleCategory();
        // Versions 0 and 3 both throw. Afterward the category must still equal a fresh sample, so
        // a failed read assigns nothing.
        EXPECT_THROW(scalestest::Load(Bytes().U32(nVersion).I32(1).Get(), [&](CArchive& ar) { c.Serialize(ar); }),
                     CArchiveException);
        ExpectSameCategory(c, SampleCategory());
    }
}

TEST(ScaleCategoryArchive, ArrayRoundTripAndDamagedStreams)
{
    CqScaleCategoryPtrArray arr;
    arr.Add(new CqScaleCategory(SampleCategory()));
    auto* pSecond = new CqScaleCategory;
    pSecond->m_lId = 8;
    pSecond->m_strName = "Anxiety";
    arr.Add(pSecond);
    const auto bytes = scalestest::Store([&](CArchive& ar) { arr.Serialize(ar); });

    CqScaleCategoryPtrArray read;
    scalestest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    ExpectSameCategory(*read[0], *arr[0]);
    ExpectSameCategory(*read[1], *arr[1]);
    EXPECT_EQ(scalestest::Store([&](CArchive& ar) { read.Serialize(ar); }), bytes);

    auto readOne = [](CArchive& ar) {
        CqScaleCategoryPtrArray a;
        a.Serialize(ar);
    };
    // Each attempt reads into a fresh array, so a partial read cannot leak into the next one.
    scalestest::ExpectEveryTruncationFails(bytes, readOne);
    scalestest::ExpectCorruptionIsContained(bytes, readOne);
}

// An owning array whose stored data names one category twice holds two
// categories of its own, so nothing is deleted twice.
TEST(ScaleCategoryArchive, BackReferencesBecomeCopiesInAnOwningArray)
{
    CqScaleCategory c = SampleCategory();
    const auto bytes = scalestest::Store([&](CArchive& ar) {
        ar << uint32_t{1} << uint32_t{1} << uint32_t{2};
        // The same object is written twice, so the archive stores the second as a reference back
        // to the first.
        ar << &c << &c;
    });
    CqScaleCategoryPtrArray read;
    scalestest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    // Distinct pointers prove the second entry is a copy of its own, not the first object again.
    EXPECT_NE(read[0], read[1]);
    ExpectSameCategory(*read[1], c);
}

TEST(ScaleCategoryRecord, FillsIdNameAndDefaultOnly)
{
    CqScaleCategory c = SampleCategory();
    c.m_strName = std::string(200, 'x');
    // Filling the buffer with 0xEE first shows that the name's terminator is written. The
    // 200-character name comes back as its first 127 characters.
    std::vector<uint8_t> raw(sizeof(QScaleCategoryInfo), 0xEE);
    auto* pInfo = reinterpret_cast<QScaleCategoryInfo*>(raw.data());
    pInfo->cbSize = 140;
    CqStatus status;
    ASSERT_TRUE(c.GetApiCategory(pInfo, status));
    EXPECT_EQ(pInfo->lCategoryId, 3);
    EXPECT_EQ(std::string(pInfo->szName), std::string(127, 'x'));
    EXPECT_EQ(pInfo->lDefaultScaleId, 7);

    // A cbSize of 140 is accepted and 139 is refused with the size error. The refusal leaves every
    // byte of the record as it was.
    pInfo->cbSize = 139;
    const std::vector<uint8_t> before = raw;
    EXPECT_FALSE(c.GetApiCategory(pInfo, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SCALE_CATEGORY_SIZE);
    EXPECT_EQ(raw, before);
    EXPECT_FALSE(c.GetApiCategory(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SCALE_CATEGORY_NULL);
}

}  // namespace
