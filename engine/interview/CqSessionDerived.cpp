// The derived results that act on the session itself: the PED-coded
// answers (measurements, insurance, historian) and the e-visit rules.
#include <algorithm>
#include <vector>

#include "formfields/CqFormFieldMaps.h"
#include "formfields/CqFormFieldTerm.h"
#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqMedicalCondition.h"
#include "model/CqQAIdPair.h"
#include "model/CqQQADetail.h"
#include "terminology/CqGlobalPEDCodes.h"
#include "terminology/CqLogicianCodes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDRule.h"

namespace {

// The placeholder term of the Logician codes.
constexpr int32_t kDerivedPlaceholderId = 1;

// The PED codes the knowledge base attaches to an item's key, or null.
const CqPEDCodePtrArray* SessionItemPEDCodes(const CqMapQQAToPEDCodePtrArray& map, const CqQSetQAIdKey& key)
{
    CqPEDCodePtrArray* pCodes = nullptr;
    if (!map.Lookup(key, pCodes))
        return nullptr;
    return pCodes;
}

}  // namespace

void CqSession::ApplyPEDCodeAnswers()
{
    const CqDataFile* pData = GetDataFile();
    const CqMapQQAToPEDCodePtrArray* pMap = pData != nullptr ? pData->GetQQAToPEDCodeMap() : nullptr;
    if (pMap == nullptr)
        return;
    CqScreeningData& screening = Interview().m_screeningData;
    for (const CqResultItem* pItem : screening.GetResultItems().GetElements()) {
        if (pItem == nullptr)
            continue;
        const CqPEDCodePtrArray* pCodes = SessionItemPEDCodes(*pMap, pItem->GetQSetQAIdKey());
        if (pCodes == nullptr)
            continue;
        for (int32_t i = 0; i < pCodes->GetSize(); ++i) {
            const CqPEDCode* pCode = pCodes->GetAt(i);
            // Ids are 0 until a knowledge base with codes has loaded.
            const int32_t id = pCode != nullptr ? pCode->GetId() : 0;
            if (id == 0)
                continue;
            if (id == CqGlobalPEDCodes::m_idWeightPounds)
                m_user.SetWeight(pItem->GetFormValue());
            else if (id == CqGlobalPEDCodes::m_idHeightFeet)
                m_user.SetHeightFeet(pItem->GetFormValue());
            else if (id == CqGlobalPEDCodes::m_idHeightInches)
                m_user.SetHeightInches(pItem->GetFormValue());
            else if (id == CqGlobalPEDCodes::m_idPatientAdditionalComments)
                m_mapProperties["PatientAdditionalComments"] = pItem->GetFormValue();
            else if (id == CqGlobalPEDCodes::m_idInsuranceEnrolled ||
                     id == CqGlobalPEDCodes::m_idInsuranceNotEnrolled) {
                m_mapProperties["Insurance.Provider"] = "KORVAT";
                m_mapProperties["Insurance.Enrolled"] = id == CqGlobalPEDCodes::m_idInsuranceEnrolled ? "1" : "0";
            } else {
                for (int32_t nCode = 0; nCode < CqGlobalPEDCodes::kHistorianCount; ++nCode)
                    if (id == CqGlobalPEDCodes::m_rgidHistorian[nCode]) {
                        screening.SetHistorian(nCode, "");
                        break;
                    }
            }
        }
    }
}

void CqSession::ApplyEvisitRules()
{
    if (!m_bEvisitDqRuleCheckerOn)
        return;
    CqInterviewState& state = Interview();
    const CqResultItemPtrArray& items = state.m_screeningData.GetResultItems();
    const CqDataFile* pData = GetDataFile();
    const CqMapQQAToPEDCodePtrArray* pMap = pData != nullptr ? pData->GetQQAToPEDCodeMap() : nullptr;
    if (items.GetSize() == 0 || pMap == nullptr)
        return;
    std::vector<CqPEDRuleItem> ruleItems;
    for (const CqResultItem* pItem : items.GetElements()) {
        if (pItem == nullptr)
            continue;
        const CqQSetQAIdKey key = pItem->GetQSetQAIdKey();
        ruleItems.push_back(
            {pItem->GetAnswerRef().GetCategory(), key.GetQSetId(), key.GetQuestionId(), key.GetAnswerId()});
    }
    const std::vector<CqPEDRule*>* pRules = CqGlobalPEDCodes::GetEvisitRules();
    const int32_t iRule = CqPEDRuleManager().FindFirstMatch(
        pRules, &ruleItems, [pMap](int32_t idQSet, int32_t idQuestion, int32_t idAnswer) {
            return SessionItemPEDCodes(*pMap, CqQSetQAIdKey(idQSet, idQuestion, idAnswer));
        });
    if (iRule < 0) {
        m_evisitStatus.Clear();
        return;
    }
    const CqPEDRule* pRule = (*pRules)[static_cast<size_t>(iRule)];
    m_evisitStatus.SetStatus(pRule->GetStatus());
    m_evisitStatus.SetReason(pRule->GetReason());
    // The sets stay in the knowledge base; only the list lets go of them.
    state.m_arrToDoQSets.RemoveAll();
    m_queue.SetAllDone();
    if (m_idStopQSetFollowup != -1) {
        CqStatus statusFollowup;
        AddToDoQSet(m_idStopQSetFollowup, statusFollowup, false);
    }
    m_bStopRuleArmed = false;
    m_bInterviewStopped = true;
}

