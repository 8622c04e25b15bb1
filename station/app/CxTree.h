#pragma once
// A general tree whose nodes each carry one data object, with a pre-order
// walk, a stable sort of a node's children and a delete-all. The tree owns
// its nodes and their data only through DeleteAll; the owner calls it
// before dropping a tree that holds nodes.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CObject.h"

class CxTreeNode : public CObject {
    DECLARE_SERIAL(CxTreeNode)
public:
    CxTreeNode() = default;
    explicit CxTreeNode(CObject* pData) : m_pData(pData) {}
    CxTreeNode(const CxTreeNode&) = delete;
    CxTreeNode& operator=(const CxTreeNode&) = delete;

    CObject* GetData() const { return m_pData; }
    void SetData(CObject* pData) { m_pData = pData; }
    CxTreeNode* GetChild(int32_t index) const;
    CxTreeNode* GetFirstChild() const { return GetChild(0); }
    CxTreeNode* GetNextSibling() const;
    CxTreeNode* GetParent() const { return m_pParent; }
    bool FindChild(const CxTreeNode* pNode, int32_t& index) const;
    bool HasChildren() const { return !m_children.empty(); }
    bool IsRoot() const { return m_pParent == nullptr; }
    void RemoveAllChildren() { m_children.clear(); }
    int32_t GetChildCount() const { return static_cast<int32_t>(m_children.size()); }
    void Serialize(CArchive& ar) override;

private:
    friend class CxTree;
    CObject* m_pData = nullptr;
    std::vector<CxTreeNode*> m_children;
    CxTreeNode* m_pParent = nullptr;
};

class CxTree : public CObject {
    DECLARE_SERIAL(CxTree)
public:
    // 1 means "the first belongs after the second"; anything else keeps order.
    using Compare = std::function<int32_t(const CxTreeNode*, const CxTreeNode*)>;

    CxTree() = default;
    CxTree(const CxTree&) = delete;
    CxTree& operator=(const CxTree&) = delete;

    virtual CxTreeNode* AddNode(CObject* pData, CxTreeNode* pParent);
    CxTreeNode* GetRoot() { return &m_root; }
    CxTreeNode* GetNextNode(CxTreeNode* pNode) const;
    CxTreeNode* GetParent(CxTreeNode* pNode) const { return pNode != nullptr ? pNode->m_pParent : nullptr; }
    void SortChildren(CxTreeNode* pNode, const Compare& compare);
    void DeleteAll();
    void Serialize(CArchive& ar) override;

private:
    CxTreeNode m_root;
};
