// Hash maps: hashes, iteration order, ownership and stored forms. Expected
// hashes and orders are worked out from the hash rules (Park-Miller step for
// integers, sampled multiply-xor for strings; bucket = hash mod size;
// buckets ascending, newest entry first in a bucket).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ArchiveTestUtil.h"
#include "platform/CArchive.h"
#include "CountedTestItem.h"
#include "platform/CFile.h"
#include "platform/CMap.h"
#include "platform/CMapStringToString.h"

namespace {

// A serializable test item whose live instances are counted in s_nLive, so the fixture can tell
// leaked or twice-deleted items.
class CMapTestItem : public archtest::CountedTestItem<CMapTestItem> {
    DECLARE_SERIAL(CMapTestItem)
public:
    using CountedTestItem::CountedTestItem;
};
IMPLEMENT_SERIAL(CMapTestItem, CObject, 1)

using IntMap = CMap<int32_t, int32_t, int32_t, int32_t>;
using ItemMap = CMap<int32_t, int32_t, CMapTestItem*, CMapTestItem*&>;

// Collects keys in the map's own walk order, which is what the order tests compare.
template <class MAP>
std::vector<typename MAP::key_type> KeysInOrder(const MAP& map)
{
    std::vector<typename MAP::key_type> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        typename MAP::key_type key{};
        typename MAP::mapped_type value{};
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

// Each key k maps to k*10; nBuckets 0 keeps the default table of 17 buckets.
IntMap MakeIntMap(const std::vector<int32_t>& keys, uint32_t nBuckets = 0)
{
    IntMap map;
    if (nBuckets != 0)
        map.InitHashTable(nBuckets);
    for (int32_t k : keys)
        map[k] = k * 10;
    return map;
}

// Each int is cut to its low byte, so ByteList({k, ...}) only holds small keys unchanged.
std::vector<uint8_t> ByteList(std::initializer_list<int> list)
{
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(static_cast<uint8_t>(b));
    return v;
}

void AppendText(std::vector<uint8_t>& v, const std::string& s)
{
    v.insert(v.end(), s.begin(), s.end());
}

using archtest::Store;

class MapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registering the class lets archives create CMapTestItem by name when loading; resetting
        // the counter lets TearDown judge each test on its own.
        CRuntimeClass::Register(RUNTIME_CLASS(CMapTestItem));
        CMapTestItem::s_nLive = 0;
    }
    void TearDown() override { EXPECT_EQ(CMapTestItem::s_nLive, 0) << "test leaked or over-deleted items"; }
};

// --- hashes ---------------------------------------------------------------

TEST(MapHash, IntegerKeysTakeOneParkMillerStep)
{
    struct Case {
        int32_t key;
        uint32_t hash;
    };
    // For keys 0 to 127772 the hash is 16807*key; otherwise, with q = key/127773 and r =
    // key%127773, it is 16807*r - 2836*q, plus 2147483647 when that is negative.
    const Case cases[] = {
        {0, 0u},
        {1, 16807u},  // q 0, r 1
        {2, 33614u},
        {17, 285719u},
        {100000, 1680700000u},     // below 127773: 16807 * key
        {127772, 2147464004u},     // largest remainder
        {127773, 2147480811u},     // q 1, r 0: -2836 + 2147483647
        {-1, 2147466840u},         // r -1: -16807 + 2147483647
        {2147483647, 0u},          // q 16807, r 2836: 16807*2836 - 2836*16807
        {INT32_MIN, 2147466840u},  // q -16807, r -2837
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashKey(c.key), c.hash) << c.key;
        // The unsigned overload must give the same hash as the signed one for the same bit
        // pattern.
        EXPECT_EQ(HashKey(static_cast<uint32_t>(c.key)), c.hash) << "unsigned " << c.key;
    }
}

