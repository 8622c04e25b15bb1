/*
 * Tests the question-set pointer array. Non-owning views act as stacks and snapshots, and an id
 * index stays in step through insertion, replacement, truncation and sorting. Finders by name and
 * ref name compare exactly. A read appends to what is already there, and an owning array rejects
 * an archive that names the same set twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

CqQSet* NewSet(int32_t id, const std::string& name = "", const std::string& refName = "")
{
    auto* p = new CqQSet;
    p->SetId(id);
    p->SetName(name);
    p->SetRefName(refName);
    return p;
}

// A null entry is reported as id 0.
std::vector<int32_t> Ids(const CqQSetPtrArray& arr)
{
    std::vector<int32_t> ids;
    for (const CqQSet* p : arr)
        ids.push_back(p != nullptr ? p->GetId() : 0);
    return ids;
}

TEST(QSetPtrArrayTest, StackOperationsOfTheSessionLists)
{
    CqQSetPtrArray owner;
    CqQSet* a = NewSet(1);
    CqQSet* b = NewSet(2);
    owner.Add(a);
    owner.Add(b);

    CqQSetPtrArray todo;
    // A non-owning view, so a and b stay owned and deleted by owner.
    todo.SetOwnsElements(false);
    EXPECT_EQ(todo.GetLast(), nullptr);
    // On an empty array both return null rather than failing.
    EXPECT_EQ(todo.RemoveLast(), nullptr);
    EXPECT_EQ(todo.AddUnique(a), 0);
    // AddUnique returns the new index, or -1 for a pointer already present or for null.
    EXPECT_EQ(todo.AddUnique(a), -1);
    EXPECT_EQ(todo.AddUnique(nullptr), -1);
    EXPECT_EQ(todo.AddUnique(b), 1);
    EXPECT_EQ(todo.GetLast(), b);
    EXPECT_EQ(todo.RemoveLast(), b);
    CqQSet* found = nullptr;
    // After RemoveLast, id 2 is no longer in the index.
    EXPECT_FALSE(todo.Lookup(2, &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(todo.Lookup(1, nullptr));

    // Undo snapshots: append, then cut back to the saved size.
    CqQSetPtrArray snapshot;
    snapshot.SetOwnsElements(false);
    // Append returns the index at which the appended entries start, 0 here.
    EXPECT_EQ(snapshot.Append(todo), 0);
    snapshot.Add(b);
    // Cutting back to size 1 also drops b's id from the index.
    snapshot.SetSize(1);
    EXPECT_FALSE(snapshot.Lookup(2, &found));
    EXPECT_TRUE(snapshot.Lookup(1, &found));
    EXPECT_EQ(found, a);
}

TEST(QSetPtrArrayTest, InsertAtIsIndexed)
{
    CqQSetPtrArray owner;
    owner.Add(NewSet(1));
    owner.Add(NewSet(3));
    CqQSet* two = NewSet(2);
    owner.InsertAt(1, two);
    EXPECT_EQ(Ids(owner), (std::vector<int32_t>{1, 2, 3}));
    CqQSet* found = nullptr;
    EXPECT_TRUE(owner.Lookup(2, &found));
    EXPECT_EQ(found, two);
    // Replacing takes the old id out of the index.
    CqQSet* four = NewSet(4);
    // SetAt swaps the index entry from id 2 to id 4 but does not delete the replaced set, which is
    // why the test deletes it.
    owner.SetAt(1, four);
    EXPECT_FALSE(owner.Lookup(2, &found));
    EXPECT_TRUE(owner.Lookup(4, &found));
    delete two;
}

TEST(QSetPtrArrayTest, FindersCompareExactly)
{
    CqQSetPtrArray owner;
    owner.Add(NewSet(1, "Knee Pain", "knee"));
    owner.Add(NewSet(2, "Knee Pain", "knee2"));
    owner.Add(NewSet(3, "Back Pain", "Knee"));
    CqQSet* found = nullptr;
    // The first of two equal names wins, and a different case finds nothing and nulls the
    // out-pointer.
    EXPECT_TRUE(owner.FindByName("Knee Pain", &found));
    EXPECT_EQ(found->GetId(), 1);
    EXPECT_FALSE(owner.FindByName("knee pain", &found));
    EXPECT_EQ(found, nullptr);
    // Ref-name matching is case-sensitive: "Knee" finds set 3, not set 1's "knee".
    ASSERT_NE(owner.FindByRefName("Knee"), nullptr);
    EXPECT_EQ(owner.FindByRefName("Knee")->GetId(), 3);
    EXPECT_EQ(owner.FindByRefName("KNEE"), nullptr);
    // Returns the index and sets the pointer; a missing id gives -1 and null.
    EXPECT_EQ(owner.FindIndexById(2, &found), 1);
    EXPECT_EQ(found->GetId(), 2);
    EXPECT_EQ(owner.FindIndexById(9, &found), -1);
    EXPECT_EQ(found, nullptr);

    // "Back Pain" sorts first, and the index still finds id 1 after the reorder.
    owner.SortByName();
    EXPECT_EQ(owner[0]->GetId(), 3);
    EXPECT_TRUE(owner.Lookup(1, &found));
}

TEST(QSetPtrArrayTest, ReadingAppendsAndALaterRepeatedIdWinsTheLookup)
{
    CqQSetPtrArray source;
    source.Add(NewSet(5, "first"));
    source.Add(NewSet(6, "second"));
    const auto bytes = modeltest::Store([&](CArchive& ar) { source.Serialize(ar); });
    // The array header is version 1 then a 32-bit count of 2.
    ASSERT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), Bytes().U32(1).U32(2).Get());

    CqQSetPtrArray loaded;
    loaded.Add(NewSet(5, "already there"));
    modeltest::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Loaded sets are appended after the existing one, and the later id 5 wins the lookup.
    EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{5, 5, 6}));
    CqQSet* found = nullptr;
    ASSERT_TRUE(loaded.Lookup(5, &found));
    EXPECT_EQ(found->GetName(), "first");

    auto bad = bytes;
    bad[0] = 2;
    // Version 2 throws and leaves the three entries untouched.
    EXPECT_THROW(modeltest::Load(bad, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetSize(), 3);
}

TEST(QSetPtrArrayTest, AnOwningListNamingOneSetTwiceFailsTheRead)
{
    CqQSet* shared = NewSet(8);
    CqQSetPtrArray view;
    view.SetOwnsElements(false);
    view.Add(shared);
    view.Add(shared);
    // The view stores one set twice, so the archive refers back to the first object for the second
    // entry.
    const auto bytes = modeltest::Store([&](CArchive& ar) { view.Serialize(ar); });
    delete shared;

    CqQSetPtrArray owning;
    EXPECT_EQ(
        archtest::ArchiveFailureCause([&] { modeltest::Load(bytes, [&](CArchive& ar) { owning.Serialize(ar); }); }),
        CArchiveException::badIndex)
        << "no exception";
    // The owning read fails with badIndex and keeps none of the entries.
    EXPECT_EQ(owning.GetSize(), 0);

    CqQSetPtrArray loadedView;
    loadedView.SetOwnsElements(false);
    modeltest::Load(bytes, [&](CArchive& ar) { loadedView.Serialize(ar); });
    ASSERT_EQ(loadedView.GetSize(), 2);
    // The non-owning read gives the same pointer twice, so it is deleted only once.
    EXPECT_EQ(loadedView[0], loadedView[1]);
    delete loadedView[0];
}

}  // namespace
