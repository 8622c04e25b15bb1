// The session's scales: scoring after every change of the answers (the
// table-driven scales of the answered pairs, then the code-driven scales of
// the answers' scale codes), the scored scale records, what the scale
// scorer asks of the session, and the scale categories that stand for a
// question set.
#include "interview/CqSessionScales.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interview/CqDataFileScaleKnowledge.h"
#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQAPair.h"
#include "model/CqQSet.h"
#include "scales/CqScaleMaps.h"
#include "scales/CqScaleScorer.h"
#include "scales/CqScaleSession.h"
#include "services/CqStatus.h"

namespace {

// What the scorer asks of the session that runs it.
class SessionScaleQuery : public CqScaleSession {
public:
    explicit SessionScaleQuery(CqSessionScales& session) : m_session(session) {}
    bool IsScaleInInterview(const std::string& strScaleId, const CqScalePtrArray::OidIndex& kbScales) override
    {
        return m_session.IsScaleAdministered(strScaleId, kbScales);
    }
    void GetVariableValues(const CStringArray& arrNames, CMapStringToString& mapValues) override
    {
        m_session.GetScaleVariables(arrNames, mapValues);
    }

private:
    CqSessionScales& m_session;
};

// The question sets of a scale: those that activate it, then its own.
std::vector<int32_t> ScaleQSetIds(const CqScale& scale)
{
    std::vector<int32_t> ids;
    scale.GetActivatingQSetIds(ids);
    ids.push_back(scale.GetQSetId());
    return ids;
}

CqScaleAnswers ScaleAnswersOf(const CqResultItemPtrArray& items)
{
    CqScaleAnswers answers;
    answers.reserve(items.GetElements().size());
    for (const CqResultItem* p : items.GetElements())
        if (p != nullptr)
            answers.push_back(CqScaleAnswer{p->GetQSetQAIdKey(), p->GetFormValue()});
    return answers;
}

}  // namespace

CqScalePatient CqSessionScales::GetScalePatient() const
{
    CqScalePatient patient;
    // A patient record that was never given has no gender of its own.
    if (m_session.Properties().GetUser().IsDOBSet())
        patient.SetGender(m_session.Properties().GetUser().GetGender());
    patient.SetAges(m_session.Properties().GetUser().GetAgeDays(), m_session.Properties().GetUser().GetAgeYears(),
                    m_session.Properties().GetUser().GetCompletedAgeMonths());
    patient.SetBMI(m_session.Properties().GetUser().GetBMI());
    return patient;
}

bool CqSessionScales::ScoreAllScales(int32_t* pcScales, CqStatus& status)
{
    status.Reset();
    if (pcScales != nullptr)
        *pcScales = 0;
    CqInterviewState& state = m_session.Interview();
    CqScreeningData& data = state.m_screeningData;
    const CqDataFile* pData = m_session.GetDataFile();
    CqScalePtrArray scored;

    // Table-driven: each answered pair that gives points, fed to the scales
    // of the question set it was answered in.
    const CqInterviewKnowledge* pExtra = m_session.GetInterviewKnowledge();
    const CqMapQAToScalePtr* pQAToScale = pData != nullptr ? pData->GetQAToScaleMap() : nullptr;
    const CqQSetPtrArray* pSets = pData != nullptr ? pData->GetQSets() : nullptr;
    const CqMapQSetPtrToScalePtrArray* pQSetScales = pExtra != nullptr ? pExtra->GetQSetToScalesMap() : nullptr;
    // A knowledge base without scoring pairs skips the walk over every
    // answer, which would make each page cost more as the session grows.
    const bool bTableDriven =
        pQAToScale != nullptr && !pQAToScale->IsEmpty() && pSets != nullptr && pQSetScales != nullptr;
    // The scorer only ever adds scales the knowledge base lists.
    const CqScalePtrArray* pKbScales = pData != nullptr ? pData->GetScales() : nullptr;
    const bool bCodeDriven = pKbScales != nullptr && !pKbScales->IsEmpty();
    // The patient's ages read the local date: only when there is a scale.
    const CqScalePatient patient = bTableDriven || bCodeDriven ? GetScalePatient() : CqScalePatient();
    if (bTableDriven) {
        // The question set of each answered entry: that of the first result
        // item of the entry whose set the knowledge base holds. Built on the
        // first pair that scores.
        std::unordered_map<const CqThreadedQuestion*, CqQSet*> entrySets;
        bool bEntrySetsBuilt = false;
        auto buildEntrySets = [&] {
            bEntrySetsBuilt = true;
            for (const CqResultItem* pItem : data.Results().GetResultItems().GetElements())
                if (pItem != nullptr && pItem->GetThreadedQuestion() != nullptr &&
                    entrySets.count(pItem->GetThreadedQuestion()) == 0)
                    if (CqQSet* pQSet = pSets->Lookup(pItem->GetQSetId()))
                        entrySets.emplace(pItem->GetThreadedQuestion(), pQSet);
        };
        for (int32_t i = 0; i < state.m_arrAnsweredQuestions.GetSize(); ++i) {
            CqThreadedQuestion* pEntry = state.m_arrAnsweredQuestions.GetAt(i);
            const auto slot = static_cast<size_t>(i);
            const CqAnswer* pAnswer =
                slot < state.m_arrAnsweredAnswers.size() ? state.m_arrAnsweredAnswers[slot] : nullptr;
            if (pEntry == nullptr || pAnswer == nullptr)
                continue;
            const CqQAPair pair(pEntry->GetQuestion(), const_cast<CqAnswer*>(pAnswer));
            if (pQAToScale->PLookup(pair) == nullptr)
                continue;
            if (!bEntrySetsBuilt)
                buildEntrySets();
            auto found = entrySets.find(pEntry);
            CqScalePtrArray* pScales = nullptr;
            if (found == entrySets.end() || !pQSetScales->Lookup(found->second, pScales) || pScales == nullptr)
                continue;
            for (const CqScale* pKbScale : *pScales) {
                if (pKbScale == nullptr || !pKbScale->IsApplicable(patient))
                    continue;
                CqScale* pScale = nullptr;
                if (!scored.FindById(pKbScale->GetId(), &pScale)) {
                    pScale = new CqScale(*pKbScale);
                    scored.Add(pScale);
                }
                pScale->AddAnswer(pair);
            }
        }
    }

    // Code-driven: a table-driven result of the same scale stays.
    if (bCodeDriven) {
        const CqScaleAnswers answers = ScaleAnswersOf(data.Results().GetResultItems());
        const CqDataFileScaleKnowledge knowledge(pData);
        SessionScaleQuery query(*this);
        CqScaleScorer scorer;
        scorer.SetScales(&scored);
        scorer.SetAnswers(&answers);
        scorer.SetDataFile(&knowledge);
        scorer.SetUser(patient);
        scorer.SetSession(&query);
        scorer.ScoreScales();
    }

    scored.Sort();
    std::vector<CqScale> results;
    results.reserve(static_cast<size_t>(scored.GetSize()));
    for (const CqScale* p : scored)
        if (p != nullptr)
            results.push_back(*p);
    if (pcScales != nullptr)
        *pcScales = static_cast<int32_t>(results.size());
    data.Derived().SetScales(std::move(results));
    return true;
}

