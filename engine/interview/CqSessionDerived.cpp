// The results derived from all answers, brought up to date after every
// change of them: PED-coded values, e-visit rules, observations, form
// fields, medical conditions, MedWords, care plans, scales and health risks.
#include "interview/CqSessionDerived.h"

#include <algorithm>
#include <vector>

#include "risk/CqSmartNode.h"
#include "model/CqQSet.h"
#include "risk/CqHealthRiskAssessment.h"
#include "risk/CqHealthRisk.h"
#include "risk/CqCarePlanSelection.h"
#include "interview/CqDataFileScaleKnowledge.h"
#include "scales/CqScaleScorer.h"
#include "formfields/CqFormFieldMaps.h"
#include "formfields/CqFormFieldTerm.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "interview/CqResultItemNotice.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionScales.h"
#include "interview/CqSessionStopRule.h"
#include "interview/CqSessionToDo.h"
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
    // A key found with a null array also comes back as null, so callers test only one case.
    if (!map.Lookup(key, pCodes))
        return nullptr;
    return pCodes;
}

// Whether ApplyPEDCodeAnswers acts on the PED code id.
bool IsAppliedPEDCode(int32_t id)
{
    // This set decides the kPEDAnswer feed in ClassifyItem, and ApplyPEDCodeAnswers only looks at
    // items with that feed; a code that Records().ApplyPEDCodeAnswer handles but that is missing
    // here is not applied unless another code on the same key is listed.
    if (id == 0)
        return false;
    if (id == CqGlobalPEDCodes::m_idWeightPounds || id == CqGlobalPEDCodes::m_idHeightFeet ||
        id == CqGlobalPEDCodes::m_idHeightInches || id == CqGlobalPEDCodes::m_idPatientAdditionalComments ||
        id == CqGlobalPEDCodes::m_idInsuranceEnrolled || id == CqGlobalPEDCodes::m_idInsuranceNotEnrolled)
        return true;
    // Each historian slot has its own code id, and any of them counts.
    for (int32_t nCode = 0; nCode < CqGlobalPEDCodes::kHistorianCount; ++nCode)
        if (id == CqGlobalPEDCodes::m_rgidHistorian[nCode])
            return true;
    return false;
}

}  // namespace

namespace {

// The detail record the knowledge base attaches to an item's key, or null.
const CqQQADetail* SessionItemDetail(const CqMapQSetQAToDetailPtr& map, const CqResultItem& item)
{
    CqQQADetail* pDetail = nullptr;
    // Keyed by the full set, question and answer key, unlike the form-field maps, which use only
    // the question and answer.
    if (!map.Lookup(item.GetQSetQAIdKey(), pDetail))
        return nullptr;
    return pDetail;
}

}  // namespace

CqSessionDerived::CqSessionDerived(CqSession& session, CqSharedInterviewSlot& state, CqResultItemNotice& notice,
                                   CqSessionScales& scales, CqSessionStopRule& stopRule, const CqSessionToDo& toDo)
    : m_session(session), m_state(state), m_scales(scales), m_stopRule(stopRule), m_toDo(toDo)
{
    // Another screening data: every list and the care plans from scratch;
    // risks merged by a smart node: every list at the next update.
    notice.Subscribe([this](CqResultItemChange change) {
        // Either change invalidates the stamps, so the next UpdateDerivedResults treats itself as
        // a rebuild.
        if (change == CqResultItemChange::kReplaced) {
            m_changes.Invalidate();
            m_bCarePlansReset = true;
        } else if (change == CqResultItemChange::kRisksMerged) {
            m_changes.Invalidate();
        }
    });
}

