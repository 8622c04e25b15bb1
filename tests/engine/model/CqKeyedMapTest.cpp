// The keyed-map family: stored form, table sizing, load order and what each
// ownership kind deletes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "CountedTestItem.h"
#include "platform/CFile.h"
#include "model/CqKeyedMap.h"
#include "model/CqQAIdPair.h"
#include "model/CqQSetQAIdKey.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"

namespace {

// Value records that count how many of them are alive.
class MapTestValue : public archtest::CountedTestItem<MapTestValue> {
    // DECLARE_SERIAL together with IMPLEMENT_SERIAL below lets an archive create the class from
    // the name it writes, as NewClass(1, "MapTestValue") expects.
    DECLARE_SERIAL(MapTestValue)
public:
    using CountedTestItem::CountedTestItem;
};
IMPLEMENT_SERIAL(MapTestValue, CObject, 1)

// A value array over records it does not always own, as the form-field and
// scale arrays are.
class MapTestArray : public CObject {
    DECLARE_SERIAL(MapTestArray)
public:
    // Counts live arrays, so a map that leaks an array or deletes one twice shows up in the tests.
    static inline int s_nAlive = 0;
    MapTestArray() { ++s_nAlive; }
    ~MapTestArray() override
    {
        // Elements are deleted only while the array owns them, which is the default.
        if (m_bOwns)
            for (MapTestValue* p : m_elements)
                delete p;
        --s_nAlive;
    }
    void SetOwnsElements(bool b) { m_bOwns = b; }
    // Nothing is written, since these tests never store arrays.
    void Serialize(CArchive&) override {}
    std::vector<MapTestValue*> m_elements;
    bool m_bOwns = true;
};
IMPLEMENT_SERIAL(MapTestArray, CObject, 1)

using FlagMap = CqKeyedMap<CqQSetQAIdKey, MapTestValue, CqMapValues::Flag, true>;
using FixedFlagMap = CqKeyedMap<CqQSetQAIdKey, MapTestValue, CqMapValues::Flag, false>;
using OwnsMap = CqKeyedMap<int32_t, MapTestValue, CqMapValues::Owns, true>;
using BorrowedMap = CqKeyedMap<CqQAIdPair, MapTestValue, CqMapValues::Borrowed, false>;
using ArraysMap = CqKeyedMap<CqQAIdPair, MapTestArray, CqMapValues::ArraysOnly, false>;
using PointerKeyMap = CqKeyedMap<MapTestValue*, MapTestValue, CqMapValues::Borrowed, false>;

// Loading creates objects by class name, so each store and load helper registers both classes
// first.
void RegisterTestClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(MapTestValue));
    CRuntimeClass::Register(RUNTIME_CLASS(MapTestArray));
}

template <class MAP>
std::vector<uint8_t> StoreMap(MAP& map)
{
    RegisterTestClasses();
    return modeltest::Store([&map](CArchive& ar) { map.Serialize(ar); });
}

template <class MAP>
void LoadMap(const std::vector<uint8_t>& bytes, MAP& map)
{
    RegisterTestClasses();
    modeltest::Load(bytes, [&map](CArchive& ar) { map.Serialize(ar); });
}

class KeyedMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counters are static and outlive each test, so they are set to zero here.
        MapTestValue::s_nLive = 0;
        MapTestArray::s_nAlive = 0;
    }
};

TEST_F(KeyedMapTest, EmptyMapStoresVersionAndCountOnly)
{
    FlagMap map;
    // Only version 1 and a count of 0, with no entries behind them.
    EXPECT_EQ(StoreMap(map), modeltest::Bytes().U32(1).U32(0).Get());
}

