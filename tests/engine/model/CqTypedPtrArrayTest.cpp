/*
 * Tests for CqTypedPtrArray, an array of element pointers that keeps an id index for Lookup,
 * carries an ownership flag deciding whether destruction deletes the elements, and throws on
 * positions outside the array. The tests also cover three stored forms. The owned form is version,
 * ownership flag, count, then objects with class records. The counted form, used by
 * CqQuestionPtrArray, omits the flag and appends on read. The in-place form, used by ProbeArray,
 * writes each element through its own Serialize. Expected bytes are built with modeltest::Bytes
 * and compared with Store output, or crafted and fed to Load, where a failing read must leave the
 * array as it was.
 */
#include <gtest/gtest.h>

#include "model/CqAnswer.h"
#include "model/CqQuestion.h"
#include "model/CqTypedPtrArray.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

// An element that counts its deletions and stores itself in place.
class Probe : public CObject {
public:
    // A default probe keeps id -1 and a null counter, so deleting it counts nothing.
    Probe() = default;
    // Several probes share one counter, so a test can count how many of them were deleted.
    Probe(int32_t id, int* pDeleted) : m_id(id), m_pDeleted(pDeleted) {}
    ~Probe() override
    {
        if (m_pDeleted != nullptr)
            ++*m_pDeleted;
    }
    int32_t GetId() const { return m_id; }
    // Only the id is stored, as one int32; this is all the in-place form writes per element (4 and
    // 8 below).
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_id;
        else
            ar >> m_id;
    }
    int32_t m_id = -1;
    int* m_pDeleted = nullptr;
};

class ProbeArray : public CqTypedPtrArray<Probe, true> {
public:
    // Routing Serialize to the in-place form means the stored bytes hold no class records, just
    // the array's words and each probe's id.
    void Serialize(CArchive& ar) override { SerializeInPlace(ar); }
};

CqAnswer* NewAnswer(int32_t id, const std::string& text = "a")
{
    auto* p = new CqAnswer;
    p->Set(id, CqAnswer::catPositive, text);
    return p;
}

TEST(CqTypedPtrArray, TwoElementsWithOneIdAreBothKeptAndRemovingEitherDropsTheId)
{
    // Runs twice, removing the first and then the second of two answers with id 7: Lookup gives
    // the one added last, FindById the one first in list order, and removing either one drops id 7
    // from the index although the other stays in the array.
    for (int nRemove : {0, 1}) {
        CqAnswerPtrArray arr;
        CqAnswer* first = NewAnswer(7, "first");
        CqAnswer* second = NewAnswer(7, "second");
        arr.Add(first);
        arr.Add(second);
        EXPECT_EQ(arr.GetSize(), 2);
        EXPECT_EQ(arr.Lookup(7), second);
        EXPECT_EQ(arr.FindById(7), first);
        // The pointer is taken before RemoveAt so the test can delete it afterwards.
        CqAnswer* removed = arr.GetAt(nRemove);
        arr.RemoveAt(nRemove);
        CqAnswer* found = nullptr;
        // The two-argument Lookup reports a miss by returning false and setting the out pointer to
        // null.
        EXPECT_FALSE(arr.Lookup(7, found));
        EXPECT_EQ(found, nullptr);
        delete removed;
    }
}

TEST(CqTypedPtrArray, SetAtIndexesTheNewElementAndDropsTheReplacedId)
{
    CqAnswerPtrArray arr;
    CqAnswer* old = NewAnswer(1);
    arr.Add(old);
    arr.Add(NewAnswer(2));
    // Slot 0 goes from id 1 to id 3: the index loses 1 and gains 3, while the replaced answer is
    // deleted by the test at the end.
    arr.SetAt(0, NewAnswer(3));
    EXPECT_EQ(arr.Lookup(1), nullptr);
    ASSERT_NE(arr.Lookup(3), nullptr);
    EXPECT_EQ(arr.Lookup(3)->GetId(), 3);
    // Replacing by an element with the replaced id keeps that id indexed.
    CqAnswer* same = NewAnswer(3, "again");
    CqAnswer* replaced = arr.GetAt(0);
    arr.SetAt(0, same);
    EXPECT_EQ(arr.Lookup(3), same);
    delete old;
    delete replaced;
}

