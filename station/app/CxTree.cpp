/*
 * Nodes hold raw pointers to their children and one back-pointer to their parent. AddNode links
 * both sides. GetNextNode walks the tree in pre-order using only those links. DeleteAll gathers
 * every node from that walk and only then deletes them. The root is a member of the tree and is
 * never allocated, so the walk starts from it but it is never deleted.
 */
#include "station/app/CxTree.h"

#include <utility>

#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxTreeNode, CObject, 1)
IMPLEMENT_SERIAL(CxTree, CObject, 1)

CxTreeNode* CxTreeNode::GetChild(int32_t index) const
{
    // A negative index or one past the end gives null, which is how GetNextSibling reports that a
    // node is the last child.
    if (index < 0 || static_cast<size_t>(index) >= m_children.size())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

bool CxTreeNode::FindChild(const CxTreeNode* pNode, int32_t& index) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] == pNode) {
            index = static_cast<int32_t>(i);
            return true;
        }
    return false;
}

CxTreeNode* CxTreeNode::GetNextSibling() const
{
    if (m_pParent == nullptr)
        return nullptr;
    int32_t i = 0;
    // Finding the node's own index is a linear search of the parent's children.
    if (!m_pParent->FindChild(this, i))
        return nullptr;
    return m_pParent->GetChild(i + 1);
}

void CxTreeNode::Serialize(CArchive& ar)
{
    station::SerializeVersion(ar, 1);
}

CxTreeNode* CxTree::AddNode(CObject* pData, CxTreeNode* pParent)
{
    // A null parent adds the node at the top level, under the root.
    if (pParent == nullptr)
        pParent = &m_root;
    auto* pNode = new CxTreeNode(pData);
    pNode->m_pParent = pParent;
    pParent->m_children.push_back(pNode);
    return pNode;
}

CxTreeNode* CxTree::GetNextNode(CxTreeNode* pNode) const
{
    if (pNode == nullptr)
        return nullptr;
    // Children come before siblings. Otherwise the walk climbs until an ancestor has a next
    // sibling. Example: with root → A → A1 and root → B, the walk from A1 finds no sibling, climbs
    // to A and returns B.
    if (pNode->HasChildren())
        return pNode->GetFirstChild();
    // The loop ends at the root, which has no parent and therefore no sibling.
    while (pNode != nullptr) {
        if (CxTreeNode* pNext = pNode->GetNextSibling())
            return pNext;
        pNode = pNode->m_pParent;
    }
    return nullptr;
}

void CxTree::SortChildren(CxTreeNode* pNode, const Compare& compare)
{
    if (pNode == nullptr || pNode->m_children.size() < 2)
        return;
    // Bubble sort until a full pass makes no swap. Only a result of 1 swaps, so children that
    // compare equal keep their order.
    bool bChanged = true;
    while (bChanged) {
        bChanged = false;
        for (size_t i = 1; i < pNode->m_children.size(); ++i)
            if (compare(pNode->m_children[i - 1], pNode->m_children[i]) == 1) {
                std::swap(pNode->m_children[i - 1], pNode->m_children[i]);
                bChanged = true;
            }
    }
}

void CxTree::DeleteAll()
{
    // Every node is collected first, because GetNextNode reads parents and child lists that
    // deleting during the walk would free.
    std::vector<CxTreeNode*> nodes;
    for (CxTreeNode* p = GetNextNode(&m_root); p != nullptr; p = GetNextNode(p))
        nodes.push_back(p);
    for (CxTreeNode* p : nodes) {
        delete p->m_pData;
        delete p;
    }
    delete m_root.m_pData;
    m_root.m_pData = nullptr;
    // With its data deleted and its child list emptied, the root leaves the tree ready for new
    // nodes.
    m_root.m_children.clear();
}

void CxTree::Serialize(CArchive& ar)
{
    station::SerializeVersion(ar, 1);
}