TEST(MapHash, StringsUseTheSampledMultiplyXorHash)
{
    struct Case {
        std::string text;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 2166136261u},   // the offset basis alone
        {"a", 0x050C5D7Eu},  // 2166136261 * 16777619 ^ 'a'
        {"ab", 1886858552u},        {"DBVersion", 2337237169u},
        {"\xE9t\xE9", 0x387CFFEBu},  // bytes above 0x7F enter sign-extended
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashKey(c.text), c.hash) << c.text;
        EXPECT_EQ(HashKey(c.text.c_str()), c.hash) << c.text;
    }
}

TEST(MapHash, LongStringsAreSampledEveryNthByte)
{
    // 11 bytes: stride 2, so only "02468A" counts.
    EXPECT_EQ(HashKey(std::string("0123456789A")), HashKey(std::string("02468A")));
    // Changing only the odd positions leaves the hash unchanged.
    EXPECT_EQ(HashKey(std::string("0x2x4x6x8xA")), HashKey(std::string("0123456789A")));
    // 10 bytes already sample with stride 2; 9 bytes take every byte.
    EXPECT_EQ(HashKey(std::string("0123456789")), HashKey(std::string("0x2x4x6x8x")));
    // At 9 bytes every byte counts, so changing the odd positions does change the hash.
    EXPECT_NE(HashKey(std::string("012345678")), HashKey(std::string("0x2x4x6x8")));
}

// --- iteration order ----------------------------------------------------------

TEST(MapOrder, SeventeenBucketsAscendingNewestFirst)
{
    struct Case {
        const char* name;
        std::vector<int32_t> inserted;
        std::vector<int32_t> expected;
    };
    // With 17 buckets, a small key lands in bucket 11*key mod 17, since 16807 mod 17 is 11; for
    // key 3, 33 mod 17 gives 16.
    const Case cases[] = {
        // buckets: 1->11 2->5 3->16 4->10 5->4 6->15 7->9 8->3 9->14 10->8 11->2 12->13
        {"one per bucket", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {11, 8, 5, 2, 10, 7, 4, 1, 12, 9, 6, 3}},
        // bucket 0: 0, 17, 127772; bucket 11: 1, 127773; -1 -> 14; 100000 -> 15
        {"shared buckets", {0, 17, 127772, 1, 127773, -1, 100000}, {127772, 17, 0, 127773, 1, -1, 100000}},
        {"reverse insertion", {127772, 17, 0}, {0, 17, 127772}},
    };
    for (const Case& c : cases) {
        IntMap map = MakeIntMap(c.inserted);
        EXPECT_EQ(map.GetHashTableSize(), 17u);
        EXPECT_EQ(KeysInOrder(map), c.expected) << c.name;
    }
}

TEST(MapOrder, InitHashTableBeforeInsertingSetsTheBuckets)
{
    struct Case {
        uint32_t nBuckets;
        std::vector<int32_t> expected;
    };
    // 16807 mod 12 is 7, so key k goes to bucket 7*k mod 12; bucket 0 holds 12 alone, which is why
    // 12 comes first.
    const Case cases[] = {
        // mod 12: 1->7 2->2 3->9 4->4 5->11 6->6 7->1 8->8 9->3 10->10 11->5 12->0
        {12, {12, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5}},
        // 16807 = 7^5, so every key below 127773 lands in bucket 0
        {7, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {1, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        IntMap map = MakeIntMap({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, c.nBuckets);
        EXPECT_EQ(map.GetHashTableSize(), c.nBuckets);
        EXPECT_EQ(KeysInOrder(map), c.expected) << c.nBuckets << " buckets";
    }
}

TEST(MapOrder, ResizingAFilledTableKeepsEntriesAsIfInsertedAgain)
{
    IntMap map = MakeIntMap({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Re-initializing a filled table rehashes its entries instead of dropping them, so the count
    // stays 12 and the order matches a fresh 12-bucket map.
    map.InitHashTable(12);
    EXPECT_EQ(map.GetCount(), 12);
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{12, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5}));
    // Rehashing into a single bucket gives the same newest-first order as inserting 1 to 12 into
    // one bucket.
    map.InitHashTable(1, false);
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    int32_t v = 0;
    ASSERT_TRUE(map.Lookup(7, v));
    EXPECT_EQ(v, 70);
}

TEST(MapOrder, ReplacingKeepsThePlaceAndReinsertingMovesToTheFront)
{
    IntMap map = MakeIntMap({0, 17, 127772});  // all bucket 0: 127772, 17, 0
    // SetAt on a present key changes the value in place; only removing and inserting again puts
    // the key at the front of its bucket.
    map.SetAt(0, 5);
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{127772, 17, 0}));
    ASSERT_TRUE(map.RemoveKey(0));
    map[0] = 1;
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{0, 127772, 17}));
}