// Runs on every update over every current stamp, changed or not, so each applied value is written
// again each time.
void CqSessionDerived::ApplyPEDCodeAnswers()
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQQAToPEDCodePtrArray* pMap = pData != nullptr ? pData->GetQQAToPEDCodeMap() : nullptr;
    if (pMap == nullptr)
        return;
    CqScreeningData& screening = m_state.Get().m_screeningData;
    // The stamps are those of the current items (UpdateDerivedResults):
    // only the items with a PED code applied here are looked up.
    for (const CqDerivedItemStamp& stamp : m_changes.Stamps()) {
        const CqResultItem* pItem = stamp.pItem;
        // The feed bit spares a map lookup for items none of whose codes is applied here.
        if (pItem == nullptr || (stamp.nFeeds & CqDerivedChanges::kPEDAnswer) == 0)
            continue;
        const CqPEDCodePtrArray* pCodes = SessionItemPEDCodes(*pMap, stamp.key);
        if (pCodes == nullptr)
            continue;
        for (int32_t i = 0; i < pCodes->GetSize(); ++i) {
            const CqPEDCode* pCode = pCodes->GetAt(i);
            // Ids are 0 until a knowledge base with codes has loaded.
            const int32_t id = pCode != nullptr ? pCode->GetId() : 0;
            if (id == 0)
                continue;
            // Records handles the codes it takes; a historian code it does not take clears that
            // historian slot instead, and the first matching slot ends the search.
            if (m_session.Records().ApplyPEDCodeAnswer(id, pItem->GetFormValue()))
                continue;
            for (int32_t nCode = 0; nCode < CqGlobalPEDCodes::kHistorianCount; ++nCode)
                if (id == CqGlobalPEDCodes::m_rgidHistorian[nCode]) {
                    screening.Encounter().SetHistorian(nCode, "");
                    break;
                }
        }
    }
}

void CqSessionDerived::ApplyEvisitRules()
{
    // With e-visit rules off, the last e-visit status is left as it is.
    if (!m_stopRule.AreEvisitRulesOn())
        return;
    CqSharedInterviewState& state = m_state.Get();
    const CqResultItemPtrArray& items = state.m_screeningData.Results().GetResultItems();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQQAToPEDCodePtrArray* pMap = pData != nullptr ? pData->GetQQAToPEDCodeMap() : nullptr;
    // No answers or no code map also leaves the e-visit status untouched rather than clearing it.
    if (items.GetSize() == 0 || pMap == nullptr)
        return;
    // Each rule item carries the answer's category and the three ids of its key, in the order of
    // the result items.
    std::vector<CqPEDRuleItem> ruleItems;
    for (const CqResultItem* pItem : items.GetElements()) {
        if (pItem == nullptr)
            continue;
        const CqQSetQAIdKey key = pItem->GetQSetQAIdKey();
        ruleItems.push_back(
            {pItem->GetAnswerRef().GetCategory(), key.GetQSetId(), key.GetQuestionId(), key.GetAnswerId()});
    }
    const std::vector<CqPEDRule*>* pRules = CqGlobalPEDCodes::GetEvisitRules();
    // The first matching rule wins; the lookup hands the matcher the PED codes of any key it asks
    // about, or null.
    const int32_t iRule = CqPEDRuleManager().FindFirstMatch(
        pRules, &ruleItems, [pMap](int32_t idQSet, int32_t idQuestion, int32_t idAnswer) {
            return SessionItemPEDCodes(*pMap, CqQSetQAIdKey(idQSet, idQuestion, idAnswer));
        });
    // When no rule matches, the e-visit status goes back to its default.
    if (iRule < 0) {
        m_session.Properties().SetEvisitStatus(CqEvisitStatus());
        return;
    }
    // iRule indexes the same rule list that was handed to FindFirstMatch.
    const CqPEDRule* pRule = (*pRules)[static_cast<size_t>(iRule)];
    CqEvisitStatus evisit;
    evisit.SetStatus(pRule->GetStatus());
    evisit.SetReason(pRule->GetReason());
    m_session.Properties().SetEvisitStatus(evisit);
    // A matching rule records its status and reason, then stops the interview through the stop
    // rule.
    m_stopRule.Stop(true);
}

