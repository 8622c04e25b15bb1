#pragma once
// The engine's eight smart-node classes and the names they serve under.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "risk/CqSmartNode.h"

namespace CqSmartNodeClasses {
// Name and factory of every built-in node, in registration order.
std::vector<std::pair<std::string, CqSmartNode::Factory>> BuiltInFactories();
}  // namespace CqSmartNodeClasses

// Removes output 0 unless the patient felt ill for 4 to 30 days.
class CqCovid19IllnessProgression : public CqSmartNode {
public:
    void Evaluate() override;
};

// Removes output 0 when no use in the past year was reported.
class CqSmartNodeCrafft21 : public CqSmartNode {
public:
    void Evaluate() override;
};

// "PelsoCageThenAudit" and "PelsoAgeThenDast".
class CqSmartNodePelso : public CqSmartNode {
public:
    static constexpr int32_t kDastAgeDays = 5839;
    void Evaluate() override;
};

// "Phq9IfNeeded" and "Phq9Qol".
class CqSmartNodePhq : public CqSmartNode {
public:
    void Evaluate() override;
};

// Keeps the one SWYC form of the child's age.
class CqSmartNodeSwycFormSelector : public CqSmartNode {
public:
    // The output index and form name for an age in days (calendar ages;
    // 2160 days and above: index 11 and no name).
    static void SelectForm(int32_t nAgeDays, int32_t* pIndex, std::string* pFormName);
    void Evaluate() override;
};

// A built-in decision tree's verdict as the screening's health risk.
class CqSmartNodeDTreeHra : public CqSmartNode {
protected:
    void EvaluateTree(int32_t idTree, const std::vector<std::string>& variables);
};

class CqSmartNodeCovid19HraDefault : public CqSmartNodeDTreeHra {
public:
    void Evaluate() override;
};

class CqSmartNodeOakhurstCovid19EmployeeHra : public CqSmartNodeDTreeHra {
public:
    void Evaluate() override;
};

// Advice by fever, persistent cough, breathlessness and confusion.
class CqSmartNodeCovid19HraForBrenlow : public CqSmartNode {
public:
    void Evaluate() override;
};