TEST(MapOrder, StringKeysFollowTheStringHash)
{
    // buckets of 17: DBVersion 6, DBBuild 16, TOCPatientTop 0, TOCNurseTop 14,
    // NoTranslationAvailable 16 (newer than DBBuild)
    CMapStringToString map;
    for (const char* k : {"DBVersion", "DBBuild", "TOCPatientTop", "TOCNurseTop", "NoTranslationAvailable"})
        map[k] = std::string("v_") + k;
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"TOCPatientTop", "DBVersion", "TOCNurseTop",
                                                          "NoTranslationAvailable", "DBBuild"}));
    // mod 5: the first three share bucket 4, TOCNurseTop 2, NoTranslationAvailable 3
    map.InitHashTable(5);
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"TOCNurseTop", "NoTranslationAvailable", "TOCPatientTop",
                                                          "DBBuild", "DBVersion"}));
}

TEST(MapOrder, EntriesCanBeRemovedWhileWalking)
{
    IntMap map = MakeIntMap({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    std::vector<int32_t> seen;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        int32_t k = 0, v = 0;
        map.GetNextAssoc(pos, k, v);
        seen.push_back(k);
        // The key just returned can be removed because pos already points past it; the walk still
        // visits all 12 keys.
        if (k % 2 == 0)
            map.RemoveKey(k);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{11, 8, 5, 2, 10, 7, 4, 1, 12, 9, 6, 3}));
    // Only the odd keys stay, in their original relative order.
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{11, 5, 7, 1, 9, 3}));
}

// --- basic operations ---------------------------------------------------------

TEST(MapBasics, TableIsAllocatedOnFirstInsertion)
{
    IntMap map;
    // A lookup on an empty map does not allocate the table; RemoveAll frees it but keeps its size.
    EXPECT_FALSE(map.IsHashTableAllocated());
    int32_t v = 0;
    EXPECT_FALSE(map.Lookup(1, v));
    EXPECT_FALSE(map.IsHashTableAllocated());
    map[1] = 2;
    EXPECT_TRUE(map.IsHashTableAllocated());
    map.RemoveAll();
    EXPECT_FALSE(map.IsHashTableAllocated());
    EXPECT_EQ(map.GetHashTableSize(), 17u);

    IntMap lazy;
    // With false, the size is recorded but the buckets are allocated only on the first insertion
    // or on a call with true.
    lazy.InitHashTable(1171, false);
    EXPECT_FALSE(lazy.IsHashTableAllocated());
    EXPECT_EQ(lazy.GetHashTableSize(), 1171u);
    lazy.InitHashTable(1171, true);
    EXPECT_TRUE(lazy.IsHashTableAllocated());
}

TEST(MapBasics, EmptyMapIsSafeEverywhere)
{
    IntMap map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_EQ(map.PGetFirstAssoc(), nullptr);
    EXPECT_EQ(map.PLookup(3), nullptr);
    EXPECT_FALSE(map.RemoveKey(3));
    map.RemoveAll();
    POSITION pos = nullptr;
    int32_t k = 0, v = 0;
    // A null position and a bucket count of zero are rejected with std::invalid_argument.
    EXPECT_THROW(map.GetNextAssoc(pos, k, v), std::invalid_argument);
    EXPECT_THROW(map.InitHashTable(0), std::invalid_argument);
    EXPECT_TRUE(KeysInOrder(map).empty());
}