// Rebuilds the observation list from all current items, not only the changed ones; with no detail
// map the old list stays.
void CqSessionDerived::UpdateLogicianObservations()
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQSetQAToDetailPtr* pDetails = pData != nullptr ? pData->GetQSetQAToDetailMap() : nullptr;
    if (pDetails == nullptr)
        return;
    CqScreeningData& screening = m_state.Get().m_screeningData;
    std::vector<CqLogicianObservation> observations;
    for (const CqResultItem* pItem : screening.Results().GetResultItems().GetElements()) {
        const CqQQADetail* pDetail = pItem != nullptr ? SessionItemDetail(*pDetails, *pItem) : nullptr;
        const CqLogicianCode* pCode = pDetail != nullptr ? pDetail->GetLogicianCode() : nullptr;
        // Items without a code or term, or whose term is the placeholder, give no observation.
        if (pCode == nullptr || pCode->GetTermRef() == nullptr || pCode->GetTermRef()->GetId() == kDerivedPlaceholderId)
            continue;
        CqLogicianObservation observation;
        observation.SetFromCode(*pCode);
        // Equal observations from several items appear once, in the order first seen.
        if (std::find(observations.begin(), observations.end(), observation) == observations.end())
            observations.push_back(std::move(observation));
    }
    screening.Derived().SetLogicianObservations(std::move(observations));
}

// With either form-field map missing, the old results stay.
void CqSessionDerived::UpdateFormFieldResults()
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQAToFFTermPtrArray* pTerms = pData != nullptr ? pData->GetQAToFFTermsMap() : nullptr;
    const CqMapQAToFFValuePtrArray* pValues = pData != nullptr ? pData->GetQAToFFValuesMap() : nullptr;
    if (pTerms == nullptr || pValues == nullptr)
        return;
    CqScreeningData& screening = m_state.Get().m_screeningData;
    std::vector<CqFormFieldResult> results;
    for (const CqResultItem* pItem : screening.Results().GetResultItems().GetElements()) {
        if (pItem == nullptr)
            continue;
        // Form fields are keyed by question and answer id alone, so the same answer in two sets
        // maps to the same fields.
        const CqQAIdPair pair(pItem->GetQuestionId(), pItem->GetAnswerRef().GetId());
        CqFormFieldTermPtrArray* pItemTerms = nullptr;
        CqFormFieldValuePtrArray* pItemValues = nullptr;
        if (!pTerms->Lookup(pair, pItemTerms) || !pValues->Lookup(pair, pItemValues) || pItemTerms == nullptr ||
            pItemValues == nullptr)
            continue;
        // Terms and values pair by position up to the shorter list: 3 terms and 2 values give 2
        // results, and the third term is dropped.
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
    // The whole list is replaced, so a result of an answer that is now gone disappears.
    screening.Derived().SetFormFieldResults(std::move(results));
}

// Rebuilds the whole condition list from the current items, keyed by condition id.
void CqSessionDerived::UpdateMedicalConditions()
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQSetQAToDetailPtr* pDetails = pData != nullptr ? pData->GetQSetQAToDetailMap() : nullptr;
    if (pDetails == nullptr)
        return;
    CqScreeningData& screening = m_state.Get().m_screeningData;
    // In the order first seen.
    std::vector<CqMedicalCondition> conditions;
    for (const CqResultItem* pItem : screening.Results().GetResultItems().GetElements()) {
        const CqQQADetail* pDetail = pItem != nullptr ? SessionItemDetail(*pDetails, *pItem) : nullptr;
        const CqMedicalCondition* pCondition = pDetail != nullptr ? pDetail->GetMedicalCondition() : nullptr;
        if (pCondition == nullptr || pCondition->IsPlaceholder())
            continue;
        auto it = std::find_if(conditions.begin(), conditions.end(),
                               [&](const CqMedicalCondition& c) { return c.GetId() == pCondition->GetId(); });
        // A condition enters the list on its first item, copied from the knowledge base, whether
        // or not that item is positive.
        if (it == conditions.end())
            it = conditions.insert(conditions.end(), *pCondition);
        // Only positive items add to the count; a condition reached only by other items stays
        // listed with no increment.
        if (pItem->IsPositive())
            it->IncrementCount();
    }
    screening.Derived().SetMedicalConditions(std::move(conditions));
}

