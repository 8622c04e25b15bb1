#pragma once
// Decision trees: yes/no questions over named interview variables that end
// in a verdict (a name, a level and advice texts). Built in code each time
// the knowledge base loads; never stored.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/CMapStringToString.h"

class CqHealthRiskPtrArray;
class CqDTree;

// The outcome of one walk.
class CqDTreeResults {
public:
    // Levels a tree used as a sub-tree gives for its positive and negative
    // verdicts; 1 is a plain verdict.
    static constexpr int32_t kLevelPlain = 1;
    static constexpr int32_t kLevelYes = 2;
    static constexpr int32_t kLevelNo = 3;

    // Level 1, no name, no recommendations; the path stays.
    void Reset();
    void SetLevel(int32_t l) { m_lLevel = l; }
    void SetName(const std::string& s) { m_strName = s; }
    void SetRecommendations(const std::vector<std::string>& arr) { m_arrRecommendations = arr; }
    void AddPath(const std::string& s) { m_arrPath.push_back(s); }
    int32_t GetLevel() const { return m_lLevel; }
    const std::string& GetName() const { return m_strName; }
    const std::vector<std::string>& GetPath() const { return m_arrPath; }
    const std::vector<std::string>& GetRecommendations() const { return m_arrRecommendations; }
    // Name, recommendations, path lines, each ending in "\n".
    std::string ToString() const;
    // Appends one health risk named after the verdict with a positive factor
    // per recommendation and per path line; nothing without a name.
    void CreateHealthRisk(CqHealthRiskPtrArray& risks) const;

private:
    int32_t m_lLevel = kLevelPlain;
    std::string m_strName;
    std::vector<std::string> m_arrPath;
    std::vector<std::string> m_arrRecommendations;
};

// An operand: a variable reference or an integer constant.
class CqDTreeVariable {
public:
    enum Type : int32_t { typeNone = 1, typeVariable = 2, typeConstant = 4 };
    void SetVariable(const std::string& name);
    void SetConstant(int32_t lValue);
    void Reset();
    const std::string& GetName() const { return m_strName; }
    int32_t GetType() const { return m_nType; }
    int32_t GetValue() const { return m_lValue; }
    std::string Describe() const;

private:
    std::string m_strName;
    int32_t m_nType = typeNone;
    int32_t m_lValue = 0;
};

// A variable compared with a constant.
class CqDTreeExpression {
public:
    enum Operator : int32_t { opNone = 1, opEquals = 2, opGreaterOrEqual = 3 };
    void Set(const std::string& variable, int32_t nOperator, int32_t lConstant);
    void Reset();
    // False for a missing variable, another operator or a non-constant
    // right side.
    bool Evaluate(const CMapStringToString& variables) const;
    std::string Describe() const;
    // "true" 1, "false" 0 (any case), else a whole decimal 32-bit number
    // (blanks around it allowed); -1 when it is none of these.
    static int32_t ValueOf(const std::string& text);

private:
    CqDTreeVariable m_left;
    CqDTreeVariable m_right;
    int32_t m_nOperator = opNone;
};

class CqDTreeNode {
public:
    virtual ~CqDTreeNode() = default;
    virtual bool Evaluate(const CMapStringToString& variables, CqDTreeResults& results) const;
    virtual std::string Describe() const;
    virtual bool IsEndNode() const { return false; }
    CqDTreeNode* GetTrueChild() const { return m_pTrue.get(); }
    CqDTreeNode* GetFalseChild() const { return m_pFalse.get(); }
    // Takes ownership; returns the child for chaining.
    CqDTreeNode* SetTrueChild(CqDTreeNode* p);
    CqDTreeNode* SetFalseChild(CqDTreeNode* p);

protected:
    std::string AddressText() const;

private:
    std::unique_ptr<CqDTreeNode> m_pTrue;
    std::unique_ptr<CqDTreeNode> m_pFalse;
};