TEST(MapBasics, LookupSetAtAndOperatorIndex)
{
    IntMap map;
    map.SetAt(5, 50);
    map[6] += 7;  // a new key starts from the value type's default
    map.SetAt(5, 51);
    int32_t v = 0;
    ASSERT_TRUE(map.Lookup(5, v));
    EXPECT_EQ(v, 51);
    ASSERT_TRUE(map.Lookup(6, v));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_FALSE(map.Lookup(7, v));
    EXPECT_EQ(v, 7) << "a failed lookup leaves the value alone";
}

// A key whose hash keeps only a few values in its low bits, as ids shifted
// into a combined key do, and where several keys share one whole hash.
struct CrowdedKey {
    int32_t id = 0;
    bool operator==(const CrowdedKey& other) const { return id == other.id; }
};

// Ids 0, 1 and 2 share one whole hash; with 96 buckets, 4096 mod 96 is 64, so the bucket is
// (64*(id/3)+5) mod 96, which takes only the values 5, 69 and 37.
uint32_t HashKey(const CrowdedKey& key)
{
    return (static_cast<uint32_t>(key.id / 3) << 12) + 5;
}

// Random entering, replacing, removing and looking up on maps of many
// entries in few buckets: the map agrees with a plain model, and walks its
// entries by ascending bucket, newest first.
TEST(MapBasics, CrowdedBucketsAgreeWithAModel)
{
    std::mt19937 random(3);
    CMap<CrowdedKey, const CrowdedKey&, int32_t, int32_t> map;
    map.InitHashTable(96);
    // The model keeps, for each id, its value and a sequence number handed out when the id enters
    // while absent; a replacement keeps the number, just as the map keeps the entry's place.
    std::map<int32_t, std::pair<int32_t, uint64_t>> model;  // id to value and entering sequence
    uint64_t nSequence = 0;
    for (int step = 0; step < 20000; ++step) {
        const CrowdedKey key{static_cast<int32_t>(random() % 900)};
        switch (random() % 4) {
        // Cases 0 and 1 make insertion twice as likely as removal or lookup.
        case 0:
        case 1: {
            const auto value = static_cast<int32_t>(random());
            map[key] = value;
            auto it = model.find(key.id);
            if (it == model.end())
                model[key.id] = {value, nSequence++};
            else
                it->second.first = value;
            break;
        }
        case 2:
            // RemoveKey must report true exactly when the model held the id.
            EXPECT_EQ(map.RemoveKey(key), model.erase(key.id) == 1);
            break;
        default: {
            int32_t value = 0;
            const bool bFound = map.Lookup(key, value);
            auto it = model.find(key.id);
            ASSERT_EQ(bFound, it != model.end()) << key.id;
            if (bFound) {
                EXPECT_EQ(value, it->second.first);
            }
            break;
        }
        }
        if (step % 5000 == 4999) {
            // step % 200 is 199 at each of these points, so every resize picks 216 buckets and
            // rehashes all entries at once.
            map.InitHashTable(static_cast<uint32_t>(17 + step % 200));
        }
        ASSERT_EQ(map.GetCount(), static_cast<int>(model.size()));
    }
    std::vector<std::tuple<uint32_t, uint64_t, int32_t>> expected;  // bucket, newest first, id
    // Sorting by bucket, then by UINT64_MAX minus the sequence, puts newer entries first within a
    // bucket; sequences are unique, so the id never decides.
    for (const auto& [id, entry] : model)
        expected.emplace_back(HashKey(CrowdedKey{id}) % map.GetHashTableSize(), UINT64_MAX - entry.second, id);
    std::sort(expected.begin(), expected.end());
    std::vector<int32_t> ids;
    for (const auto& e : expected)
        ids.push_back(std::get<2>(e));
    std::vector<int32_t> walked;
    // ForEach must visit entries in the same order as the position walk.
    map.ForEach([&walked](const CrowdedKey& key, int32_t) { walked.push_back(key.id); });
    EXPECT_EQ(walked, ids);
}