TEST(CqTypedPtrArray, SetSizeDropsTheIdsBeyondTheNewSizeAndSkipsNullSlots)
{
    CqAnswerPtrArray arr;
    // The elements live on the stack, so the array must not own them.
    arr.SetOwnsElements(false);
    CqAnswer a1, a2, a3;
    a1.Set(1, 1, "x");
    a2.Set(2, 1, "y");
    a3.Set(3, 1, "z");
    arr.Add(&a1);
    arr.Add(nullptr);
    arr.Add(&a2);
    arr.Add(&a3);
    // Size 4 to 2 keeps a1 and the null slot; a2 and a3, now beyond the end, leave the index, and
    // the null slot needs no index entry.
    arr.SetSize(2);
    EXPECT_EQ(arr.Lookup(1), &a1);
    EXPECT_EQ(arr.Lookup(2), nullptr);
    EXPECT_EQ(arr.Lookup(3), nullptr);
    // Growing again fills the new slots with null rather than bringing back a2 and a3.
    arr.SetSize(4);
    EXPECT_EQ(arr.GetAt(3), nullptr);
    arr.SetSize(0);
    EXPECT_EQ(arr.Lookup(1), nullptr);
    EXPECT_TRUE(arr.IsEmpty());
}

TEST(CqTypedPtrArray, OwningArrayDeletesOnDestructionButRemoveAllDeletesNothing)
{
    int nDeleted = 0;
    Probe kept(1, &nDeleted);
    {
        ProbeArray arr;
        arr.Add(&kept);
        // RemoveAll empties the owning array without deleting, so the stack probe is released
        // before the array is destroyed.
        arr.RemoveAll();
        arr.Add(new Probe(2, &nDeleted));
        arr.Add(new Probe(3, &nDeleted));
        EXPECT_EQ(nDeleted, 0);
    }
    // Only the two heap probes were deleted when the owning array went out of scope.
    EXPECT_EQ(nDeleted, 2);
    {
        ProbeArray arr;
        arr.SetOwnsElements(false);
        arr.Add(&kept);
    }
    // A non-owning array leaves kept alone on destruction, so the count stays at 2.
    EXPECT_EQ(nDeleted, 2);
}

TEST(CqTypedPtrArray, DeleteFromDeletesTheTailWhateverTheFlag)
{
    int nDeleted = 0;
    ProbeArray arr;
    arr.SetOwnsElements(false);
    for (int32_t id = 1; id <= 4; ++id)
        arr.Add(new Probe(id, &nDeleted));
    // Ids 3 and 4 at positions 2 and 3 are deleted even though the array does not own them, and id
    // 3 leaves the index.
    arr.DeleteFrom(2);
    EXPECT_EQ(nDeleted, 2);
    EXPECT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr.Lookup(3), nullptr);
    EXPECT_NE(arr.Lookup(2), nullptr);
    arr.DeleteFrom(0);
    EXPECT_EQ(nDeleted, 4);
    EXPECT_TRUE(arr.IsEmpty());
}

TEST(CqTypedPtrArray, PositionsOutsideTheArrayThrow)
{
    CqAnswerPtrArray arr;
    arr.Add(NewAnswer(1));
    // Valid positions are 0 to size minus 1, so both size itself and -1 throw, and the failed
    // calls leave the size at 1.
    EXPECT_THROW(arr.GetAt(1), std::out_of_range);
    EXPECT_THROW(arr.GetAt(-1), std::out_of_range);
    EXPECT_THROW(arr.SetAt(1, nullptr), std::out_of_range);
    EXPECT_THROW(arr.RemoveAt(1), std::out_of_range);
    EXPECT_EQ(arr.GetSize(), 1);
}

TEST(CqTypedPtrArray, InsertAtIndexesAndGrowsBeyondTheEnd)
{
    CqAnswerPtrArray arr;
    arr.Add(NewAnswer(1));
    arr.InsertAt(0, NewAnswer(2));
    // Inserting at 4 into a two-element array pads positions 2 and 3 with null, giving size 5.
    arr.InsertAt(4, NewAnswer(3));
    ASSERT_EQ(arr.GetSize(), 5);
    EXPECT_EQ(arr.GetAt(0)->GetId(), 2);
    EXPECT_EQ(arr.GetAt(1)->GetId(), 1);
    EXPECT_EQ(arr.GetAt(2), nullptr);
    EXPECT_EQ(arr.GetAt(4)->GetId(), 3);
    EXPECT_EQ(arr.Lookup(3), arr.GetAt(4));
}

// The owned form with one answer, written from the stream's rules.
std::vector<uint8_t> OwnedFormWithOneAnswer(uint32_t nArrayVersion, uint32_t nFlag)
{
    // Word order: array version, ownership flag, count 1, then the answer as a new class record
    // followed by its own fields; callers vary only the first two words.
    return Bytes()
        .U32(nArrayVersion)
        .U32(nFlag)
        .U32(1)
        .NewClass(2, "CqAnswer")
        .U32(2)
        .I32(41)
        .I32(1)
        .Str("Yes")
        .U32(0)
        .Get();
}

TEST(CqTypedPtrArray, OwnedFormBytesFollowTheStreamRules)
{
    CqAnswerPtrArray arr;
    arr.Add(NewAnswer(41, "Yes"));
    const auto bytes = modeltest::Store([&](CArchive& ar) { arr.Serialize(ar); });
    // A new CqAnswerPtrArray owns its elements, so it stores version 1 with flag 1.
    EXPECT_EQ(bytes, OwnedFormWithOneAnswer(1, 1));
}

