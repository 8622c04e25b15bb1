// What the terminology arrays delete: an array that owns its elements
// deletes each once, also one it holds twice (at any size); a view (owns flag cleared)
// deletes none of another list's elements, also through DeleteAll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArchiveTestUtil.h"
#include "CountedTestItem.h"
#include "platform/CArchive.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqNLQItemV2.h"
#include "terminology/CqTermArray.h"

namespace {

class TermTestItem : public archtest::CountedTestItem<TermTestItem> {
    DECLARE_SERIAL(TermTestItem)
public:
    using CountedTestItem::CountedTestItem;
};
IMPLEMENT_SERIAL(TermTestItem, CObject, 1)

using TermTestArray = CqPlainTermArray<TermTestItem>;

std::vector<uint8_t> Fixture(const char* name)
{
    CRuntimeClass::Register(RUNTIME_CLASS(TermTestItem));
    return archtest::ReadFixture(std::string(VEXA_TEST_DATA_DIR) + "/" + name);
}

// The stored array names one new object twice (created, then by
// back-reference): it is the array's own, deleted once, whatever the flag.
TEST(TermArrayOwnership, AnObjectHeldTwiceIsDeletedOnce)
{
    for (uint8_t nOwns : {1, 0}) {
        SCOPED_TRACE(nOwns);
        TermTestItem::s_nLive = 0;
        std::vector<uint8_t> bytes = Fixture("term-array-one-object-twice.bin");
        ASSERT_GT(bytes.size(), 8u);
        bytes[4] = nOwns;  // the owns word
        {
            TermTestArray array;
            archtest::Load(bytes, [&](CArchive& ar) { array.Serialize(ar); });
            ASSERT_EQ(array.GetSize(), 2);
            EXPECT_EQ(array.GetAt(0), array.GetAt(1));
            EXPECT_FALSE(array.IsBorrowed(array.GetAt(0)));
            EXPECT_EQ(TermTestItem::s_nLive, 1);
        }
        EXPECT_EQ(TermTestItem::s_nLive, 0);
    }
}

TEST(TermArrayOwnership, DeleteAllOfAViewDeletesNothingOfTheOwner)
{
    TermTestItem::s_nLive = 0;
    {
        TermTestArray owner;
        TermTestArray view;
        view.SetOwnsElements(false);
        for (int32_t i = 0; i < 3; ++i) {
            owner.Add(new TermTestItem(i));
            view.Add(owner.GetAt(i));
        }
        view.DeleteAll();
        EXPECT_EQ(view.GetSize(), 0);
        EXPECT_EQ(TermTestItem::s_nLive, 3);
        owner.DeleteAll();
        EXPECT_EQ(TermTestItem::s_nLive, 0);
    }
    EXPECT_EQ(TermTestItem::s_nLive, 0);
}

// Small arrays find a repeated element by a scan, larger ones by a set:
// either way each distinct element goes once, wherever its repeats stand,
// and the array is empty afterwards.
TEST(TermArrayOwnership, RepeatedElementsAreDeletedOnceAtEverySize)
{
    for (int32_t nDistinct : {1, 2, 8, 9, 16, 17, 40}) {
        SCOPED_TRACE(nDistinct);
        TermTestItem::s_nLive = 0;
        {
            TermTestArray array;
            for (int32_t i = 0; i < nDistinct; ++i)
                array.Add(new TermTestItem(i));
            // Each element again, the last one first, and a null between.
            for (int32_t i = nDistinct - 1; i >= 0; --i)
                array.Add(array.GetAt(i));
            array.Add(nullptr);
            EXPECT_EQ(TermTestItem::s_nLive, nDistinct);
            array.DeleteAll();
            EXPECT_EQ(array.GetSize(), 0);
            EXPECT_EQ(TermTestItem::s_nLive, 0);
            array.Add(new TermTestItem(0));
        }
        EXPECT_EQ(TermTestItem::s_nLive, 0);
    }
}

// The complaint phrase lists: a view built over another list's items.
template <class List, class Item>
void PhraseViewKeepsTheItems()
{
    List owner;
    List view;
    view.SetOwnsElements(false);
    for (int32_t i = 0; i < 3; ++i) {
        owner.Add(new Item);
        view.Add(owner.GetAt(i));
    }
    view.DeleteAll();
    EXPECT_EQ(view.GetSize(), 0);
    // Under a sanitizer, reaching a freed item fails here or when the owner
    // deletes it again.
    for (int32_t i = 0; i < owner.GetSize(); ++i)
        ASSERT_NE(owner.GetAt(i), nullptr);
    owner.DeleteAll();
}

TEST(TermArrayOwnership, PhraseListViewsHonourTheOwnsFlag)
{
    PhraseViewKeepsTheItems<CqNLQItemPtrArray, CqNLQItem>();
    PhraseViewKeepsTheItems<CqNLQItemV2PtrArray, CqNLQItemV2>();
}

}  // namespace
