// The session's risk results: care plans and health risks from the answers.
#include <vector>

#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqQQADetail.h"
#include "risk/CqCarePlanSelection.h"
#include "risk/CqHealthRisk.h"
#include "risk/CqHealthRiskAssessment.h"

void CqSession::UpdateCarePlans()
{
    const CqDataFile* pData = GetDataFile();
    const CqCarePlanRulePtrArray* pRules = pData != nullptr ? pData->GetCarePlanRules() : nullptr;
    if (pRules == nullptr)
        return;
    CqScreeningData& screening = Interview().m_screeningData;
    std::vector<CqQSetQAIdKey> answers;
    for (const CqResultItem* pItem : screening.GetResultItems().GetElements())
        if (pItem != nullptr)
            answers.push_back(pItem->GetQSetQAIdKey());
    const bool bOutputAll = CqCarePlanSelection::ReadOutputAllSwitch(CqCarePlanSelection::DefaultIniFile());
    std::vector<CqCarePlanRule> plans;
    if (CqCarePlanSelection::Select(*pRules, answers, m_user, bOutputAll, plans))
        screening.SetCarePlanRules(std::move(plans));
}

void CqSession::UpdateHealthRisks()
{
    const CqDataFile* pData = GetDataFile();
    const CqHealthRiskPtrArray* pRisks = pData != nullptr ? pData->GetHealthRisks() : nullptr;
    const CqHealthRiskScoringKey* pKey = pData != nullptr ? pData->GetHealthRiskScoringKey() : nullptr;
    const CqMapQSetQAToDetailPtr* pDetails = pData != nullptr ? pData->GetQSetQAToDetailMap() : nullptr;
    if (pRisks == nullptr || pKey == nullptr || pDetails == nullptr)
        return;
    CqScreeningData& screening = Interview().m_screeningData;
    std::vector<CqRiskAnswer> answers;
    for (const CqResultItem* pItem : screening.GetResultItems().GetElements()) {
        if (pItem == nullptr)
            continue;
        CqRiskAnswer answer;
        answer.nCategory = pItem->GetAnswerRef().GetCategory();
        CqQQADetail* pDetail = nullptr;
        if (pDetails->Lookup(pItem->GetQSetQAIdKey(), pDetail) && pDetail != nullptr) {
            CStringArray lines;
            pDetail->GetHealthRisks(lines);
            answer.arrRiskKeys = lines.GetVector();
        }
        answers.push_back(std::move(answer));
    }
    CqHealthRiskPtrArray assessed;
    // Risks a smart node made stay unless the assessment names them too.
    if (CqHealthRiskAssessment::Assess(*pRisks, *pKey, answers, assessed))
        CqHealthRiskAssessment::MergeByName(screening.GetHealthRisks(), assessed);
}
