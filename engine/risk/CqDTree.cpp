/*
 * Walks decision trees and reports the outcome. CqDTree::Evaluate starts at the root, and each
 * node's Evaluate both writes into a CqDTreeResults and returns which child to follow next.
 * Decision nodes compare one variable from the map with a constant and add a labelled yes/no path
 * line. End nodes write the verdict and return false, so the walk stops there unless a false child
 * is attached. Sub-tree nodes run another tree into separate results and turn its level into yes
 * or no. CqDTreePtrArray owns the trees and indexes them by id for Lookup.
 */
#include "risk/CqDTree.h"

#include <cinttypes>
#include <stdexcept>

#include "platform/StringUtil.h"
#include "risk/CqHealthRisk.h"
#include "services/CqUtility.h"
#include "services/CxTrace.h"

// --- results ------------------------------------------------------------------

void CqDTreeResults::Reset()
{
    m_lLevel = kLevelPlain;
    m_strName.clear();
    m_arrRecommendations.clear();
}

std::string CqDTreeResults::ToString() const
{
    std::string out = m_strName + "\n";
    for (const std::string& s : m_arrRecommendations)
        out += s + "\n";
    for (const std::string& s : m_arrPath)
        out += s + "\n";
    return out;
}

void CqDTreeResults::CreateHealthRisk(CqHealthRiskPtrArray& risks) const
{
    // A walk that never reached an end node, such as one over a tree with no root, leaves the name
    // empty, and then no risk is added.
    if (m_strName.empty())
        return;
    auto* pRisk = new CqHealthRisk;
    pRisk->SetName(m_strName);
    risks.Add(pRisk);
    // AddRiskFactor replaces a factor of the same name, so a recommendation text repeated as a
    // path line leaves only one factor, placed last.
    auto addFactor = [pRisk](const std::string& text) {
        auto* pFactor = new CqRiskFactor;
        pFactor->SetName(text);
        pFactor->SetState(CqRiskFactor::kStatePositive);
        pRisk->AddRiskFactor(pFactor, false);
    };
    for (const std::string& s : m_arrRecommendations)
        addFactor(s);
    for (const std::string& s : m_arrPath)
        addFactor(s);
}

// --- operands and expressions ---------------------------------------------------

void CqDTreeVariable::SetVariable(const std::string& name)
{
    m_strName = name;
    m_nType = typeVariable;
    m_lValue = 0;
}

void CqDTreeVariable::SetConstant(int32_t lValue)
{
    m_strName.clear();
    m_nType = typeConstant;
    m_lValue = lValue;
}

void CqDTreeVariable::Reset()
{
    m_strName.clear();
    m_nType = typeNone;
    m_lValue = 0;
}

std::string CqDTreeVariable::Describe() const
{
    if (m_nType == typeVariable)
        return m_strName;
    if (m_nType == typeConstant)
        return std::to_string(m_lValue);
    return "UNKNOWN";
}

void CqDTreeExpression::Set(const std::string& variable, int32_t nOperator, int32_t lConstant)
{
    m_left.SetVariable(variable);
    m_right.SetConstant(lConstant);
    m_nOperator = nOperator;
}

void CqDTreeExpression::Reset()
{
    m_left.Reset();
    m_right.Reset();
    m_nOperator = opNone;
}

// An unreadable text and a literal "-1" give the same value, so Evaluate treats both alike against
// a constant of -1 or below.
int32_t CqDTreeExpression::ValueOf(const std::string& text)
{
    if (vexa::EqualsNoCase(text, "true"))
        return 1;
    if (vexa::EqualsNoCase(text, "false"))
        return 0;
    int32_t value = 0;
    // Decimal only: a leading 0 is no octal mark and "0x" no hex mark.
    if (CqUtility::StringToLong(value, text, 10) != CqUtility::NumberOk)
        return -1;
    return value;
}