TEST_F(KeyedMapTest, LoadingSizesTheTableByTheStoredCount)
{
    struct Case {
        int32_t n;
        uint32_t nSizedBuckets;
    };
    // The listed pairs follow n*6/5 rounded down with at least one bucket, so 17 gives 20; the
    // fixed map keeps 17 buckets whatever the count.
    const Case cases[] = {{0, 1}, {1, 1}, {4, 4}, {5, 6}, {10, 12}, {17, 20}, {100, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        FlagMap source;
        FixedFlagMap fixedSource;
        for (int32_t i = 0; i < c.n; ++i) {
            source[CqQSetQAIdKey(1, i, 0)] = new MapTestValue(i);
            fixedSource[CqQSetQAIdKey(1, i, 0)] = new MapTestValue(i);
        }
        FlagMap sized;
        LoadMap(StoreMap(source), sized);
        EXPECT_EQ(sized.GetHashTableSize(), c.nSizedBuckets);
        EXPECT_EQ(sized.GetCount(), c.n);
        FixedFlagMap fixed;
        LoadMap(StoreMap(fixedSource), fixed);
        EXPECT_EQ(fixed.GetHashTableSize(), 17u);
        EXPECT_EQ(fixed.GetCount(), c.n);
    }
}

TEST_F(KeyedMapTest, StoredFormFollowsBucketsNewestFirst)
{
    // In 17 buckets (5,7) lands in bucket 12 and (0,12) in bucket 12 too;
    // (0,1) in bucket 1.
    FixedFlagMap map;
    map[CqQSetQAIdKey(0, 0, 12)] = new MapTestValue(1);
    map[CqQSetQAIdKey(0, 0, 1)] = new MapTestValue(2);
    map[CqQSetQAIdKey(0, 0, 29)] = new MapTestValue(3);  // 29 % 17 == 12
    // Entries come by bucket, 1 before 12, and inside bucket 12 the later 29 comes before 12. Each
    // entry writes a 1, the three key values and the value, whose class is written once and then
    // named by index 1.
    modeltest::Bytes expected;
    expected.U32(1).U32(3);
    expected.U32(1).I32(0).I32(0).I32(1).NewClass(1, "MapTestValue").I32(2);
    expected.U32(1).I32(0).I32(0).I32(29).OldClass(1).I32(3);
    expected.U32(1).I32(0).I32(0).I32(12).OldClass(1).I32(1);
    EXPECT_EQ(StoreMap(map), expected.Get());
}

TEST_F(KeyedMapTest, StoreLoadStoreGivesIdenticalBytes)
{
    // Many entries per bucket, in both a fixed and a sized table; the
    // sized one is brought to its loaded size first.
    FixedFlagMap fixed;
    FlagMap sized;
    for (int32_t i = 0; i < 40; ++i) {
        fixed[CqQSetQAIdKey(2, i * 17, i)] = new MapTestValue(i);
        sized[CqQSetQAIdKey(2, i * 3, i % 5)] = new MapTestValue(i);
    }
    // A sized table takes its bucket count from the stored count on load, so the source must
    // already have that count for the bucket order to repeat.
    sized.ResizeAsLoaded();

    const std::vector<uint8_t> firstFixed = StoreMap(fixed);
    FixedFlagMap fixedLoaded;
    LoadMap(firstFixed, fixedLoaded);
    EXPECT_EQ(StoreMap(fixedLoaded), firstFixed);

    const std::vector<uint8_t> firstSized = StoreMap(sized);
    FlagMap sizedLoaded;
    LoadMap(firstSized, sizedLoaded);
    EXPECT_EQ(StoreMap(sizedLoaded), firstSized);
}

TEST_F(KeyedMapTest, RepeatedKeyKeepsTheLastValue)
{
    // Two records for key (1,2,3), with value 10 and then value 20.
    const auto bytes = modeltest::Bytes()
                           .U32(1)
                           .U32(2)
                           .U32(1)
                           .I32(1)
                           .I32(2)
                           .I32(3)
                           .NewClass(1, "MapTestValue")
                           .I32(10)
                           .U32(1)
                           .I32(1)
                           .I32(2)
                           .I32(3)
                           .OldClass(1)
                           .I32(20)
                           .Get();
    FixedFlagMap map;
    LoadMap(bytes, map);
    ASSERT_EQ(map.GetCount(), 1);
    MapTestValue* p = nullptr;
    ASSERT_TRUE(map.Lookup(CqQSetQAIdKey(1, 2, 3), p));
    // The later value replaces the earlier one.
    EXPECT_EQ(p->m_n, 20);
    EXPECT_EQ(MapTestValue::s_nLive, 1);  // the owning map freed the replaced value
}

TEST_F(KeyedMapTest, UnknownVersionFailsAndLeavesTheMapAsItWas)
{
    FlagMap map;
    map[CqQSetQAIdKey(1, 1, 1)] = new MapTestValue(7);
    const auto bytes = modeltest::Bytes().U32(2).U32(0).Get();
    // Version 2 is refused as a bad schema.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { LoadMap(bytes, map); }), CArchiveException::badSchema)
        << "version 2 loaded";
    // The refused load leaves the entry that was already there.
    EXPECT_EQ(map.GetCount(), 1);
}

TEST_F(KeyedMapTest, TruncatedOrOversizedInputFailsWithoutChange)
{
    FlagMap source;
    source[CqQSetQAIdKey(1, 1, 1)] = new MapTestValue(1);
    source[CqQSetQAIdKey(1, 1, 2)] = new MapTestValue(2);
    std::vector<uint8_t> truncated = StoreMap(source);
    truncated.resize(truncated.size() - 2);
    // A count near the int32 maximum that the input cannot back.
    const std::vector<uint8_t> absurdCount = modeltest::Bytes().U32(1).I32(0x7FFFFFFF).Get();

    // The cast gives both pointers one type, as the initializer list needs, since &truncated alone
    // is not const.
    for (const std::vector<uint8_t>* bytes : {static_cast<const std::vector<uint8_t>*>(&truncated), &absurdCount}) {
        FlagMap map;
        map[CqQSetQAIdKey(9, 9, 9)] = new MapTestValue(9);
        const int nAliveBefore = MapTestValue::s_nLive;
        EXPECT_EQ(archtest::ArchiveFailureCause([&] { LoadMap(*bytes, map); }), CArchiveException::endOfFile)
            << "bad input loaded";
        EXPECT_EQ(map.GetCount(), 1);
        // The table keeps its 17 buckets, so no resizing by the stored count remains after a
        // failure.
        EXPECT_EQ(map.GetHashTableSize(), 17u);
        EXPECT_EQ(MapTestValue::s_nLive, nAliveBefore);  // objects of the failed read are gone
    }
}

TEST_F(KeyedMapTest, NegativeCountLoadsNothing)
{
    FlagMap map;
    LoadMap(modeltest::Bytes().U32(1).I32(-3).Get(), map);
    EXPECT_EQ(map.GetCount(), 0);
    // A negative count is read like zero: no error, no entries and a one-bucket table.
    EXPECT_EQ(map.GetHashTableSize(), 1u);
}

TEST_F(KeyedMapTest, ValuesStoredEarlierBecomeBackReferences)
{
    MapTestValue* pShared = new MapTestValue(5);
    FixedFlagMap map;
    // Both maps only borrow here, so the test deletes the values itself.
    map.SetOwnsValues(false);
    map[CqQSetQAIdKey(1, 2, 3)] = pShared;
    const std::vector<uint8_t> bytes = modeltest::Store([&](CArchive& ar) {
        RegisterTestClasses();
        // Writing the value before the map makes the map's entry a back-reference to it.
        ar << pShared;
        map.Serialize(ar);
    });
    // Object index 2 (the class takes index 1).
    const auto tail = modeltest::Bytes().U32(1).U32(1).U32(1).I32(1).I32(2).I32(3).BackRef(2).Get();
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<ptrdiff_t>(tail.size())));

    MapTestValue* pLoaded = nullptr;
    FixedFlagMap loaded;
    loaded.SetOwnsValues(false);
    modeltest::Load(bytes, [&](CArchive& ar) {
        ar >> pLoaded;
        loaded.Serialize(ar);
    });
    MapTestValue* pInMap = nullptr;
    ASSERT_TRUE(loaded.Lookup(CqQSetQAIdKey(1, 2, 3), pInMap));
    // The loaded map holds the very object that was read just before it.
    EXPECT_EQ(pInMap, pLoaded);
    delete pLoaded;
    delete pShared;
}

