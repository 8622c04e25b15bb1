// Pointer arrays, typed arrays with the owns-elements flag, string arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ArchiveTestUtil.h"
#include "platform/CArchive.h"
#include "CountedTestItem.h"
#include "platform/CFile.h"
#include "platform/CObArray.h"
#include "platform/CPtrArray.h"
#include "platform/CSegmentedArray.h"
#include "platform/CStringArray.h"

namespace {

// A countable item whose serial macros give it a runtime class, so a CObArray archive can write it
// by class name and recreate it on load.
class CArrayTestItem : public archtest::CountedTestItem<CArrayTestItem> {
    DECLARE_SERIAL(CArrayTestItem)
public:
    using CountedTestItem::CountedTestItem;
};
// Schema 1 here is the 0x01 0x00 that follows the new-class tag in the stored object bytes further
// down.
IMPLEMENT_SERIAL(CArrayTestItem, CObject, 1)

using ItemArray = CTypedPtrArray<CPtrArray, CArrayTestItem*>;
using ItemObArray = CTypedPtrArray<CObArray, CArrayTestItem*>;

// Every fixture test must leave no items alive, so each test deletes exactly what it allocates.
class ArrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registering is required before any load, because loading finds the class from the name
        // stored in the archive.
        CRuntimeClass::Register(RUNTIME_CLASS(CArrayTestItem));
        // The counter is static and shared by all tests, so it is reset here rather than relying
        // on the previous test.
        CArrayTestItem::s_nLive = 0;
    }
    // A nonzero count means items were leaked, or deleted more times than they were created.
    void TearDown() override { EXPECT_EQ(CArrayTestItem::s_nLive, 0) << "test leaked or over-deleted items"; }
};

// Null slots become -1, so gaps filled by InsertAt or SetAtGrow past the end show up in the
// expected vectors.
std::vector<int32_t> Values(const ItemArray& arr)
{
    std::vector<int32_t> v;
    for (int i = 0; i < arr.GetSize(); ++i)
        v.push_back(arr[i] != nullptr ? arr[i]->m_n : -1);
    return v;
}

std::vector<std::string> Texts(const CStringArray& arr)
{
    return arr.GetVector();
}

// --- ownership ----------------------------------------------------------------

TEST_F(ArrayTest, OwningArrayDeletesEachElementOnceOnDestruction)
{
    {
        ItemArray arr;
        // Arrays do not own their elements by default. Ownership has to be switched on explicitly.
        EXPECT_FALSE(arr.GetOwnsElements());
        arr.SetOwnsElements(true);
        auto* shared = new CArrayTestItem(1);
        arr.Add(shared);
        // The owning destructor must skip null slots rather than delete them.
        arr.Add(nullptr);
        arr.Add(new CArrayTestItem(2));
        arr.Add(shared);  // held twice, deleted once
        // Only two distinct objects exist, even though four slots are filled.
        EXPECT_EQ(CArrayTestItem::s_nLive, 2);
    }
    EXPECT_EQ(CArrayTestItem::s_nLive, 0);
}

// Ownership only matters when the array is destroyed. Removal and shrinking hand the pointers back
// untouched.
TEST_F(ArrayTest, RemovingNeverDeletesEvenWhenOwning)
{
    CArrayTestItem a(1), b(2), c(3);
    {
        ItemArray arr;
        arr.SetOwnsElements(true);
        arr.Add(&a);
        arr.Add(&b);
        arr.Add(&c);
        arr.RemoveAt(0);
        arr.SetSize(1);
        arr.RemoveAll();
        // All three stack items are still counted, so none of RemoveAt, SetSize or RemoveAll
        // deleted anything.
        EXPECT_EQ(CArrayTestItem::s_nLive, 3);
        // Ownership is turned off before the array is destroyed, so the destructor leaves the
        // stack object alone.
        arr.SetOwnsElements(false);
        arr.Add(&a);  // a view of a stack object: must not be deleted
    }
    // The stack items are destroyed only after this check, so TearDown still sees zero.
    EXPECT_EQ(CArrayTestItem::s_nLive, 3);
}

TEST_F(ArrayTest, OwningObArrayDeletesToo)
{
    {
        ItemObArray arr;
        arr.SetOwnsElements(true);
        arr.Add(new CArrayTestItem(5));
        EXPECT_EQ(arr.GetAt(0)->m_n, 5);
    }
    EXPECT_EQ(CArrayTestItem::s_nLive, 0);
}