bool CqDTreeExpression::Evaluate(const CMapStringToString& variables) const
{
    // Any other operator (opNone included) or a right side that is not a constant steers to the
    // false child.
    if ((m_nOperator != opEquals && m_nOperator != opGreaterOrEqual) ||
        m_right.GetType() != CqDTreeVariable::typeConstant)
        return false;
    std::string text;
    // A variable absent from the map also counts as false, whatever the operator.
    if (!variables.Lookup(m_left.GetName(), text))
        return false;
    // Example: the text "TRUE" gives 1, so opEquals with constant 1 holds; the text "2" with
    // opGreaterOrEqual and constant 3 gives false.
    const int32_t value = ValueOf(text);
    return m_nOperator == opEquals ? value == m_right.GetValue() : value >= m_right.GetValue();
}

std::string CqDTreeExpression::Describe() const
{
    char address[32];
    // The object's address in hex is added so that two expressions with the same text can be told
    // apart in a trace.
    std::snprintf(address, sizeof address, "0x%" PRIXPTR, reinterpret_cast<uintptr_t>(this));
    return m_left.Describe() + " " + std::to_string(m_nOperator) + " " + m_right.Describe() + " (this=" + address + ")";
}

// --- nodes --------------------------------------------------------------------------

std::string CqDTreeNode::AddressText() const
{
    char address[32];
    std::snprintf(address, sizeof address, "0x%" PRIXPTR, reinterpret_cast<uintptr_t>(this));
    return std::string("Node ") + address;
}

bool CqDTreeNode::Evaluate(const CMapStringToString&, CqDTreeResults&) const
{
    // A plain node records nothing and always steers to its false child.
    return false;
}

std::string CqDTreeNode::Describe() const
{
    return AddressText();
}

CqDTreeNode* CqDTreeNode::SetTrueChild(CqDTreeNode* p)
{
    // reset deletes any earlier child together with every node below it.
    m_pTrue.reset(p);
    return p;
}

CqDTreeNode* CqDTreeNode::SetFalseChild(CqDTreeNode* p)
{
    m_pFalse.reset(p);
    return p;
}

CqDTreeDecisionNode::CqDTreeDecisionNode(const std::string& variable, int32_t nOperator, int32_t lConstant,
                                         const std::string& label)
    : m_strLabel(label)
{
    m_expression.Set(variable, nOperator, lConstant);
}

bool CqDTreeDecisionNode::Evaluate(const CMapStringToString& variables, CqDTreeResults& results) const
{
    const bool b = m_expression.Evaluate(variables);
    // The label "Dry cough" becomes the path line "Dry cough: yes" or "Dry cough: no".
    results.AddPath(m_strLabel + (b ? ": yes" : ": no"));
    return b;
}

std::string CqDTreeDecisionNode::Describe() const
{
    return AddressText() + " " + m_expression.Describe();
}

CqDTreeEndNode::CqDTreeEndNode(const std::string& name, int32_t lLevel) : m_strName(name), m_lLevel(lLevel) {}

CqDTreeEndNode::CqDTreeEndNode(const std::string& name, const std::vector<std::string>& recommendations)
    : m_strName(name), m_arrRecommendations(recommendations), m_lLevel(CqDTreeResults::kLevelPlain)
{
}

bool CqDTreeEndNode::Evaluate(const CMapStringToString&, CqDTreeResults& results) const
{
    // The end node overwrites any earlier verdict, so the last end node reached decides the level,
    // name and advice.
    results.SetLevel(m_lLevel);
    results.SetName(m_strName);
    results.SetRecommendations(m_arrRecommendations);
    return false;
}

std::string CqDTreeEndNode::Describe() const
{
    return AddressText() + " " + m_strName;
}

bool CqDTreeSubTreeNode::Evaluate(const CMapStringToString& variables, CqDTreeResults& results) const
{
    // Without a tree the node answers no and adds no path line.
    if (m_pTree == nullptr)
        return false;
    // Fresh results keep the sub-tree's own path lines and advice out of the caller's results;
    // only its verdict name with yes or no is added, e.g. "Dehydration: yes". A plain-level
    // verdict counts as no and adds no line.
    CqDTreeResults inner;
    m_pTree->Evaluate(variables, inner);
    if (inner.GetLevel() == CqDTreeResults::kLevelYes) {
        results.AddPath(inner.GetName() + ": yes");
        return true;
    }
    if (inner.GetLevel() == CqDTreeResults::kLevelNo)
        results.AddPath(inner.GetName() + ": no");
    return false;
}