namespace {

// The detail record the knowledge base attaches to an item's key, or null.
const CqQQADetail* SessionItemDetail(const CqMapQSetQAToDetailPtr& map, const CqResultItem& item)
{
    CqQQADetail* pDetail = nullptr;
    if (!map.Lookup(item.GetQSetQAIdKey(), pDetail))
        return nullptr;
    return pDetail;
}

}  // namespace

void CqSession::UpdateLogicianObservations()
{
    const CqDataFile* pData = GetDataFile();
    const CqMapQSetQAToDetailPtr* pDetails = pData != nullptr ? pData->GetQSetQAToDetailMap() : nullptr;
    if (pDetails == nullptr)
        return;
    CqScreeningData& screening = Interview().m_screeningData;
    std::vector<CqLogicianObservation> observations;
    for (const CqResultItem* pItem : screening.GetResultItems().GetElements()) {
        const CqQQADetail* pDetail = pItem != nullptr ? SessionItemDetail(*pDetails, *pItem) : nullptr;
        const CqLogicianCode* pCode = pDetail != nullptr ? pDetail->GetLogicianCode() : nullptr;
        if (pCode == nullptr || pCode->GetTermRef() == nullptr || pCode->GetTermRef()->GetId() == kDerivedPlaceholderId)
            continue;
        CqLogicianObservation observation;
        observation.SetFromCode(*pCode);
        if (std::find(observations.begin(), observations.end(), observation) == observations.end())
            observations.push_back(std::move(observation));
    }
    screening.SetLogicianObservations(std::move(observations));
}

void CqSession::UpdateFormFieldResults()
{
    const CqDataFile* pData = GetDataFile();
    const CqMapQAToFFTermPtrArray* pTerms = pData != nullptr ? pData->GetQAToFFTermsMap() : nullptr;
    const CqMapQAToFFValuePtrArray* pValues = pData != nullptr ? pData->GetQAToFFValuesMap() : nullptr;
    if (pTerms == nullptr || pValues == nullptr)
        return;
    CqScreeningData& screening = Interview().m_screeningData;
    std::vector<CqFormFieldResult> results;
    for (const CqResultItem* pItem : screening.GetResultItems().GetElements()) {
        if (pItem == nullptr)
            continue;
        const CqQAIdPair pair(pItem->GetQuestionId(), pItem->GetAnswerRef().GetId());
        CqFormFieldTermPtrArray* pItemTerms = nullptr;
        CqFormFieldValuePtrArray* pItemValues = nullptr;
        if (!pTerms->Lookup(pair, pItemTerms) || !pValues->Lookup(pair, pItemValues) || pItemTerms == nullptr ||
            pItemValues == nullptr)
            continue;
        const int32_t n = std::min(pItemTerms->GetSize(), pItemValues->GetSize());
        for (int32_t i = 0; i < n; ++i) {
            const CqFormFieldTerm* pTerm = pItemTerms->GetAt(i);
            const CqFormFieldValue* pValue = pItemValues->GetAt(i);
            if (pTerm == nullptr || pValue == nullptr)
                continue;
            CqFormFieldResult result;
            result.Set(*pTerm, *pValue);
            results.push_back(std::move(result));
        }
    }
    screening.SetFormFieldResults(std::move(results));
}

void CqSession::UpdateMedicalConditions()
{
    const CqDataFile* pData = GetDataFile();
    const CqMapQSetQAToDetailPtr* pDetails = pData != nullptr ? pData->GetQSetQAToDetailMap() : nullptr;
    if (pDetails == nullptr)
        return;
    CqScreeningData& screening = Interview().m_screeningData;
    // In the order first seen.
    std::vector<CqMedicalCondition> conditions;
    for (const CqResultItem* pItem : screening.GetResultItems().GetElements()) {
        const CqQQADetail* pDetail = pItem != nullptr ? SessionItemDetail(*pDetails, *pItem) : nullptr;
        const CqMedicalCondition* pCondition = pDetail != nullptr ? pDetail->GetMedicalCondition() : nullptr;
        if (pCondition == nullptr || pCondition->IsPlaceholder())
            continue;
        auto it = std::find_if(conditions.begin(), conditions.end(),
                               [&](const CqMedicalCondition& c) { return c.GetId() == pCondition->GetId(); });
        if (it == conditions.end())
            it = conditions.insert(conditions.end(), *pCondition);
        if (pItem->IsPositive())
            it->IncrementCount();
    }
    screening.SetMedicalConditions(std::move(conditions));
}

void CqSession::UpdateMedWords()
{
    const CqDataFile* pData = GetDataFile();
    const CqMapQSetQAToDetailPtr* pDetails = pData != nullptr ? pData->GetQSetQAToDetailMap() : nullptr;
    if (pDetails == nullptr)
        return;
    CqInterviewState& state = Interview();
    std::vector<CqScreeningMedWord> answerWords;
    for (const CqResultItem* pItem : state.m_screeningData.GetResultItems().GetElements()) {
        const CqQQADetail* pDetail = pItem != nullptr ? SessionItemDetail(*pDetails, *pItem) : nullptr;
        const CqMedWord* pWord = pDetail != nullptr ? pDetail->GetMedWord() : nullptr;
        if (pWord == nullptr || pWord->IsNone())
            continue;
        auto it = std::find_if(answerWords.begin(), answerWords.end(),
                               [&](const CqScreeningMedWord& w) { return w.GetId() == pWord->GetId(); });
        if (it == answerWords.end())
            it = answerWords.insert(answerWords.end(), CqScreeningMedWord(*pWord));
        if (pItem->IsPositive())
            it->IncrementCount();
    }
    std::vector<CqScreeningMedWord> words = state.m_arrMedWords;
    words.insert(words.end(), answerWords.begin(), answerWords.end());
    state.m_screeningData.SetMedWords(words);
}