void CqSessionDerived::UpdateMedWords()
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQSetQAToDetailPtr* pDetails = pData != nullptr ? pData->GetQSetQAToDetailMap() : nullptr;
    if (pDetails == nullptr)
        return;
    CqSharedInterviewState& state = m_state.Get();
    std::vector<CqScreeningMedWord> answerWords;
    for (const CqResultItem* pItem : state.m_screeningData.Results().GetResultItems().GetElements()) {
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
    // The complaint words come first, then the answer words; the two groups are not merged, so a
    // word in both appears twice.
    std::vector<CqScreeningMedWord> words = m_toDo.GetComplaintMedWords();
    words.insert(words.end(), answerWords.begin(), answerWords.end());
    state.m_screeningData.Derived().SetMedWords(words);
}

void CqSessionDerived::UpdateCarePlans()
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqCarePlanRulePtrArray* pRules = pData != nullptr ? pData->GetCarePlanRules() : nullptr;
    if (pRules == nullptr || pRules->GetSize() == 0)
        return;
    CqScreeningData& screening = m_state.Get().m_screeningData;
    const CqPatientAttributes& patient = m_session.Records().GetUser();
    // With every plan put out, every rule counts every answer: computed
    // from scratch, and the kept copies start again afterwards.
    if (CqCarePlanSelection::OutputAllSwitch()) {
        std::vector<CqQSetQAIdKey> answers;
        answers.reserve(m_changes.Stamps().size());
        for (const CqDerivedItemStamp& stamp : m_changes.Stamps())
            if (stamp.pItem != nullptr)
                answers.push_back(stamp.key);
        std::vector<CqCarePlanRule> plans;
        // The list is replaced only when Select succeeds; a failure keeps the previous plans.
        if (CqCarePlanSelection::Select(*pRules, answers, patient, true, plans))
            screening.Derived().SetCarePlanRules(std::move(plans));
        // The reset flag makes the next update outside output-all mode start the kept state over
        // instead of building on marks made under this mode.
        m_bCarePlansReset = true;
        return;
    }
    // A pending reset clears the kept state instead of marking rules; otherwise only the rules of
    // changed questions are marked.
    if (m_bCarePlansReset) {
        m_carePlans.Reset();
        m_bCarePlansReset = false;
    } else {
        // A rule records any answer to its items' questions, so every rule
        // of a question whose answer came, went or changed is computed again.
        auto mark = [this](const CqDerivedItemStamp& stamp) {
            if (stamp.pItem != nullptr)
                if (const std::vector<const CqCarePlanRule*>* pMarked = RulesOfQuestion(stamp.key.GetQuestionId()))
                    m_carePlans.MarkRules(*pMarked);
        };
        // Removed stamps count as well as added ones, because a rule loses an answer as surely as
        // it gains one.
        for (const CqDerivedItemStamp& stamp : m_changes.Removed())
            mark(stamp);
        for (size_t i : m_changes.Added())
            mark(m_changes.Stamps()[i]);
    }
    // Positions are the stamps': an item that did not change keeps its own.
    std::vector<CqCarePlanAnswer> answers;
    answers.reserve(m_changes.Stamps().size());
    // Each answer carries its stamp's index and the rules ClassifyItem found for its key;
    // SelectKept writes straight into the derived plan list.
    for (size_t i = 0; i < m_changes.Stamps().size(); ++i)
        if (const CqDerivedItemStamp& stamp = m_changes.Stamps()[i]; stamp.pItem != nullptr)
            answers.push_back({stamp.key, &stamp.carePlanRules, i});
    CqCarePlanSelection::SelectKept(m_carePlans, answers, patient, screening.Derived().GetCarePlanRulesForUpdate());
}