// --- trees ----------------------------------------------------------------------------

CqDTree& CqDTree::operator=(const CqDTree& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_strName = other.m_strName;
        // The target's own nodes are deleted. The source's nodes are not taken, because each node
        // has exactly one owning unique_ptr.
        m_pRoot.reset();
    }
    return *this;
}

CqDTreeNode* CqDTree::SetRoot(CqDTreeNode* p)
{
    m_pRoot.reset(p);
    return p;
}

void CqDTree::Evaluate(const CMapStringToString& variables, CqDTreeResults& results) const
{
    // This clears the verdict of an earlier walk, so a sub-tree walk starts from level 1 with no
    // name.
    results.Reset();
    if (!m_pRoot) {
        WriteTrace("No root node.\n");
        return;
    }
    // Each step goes one level down a finite tree, so the walk ends.
    for (const CqDTreeNode* p = m_pRoot.get(); p != nullptr;)
        p = p->Evaluate(variables, results) ? p->GetTrueChild() : p->GetFalseChild();
}

namespace {

void PrintDTreeNode(const CqDTreeNode* p, size_t depth, std::string& out)
{
    // Indent is one space per level of depth below the root.
    const std::string indent(depth, ' ');
    out += indent + p->Describe() + "\n";
    // Only decision-style nodes are expected to have both children, so missing children are
    // reported for them and not for end nodes.
    if (!p->IsEndNode()) {
        if (p->GetTrueChild() == nullptr)
            out += indent + " Missing end node for true child.\n";
        if (p->GetFalseChild() == nullptr)
            out += indent + " Missing end node for false child.\n";
    }
    if (p->GetTrueChild() != nullptr)
        PrintDTreeNode(p->GetTrueChild(), depth + 1, out);
    if (p->GetFalseChild() != nullptr)
        PrintDTreeNode(p->GetFalseChild(), depth + 1, out);
}

}  // namespace

std::string CqDTree::Print() const
{
    std::string out = "Print tree\n";
    if (m_pRoot)
        PrintDTreeNode(m_pRoot.get(), 0, out);
    // The text is written to the trace as well as returned.
    WriteTrace("%s", out.c_str());
    return out;
}

// --- the list ---------------------------------------------------------------------------

CqDTree* CqDTreePtrArray::GetAt(int32_t n) const
{
    // Negative and too-large positions both throw, in place of reading outside the vector.
    if (n < 0 || n >= GetSize())
        throw std::invalid_argument("CqDTreePtrArray::GetAt: position outside the list");
    return m_arrTrees[static_cast<size_t>(n)].get();
}

int32_t CqDTreePtrArray::Add(CqDTree* pTree)
{
    // A null tree is stored and counted but not indexed, so Lookup and FindById never return it.
    m_arrTrees.emplace_back(pTree);
    if (pTree != nullptr)
        m_mapIndex[pTree->GetId()] = pTree;
    // The new tree's position, which is the old size.
    return GetSize() - 1;
}

bool CqDTreePtrArray::Lookup(int32_t id, const CqDTree*& pTree) const
{
    const auto it = m_mapIndex.find(id);
    // On a miss pTree is set to null as well as false returned.
    pTree = it != m_mapIndex.end() ? it->second : nullptr;
    return pTree != nullptr;
}

int32_t CqDTreePtrArray::FindByName(const std::string& name) const
{
    // The first match wins; null entries are skipped.
    for (int32_t i = 0; i < GetSize(); ++i)
        if (m_arrTrees[static_cast<size_t>(i)] &&
            vexa::EqualsNoCase(m_arrTrees[static_cast<size_t>(i)]->GetName(), name))
            return i;
    return -1;
}

int32_t CqDTreePtrArray::FindById(int32_t id) const
{
    for (int32_t i = 0; i < GetSize(); ++i)
        if (m_arrTrees[static_cast<size_t>(i)] && m_arrTrees[static_cast<size_t>(i)]->GetId() == id)
            return i;
    return -1;
}