// --- bounds -------------------------------------------------------------------

TEST_F(ArrayTest, EveryIndexIsChecked)
{
    CArrayTestItem item(1);
    ItemArray arr;
    arr.Add(&item);
    arr.Add(&item);
    CStringArray strings;
    strings.Add("a");
    strings.Add("b");
    struct Case {
        const char* name;
        std::function<void()> op;
    };
    // The lambdas capture by reference, so every case acts on the same two-element arrays. If any
    // case succeeded, it would change them.
    const Case cases[] = {
        {"GetAt(-1)", [&] { arr.GetAt(-1); }},
        {"GetAt(size)", [&] { arr.GetAt(2); }},
        {"operator[](size) const", [&] { std::as_const(arr)[2]; }},
        {"ElementAt(size)", [&] { arr.ElementAt(2); }},
        {"SetAt(size)", [&] { arr.SetAt(2, &item); }},
        {"RemoveAt(size)", [&] { arr.RemoveAt(2); }},
        {"RemoveAt range past end", [&] { arr.RemoveAt(1, 2); }},
        {"RemoveAt(-1)", [&] { arr.RemoveAt(-1); }},
        {"RemoveAt negative count", [&] { arr.RemoveAt(0, -1); }},
        {"InsertAt(-1)", [&] { arr.InsertAt(-1, &item); }},
        {"InsertAt negative count", [&] { arr.InsertAt(0, &item, -2); }},
        {"SetAtGrow(-1)", [&] { arr.SetAtGrow(-1, &item); }},
        {"SetSize(-1)", [&] { arr.SetSize(-1); }},
        {"strings GetAt(size)", [&] { strings.GetAt(2); }},
        {"strings GetAt(-1)", [&] { strings.GetAt(-1); }},
        {"strings SetAt(size)", [&] { strings.SetAt(2, "x"); }},
        {"strings operator[](size)", [&] { strings[2]; }},
        {"strings RemoveAt range past end", [&] { strings.RemoveAt(0, 3); }},
        {"strings InsertAt(-1)", [&] { strings.InsertAt(-1, "x"); }},
        {"strings SetSize(-1)", [&] { strings.SetSize(-1); }},
    };
    for (const Case& c : cases)
        EXPECT_THROW(c.op(), std::out_of_range) << c.name;
    // All twenty refusals left both arrays exactly as they were.
    EXPECT_EQ(arr.GetSize(), 2) << "a refused operation changes nothing";
    EXPECT_EQ(Texts(strings), (std::vector<std::string>{"a", "b"}));
}

TEST(ArrayEmpty, EmptyArraysRefuseEveryIndex)
{
    CPtrArray arr;
    EXPECT_TRUE(arr.IsEmpty());
    // An empty array reports an upper bound of size minus one, which is -1.
    EXPECT_EQ(arr.GetUpperBound(), -1);
    EXPECT_THROW(arr.GetAt(0), std::out_of_range);
    EXPECT_THROW(arr.RemoveAt(0), std::out_of_range);
    arr.RemoveAt(0, 0);  // an empty range at the end is fine
    arr.RemoveAll();
    CStringArray strings;
    EXPECT_THROW(strings.GetAt(0), std::out_of_range);
}

// --- editing ------------------------------------------------------------------

TEST_F(ArrayTest, InsertAtAddAppendAndSetAtGrow)
{
    CArrayTestItem i1(1), i2(2), i3(3), i9(9);
    ItemArray arr;
    // Add returns the index of the new slot.
    EXPECT_EQ(arr.Add(&i1), 0);
    EXPECT_EQ(arr.Add(&i3), 1);
    arr.InsertAt(1, &i2);
    EXPECT_EQ(Values(arr), (std::vector<int32_t>{1, 2, 3}));
    // A count of 2 inserts the same pointer twice before index 0.
    arr.InsertAt(0, &i9, 2);
    EXPECT_EQ(Values(arr), (std::vector<int32_t>{9, 9, 1, 2, 3}));
    arr.RemoveAt(0, 2);
    arr.InsertAt(5, &i9);  // past the end: null slots fill the gap
    EXPECT_EQ(Values(arr), (std::vector<int32_t>{1, 2, 3, -1, -1, 9}));
    // Truncates to {1, 2, 3}. SetAtGrow(4) then grows the size to 5, leaving a null slot at index
    // 3.
    arr.SetSize(3);
    arr.SetAtGrow(4, &i1);
    EXPECT_EQ(Values(arr), (std::vector<int32_t>{1, 2, 3, -1, 1}));
    // Append returns the index of the first appended element, which is the old size of 5.
    EXPECT_EQ(arr.Append(arr), 5);  // appending itself doubles it
    EXPECT_EQ(Values(arr), (std::vector<int32_t>{1, 2, 3, -1, 1, 1, 2, 3, -1, 1}));
    // Removing seven elements from index 3 leaves {1, 2, 3}. Inserting the array into itself then
    // puts a copy of all three at index 1.
    arr.RemoveAt(3, 7);
    arr.InsertAt(1, &arr);  // inserting itself
    EXPECT_EQ(Values(arr), (std::vector<int32_t>{1, 1, 2, 3, 2, 3}));
    // ElementAt and the non-const operator[] return references, so assigning through them replaces
    // the slot.
    arr.ElementAt(0) = &i9;
    arr[1] = &i3;
    EXPECT_EQ(Values(arr), (std::vector<int32_t>{9, 3, 2, 3, 2, 3}));
    ItemArray copy;
    copy.Copy(arr);
    EXPECT_EQ(Values(copy), Values(arr));
}

