// The session's risk results: care plans and health risks from the answers.
#include <memory>
#include <vector>

#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "risk/CqCarePlanSelection.h"
#include "risk/CqHealthRisk.h"
#include "risk/CqHealthRiskAssessment.h"
#include "risk/CqSmartNode.h"

namespace {

// What a smart node sees of the session: its answers' variables, scored
// scales, the patient's age and the screening's health risks.
class CqSessionSmartNodeView : public CqSmartNodeProvider {
public:
    // The view keeps only a pointer and a reference. It lives on RunGroupSmartNode's stack for
    // just the node's evaluation.
    CqSessionSmartNodeView(const CqDataFile* pData, CqScreeningData& screening, int32_t nAgeDays)
        : m_pData(pData), m_screening(screening), m_nAgeDays(nAgeDays)
    {
    }
    void CollectVariables(const CStringArray& names, CMapStringToString& values) const override
    {
        m_screening.CollectPEDCodeProperties(m_pData, names, values);
    }
    // A scale the screening has not scored returns false and leaves score as it was. A scored one
    // is read with 0 as the default.
    bool GetScaleScore(const std::string& oid, int32_t& score) const override
    {
        if (!m_screening.HasScale(oid))
            return false;
        score = m_screening.GetScaleScore(oid, 0);
        return true;
    }
    int32_t GetPatientAgeDays() const override { return m_nAgeDays; }
    // Merges the screening's health risks into the node's array by name.
    void MergeHealthRisks(CqHealthRiskPtrArray& risks) override
    {
        CqHealthRiskAssessment::MergeByName(m_screening.GetHealthRisks(), risks);
    }

private:
    const CqDataFile* m_pData;
    CqScreeningData& m_screening;
    int32_t m_nAgeDays;
};

}  // namespace

// The placeholder's smart node name picks the node to create. A null placeholder or a name that
// creates no node leaves ids untouched. Otherwise the node's evaluation writes its output ids into
// ids.
void CqSession::RunGroupSmartNode(CqQSet* pPlaceholder, CqQSetGroup*, std::vector<int32_t>& ids)
{
    if (pPlaceholder == nullptr)
        return;
    std::unique_ptr<CqSmartNode> pNode = CqSmartNode::CreateSmartNode(pPlaceholder->GetSmartNodeName());
    if (!pNode)
        return;
    const CqDataFile* pData = GetDataFile();
    CqSessionSmartNodeView view(pData, Interview().m_screeningData, m_user.GetAgeDays());
    // Without a data file, the node is given no decision trees.
    pNode->SetDTrees(pData != nullptr ? pData->GetDTrees() : nullptr);
    pNode->SetVariableProvider(&view);
    pNode->SetOutputs(&ids);
    pNode->Evaluate();
}