bool CqSessionScales::GetScaleScore(int32_t iScale, QScaleScoreInfo* pInfo, CqStatus& status)
{
    status.Reset();
    return m_session.Interview().m_screeningData.Derived().GetScaleScoreInfo(iScale, pInfo, status);
}

bool CqSessionScales::IsScaleAdministered(const std::string& strScaleId, const CqScalePtrArray::OidIndex& kbScales)
{
    return IsAnyScaleQSetUsed(strScaleId, kbScales);
}

bool CqSessionScales::IsAnyScaleQSetUsed(const std::string& strScaleId, const CqScalePtrArray::OidIndex& kbScales)
{
    auto it = kbScales.find(strScaleId);
    if (it == kbScales.end() || it->second == nullptr)
        return false;
    for (int32_t idQSet : ScaleQSetIds(*it->second))
        if (IsScaleQSetUsed(strScaleId, idQSet, kbScales))
            return true;
    return false;
}

bool CqSessionScales::IsScaleQSetUsed(const std::string& strScaleId, int32_t idQSet,
                                      const CqScalePtrArray::OidIndex& kbScales)
{
    if (m_session.ToDo().IsQSetUsed(idQSet, true) || m_session.ToDo().IsQSetGroupUsed(idQSet))
        return true;
    const std::string::size_type nDot = strScaleId.rfind('.');
    if (nDot == std::string::npos)
        return false;
    return IsAnyScaleQSetUsed(strScaleId.substr(0, nDot), kbScales);
}

void CqSessionScales::GetScaleVariables(const CStringArray& arrNames, CMapStringToString& mapValues)
{
    mapValues.RemoveAll();
    m_session.Interview().m_screeningData.Results().CollectPEDCodeProperties(m_session.GetDataFile(), arrNames,
                                                                             mapValues);
}

bool CqSessionScales::IsScaleItemKey(const CqQSet* pQSet, const CqQSetQAIdKey& key) const
{
    const CqInterviewKnowledge* pExtra = m_session.GetInterviewKnowledge();
    const CqMapQSetPtrToScalePtrArray* pScales = pExtra != nullptr ? pExtra->GetQSetToScalesMap() : nullptr;
    if (pScales != nullptr && pQSet != nullptr && pScales->PLookup(const_cast<CqQSet*>(pQSet)) != nullptr)
        return true;
    const CqDataFileScaleKnowledge knowledge(m_session.GetDataFile());
    CqScaleScorer scorer;
    scorer.SetDataFile(&knowledge);
    std::vector<std::string> codes;
    scorer.GetScaleCodes(CqScaleAnswer{key, std::string()}, codes);
    return !codes.empty();
}