TEST(MapBasics, EqualHashesAreStillDifferentKeys)
{
    // -1 and INT32_MIN hash alike; 127773 and 1 share a bucket of 17.
    IntMap map;
    // -1 and INT32_MIN both hash to 2147466840, so the map must compare keys and not just hashes
    // to keep four entries.
    map[-1] = 1;
    map[INT32_MIN] = 2;
    map[127773] = 3;
    map[1] = 4;
    EXPECT_EQ(map.GetCount(), 4);
    int32_t v = 0;
    ASSERT_TRUE(map.Lookup(-1, v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(map.Lookup(INT32_MIN, v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(map.RemoveKey(INT32_MIN));
    ASSERT_TRUE(map.Lookup(-1, v));
    EXPECT_EQ(v, 1);
}

TEST_F(MapTest, RemovingNeverDeletesValues)
{
    // The items live on the stack; the map holds only their pointers and must never delete them.
    CMapTestItem a(1), b(2);
    {
        ItemMap map;
        map[1] = &a;
        map[2] = &b;
        EXPECT_TRUE(map.RemoveKey(1));
        map.RemoveAll();
        map[3] = &a;
    }  // destroying the map deletes no value either
    EXPECT_EQ(CMapTestItem::s_nLive, 2);
    a.m_n = 10;  // still alive
}

TEST_F(MapTest, DeleteMapValuesDeletesEachValue)
{
    ItemMap map;
    map[1] = new CMapTestItem(1);
    map[2] = new CMapTestItem(2);
    // A null value is allowed; DeleteMapValues deletes the two items and empties the map.
    map[3] = nullptr;
    vexa::DeleteMapValues(map);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(CMapTestItem::s_nLive, 0);
}

TEST(MapBasics, MoveAndSwapCarryTheWholeTable)
{
    IntMap a = MakeIntMap({1, 2, 3}, 12);
    // Moving leaves a empty, and b takes over the 12-bucket table, where keys 1, 2 and 3 sit in
    // buckets 7, 2 and 9.
    IntMap b(std::move(a));
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.GetHashTableSize(), 12u);
    EXPECT_EQ(KeysInOrder(b), (std::vector<int32_t>{2, 1, 3}));  // buckets 2, 7, 9
    a[9] = 9;
    // swap exchanges whole tables, so each map keeps its own bucket count and order.
    a.swap(b);
    EXPECT_EQ(KeysInOrder(a), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(KeysInOrder(b), (std::vector<int32_t>{9}));
}

// --- stored forms -------------------------------------------------------------

TEST(MapStore, StringMapWritesCountThenKeysAndValuesInOrder)
{
    CMapStringToString map;
    map["DBBuild"] = "2534";
    map["DBVersion"] = "5";
    // The count is two little-endian bytes; each string follows as a one-byte length and its
    // bytes, in walk order, where DBVersion (bucket 6) comes before DBBuild (bucket 16).
    std::vector<uint8_t> expected = ByteList({0x02, 0x00, 0x09});
    AppendText(expected, "DBVersion");
    expected.push_back(0x01);
    AppendText(expected, "5");
    expected.push_back(0x07);
    AppendText(expected, "DBBuild");
    expected.push_back(0x04);
    AppendText(expected, "2534");
    EXPECT_EQ(Store([&](CArchive& ar) { map.Serialize(ar); }), expected);

    CMapStringToString loaded;
    CMemFile file(expected);
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    std::string v;
    ASSERT_EQ(loaded.GetCount(), 2);
    ASSERT_TRUE(loaded.Lookup("DBBuild", v));
    EXPECT_EQ(v, "2534");
    // Loading keeps the stored order.
    EXPECT_EQ(KeysInOrder(loaded), (std::vector<std::string>{"DBVersion", "DBBuild"}));
}

TEST(MapStore, EmptyStringMapIsTwoBytes)
{
    CMapStringToString map;
    EXPECT_EQ(Store([&](CArchive& ar) { map.Serialize(ar); }), ByteList({0x00, 0x00}));
}

TEST(MapStore, FailedStringMapLoadChangesNothing)
{
    // The third string claims 5 bytes but only 'x' follows, so the load runs out mid-entry and
    // must leave "keep" as the only key.
    std::vector<uint8_t> bytes = ByteList({0x02, 0x00, 0x01, 'a', 0x01, 'b', 0x01, 'c', 0x05, 'x'});
    CMapStringToString map;
    map["keep"] = "me";
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { map.Serialize(ar); }), CArchiveException::endOfFile)
        << "a truncated map must not load";
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"keep"}));
}