// Risk keys come from each item's detail lines, and the result is merged into the existing list
// rather than replacing it.
void CqSessionDerived::UpdateHealthRisks()
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqHealthRiskPtrArray* pRisks = pData != nullptr ? pData->GetHealthRisks() : nullptr;
    const CqHealthRiskScoringKey* pKey = pData != nullptr ? pData->GetHealthRiskScoringKey() : nullptr;
    const CqMapQSetQAToDetailPtr* pDetails = pData != nullptr ? pData->GetQSetQAToDetailMap() : nullptr;
    if (pRisks == nullptr || pKey == nullptr || pDetails == nullptr)
        return;
    CqScreeningData& screening = m_state.Get().m_screeningData;
    std::vector<CqRiskAnswer> answers;
    for (const CqResultItem* pItem : screening.Results().GetResultItems().GetElements()) {
        if (pItem == nullptr)
            continue;
        CqRiskAnswer answer;
        answer.nCategory = pItem->GetAnswerRef().GetCategory();
        CqQQADetail* pDetail = nullptr;
        // An item with no detail, or a detail with no risk lines, still enters with an empty key
        // list and keeps its category in the assessment.
        if (pDetails->Lookup(pItem->GetQSetQAIdKey(), pDetail) && pDetail != nullptr) {
            CStringArray lines;
            pDetail->GetHealthRisks(lines);
            answer.arrRiskKeys = lines.GetVector();
        }
        answers.push_back(std::move(answer));
    }
    // A failed assessment leaves the current risks untouched.
    CqHealthRiskPtrArray assessed;
    // Risks a smart node made stay unless the assessment names them too.
    if (CqHealthRiskAssessment::Assess(*pRisks, *pKey, answers, assessed))
        CqHealthRiskAssessment::MergeByName(screening.Derived().GetHealthRisks(), assessed);
}

// Builds on demand, then reads, an index from question id to the rules with an item on that
// question; the index belongs to one data file and is rebuilt whenever the session's data file
// pointer differs from the one it was built for. Returns null when no rule names the question.
const std::vector<const CqCarePlanRule*>* CqSessionDerived::RulesOfQuestion(int32_t idQuestion) const
{
    const CqDataFile* pData = m_session.GetDataFile();
    if (pData != m_pRulesData) {
        m_rulesByQuestion.clear();
        if (const CqCarePlanRulePtrArray* pRules = pData != nullptr ? pData->GetCarePlanRules() : nullptr)
            for (const CqCarePlanRule* pRule : *pRules) {
                if (pRule == nullptr)
                    continue;
                // Every item names its question; the set and the answer may
                // be wildcards, which HasItem resolves.
                for (int32_t i = 0; i < pRule->GetItemCount(); ++i) {
                    std::vector<const CqCarePlanRule*>& rules = m_rulesByQuestion[pRule->GetItem(i).m_lQuestionId];
                    // A rule with several items on one question is listed once: while its items
                    // are walked, its own pushes are always the last entries in that question's
                    // list.
                    if (rules.empty() || rules.back() != pRule)
                        rules.push_back(pRule);
                }
            }
        m_pRulesData = pData;
    }
    auto found = m_rulesByQuestion.find(idQuestion);
    return found != m_rulesByQuestion.end() ? &found->second : nullptr;
}