TEST(StringArray, EditingFollowsThePointerArray)
{
    CStringArray arr;
    EXPECT_EQ(arr.Add("b"), 0);
    arr.InsertAt(0, "a");
    arr.InsertAt(2, "c");
    // Inserting at 4 into three strings fills index 3 with an empty string.
    arr.InsertAt(4, "e");
    EXPECT_EQ(Texts(arr), (std::vector<std::string>{"a", "b", "c", "", "e"}));
    arr.SetAt(3, "d");
    arr.RemoveAt(0);
    // The array is {b, c, d, e} here, so growing to index 5 leaves an empty string at index 4.
    arr.SetAtGrow(5, "g");
    EXPECT_EQ(Texts(arr), (std::vector<std::string>{"b", "c", "d", "e", "", "g"}));
    EXPECT_EQ(arr.Append(arr), 6);
    EXPECT_EQ(arr.GetSize(), 12);
    // This leaves {b, c}, and the self-insert at 1 doubles it to {b, b, c, c}.
    arr.RemoveAt(2, 10);
    arr.InsertAt(1, &arr);
    EXPECT_EQ(Texts(arr), (std::vector<std::string>{"b", "b", "c", "c"}));
    // operator[] yields a modifiable string, so += changes the element in place.
    arr[0] += "x";
    EXPECT_EQ(arr.GetAt(0), "bx");
}

// --- stored forms -------------------------------------------------------------

using archtest::Store;

TEST(StringArrayStore, CountThenStrings)
{
    CStringArray arr;
    arr.Add("ab");
    arr.Add("");
    arr.Add("xyz");
    // A two-byte little-endian count of 3 comes first. Each string follows as a one-byte length
    // and its characters, so the empty string is a single 0x00.
    const std::vector<uint8_t> expected{0x03, 0x00, 0x02, 'a', 'b', 0x00, 0x03, 'x', 'y', 'z'};
    EXPECT_EQ(Store([&](CArchive& ar) { arr.Serialize(ar); }), expected);

    CStringArray loaded;
    // The existing "old" entry must disappear, because loading does not append.
    loaded.Add("old");
    CMemFile file(expected);
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(Texts(loaded), (std::vector<std::string>{"ab", "", "xyz"})) << "loading replaces the contents";
}

TEST(StringArrayStore, CountsFromFFFFTakeTheLongForm)
{
    struct Case {
        uint32_t count;
        std::vector<uint8_t> prefix;
    };
    // 0xFFFE still fits the two-byte count. 0xFFFF is written as the FF FF marker followed by a
    // four-byte count of 0x0000FFFF.
    const Case cases[] = {
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        CStringArray arr;
        arr.SetSize(static_cast<int>(c.count));  // empty strings: one length byte each
        std::vector<uint8_t> expected = c.prefix;
        // Each empty string adds one zero length byte after the count prefix.
        expected.resize(expected.size() + c.count, 0x00);
        EXPECT_EQ(Store([&](CArchive& ar) { arr.Serialize(ar); }), expected) << c.count;

        CStringArray loaded;
        CMemFile file(expected);
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
        EXPECT_EQ(loaded.GetSize(), static_cast<int>(c.count));
    }
}