TEST_F(KeyedMapTest, PointerKeysAreObjectReferences)
{
    MapTestValue key(1);
    MapTestValue value(2);
    PointerKeyMap map;
    map[&key] = &value;
    const auto bytes = StoreMap(map);
    // The key is written as an object like the value, with its class given once and then named by
    // index.
    EXPECT_EQ(bytes, modeltest::Bytes().U32(1).U32(1).NewClass(1, "MapTestValue").I32(1).OldClass(1).I32(2).Get());
    PointerKeyMap loaded;
    LoadMap(bytes, loaded);
    ASSERT_EQ(loaded.GetCount(), 1);
    const auto* pPair = loaded.PGetFirstAssoc();
    EXPECT_EQ(pPair->key->m_n, 1);
    EXPECT_EQ(pPair->value->m_n, 2);
    // The loaded map only borrows, so the test frees the key and the value.
    delete pPair->value;
    delete pPair->key;
}

// Destroying each kind deletes exactly what it should: the live counts show
// a value left behind or deleted twice, with or without a sanitizer.
TEST_F(KeyedMapTest, DestructionFollowsTheOwnershipKind)
{
    {
        FlagMap map;
        map[CqQSetQAIdKey(1, 1, 1)] = new MapTestValue;
        map[CqQSetQAIdKey(1, 1, 2)] = new MapTestValue;
        // Owning is the default for a flag map, so both values are deleted with it.
        EXPECT_TRUE(map.GetOwnsValues());
    }
    EXPECT_EQ(MapTestValue::s_nLive, 0);

    MapTestValue kept;
    {
        FlagMap map;
        map.SetOwnsValues(false);
        map[CqQSetQAIdKey(1, 1, 1)] = &kept;
    }
    // With owning turned off, the stack value survives.
    EXPECT_EQ(MapTestValue::s_nLive, 1);

    {
        BorrowedMap map;
        map[CqQAIdPair(1, 1)] = &kept;
        map[CqQAIdPair(1, 2)] = &kept;
    }
    // A borrowing map never deletes, even a value held under two keys.
    EXPECT_EQ(MapTestValue::s_nLive, 1);

    {
        OwnsMap map;
        map[1] = new MapTestValue;
        map[2] = new MapTestValue;
    }
    EXPECT_EQ(MapTestValue::s_nLive, 1);

    // Heap elements, so an element deleted by mistake shows in the count
    // (a stack object would crash the test instead).
    auto* pElement1 = new MapTestValue;
    auto* pElement2 = new MapTestValue;
    {
        ArraysMap map;
        auto* pArray = new MapTestArray;  // claims its elements until the map clears that
        pArray->m_elements = {pElement1, pElement2};
        map[CqQAIdPair(1, 1)] = pArray;
    }
    // The arrays map deletes its arrays but not their elements, so three values remain: kept and
    // the two elements.
    EXPECT_EQ(MapTestArray::s_nAlive, 0);
    EXPECT_EQ(MapTestValue::s_nLive, 3);
    delete pElement1;
    delete pElement2;
    EXPECT_EQ(MapTestValue::s_nLive, 1);
}