// Works out which derived lists an item feeds, as a bitmask of CqDerivedChanges flags, and keeps
// on the stamp the per-item data later steps reuse: the care-plan rules that hold its key and its
// split scale codes. With no data file the stamp is left as it is.
void CqSessionDerived::ClassifyItem(const CqResultItem& item, CqDerivedItemStamp& stamp) const
{
    const CqDataFile* pData = m_session.GetDataFile();
    if (pData == nullptr)
        return;
    const CqQSetQAIdKey& key = stamp.key;
    uint32_t nFeeds = 0;
    if (const CqMapQQAToPEDCodePtrArray* pMap = pData->GetQQAToPEDCodeMap())
        if (const CqPEDCodePtrArray* pCodes = SessionItemPEDCodes(*pMap, key)) {
            nFeeds |= CqDerivedChanges::kPEDCodes;
            // kPEDCodes marks any code at all; kPEDAnswer marks only a code that
            // ApplyPEDCodeAnswers acts on.
            for (int32_t i = 0; i < pCodes->GetSize(); ++i)
                if (const CqPEDCode* pCode = pCodes->GetAt(i); pCode != nullptr && IsAppliedPEDCode(pCode->GetId()))
                    nFeeds |= CqDerivedChanges::kPEDAnswer;
        }
    if (const CqMapQSetQAToDetailPtr* pDetails = pData->GetQSetQAToDetailMap()) {
        CqQQADetail* pDetail = nullptr;
        if (pDetails->Lookup(key, pDetail) && pDetail != nullptr) {
            // The observation, condition and MedWord tests repeat the skip tests of their Update
            // methods, so a flag set here means that method would use the item.
            const CqLogicianCode* pCode = pDetail->GetLogicianCode();
            if (pCode != nullptr && pCode->GetTermRef() != nullptr &&
                pCode->GetTermRef()->GetId() != kDerivedPlaceholderId)
                nFeeds |= CqDerivedChanges::kObservation;
            const CqMedicalCondition* pCondition = pDetail->GetMedicalCondition();
            if (pCondition != nullptr && !pCondition->IsPlaceholder())
                nFeeds |= CqDerivedChanges::kCondition;
            const CqMedWord* pWord = pDetail->GetMedWord();
            if (pWord != nullptr && !pWord->IsNone())
                nFeeds |= CqDerivedChanges::kMedWord;
            CStringArray lines;
            pDetail->GetHealthRisks(lines);
            if (!lines.IsEmpty())
                nFeeds |= CqDerivedChanges::kHealthRisk;
        }
    }
    const CqMapQAToFFTermPtrArray* pTerms = pData->GetQAToFFTermsMap();
    const CqMapQAToFFValuePtrArray* pValues = pData->GetQAToFFValuesMap();
    if (pTerms != nullptr && pValues != nullptr) {
        const CqQAIdPair pair(item.GetQuestionId(), item.GetAnswerRef().GetId());
        CqFormFieldTermPtrArray* pItemTerms = nullptr;
        CqFormFieldValuePtrArray* pItemValues = nullptr;
        if (pTerms->Lookup(pair, pItemTerms) && pValues->Lookup(pair, pItemValues) && pItemTerms != nullptr &&
            pItemValues != nullptr)
            nFeeds |= CqDerivedChanges::kFormField;
    }
    // Any answer to a question a rule's item names feeds the care plans:
    // the rule records it as its item's answer even when it names no rule.
    if (const std::vector<const CqCarePlanRule*>* pRules = RulesOfQuestion(key.GetQuestionId())) {
        // The item feeds the care plans when any rule names its question, but only the rules whose
        // HasItem accepts the full key are kept on the stamp.
        nFeeds |= CqDerivedChanges::kCarePlan;
        for (const CqCarePlanRule* pRule : *pRules)
            if (pRule->HasItem(key))
                stamp.carePlanRules.push_back(pRule);
    }
    // Scale codes are computed only when the data file has scale code maps, and are kept already
    // split on the stamp for the scales update.
    const CqDataFileScaleKnowledge knowledge(pData);
    if (knowledge.HasScaleCodeMaps()) {
        CqScaleScorer scorer;
        scorer.SetDataFile(&knowledge);
        std::vector<std::string> codes;
        scorer.GetScaleCodes(CqScaleAnswer{key, item.GetFormValueRef()}, codes);
        for (const std::string& code : codes)
            stamp.scaleCodes.push_back(CqScaleScorer::SplitScaleCode(code));
        if (!codes.empty())
            nFeeds |= CqDerivedChanges::kScaleCodes;
    }
    stamp.nFeeds = nFeeds;
}

