/*
 * Tests the V2 question-set category and its pointer array. The checks cover the defaults,
 * detail-level settings text applied and then read back, the finders, and the export to a
 * QCategoryInfo array. They also cover the stored form, which is a schema-6 category's bytes
 * followed by one four-byte word, and a read that rejects an unknown schema.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CqQSetCategory.h"
#include "model/CqQSetCategoryV2.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"

namespace {

// Only id, short name, detail level and bInSettings vary between calls. The title is always "Title
// " plus the short name and the value is 2.5f, which is what the item export checks. The array
// takes the pointer through Add.
CqQSetCategoryV2* Make(int32_t id, const std::string& shortName, int32_t nDetailLevel, bool bInSettings)
{
    auto* p = new CqQSetCategoryV2;
    p->Set(id, 64, 2.5f, "Title " + shortName, "TAG", shortName, 99, 1, 3, nDetailLevel, bInSettings, true, false,
           false, true, false, "d");
    return p;
}

TEST(CqQSetCategoryV2Test, DefaultsAndSettingsText)
{
    CqQSetCategoryV2 c;
    // A default-constructed category has extra -1 and detail level 10.
    EXPECT_EQ(c.GetExtra(), -1);
    EXPECT_EQ(c.GetDetailLevel(), 10);

    CqQSetCategoryV2PtrArray list;
    list.Add(Make(1, "Head", 10, true));
    list.Add(Make(2, "Neck", 10, false));
    list.Add(Make(64, "All", 10, true));
    // All three start at level 10, so the text is empty.
    EXPECT_EQ(list.GetDetailLevelSettings(), "");
    list.ApplyDetailLevelSettings("Head=3|Neck=4|All=2");
    // Of the three names applied, only Head comes back. Neck has bInSettings false, and All (id
    // 64) is left out even though its flag is set.
    EXPECT_EQ(list.GetDetailLevelSettings(), "Head=3");
    list.ApplyDetailLevelSettings("All_Categories=11");
    // Applying "All_Categories=11" leaves Neck at the 4 it got above.
    EXPECT_EQ(list.GetAt(1)->GetDetailLevel(), 4);
    list.ApplyDetailLevelSettings("All_Categories=5");
    // "All_Categories=5" moves Head to 5, so the text now reads "Head=5".
    EXPECT_EQ(list.GetDetailLevelSettings(), "Head=5");
    EXPECT_EQ(list.FindByShortName("Neck")->GetId(), 2);
    CqQSetCategoryV2* p = nullptr;
    EXPECT_TRUE(list.FindByTitle("Title Neck", p));
    EXPECT_EQ(p->GetId(), 2);

    CqStatus status;
    int32_t n = 0;
    QCategoryInfo* pItems = nullptr;
    // The call fills n with the item count and pItems with an array in list order, so item 0 is
    // Head.
    ASSERT_TRUE(list.GetQCategoryItems(&n, &pItems, status));
    ASSERT_EQ(n, 3);
    EXPECT_EQ(pItems[0].fValue, 2.5f);
    EXPECT_STREQ(pItems[0].szTitle, "Title Head");
}

TEST(CqQSetCategoryV2Test, StoredFormIsASchema6CategoryAndOneWord)
{
    CqQSetCategoryV2 v2;
    v2.Set(5, 64, 1.0f, "T", "TAG", "S", 123, 2, 7, 4, true, true, false, true, false, true, "data");
    v2.SetOID(CqOID("1.2"));
    const auto bytes = modeltest::Store([&](CArchive& ar) { v2.Serialize(ar); });

    // The same fields through a category of schema 6, then the extra word.
    CqQSetCategory c;
    // Patching the first byte to schema 6 and dropping the trailing four-byte extra word leaves
    // exactly what a plain category reads.
    auto asCategory = bytes;
    asCategory[0] = 6;
    asCategory.resize(asCategory.size() - 4);
    modeltest::Load(asCategory, [&](CArchive& ar) { c.Serialize(ar); });
    EXPECT_EQ(c.GetId(), 5);
    EXPECT_EQ(c.GetShortName(), "S");
    EXPECT_EQ(c.GetOID().GetText(), "1.2");
    EXPECT_TRUE(c.IsFlag5());

    CqQSetCategoryV2PtrArray list;
    // The copy is owned by the array; v2 itself stays on the stack.
    list.Add(new CqQSetCategoryV2(v2));
    const auto arrayBytes = modeltest::Store([&](CArchive& ar) { list.Serialize(ar); });
    CqQSetCategoryV2PtrArray read;
    modeltest::Load(arrayBytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 1);
    // The extra word 123 and detail level 4 survive the array round trip.
    EXPECT_EQ(read.GetAt(0)->GetExtra(), 123);
    EXPECT_EQ(read.GetAt(0)->GetDetailLevel(), 4);
    EXPECT_EQ(read.GetAt(0)->GetOID().GetText(), "1.2");

    auto bad = bytes;
    // Schema 2 is rejected with CArchiveException, and d keeps its default id -1.
    bad[0] = 2;
    CqQSetCategoryV2 d;
    EXPECT_THROW(modeltest::Load(bad, [&](CArchive& ar) { d.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(d.GetId(), -1);
}

}  // namespace
