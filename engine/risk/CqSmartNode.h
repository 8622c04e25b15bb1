#pragma once
// Smart nodes: small pieces of decision logic that a question set names.
// A node looks at the interview so far and prunes the follow-up question
// sets about to be queued, or gives the screening health risks of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"

class CqDTreePtrArray;
class CqHealthRiskPtrArray;

// What a node may ask of the running interview; the session implements it.
class CqSmartNodeProvider {
public:
    virtual ~CqSmartNodeProvider() = default;
    // Fills the map with the named variables the answered items supply.
    virtual void CollectVariables(const CStringArray& names, CMapStringToString& values) const = 0;
    // The integer score of a scored scale by its dotted id; false when the
    // screening has no such scale.
    virtual bool GetScaleScore(const std::string& oid, int32_t& score) const = 0;
    virtual int32_t GetPatientAgeDays() const = 0;
    // Takes the risks: each replaces the screening's risk of the same name,
    // other risks stay.
    virtual void MergeHealthRisks(CqHealthRiskPtrArray& risks) = 0;
};

class CqSmartNode {
public:
    using Factory = std::function<std::unique_ptr<CqSmartNode>()>;

    CqSmartNode() = default;
    CqSmartNode(const CqSmartNode&) = delete;
    CqSmartNode& operator=(const CqSmartNode&) = delete;
    virtual ~CqSmartNode() = default;

    // A later registration under the same name replaces the earlier one.
    static bool RegisterSmartNode(const std::string& name, Factory factory);
    // A new node of the class registered under that exact name, or null.
    static std::unique_ptr<CqSmartNode> CreateSmartNode(const std::string& name);

    const std::string& GetName() const { return m_strName; }
    void SetDTrees(const CqDTreePtrArray* p) { m_pDTrees = p; }
    void SetOutputs(std::vector<int32_t>* p) { m_pOutputs = p; }
    void SetVariableProvider(CqSmartNodeProvider* p) { m_pProvider = p; }

    virtual void Evaluate() {}

    void LoadVariables(const std::vector<std::string>& names);
    // A whole decimal number (blanks around it allowed), else the default.
    int32_t GetVariableInt(const std::string& name, int32_t nDefault) const;
    // 1 for "true", 0 for "false" (any case), -1 otherwise or absent.
    int32_t GetVariableBool(const std::string& name) const;
    // Both do nothing without outputs or for an index outside them.
    void RemoveOutput(int32_t nIndex);
    void KeepOnlyOutput(int32_t nIndex);
    const CMapStringToString& GetVariables() const { return m_mapVariables; }

protected:
    const CqDTreePtrArray* m_pDTrees = nullptr;  // not owned
    std::vector<int32_t>* m_pOutputs = nullptr;  // not owned
    CqSmartNodeProvider* m_pProvider = nullptr;  // not owned
    CMapStringToString m_mapVariables;

private:
    std::string m_strName;
};