// After every change of the answers, in this order: the e-visit rules
// come last and may end the interview. A list that no changed item feeds
// (and none of whose other inputs changed) stays as it is.
void CqSessionDerived::UpdateDerivedResults()
{
    // Marks the session active on every update, even one that changes nothing.
    m_session.Activity().Touch();
    CqSharedInterviewState& state = m_state.Get();
    CqScreeningData& screening = state.m_screeningData;
    const CqDataFile* pData = m_session.GetDataFile();
    // Another data file or a new replace count means the old stamps no longer describe the items,
    // so they are invalidated.
    if (pData != m_seen.pData || screening.GetReplaceCount() != m_seen.nReplaceCount)
        m_changes.Invalidate();
    // This is read before Update, so it tells whether this pass started from invalid stamps.
    const bool bRebuild = !m_changes.IsValid();
    m_changes.Update(screening.Results().GetResultItems().GetElements(),
                     [this](const CqResultItem& item, CqDerivedItemStamp& stamp) { ClassifyItem(item, stamp); });

    // ApplyPEDCodeAnswers is not gated by any change flag; it filters the stamps itself.
    ApplyPEDCodeAnswers();
    CqStatus status;
    m_scales.UpdateScales(m_changes, bRebuild, status);

    const CqUser& user = m_session.Records().GetUser();
    const int32_t nGender = user.GetGender().GetGender();
    const int32_t nAgeDays = user.GetAgeDays();
    const bool bOutputAll = CqCarePlanSelection::OutputAllSwitch();
    // The plans depend on the user's gender and age and on the output-all switch, so a change in
    // any of them, or a rebuild, starts the kept plans over.
    if (bRebuild || nGender != m_seen.nGender || nAgeDays != m_seen.nAgeDays || bOutputAll != m_seen.bOutputAll)
        m_bCarePlansReset = true;
    // Plans are also recomputed when the list turns empty or non-empty, and in output-all mode
    // after any change at all.
    if (m_bCarePlansReset || m_changes.Changed(CqDerivedChanges::kCarePlan) || m_changes.EmptinessChanged() ||
        (bOutputAll && m_changes.AnyChange()))
        UpdateCarePlans();
    if (m_changes.Changed(CqDerivedChanges::kObservation))
        UpdateLogicianObservations();
    if (m_changes.Changed(CqDerivedChanges::kFormField))
        UpdateFormFieldResults();
    if (m_changes.Changed(CqDerivedChanges::kCondition))
        UpdateMedicalConditions();
    // The complaint words live outside the answers, so a change in their count also rebuilds the
    // MedWords.
    const size_t cComplaintWords = m_toDo.GetComplaintMedWords().size();
    if (m_changes.Changed(CqDerivedChanges::kMedWord) || cComplaintWords != m_seen.cComplaintWords)
        UpdateMedWords();
    // Health risks also refresh when the list turns empty or non-empty.
    if (m_changes.Changed(CqDerivedChanges::kHealthRisk) || m_changes.EmptinessChanged())
        UpdateHealthRisks();
    // The seen values are stored before the e-visit rules run, because those rules may stop the
    // interview.
    m_seen.pData = pData;
    m_seen.nReplaceCount = screening.GetReplaceCount();
    m_seen.cComplaintWords = cComplaintWords;
    m_seen.nGender = nGender;
    m_seen.nAgeDays = nAgeDays;
    m_seen.bOutputAll = bOutputAll;
    ApplyEvisitRules();
}

// Forces a full pass: invalid stamps make UpdateDerivedResults treat it as a rebuild, which also
// resets the kept care plans.
void CqSessionDerived::RecomputeAll()
{
    m_changes.Invalidate();
    UpdateDerivedResults();
}
