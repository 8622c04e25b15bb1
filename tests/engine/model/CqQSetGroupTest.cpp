/*
 * Tests question-set groups and their pointer array. A group's record is a version word, the id, a
 * 16-bit member count and each member id; the name is not stored. Loading replaces the members,
 * and an unknown version throws while leaving the object as it was. The array stores each group's
 * record in place, looks up an id's last entry, and matches names exactly to the first entry.
 * ExpandQSetIds replaces a group id with its members, expanding nested groups depth-first and each
 * group only once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/CqQSetGroup.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

// The caller's array takes ownership through Add.
CqQSetGroup* NewGroup(int32_t id, std::initializer_list<int32_t> members, const std::string& name = "")
{
    auto* p = new CqQSetGroup;
    p->SetId(id);
    p->SetName(name);
    for (int32_t m : members)
        p->AddQSetId(m);
    return p;
}

TEST(QSetGroupTest, RecordsKeepMemberOrderAndDuplicates)
{
    CqQSetGroup empty;
    // An empty group stores version 1, id -1 and count 0.
    EXPECT_EQ(modeltest::Store([&](CArchive& ar) { empty.Serialize(ar); }), Bytes().U32(1).I32(-1).U16(0).Get());

    CqQSetGroup group;
    group.SetId(3);
    group.SetName("not stored");
    group.AddQSetId(12);
    group.AddQSetId(40);
    // AddQSetId returns the new member's index; a duplicate id is appended again, here at index 2.
    EXPECT_EQ(group.AddQSetId(12), 2);
    const auto bytes = modeltest::Store([&](CArchive& ar) { group.Serialize(ar); });
    EXPECT_EQ(bytes, Bytes().U32(1).I32(3).U16(3).I32(12).I32(40).I32(12).Get());

    CqQSetGroup loaded;
    // The member 99 is gone after loading, so the read replaces the list rather than appending to
    // it.
    loaded.AddQSetId(99);
    modeltest::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetId(), 3);
    EXPECT_EQ(loaded.GetQSetIds(), (std::vector<int32_t>{12, 40, 12}));
    EXPECT_EQ(loaded.GetName(), "");

    const auto v2 = Bytes().U32(2).I32(5).U16(0).Get();
    // Version 2 throws and the id stays 3.
    EXPECT_THROW(modeltest::Load(v2, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetId(), 3);
}

TEST(QSetGroupTest, ArrayStoresGroupsInPlaceAndLooksUpTheLastOfAnId)
{
    CqQSetGroupPtrArray groups;
    groups.Add(NewGroup(7, {1}, "Intake"));
    groups.Add(NewGroup(7, {2}, "Intake"));
    CqQSetGroup* found = nullptr;
    ASSERT_TRUE(groups.Lookup(7, &found));
    // Two groups share id 7; Lookup returns the later one and FindByName the first.
    EXPECT_EQ(found, groups[1]);
    EXPECT_EQ(groups.FindByName("Intake"), groups[0]);
    EXPECT_EQ(groups.FindByName("intake"), nullptr);
    EXPECT_FALSE(groups.Lookup(8, &found));
    EXPECT_EQ(found, nullptr);
    // With a null out-pointer, Lookup returns false even for an id that exists.
    EXPECT_FALSE(groups.Lookup(7, nullptr));

    const auto bytes = modeltest::Store([&](CArchive& ar) { groups.Serialize(ar); });
    // Array layout is version 1 and a 32-bit count, then each group's full record.
    EXPECT_EQ(bytes, Bytes().U32(1).U32(2).U32(1).I32(7).U16(1).I32(1).U32(1).I32(7).U16(1).I32(2).Get());
    CqQSetGroupPtrArray loaded;
    modeltest::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetSize(), 2);
    ASSERT_TRUE(loaded.Lookup(7, &found));
    EXPECT_EQ(found->GetQSetIds(), (std::vector<int32_t>{2}));
}

TEST(QSetGroupTest, ExpandingAQueuedIdIntoMemberQuestionSets)
{
    CqQSetGroupPtrArray groups;
    groups.Add(NewGroup(900, {10, 901, 11}));
    groups.Add(NewGroup(901, {20, 902}));
    groups.Add(NewGroup(902, {30, 900}));  // back to the first: expanded once
    groups.Add(NewGroup(903, {}));
    groups.Add(NewGroup(904, {12, 12}));
    struct Case {
        int32_t id;
        bool bGroup;
        std::vector<int32_t> ids;
    };
    // Trace for 900: 10, then 901 gives 20, then 902 gives 30 and skips 900 as already expanded,
    // then 11. The result is {10,20,30,11}. A plain id such as 10 returns false with an empty
    // list.
    const Case cases[] = {
        {900, true, {10, 20, 30, 11}},
        {901, true, {20, 30, 10, 11}},
        {903, true, {}},
        {904, true, {12, 12}},
        {10, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The -1 seed shows the call clears the output before filling it.
        std::vector<int32_t> ids{-1};
        EXPECT_EQ(groups.ExpandQSetIds(c.id, ids), c.bGroup);
        EXPECT_EQ(ids, c.ids);
    }
}

}  // namespace
