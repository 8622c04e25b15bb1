// The to-do list of question sets against a plain array that does the same
// steps, copies that must not see each other's changes, and its look-up by
// id as the indexed arrays keep it.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "interview/CqQSetStack.h"
#include "model/CqQSet.h"

namespace {

// Eight sets with ids 100 to 107, owned by the fixture. The stacks hold only raw pointers to them,
// so the sets must outlive every stack in a test.
class QSetStackTest : public ::testing::Test {
protected:
    QSetStackTest()
    {
        for (int32_t i = 0; i < 8; ++i) {
            m_sets.push_back(std::make_unique<CqQSet>());
            m_sets.back()->SetId(100 + i);
        }
    }
    CqQSet* Set(size_t i) const { return m_sets[i].get(); }

    std::vector<std::unique_ptr<CqQSet>> m_sets;
};

// Every step on the list and on a plain array; both must agree after each.
TEST_F(QSetStackTest, FollowsAPlainArray)
{
    // A fixed seed keeps the 4000 steps the same on every run.
    std::mt19937 random(7);
    CqQSetStack stack;
    std::vector<CqQSet*> model;
    // Each snapshot pairs a copy of the list with the array's content at that moment. It is
    // checked only at the end, after every later change to the original.
    std::vector<std::pair<CqQSetStack, std::vector<CqQSet*>>> copies;
    for (int step = 0; step < 4000; ++step) {
        CqQSet* p = Set(random() % m_sets.size());
        const int32_t size = static_cast<int32_t>(model.size());
        // Cases 0 and 1 both add, and cases 4 and 5 both remove the last entry, so the list tends
        // to grow while still emptying at times.
        switch (random() % 8) {
        case 0:
        case 1:
            stack.Add(p);
            model.push_back(p);
            break;
        case 2:
            stack.InsertAt(0, p);
            model.insert(model.begin(), p);
            break;
        case 3: {
            // Drawing from size + 1 positions lets an insert land at the end as well.
            const int32_t at = static_cast<int32_t>(random() % (model.size() + 1));
            stack.InsertAt(at, p);
            model.insert(model.begin() + at, p);
            break;
        }
        case 4:
        case 5:
            // RemoveLast on an empty list returns nullptr and leaves the list empty.
            EXPECT_EQ(stack.RemoveLast(), model.empty() ? nullptr : model.back());
            if (!model.empty())
                model.pop_back();
            break;
        case 6:
            if (size > 0) {
                const int32_t at = static_cast<int32_t>(random() % model.size());
                stack.RemoveAt(at);
                model.erase(model.begin() + at);
            }
            break;
        default:
            // A snapshot, kept to be checked at the end.
            copies.emplace_back(stack, model);
            break;
        }
        // Step 0 counts too, so the list is cleared at steps 0, 997, 1994, 2991 and 3988.
        if (step % 997 == 0) {
            stack.RemoveAll();
            model.clear();
        }
        ASSERT_EQ(stack.GetSize(), static_cast<int32_t>(model.size())) << "step " << step;
        ASSERT_EQ(stack.GetLast(), model.empty() ? nullptr : model.back()) << "step " << step;
    }
    EXPECT_EQ(stack.GetElements(), model);
    for (const auto& [copy, content] : copies)
        EXPECT_EQ(copy.GetElements(), content);
}

// Traced: the original is [2, 0, 1]. After RemoveLast, Add(3) and InsertAt(0, 4) it becomes [4, 2,
// 0, 3]. The copy, after RemoveAt(1) and Add(5), becomes [2, 1, 5].
TEST_F(QSetStackTest, ACopyAndItsOriginalChangeApart)
{
    CqQSetStack original;
    original.Add(Set(0));
    original.Add(Set(1));
    original.InsertAt(0, Set(2));
    CqQSetStack copy = original;
    original.RemoveLast();
    original.Add(Set(3));
    original.InsertAt(0, Set(4));
    copy.RemoveAt(1);
    copy.Add(Set(5));
    EXPECT_EQ(original.GetElements(), (std::vector<CqQSet*>{Set(4), Set(2), Set(0), Set(3)}));
    EXPECT_EQ(copy.GetElements(), (std::vector<CqQSet*>{Set(2), Set(1), Set(5)}));
    // After assignment, the copy's id look-up follows its new content. Set 1 is no longer in it,
    // so id 101 finds nothing.
    copy = original;
    EXPECT_EQ(copy.GetElements(), original.GetElements());
    EXPECT_EQ(copy.Lookup(104), Set(4));
    EXPECT_EQ(copy.Lookup(101), nullptr);
}

TEST_F(QSetStackTest, LookUpByIdAsAnIndexedArray)
{
    CqQSetStack stack;
    EXPECT_EQ(stack.Lookup(100), nullptr);
    stack.Add(Set(0));
    stack.InsertAt(0, Set(1));
    EXPECT_EQ(stack.Lookup(100), Set(0));
    EXPECT_EQ(stack.Lookup(101), Set(1));
    // A second set under an id takes the id; removing either removes it.
    CqQSet other;
    other.SetId(100);
    stack.Add(&other);
    EXPECT_EQ(stack.Lookup(100), &other);
    // Removing the later set clears the id entirely, even though Set(0), also id 100, is still in
    // the list.
    stack.RemoveLast();
    EXPECT_EQ(stack.Lookup(100), nullptr);
    EXPECT_EQ(stack.GetSize(), 2);
    stack.RemoveAll();
    EXPECT_EQ(stack.Lookup(101), nullptr);
    // RemoveAt on an empty list and InsertAt at a negative position both throw std::out_of_range.
    EXPECT_THROW(stack.RemoveAt(0), std::out_of_range);
    EXPECT_THROW(stack.InsertAt(-1, Set(0)), std::out_of_range);
    // A position past the end leaves empty entries before it.
    stack.InsertAt(2, Set(3));
    EXPECT_EQ(stack.GetElements(), (std::vector<CqQSet*>{nullptr, nullptr, Set(3)}));
}

// The marker predicate ignores its context pointer and marks sets with odd ids.
bool IdIsOdd(const CqQSet* p, const void*)
{
    return p->GetId() % 2 != 0;
}

// The marked count follows every change, and a copy keeps its own.
TEST_F(QSetStackTest, CountsTheMarkedSets)
{
    std::mt19937 random(11);
    CqQSetStack stack;
    stack.Add(Set(1));
    stack.Add(Set(2));
    // Sets 101 and 102 are in the list, so one set is marked when the marker is installed.
    stack.SetMarker(&IdIsOdd, this);
    EXPECT_EQ(stack.GetMarkerContext(), this);
    EXPECT_EQ(stack.GetMarkedCount(), 1);
    for (int step = 0; step < 2000; ++step) {
        CqQSet* p = Set(random() % m_sets.size());
        switch (random() % 5) {
        case 0:
            stack.Add(p);
            break;
        case 1:
            // Positions run from 0 to the size inclusive, so no insert leaves empty entries behind
            // it.
            stack.InsertAt(static_cast<int32_t>(random() % static_cast<uint32_t>(stack.GetSize() + 1)), p);
            break;
        case 2:
            stack.RemoveLast();
            break;
        case 3:
            if (!stack.IsEmpty())
                stack.RemoveAt(static_cast<int32_t>(random() % static_cast<uint32_t>(stack.GetSize())));
            break;
        default: {
            // Clearing a copy empties only its own count. The recount below checks that the
            // original's count is untouched.
            CqQSetStack copy = stack;
            copy.RemoveAll();
            EXPECT_EQ(copy.GetMarkedCount(), 0);
            break;
        }
        }
        // The expected count is recomputed from the elements on every step, skipping null entries.
        int32_t nOdd = 0;
        for (const CqQSet* pSet : stack.GetElements())
            nOdd += pSet != nullptr && pSet->GetId() % 2 != 0 ? 1 : 0;
        ASSERT_EQ(stack.GetMarkedCount(), nOdd) << "step " << step;
    }
}

// Long lists and long chains of copies go without deep recursion.
TEST_F(QSetStackTest, LongListsAndManyCopies)
{
    // Each iteration adds two sets, one at each end, for 600000 in all.
    constexpr int kCount = 300000;
    std::vector<CqQSetStack> snapshots;
    {
        CqQSetStack stack;
        for (int i = 0; i < kCount; ++i) {
            stack.Add(Set(static_cast<size_t>(i) % m_sets.size()));
            stack.InsertAt(0, Set(static_cast<size_t>(i + 1) % m_sets.size()));
            // Snapshots are taken at i = 0, 30000 and so on up to 270000. The last one holds 2 ×
            // 270001 sets.
            if (i % 30000 == 0)
                snapshots.push_back(stack);
        }
        EXPECT_EQ(stack.GetSize(), 2 * kCount);
        // Ten removals past the end run on... no: removing kCount + 10 entries from 600000 leaves
        // 290000, which is kCount - 10.
        for (int i = 0; i < kCount + 10; ++i)
            stack.RemoveLast();
        EXPECT_EQ(stack.GetSize(), kCount - 10);
    }
    EXPECT_EQ(snapshots.back().GetSize(), 2 * 270001);
    snapshots.clear();
}

}  // namespace
