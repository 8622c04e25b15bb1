// Who owns each object a load reads: a second owning collection that names
// an object another owner already holds is refused (bad index), so nothing
// is deleted twice; a collection that only refers to an object lets a later
// owner take it over. The crafted archives are in data/.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "CountedTestItem.h"
#include "ModelArchiveTestUtil.h"
#include "model/CqKeyedMap.h"
#include "model/CqOwnedElementsRead.h"
#include "model/CqTypedPtrArray.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"

namespace {

class ArrayTestItem : public archtest::CountedTestItem<ArrayTestItem> {
    DECLARE_SERIAL(ArrayTestItem)
public:
    using CountedTestItem::CountedTestItem;
};
IMPLEMENT_SERIAL(ArrayTestItem, CObject, 1)

class ArrayTestItemArray : public CqTypedPtrArray<ArrayTestItem, false> {};

std::vector<uint8_t> Fixture(const char* name)
{
    CRuntimeClass::Register(RUNTIME_CLASS(ArrayTestItem));
    return archtest::ReadFixture(std::string(VEXA_TEST_DATA_DIR) + "/" + name);
}

// Reads the arrays in turn; the archive cause of the failure, or -1.
int LoadArrays(const std::vector<uint8_t>& bytes, std::initializer_list<ArrayTestItemArray*> arrays)
{
    RegisterModelClasses();
    return archtest::LoadFailureCause(bytes, [&](CArchive& ar) {
        for (ArrayTestItemArray* p : arrays)
            p->Serialize(ar);
    });
}

TEST(LoadOwnership, ASecondOwningArrayIsRefused)
{
    ArrayTestItem::s_nLive = 0;
    const std::vector<uint8_t> bytes = Fixture("array-element-of-another-owner.bin");
    ASSERT_FALSE(bytes.empty());
    {
        ArrayTestItemArray first;
        ArrayTestItemArray second;
        EXPECT_EQ(LoadArrays(bytes, {&first, &second}), CArchiveException::badIndex);
        EXPECT_EQ(first.GetSize(), 1);
        EXPECT_TRUE(second.IsEmpty());
        EXPECT_EQ(ArrayTestItem::s_nLive, 1);
    }
    EXPECT_EQ(ArrayTestItem::s_nLive, 0);
}

TEST(LoadOwnership, AnOwnerTakesOverWhatAListOnlyReferredTo)
{
    ArrayTestItem::s_nLive = 0;
    {
        ArrayTestItemArray view;
        ArrayTestItemArray owner;
        ASSERT_EQ(LoadArrays(Fixture("array-element-taken-over.bin"), {&view, &owner}), -1);
        EXPECT_FALSE(view.GetOwnsElements());
        EXPECT_TRUE(owner.GetOwnsElements());
        ASSERT_EQ(owner.GetSize(), 1);
        EXPECT_EQ(view.GetAt(0), owner.GetAt(0));
        EXPECT_EQ(owner.GetAt(0)->m_n, 9);
    }
    EXPECT_EQ(ArrayTestItem::s_nLive, 0);
}

// Only one owner may take it over: a third list that claims it too fails.
TEST(LoadOwnership, OnlyOneOwnerTakesItOver)
{
    ArrayTestItem::s_nLive = 0;
    std::vector<uint8_t> bytes = Fixture("array-element-taken-over.bin");
    // A further owning array naming the same object (object index 2).
    const std::vector<uint8_t> again = archtest::Bytes().U32(1).U32(1).U32(1).BackRef(2).Get();
    bytes.insert(bytes.end(), again.begin(), again.end());
    {
        ArrayTestItemArray view;
        ArrayTestItemArray owner;
        ArrayTestItemArray third;
        EXPECT_EQ(LoadArrays(bytes, {&view, &owner, &third}), CArchiveException::badIndex);
        EXPECT_TRUE(third.IsEmpty());
    }
    EXPECT_EQ(ArrayTestItem::s_nLive, 0);
}

// A map that deletes its value arrays but never their elements: an array
// stored as owning may still name elements another list owns.
class ArrayTestItemArrayObject : public ArrayTestItemArray {
    DECLARE_SERIAL(ArrayTestItemArrayObject)
};
IMPLEMENT_SERIAL(ArrayTestItemArrayObject, CObject, 1)

TEST(LoadOwnership, ValueArraysOfAMapTakeNoElements)
{
    using ArraysMap = CqKeyedMap<int32_t, ArrayTestItemArrayObject, CqMapValues::ArraysOnly, true>;
    CRuntimeClass::Register(RUNTIME_CLASS(ArrayTestItemArrayObject));
    ArrayTestItem::s_nLive = 0;
    // The list (owning), then a map entry whose array is stored as owning
    // and names the list's element (object index 2) by back-reference.
    const std::vector<uint8_t> bytes = archtest::Bytes()
                                           .U32(1)
                                           .U32(1)
                                           .U32(1)
                                           .NewClass(1, "ArrayTestItem")
                                           .I32(9)
                                           .U32(1)
                                           .I32(1)
                                           .I32(5)
                                           .NewClass(1, "ArrayTestItemArrayObject")
                                           .U32(1)
                                           .U32(1)
                                           .U32(1)
                                           .BackRef(2)
                                           .Get();
    {
        ArrayTestItemArray list;
        ArraysMap map;
        Fixture("array-element-taken-over.bin");  // registers the item class
        modeltest::Load(bytes, [&](CArchive& ar) {
            list.Serialize(ar);
            map.Serialize(ar);
        });
        ArrayTestItemArrayObject* pArray = nullptr;
        ASSERT_TRUE(map.Lookup(5, pArray));
        ASSERT_EQ(pArray->GetSize(), 1);
        EXPECT_EQ(pArray->GetAt(0), list.GetAt(0));
    }
    EXPECT_EQ(ArrayTestItem::s_nLive, 0);
}

// An owning read of elements a list that only refers to them created: an
// element named twice, or one the array holds already, is refused whichever
// check runs — the archive's claims, or (with claims not taking effect, or
// elements already held) a scan of a short list, a hash set once it is long.
struct OwnedReadCase {
    const char* name;
    int nItems;
    bool bNamedTwice;      // the last element is named again at the end
    bool bHeld;            // the array already holds the second element
    bool bNotOwningScope;  // read where claims take nothing
    int expected;          // archive cause, -1 for none
};

class OwnedRead : public testing::TestWithParam<OwnedReadCase> {};

TEST_P(OwnedRead, RefusesAnElementTakenTwice)
{
    const OwnedReadCase& c = GetParam();
    Fixture("array-element-taken-over.bin");  // registers the item class
    ArrayTestItem::s_nLive = 0;
    archtest::Bytes bytes;
    bytes.NewClass(1, "ArrayTestItem").I32(0);
    for (int i = 1; i < c.nItems; ++i)
        bytes.OldClass(1).I32(i);
    for (int i = 0; i < c.nItems; ++i)
        bytes.BackRef(static_cast<uint16_t>(2 + i));  // object indices follow the class entry
    if (c.bNamedTwice)
        bytes.BackRef(static_cast<uint16_t>(2 + c.nItems - 1));
    const uint32_t nOwned = static_cast<uint32_t>(c.nItems + (c.bNamedTwice ? 1 : 0));

    std::vector<ArrayTestItem*> view;
    const int cause = archtest::LoadFailureCause(bytes.Get(), [&](CArchive& ar) {
        view = vexa::ReadOwnedElements<ArrayTestItem>(ar, static_cast<uint32_t>(c.nItems), false, {});
        std::vector<ArrayTestItem*> held;
        if (c.bHeld)
            held.push_back(view[1]);
        std::optional<CArchive::NotOwningScope> scope;
        if (c.bNotOwningScope)
            scope.emplace(ar);
        const std::vector<ArrayTestItem*> owned = vexa::ReadOwnedElements<ArrayTestItem>(ar, nOwned, true, held);
        EXPECT_EQ(owned, view);
    });
    EXPECT_EQ(cause, c.expected);
    ASSERT_EQ(view.size(), static_cast<size_t>(c.nItems));
    for (ArrayTestItem* p : view)
        delete p;
    EXPECT_EQ(ArrayTestItem::s_nLive, 0);
}

INSTANTIATE_TEST_SUITE_P(
    LoadOwnership, OwnedRead,
    testing::Values(OwnedReadCase{"ClaimsAllNew", 40, false, false, false, -1},
                    OwnedReadCase{"ClaimsNamedTwice", 40, true, false, false, CArchiveException::badIndex},
                    OwnedReadCase{"ShortScanAllNew", 5, false, false, true, -1},
                    OwnedReadCase{"ShortScanNamedTwice", 5, true, false, true, CArchiveException::badIndex},
                    OwnedReadCase{"LongScanNamedTwice", 40, true, false, true, CArchiveException::badIndex},
                    OwnedReadCase{"ShortHeldNamedAgain", 5, false, true, false, CArchiveException::badIndex},
                    OwnedReadCase{"LongHeldNamedAgain", 40, false, true, false, CArchiveException::badIndex}),
    [](const testing::TestParamInfo<OwnedReadCase>& info) { return std::string(info.param.name); });

}  // namespace