// Keys 22 and 5 share bucket 4 of 17 (22 newest, so first); key 1 is bucket 11.
std::vector<uint8_t> KeyedMapBytes()
{
    std::vector<uint8_t> v = ByteList({0x01, 0x00, 0x00, 0x00,  // version 1
                                       0x03, 0x00, 0x00, 0x00,  // 3 entries
                                       0x16, 0x00, 0x00, 0x00,  // key 22
                                       0xFF, 0xFF, 0x01, 0x00,  // new class, schema 1
                                       0x0C, 0x00});            // name length 12
    AppendText(v, "CMapTestItem");
    // Object index 2 comes after class index 1, so the back-reference to A is 0x0002 and the class
    // reference for B is 0x8001.
    const std::vector<uint8_t> rest = ByteList({0x07, 0x00, 0x00, 0x00,    // item A (7), object index 2
                                                0x05, 0x00, 0x00, 0x00,    // key 5
                                                0x02, 0x00,                // back-reference to A
                                                0x01, 0x00, 0x00, 0x00,    // key 1
                                                0x01, 0x80,                // class index 1
                                                0x09, 0x00, 0x00, 0x00});  // item B (9)
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

TEST_F(MapTest, KeyedMapStoresVersionCountAndEntriesWithBackReferences)
{
    CMapTestItem a(7), b(9);
    ItemMap map;
    map[5] = &a;
    // Keys 5 and 22 both fall in bucket 4 (11*5 = 55, and 55 mod 17 is 4; 22 mod 17 is 5), and 22
    // entered last, so it is stored first with A in full, while 5 stores only a back-reference.
    map[22] = &a;
    map[1] = &b;
    EXPECT_EQ(Store([&](CArchive& ar) { vexa::StoreKeyedMap(ar, map); }), KeyedMapBytes());
}

TEST_F(MapTest, KeyedMapLoadsSharedValuesOnce)
{
    CMemFile file(KeyedMapBytes());
    CArchive ar(&file, CArchive::load);
    ItemMap map;
    // false keeps the default 17 buckets rather than sizing the table from the count.
    ASSERT_TRUE(vexa::LoadKeyedMap(ar, map, false));
    ASSERT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    // Bucket 4 keeps its stored order 22, 5, so storing again gives the
    // same bytes.
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{22, 5, 1}));
    EXPECT_EQ(Store([&](CArchive& out) { vexa::StoreKeyedMap(out, map); }), KeyedMapBytes());
    CMapTestItem* p5 = nullptr;
    CMapTestItem* p22 = nullptr;
    CMapTestItem* p1 = nullptr;
    ASSERT_TRUE(map.Lookup(5, p5) && map.Lookup(22, p22) && map.Lookup(1, p1));
    // Both keys share one loaded object; the test owns the two loaded items and deletes them, so
    // TearDown finds none alive.
    EXPECT_EQ(p5, p22);
    EXPECT_EQ(p5->m_n, 7);
    EXPECT_EQ(p1->m_n, 9);
    EXPECT_EQ(CMapTestItem::s_nLive, 2);
    delete p5;
    delete p1;
}