std::vector<uint8_t> Fixture(const char* name)
{
    // Files come from the directory named by VEXA_TEST_DATA_DIR; the test below stops on an empty
    // result.
    return archtest::ReadFixture(std::string(VEXA_TEST_DATA_DIR) + "/" + name);
}

using IdOwnsMap = CqKeyedMap<int32_t, MapTestValue, CqMapValues::Owns, true>;
using IdBorrowedMap = CqKeyedMap<int32_t, MapTestValue, CqMapValues::Borrowed, true>;

// A crafted archive whose second owning map names the first map's value by
// back-reference: two owners would delete it twice, so the read is refused
// and the value stays with the map that made it.
TEST_F(KeyedMapTest, AValueAnotherOwnerHoldsIsRefused)
{
    const std::vector<uint8_t> bytes = Fixture("map-value-of-another-owner.bin");
    ASSERT_FALSE(bytes.empty());
    RegisterTestClasses();
    {
        IdOwnsMap first;
        IdOwnsMap second;
        EXPECT_EQ(archtest::LoadFailureCause(bytes,
                                             [&](CArchive& ar) {
                                                 first.Serialize(ar);
                                                 second.Serialize(ar);
                                             }),
                  CArchiveException::badIndex);
        // The first map keeps its value and the second gets nothing, so exactly one value is
        // alive, owned by the first map.
        EXPECT_EQ(first.GetCount(), 1);
        EXPECT_EQ(second.GetCount(), 0);
        EXPECT_EQ(MapTestValue::s_nLive, 1);
    }
    // The value is deleted once, by the first map.
    EXPECT_EQ(MapTestValue::s_nLive, 0);

    // A map that only borrows its values may name it.
    {
        IdOwnsMap first;
        IdBorrowedMap view;
        modeltest::Load(bytes, [&](CArchive& ar) {
            first.Serialize(ar);
            view.Serialize(ar);
        });
        MapTestValue* pOwned = nullptr;
        MapTestValue* pViewed = nullptr;
        ASSERT_TRUE(first.Lookup(1, pOwned));
        // The borrowing map finds, under key 7, the same object the first map holds under key 1.
        ASSERT_TRUE(view.Lookup(7, pViewed));
        EXPECT_EQ(pOwned, pViewed);
    }
    EXPECT_EQ(MapTestValue::s_nLive, 0);
}