TEST(CqTypedPtrArray, ReadingTheOwnedFormReplacesContentAndTakesTheStoredFlag)
{
    CqAnswerPtrArray arr;
    arr.Add(NewAnswer(5));
    arr.Add(NewAnswer(6));
    // Stored without ownership: the flag read replaces the constructed one.
    modeltest::Load(OwnedFormWithOneAnswer(1, 0), [&](CArchive& ar) { arr.Serialize(ar); });
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_FALSE(arr.GetOwnsElements());
    EXPECT_EQ(arr.Lookup(41), arr.GetAt(0));
    EXPECT_EQ(arr.Lookup(5), nullptr);
    // After reading flag 0 the array no longer deletes its elements, so the test deletes the
    // answer itself.
    delete arr.GetAt(0);
}

TEST(CqTypedPtrArray, AnUnknownArrayVersionFailsTheReadAndChangesNothing)
{
    CqAnswerPtrArray arr;
    CqAnswer* kept = NewAnswer(5);
    arr.Add(kept);
    EXPECT_EQ(archtest::ArchiveFailureCause(
                  [&] { modeltest::Load(OwnedFormWithOneAnswer(2, 1), [&](CArchive& ar) { arr.Serialize(ar); }); }),
              CArchiveException::badSchema)
        << "no exception";
    // The badSchema failure leaves the original element in place.
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(arr.GetAt(0), kept);
}

TEST(CqTypedPtrArray, AnOwnershipFlagOtherThanZeroOrOneFailsTheRead)
{
    // Taken as "not owning", the answer read would belong to nobody.
    for (uint32_t nFlag : {2u, 255u, 0x80000001u}) {
        CqAnswerPtrArray arr;
        CqAnswer* kept = NewAnswer(5);
        arr.Add(kept);
        EXPECT_EQ(archtest::ArchiveFailureCause([&] {
                      modeltest::Load(OwnedFormWithOneAnswer(1, nFlag), [&](CArchive& ar) { arr.Serialize(ar); });
                  }),
                  CArchiveException::badSchema)
            << nFlag;
        ASSERT_EQ(arr.GetSize(), 1);
        EXPECT_EQ(arr.GetAt(0), kept);
        // The stored flag is not taken when the read fails, so the array still owns its elements.
        EXPECT_TRUE(arr.GetOwnsElements());
    }
}

TEST(CqTypedPtrArray, ATruncatedReadChangesNothingAndLeaksNothing)
{
    // The count says 2, but the second answer, a back-reference to the class record, stops after
    // its id and the stream ends there.
    auto bytes = Bytes()
                     .U32(1)
                     .U32(1)
                     .U32(2)
                     .NewClass(2, "CqAnswer")
                     .U32(2)
                     .I32(41)
                     .I32(1)
                     .Str("Yes")
                     .U32(0)
                     .OldClass(1)
                     .U32(2)
                     .I32(42)
                     .Get();
    CqAnswerPtrArray arr;
    arr.Add(NewAnswer(5));
    EXPECT_THROW(modeltest::Load(bytes, [&](CArchive& ar) { arr.Serialize(ar); }), CArchiveException);
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(arr.GetAt(0)->GetId(), 5);
}

TEST(CqTypedPtrArray, ACountBeyondTheStreamIsRefusedBeforeAllocating)
{
    // A count near 2^31 followed by a single null element cannot fit in the stream, so the read
    // fails with endOfFile.
    const auto bytes = Bytes().U32(1).U32(1).U32(0x7FFFFFF0).Null().Get();
    CqAnswerPtrArray arr;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { modeltest::Load(bytes, [&](CArchive& ar) { arr.Serialize(ar); }); }),
              CArchiveException::endOfFile)
        << "no exception";
    EXPECT_TRUE(arr.IsEmpty());
}

TEST(CqTypedPtrArray, AnElementOfAnotherClassIsRefused)
{
    // The element's class record names CqGender where the array expects CqAnswer, so the read
    // fails with badClass.
    const auto bytes = Bytes().U32(1).U32(1).U32(1).NewClass(1, "CqGender").U32(1).I32(1).I32(1).Str("male").Get();
    CqAnswerPtrArray arr;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { modeltest::Load(bytes, [&](CArchive& ar) { arr.Serialize(ar); }); }),
              CArchiveException::badClass)
        << "no exception";
    EXPECT_TRUE(arr.IsEmpty());
}