TEST(MapStore, SharedBucketsReloadInStoredOrder)
{
    // Bucket 0 holds 0, 17, 127772 and bucket 11 holds 1, 127773.
    const IntMap map = MakeIntMap({0, 17, 127772, 1, 127773, -1, 100000});
    // Serialize is not const, hence the const_cast; the two calls give the class library's form
    // and the keyed form of the same map.
    const auto bytes = Store([&](CArchive& ar) { const_cast<IntMap&>(map).Serialize(ar); });
    const auto keyedBytes = Store([&](CArchive& ar) { vexa::StoreKeyedMap(ar, map); });

    IntMap back;
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        back.Serialize(ar);
    }
    EXPECT_EQ(KeysInOrder(back), KeysInOrder(map));
    // Storing the reloaded map must give identical bytes, which holds only if shared buckets
    // reload in stored order.
    EXPECT_EQ(Store([&](CArchive& ar) { back.Serialize(ar); }), bytes);

    IntMap keyed;
    {
        CMemFile file(keyedBytes);
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(vexa::LoadKeyedMap(ar, keyed, false));
    }
    EXPECT_EQ(KeysInOrder(keyed), KeysInOrder(map));
    EXPECT_EQ(Store([&](CArchive& ar) { vexa::StoreKeyedMap(ar, keyed); }), keyedBytes);
}

TEST(MapStore, KeyStoredTwiceKeepsItsLastValue)
{
    // Version 1, count 2, key 3 -> 10, key 3 -> 20.
    CMemFile file(ByteList({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 10, 0, 0, 0, 3, 0, 0, 0, 20, 0, 0, 0}));
    CArchive ar(&file, CArchive::load);
    IntMap map;
    ASSERT_TRUE(vexa::LoadKeyedMap(ar, map, false));
    // The second entry for key 3 replaces the first instead of adding a duplicate.
    ASSERT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map[3], 20);
}

// A key read twice keeps its last value whether the map held nothing or
// held entries already (those the read does not name stay as they were);
// with the class library's form and the keyed form alike.
TEST(MapStore, KeysReadTwiceIntoEmptyAndFilledMaps)
{
    // Keys 3 and 20 twice, among keys that share buckets with them.
    IntMap stored;
    for (int32_t k : {3, 20, 37, 54})
        stored[k] = k;
    const auto onceBytes = Store([&](CArchive& ar) { vexa::StoreKeyedMap(ar, stored); });
    // Keys 3, 20, 37, 54 and 71 all leave 3 mod 17, so all sit in bucket 16 of 17; the order of
    // their last stores therefore decides the walk, which is 37, 3, 54, 20.
    std::vector<uint8_t> twice = ByteList({1, 0, 0, 0, 6, 0, 0, 0});
    for (auto [k, v] : std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {20, 2}, {37, 37}, {3, 4}, {54, 54}, {20, 5}})
        for (int32_t n : {k, v})
            for (int i = 0; i < 4; ++i)
                twice.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * i)));
    // The two extra entries of 8 bytes each make up the difference from the form stored once.
    ASSERT_EQ(onceBytes.size() + 16, twice.size());
    for (bool bFilled : {false, true}) {
        SCOPED_TRACE(bFilled ? "filled" : "empty");
        IntMap map;
        if (bFilled) {
            map[3] = 100;
            map[71] = 71;  // same bucket as 3 and 20, not in the file
        }
        CMemFile file(twice);
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(vexa::LoadKeyedMap(ar, map, false));
        // The filled map keeps 71, which the file does not name, and takes the file's value 4 for
        // key 3 over its own 100.
        EXPECT_EQ(map.GetCount(), bFilled ? 5 : 4);
        int32_t v = 0;
        EXPECT_TRUE(map.Lookup(3, v) && v == 4);
        EXPECT_TRUE(map.Lookup(20, v) && v == 5);
        EXPECT_TRUE(map.Lookup(37, v) && v == 37);
        EXPECT_TRUE(map.Lookup(54, v) && v == 54);
        EXPECT_EQ(map.Lookup(71, v), bFilled);
        if (!bFilled) {
            // One bucket, in the order the keys were last stored.
            EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{37, 3, 54, 20}));
        }
    }
}