class CqDTreeDecisionNode : public CqDTreeNode {
public:
    CqDTreeDecisionNode(const std::string& variable, int32_t nOperator, int32_t lConstant, const std::string& label);
    bool Evaluate(const CMapStringToString& variables, CqDTreeResults& results) const override;
    std::string Describe() const override;
    const std::string& GetLabel() const { return m_strLabel; }

private:
    CqDTreeExpression m_expression;
    std::string m_strLabel;
};

class CqDTreeEndNode : public CqDTreeNode {
public:
    explicit CqDTreeEndNode(const std::string& name, int32_t lLevel = CqDTreeResults::kLevelPlain);
    CqDTreeEndNode(const std::string& name, const std::vector<std::string>& recommendations);
    bool Evaluate(const CMapStringToString& variables, CqDTreeResults& results) const override;
    std::string Describe() const override;
    bool IsEndNode() const override { return true; }

private:
    std::string m_strName;
    std::vector<std::string> m_arrRecommendations;
    int32_t m_lLevel;
};

// Asks another tree: its level-2 verdict answers yes, level 3 no.
class CqDTreeSubTreeNode : public CqDTreeNode {
public:
    CqDTreeSubTreeNode(const CqDTree* pTree, const std::string& label) : m_pTree(pTree), m_strLabel(label) {}
    bool Evaluate(const CMapStringToString& variables, CqDTreeResults& results) const override;

private:
    const CqDTree* m_pTree;  // not owned
    std::string m_strLabel;
};

class CqDTree {
public:
    CqDTree() = default;
    CqDTree(int32_t id, const std::string& name) : m_id(id), m_strName(name) {}
    // A copy has the id and name only.
    CqDTree(const CqDTree& other) : m_id(other.m_id), m_strName(other.m_strName) {}
    CqDTree& operator=(const CqDTree& other);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& s) { m_strName = s; }
    // Takes ownership of the node and all below it.
    CqDTreeNode* SetRoot(CqDTreeNode* p);
    const CqDTreeNode* GetRoot() const { return m_pRoot.get(); }
    void Evaluate(const CMapStringToString& variables, CqDTreeResults& results) const;
    // The nodes depth first, true child first, one indented line each.
    std::string Print() const;

private:
    int32_t m_id = -1;
    std::string m_strName;
    std::unique_ptr<CqDTreeNode> m_pRoot;
};

class CqDTreePtrArray {
public:
    static constexpr int32_t kCovid19SymptomsTree = 1;
    static constexpr int32_t kCovid19DehydrationTree = 2;
    static constexpr int32_t kCovid19EmployeeTree = 3;

    CqDTreePtrArray() = default;
    CqDTreePtrArray(const CqDTreePtrArray&) = delete;
    CqDTreePtrArray& operator=(const CqDTreePtrArray&) = delete;

    int32_t GetSize() const { return static_cast<int32_t>(m_arrTrees.size()); }
    // Throws std::invalid_argument outside the list.
    CqDTree* GetAt(int32_t n) const;
    // Takes ownership; a later tree of the same id takes the index entry.
    int32_t Add(CqDTree* pTree);
    bool Lookup(int32_t id, const CqDTree*& pTree) const;
    // Case-insensitive; -1 when none.
    int32_t FindByName(const std::string& name) const;
    // Linear, the first of the id; -1 when none.
    int32_t FindById(int32_t id) const;

    void CreateBuiltInTrees();
    void CreateCovid19SymptomTrees();
    void CreateCovid19DehydrationTree();

private:
    std::vector<std::unique_ptr<CqDTree>> m_arrTrees;
    std::map<int32_t, CqDTree*> m_mapIndex;
};

// Carries the builder of the employee return-to-work tree.
class CqDTreeOakhurstCovid19EmployeeHra {
public:
    static void CreateTree(CqDTreePtrArray& trees, int32_t id);
};