TEST(StringArrayStore, BadInputChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The absurd count is the FF FF marker with a four-byte count of 0x7FFFFFFF. All three inputs
    // end before the data they announce, and each is expected to fail as end of file.
    const Case cases[] = {
        {"truncated string", {0x02, 0x00, 0x01, 'a', 0x05, 'b'}},
        {"absurd count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 'a'}},
        {"no count", {0x01}},
    };
    for (const Case& c : cases) {
        CStringArray arr;
        arr.Add("keep");
        CMemFile file(c.bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(archtest::ArchiveFailureCause([&] { arr.Serialize(ar); }), CArchiveException::endOfFile) << c.name;
        // The load fails before replacing anything, so the earlier contents survive.
        EXPECT_EQ(Texts(arr), (std::vector<std::string>{"keep"})) << c.name;
    }
}

TEST_F(ArrayTest, ObArrayStoresObjectReferencesAndKeepsSharing)
{
    CArrayTestItem a(7);
    CObArray arr;
    arr.Add(&a);
    arr.Add(nullptr);
    arr.Add(&a);
    // The bytes are: count 3, the FF FF new-class tag, schema 1, name length 14, then the class
    // name.
    std::vector<uint8_t> expected{0x03, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00};
    for (char ch : std::string("CArrayTestItem"))
        expected.push_back(static_cast<uint8_t>(ch));
    // The item writes its value as four little-endian bytes. The null element and the reuse of the
    // same object then cost two bytes each.
    for (int b : {0x07, 0x00, 0x00, 0x00, /* null */ 0x00, 0x00, /* back-reference to object 2 */ 0x02, 0x00})
        expected.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(Store([&](CArchive& ar) { arr.Serialize(ar); }), expected);

    CObArray loaded;
    CMemFile file(expected);
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded[1], nullptr);
    // The back-reference restores sharing, so both slots point at one new object.
    EXPECT_EQ(loaded[0], loaded[2]);
    auto* p = dynamic_cast<CArrayTestItem*>(loaded[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_n, 7);
    // The object is deleted only once because both slots share it. Otherwise TearDown would report
    // a leak.
    delete p;
}

TEST_F(ArrayTest, FailedObArrayLoadFreesWhatItReadAndKeepsTheArray)
{
    CArrayTestItem keep(1);
    CObArray arr;
    arr.Add(&keep);
    // The count says two elements, but the second one's bytes stop after a single byte.
    std::vector<uint8_t> bytes{0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00};
    for (char ch : std::string("CArrayTestItem"))
        bytes.push_back(static_cast<uint8_t>(ch));
    for (int b : {0x07, 0x00, 0x00, 0x00, 0x01})  // second element cut short
        bytes.push_back(static_cast<uint8_t>(b));
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // The first object was already created when the second one failed.
    EXPECT_THROW(arr.Serialize(ar), CArchiveException);
    // On failure the array keeps its old single element and does not take partial results.
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(arr[0], &keep);
    // Only the stack item is still alive, so the object read before the failure was deleted.
    EXPECT_EQ(CArrayTestItem::s_nLive, 1);
}

}  // namespace

// The archive's load records: an element keeps its address while the array
// grows past many segments (objects point at their flags there), and reserve
// makes room without adding elements.
TEST(SegmentedArray, ElementsStayWhereTheyAreAsItGrows)
{
    CSegmentedArray<uint32_t, 4> arr;  // 16 per segment
    // Reserving capacity leaves the size at zero.
    arr.reserve(40);
    EXPECT_TRUE(arr.empty());
    arr.push_back(7);
    // This address is taken before the array grows across about sixty segments, and it must still
    // be valid after all the growth.
    uint32_t* pFirst = &arr[0];
    for (uint32_t i = 1; i < 1000; ++i) {
        arr.push_back(i * 3);
        // Each new element is reachable both through back() and through its index.
        EXPECT_EQ(&arr.back(), &arr[i]);
    }
    EXPECT_EQ(pFirst, &arr[0]);
    EXPECT_EQ(*pFirst, 7u);
    ASSERT_EQ(arr.size(), 1000u);
    for (uint32_t i = 1; i < 1000; ++i)
        ASSERT_EQ(arr[i], i * 3) << i;
    // pop_back drops only the last element, leaving value 998 * 3 at the back.
    arr.pop_back();
    EXPECT_EQ(arr.size(), 999u);
    EXPECT_EQ(arr.back(), 998u * 3);
    // After clear the array can be reused from index 0.
    arr.clear();
    EXPECT_TRUE(arr.empty());
    arr.push_back(5);
    EXPECT_EQ(arr[0], 5u);
}