// One owning map may hold a value it made under two keys; it goes once.
TEST_F(KeyedMapTest, AValueOfTheSameMapUnderTwoKeysLoadsAndGoesOnce)
{
    RegisterTestClasses();
    {
        IdOwnsMap map;
        modeltest::Load(Fixture("map-value-under-two-keys.bin"), [&](CArchive& ar) { map.Serialize(ar); });
        ASSERT_EQ(map.GetCount(), 2);
        // Two keys, but only one value was made.
        EXPECT_EQ(MapTestValue::s_nLive, 1);
    }
    EXPECT_EQ(MapTestValue::s_nLive, 0);
}

TEST_F(KeyedMapTest, ValueUnderTwoKeysIsDeletedOnce)
{
    {
        FlagMap map;
        auto* p = new MapTestValue;
        map[CqQSetQAIdKey(1, 1, 1)] = p;
        map[CqQSetQAIdKey(1, 1, 2)] = p;
    }
    // Two keys, one value, and it is deleted once.
    EXPECT_EQ(MapTestValue::s_nLive, 0);
}

TEST_F(KeyedMapTest, RemoveAllAndDeleteEmptiesAnOwningMap)
{
    OwnsMap map;
    map[4] = new MapTestValue;
    map[5] = new MapTestValue;
    map.RemoveAllAndDelete();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(MapTestValue::s_nLive, 0);
}

TEST_F(KeyedMapTest, IdKeysStoreAs32BitValues)
{
    OwnsMap map;
    map[-1] = new MapTestValue(3);
    // Plain int keys are written as a bare 32-bit value, without the leading 1 that the composite
    // keys write, and -1 is written the same way.
    EXPECT_EQ(StoreMap(map), modeltest::Bytes().U32(1).U32(1).I32(-1).NewClass(1, "MapTestValue").I32(3).Get());
}

}  // namespace