TEST(CqTypedPtrArray, AnOwningArrayRefusesToHoldOneObjectTwice)
{
    // The second element is a back-reference to the first (object index 2).
    auto bytes = [](uint32_t nFlag) {
        return Bytes()
            .U32(1)
            .U32(nFlag)
            .U32(2)
            .NewClass(2, "CqAnswer")
            .U32(2)
            .I32(41)
            .I32(1)
            .Str("Yes")
            .U32(0)
            .BackRef(2)
            .Get();
    };
    CqAnswerPtrArray owning;
    // With flag 1 both slots would own one object and delete it twice, so the read fails with
    // badIndex and keeps nothing.
    EXPECT_EQ(
        archtest::ArchiveFailureCause([&] { modeltest::Load(bytes(1), [&](CArchive& ar) { owning.Serialize(ar); }); }),
        CArchiveException::badIndex)
        << "no exception";
    EXPECT_TRUE(owning.IsEmpty());

    CqAnswerPtrArray view;
    // With flag 0 the same bytes load: both slots hold one pointer, which is deleted once.
    modeltest::Load(bytes(0), [&](CArchive& ar) { view.Serialize(ar); });
    ASSERT_EQ(view.GetSize(), 2);
    EXPECT_EQ(view[0], view[1]);
    delete view[0];
}

TEST(CqTypedPtrArray, CountedFormAppendsAndALookupFindsTheElementReadLast)
{
    CqQuestion stored;
    stored.Set(9, "Read", nullptr, nullptr, nullptr, false, "");
    CqQuestionPtrArray source;
    source.SetOwnsElements(false);
    source.Add(&stored);
    // The counted form writes no flag, so the source's non-owning flag does not show in the bytes.
    const auto bytes = modeltest::Store([&](CArchive& ar) { source.Serialize(ar); });
    EXPECT_EQ(bytes, Bytes()
                         .U32(1)
                         .U32(1)
                         .NewClass(2, "CqQuestion")
                         .U32(2)
                         .I32(9)
                         .Str("Read")
                         .Null()
                         .Null()
                         .Null()
                         .I32(0)
                         .Str("")
                         .Get());

    CqQuestionPtrArray target;
    auto* existing = new CqQuestion;
    existing->Set(9, "Existing", nullptr, nullptr, nullptr, false, "");
    target.Add(existing);
    // The read appends after the existing question with the same id 9, and the index then points
    // id 9 at the question read last.
    modeltest::Load(bytes, [&](CArchive& ar) { target.Serialize(ar); });
    ASSERT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target.GetAt(0), existing);
    EXPECT_EQ(target.Lookup(9)->GetText(), "Read");
    EXPECT_TRUE(target.GetOwnsElements());
}

TEST(CqTypedPtrArray, CountedFormWithAnUnknownVersionFailsAndLeavesTheArray)
{
    const auto bytes = Bytes().U32(2).U32(0).Get();
    CqQuestionPtrArray arr;
    // An unknown counted-form version throws before anything is added.
    EXPECT_THROW(modeltest::Load(bytes, [&](CArchive& ar) { arr.Serialize(ar); }), CArchiveException);
    EXPECT_TRUE(arr.IsEmpty());
}

TEST(CqTypedPtrArray, InPlaceFormStoresElementsWithoutClassRecords)
{
    ProbeArray source;
    source.Add(new Probe(4, nullptr));
    source.Add(new Probe(8, nullptr));
    const auto bytes = modeltest::Store([&](CArchive& ar) { source.Serialize(ar); });
    // Version 1, count 2, then each probe's id with no class record.
    EXPECT_EQ(bytes, Bytes().U32(1).U32(2).I32(4).I32(8).Get());

    ProbeArray target;
    modeltest::Load(bytes, [&](CArchive& ar) { target.Serialize(ar); });
    ASSERT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target.GetAt(1)->GetId(), 8);
    // Elements read in place are entered in the index by their ids.
    EXPECT_EQ(target.Lookup(4), target.GetAt(0));
}

TEST(CqTypedPtrArray, RebuildIndexEntersEveryElementAgain)
{
    CqQuestionPtrArray arr;
    for (int32_t id : {3, 1, 2}) {
        auto* q = new CqQuestion;
        q->SetId(id);
        arr.Add(q);
    }
    // Changing an id behind the array's back leaves the index still mapping id 3 to the first
    // element.
    arr.GetAt(0)->SetId(30);
    // RebuildIndex enters every element again and returns how many it entered, here 3; afterwards
    // the stale id 3 is gone.
    EXPECT_EQ(arr.RebuildIndex(), 3);
    EXPECT_EQ(arr.Lookup(3), nullptr);
    EXPECT_EQ(arr.Lookup(30), arr.GetAt(0));
    // Sort orders by id, so ids 30, 1, 2 become 1, 2, 30.
    arr.Sort();
    EXPECT_EQ(arr.GetAt(0)->GetId(), 1);
    EXPECT_EQ(arr.GetAt(2)->GetId(), 30);
}

}  // namespace
