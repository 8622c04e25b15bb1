// The general tree of the station's text report: pre-order walk, stable
// sort of children and delete-all.
#include <gtest/gtest.h>

#include "../support/StationTestSupport.h"
#include "station/app/CxLocaleInfo.h"
#include "station/app/CxResultNodes.h"
#include "station/app/CxTree.h"

namespace {

// Counts deletions so the test sees what delete-all frees.
struct CountedNodeData : public CObject {
    CountedNodeData(int v, int* pDeleted) : value(v), pDeletedCount(pDeleted) {}
    ~CountedNodeData() override { ++*pDeletedCount; }
    int value;
    int* pDeletedCount;
};

// This cast is valid only for nodes whose data the test set to a CountedNodeData.
int NodeValue(const CxTreeNode* p)
{
    return static_cast<const CountedNodeData*>(p->GetData())->value;
}

TEST(TreeTest, WalkSortAndDeleteAll)
{
    int deleted = 0;
    CxTree tree;
    // In an empty tree, walking from the root yields nothing at once.
    EXPECT_EQ(tree.GetNextNode(tree.GetRoot()), nullptr);
    // A null parent adds the node under the root, so a, b and c become the root's three children
    // in that order.
    CxTreeNode* a = tree.AddNode(new CountedNodeData(3, &deleted), nullptr);
    CxTreeNode* a1 = tree.AddNode(new CountedNodeData(31, &deleted), a);
    tree.AddNode(new CountedNodeData(32, &deleted), a);
    CxTreeNode* b = tree.AddNode(new CountedNodeData(1, &deleted), nullptr);
    CxTreeNode* c = tree.AddNode(new CountedNodeData(2, &deleted), nullptr);
    // The root gets data too, so delete-all must free six objects: five nodes plus the root's.
    tree.GetRoot()->SetData(new CountedNodeData(0, &deleted));

    std::vector<int> walk;
    // The walk starts at the root's first child, so the root itself never appears in the result.
    for (CxTreeNode* p = tree.GetNextNode(tree.GetRoot()); p != nullptr; p = tree.GetNextNode(p))
        walk.push_back(NodeValue(p));
    EXPECT_EQ(walk, (std::vector<int>{3, 31, 32, 1, 2})) << "a leaf climbs to its parent's next sibling";
    EXPECT_EQ(tree.GetParent(a1), a);
    EXPECT_EQ(tree.GetRoot()->GetChild(3), nullptr);
    EXPECT_EQ(c->GetNextSibling(), nullptr);
    EXPECT_EQ(tree.GetRoot()->GetNextSibling(), nullptr);

    tree.SortChildren(tree.GetRoot(), [](const CxTreeNode*, const CxTreeNode*) { return 0; });
    EXPECT_EQ(tree.GetRoot()->GetFirstChild(), a) << "compare 0 keeps every order";
    // The comparer returns 1 only when x is greater, so the children sort ascending by value: b
    // (1), c (2), a (3).
    tree.SortChildren(tree.GetRoot(),
                      [](const CxTreeNode* x, const CxTreeNode* y) { return NodeValue(x) > NodeValue(y) ? 1 : 0; });
    EXPECT_EQ(tree.GetRoot()->GetChild(0), b);
    EXPECT_EQ(tree.GetRoot()->GetChild(1), c);
    EXPECT_EQ(tree.GetRoot()->GetChild(2), a);

    tree.DeleteAll();
    // All six data objects are deleted, the root's included. The root itself stays, with no
    // children and null data.
    EXPECT_EQ(deleted, 6);
    EXPECT_FALSE(tree.GetRoot()->HasChildren());
    EXPECT_EQ(tree.GetRoot()->GetData(), nullptr);
}

TEST(ResultNodesTest, TitlesAndStoredForms)
{
    CxQCategory category;
    category.Set(9, 7, "Family history", 2, 10, false, 0);
    CxHistoryResultNode history;
    history.SetQCategory(category);
    // A history node takes its title from its category's name.
    EXPECT_EQ(history.GetTitle(), "Family history");
    CxHistoryResultNode read;
    station_test::Load(read, station_test::Store(history));
    EXPECT_EQ(read.GetQCategory().GetName(), "Family history");
    CxOrganSystemResultNode organ;
    EXPECT_EQ(organ.Compare(organ), 0);

    CxLocaleInfo locale(CxLanguage(1029));
    EXPECT_EQ(locale.GetLocaleId(), 1029u);
    EXPECT_EQ(locale.GetCodePage(), 1250);
    EXPECT_EQ(CxLocaleInfo(CxLanguage(1033)).GetCodePage(), 1252);
    EXPECT_EQ(CxLocaleInfo(CxLanguage(1033)).GetDisplayName(), "English (United States)");
    // Only the version word 2 and the locale id are stored. The code page is worked out from the
    // language, which is why other keeps 1252 after loading 1029.
    EXPECT_EQ(station_test::Store(locale), station_test::Bytes().U32(2).U32(1029).Get());
    CxLocaleInfo other(CxLanguage(1033));
    station_test::Load(other, station_test::Store(locale));
    EXPECT_EQ(other.GetLocaleId(), 1029u);
    EXPECT_EQ(other.GetCodePage(), 1252) << "the code page is not stored";
}

}  // namespace