TEST_F(MapTest, KeyedMapSizedTablesFollowTheCount)
{
    struct Case {
        int32_t count;
        bool sized;
        uint32_t buckets;
        std::vector<int32_t> order;
    };
    // A sized load picks the bucket count from the stored count: 0 or a negative count gives 1
    // bucket, and 10 gives 12, where keys 1 to 10 go to 7*k mod 12; an unsized load keeps 17.
    const Case cases[] = {
        {0, true, 1, {}},
        {0, false, 17, {}},
        {-3, true, 1, {}},
        {10, true, 12, {7, 2, 9, 4, 6, 1, 8, 3, 10, 5}},
        {10, false, 17, {8, 5, 2, 10, 7, 4, 1, 9, 6, 3}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = ByteList({1, 0, 0, 0});
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(c.count) >> (8 * i)));
        for (int32_t k = 1; k <= c.count; ++k) {
            // Each entry is a four-byte key followed by a two-byte null object tag.
            const std::vector<uint8_t> entry = ByteList({k, 0, 0, 0, 0, 0});  // key k, null value
            bytes.insert(bytes.end(), entry.begin(), entry.end());
        }
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        ItemMap map;
        ASSERT_TRUE(vexa::LoadKeyedMap(ar, map, c.sized));
        EXPECT_EQ(map.GetHashTableSize(), c.buckets) << c.count << (c.sized ? " sized" : "");
        EXPECT_EQ(KeysInOrder(map), c.order) << c.count << (c.sized ? " sized" : "");
        // Every stored entry must be consumed; for a negative count, none is read.
        EXPECT_EQ(ar.BytesRemaining(), 0u);
    }
}

TEST_F(MapTest, KeyedMapOfAnotherVersionReadsOnlyTheVersion)
{
    CMemFile file(ByteList({0x02, 0, 0, 0, 0x2A, 0, 0, 0}));
    CArchive ar(&file, CArchive::load);
    ItemMap map;
    // A version other than 1 makes LoadKeyedMap return false after reading only the 4 version
    // bytes, leaving the map and its table size untouched, so the next int read is the 42 that
    // follows.
    EXPECT_FALSE(vexa::LoadKeyedMap(ar, map, true));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    int32_t next = 0;
    ar >> next;
    EXPECT_EQ(next, 42);
}

TEST_F(MapTest, FailedKeyedMapLoadChangesNothingAndFreesWhatItRead)
{
    std::vector<uint8_t> bytes = KeyedMapBytes();
    // Dropping the last 6 bytes removes B's class reference and data, so the load fails after item
    // A has been created.
    bytes.resize(bytes.size() - 6);  // cut inside key 1
    CMapTestItem existing(1);
    ItemMap map;
    map[100] = &existing;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { vexa::LoadKeyedMap(ar, map, true); }), CArchiveException::endOfFile)
        << "a truncated map must not load";
    // The existing entry stays alone, and the table keeps its 17 buckets although sized was true.
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{100}));
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    EXPECT_EQ(CMapTestItem::s_nLive, 1) << "item A read before the failure is freed";
}

TEST_F(MapTest, KeyedMapValueOfAnotherClassIsRefused)
{
    // A string map where an item is expected: the archive refuses the class.
    std::vector<uint8_t> bytes = ByteList({1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0x00, 0x00, 0x12, 0x00});
    AppendText(bytes, "CMapStringToString");
    bytes.insert(bytes.end(), {0x00, 0x00});
    vexa::RegisterCollectionClasses();
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ItemMap map;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { vexa::LoadKeyedMap(ar, map, false); }), CArchiveException::badClass)
        << "a value of another class must be refused";
    EXPECT_TRUE(map.IsEmpty());
}

TEST(MapStore, StringMapIsRegisteredForCreationByName)
{
    vexa::RegisterCollectionClasses();
    // FromName finds the class once RegisterCollectionClasses has run; CreateObject returns a new
    // object, which the test deletes.
    const CRuntimeClass* p = CRuntimeClass::FromName("CMapStringToString");
    ASSERT_NE(p, nullptr);
    CObject* pOb = p->CreateObject();
    EXPECT_NE(dynamic_cast<CMapStringToString*>(pOb), nullptr);
    delete pOb;
}

}  // namespace
