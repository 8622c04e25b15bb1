// The session's scales: scoring after every change of the answers (the
// table-driven scales of the answered pairs, then the code-driven scales of
// the answers' scale codes), the scored scale records, what the scale
// scorer asks of the session, and the scale categories that stand for a
// question set.
#include "interview/CqSessionScales.h"

#include "interview/CqResultItemNotice.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interview/CqDataFileScaleKnowledge.h"
#include "interview/CqDerivedChanges.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "interview/CqSession.h"
#include "interview/CqAnsweredQuestions.h"
#include "interview/CqInterviewPage.h"
#include "interview/CqSessionDerived.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionToDo.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQAPair.h"
#include "model/CqQSet.h"
#include "model/CqQSetGroup.h"
#include "platform/Clock.h"
#include "scales/CqScaleMaps.h"
#include "scales/CqScaleScorer.h"
#include "scales/CqScaleSession.h"
#include "services/CqStatus.h"
#include "terminology/CqPEDCode.h"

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

// The scales of the OID-sorted list whose OID may read as the id: those of
// equal OID when the id reads back as itself, else all.
std::pair<std::vector<CqScale>::iterator, std::vector<CqScale>::iterator> FindScales(std::vector<CqScale>& scales,
                                                                                     const std::string& strId)
{
    CqScale probe;
    probe.SetOID(CqOID(strId));
    if (probe.GetOID().GetText() != strId)
        return {scales.begin(), scales.end()};
    return std::equal_range(scales.begin(), scales.end(), probe,
                            [](const CqScale& a, const CqScale& b) { return a.GetOID().Compare(b.GetOID()) < 0; });
}

}  // namespace

CqSessionScales::CqSessionScales(CqSession& session, CqSharedInterviewSlot& state, CqResultItemNotice& notice,
                                 const CqSessionToDo& toDo, const CqInterviewPage& page,
                                 const CqAnsweredQuestions& answered)
    : m_session(session), m_state(state), m_toDo(toDo), m_page(page), m_answered(answered)
{
    // Another screening data: the scales are scored from scratch.
    notice.Subscribe([this](CqResultItemChange change) {
        if (change == CqResultItemChange::kReplaced)
            m_bKnown = false;
    });
}

CqScalePatient CqSessionScales::GetScalePatient() const
{
    CqScalePatient patient;
    const CqUser& user = m_session.Records().GetUser();
    // A patient record that was never given has no gender of its own.
    if (user.IsDOBSet())
        patient.SetGender(user.GetGender());
    int32_t lDOBYear = 0;
    user.GetDateOfBirth(nullptr, nullptr, &lDOBYear);
    if (user.IsDOBSet() || lDOBYear != 0) {
        // One reading of the local time for both ages: it is converted
        // anew on each reading, and both ages then fall on one day.
        const COleDateTime now = vexa::CurrentClock().Now();
        patient.SetAges(user.GetAgeDays(), user.GetAgeYearsAt(now), user.GetCompletedAgeMonthsAt(now));
    } else {
        patient.SetAges(user.GetAgeDays(), user.GetAgeYears(), user.GetCompletedAgeMonths());
    }
    patient.SetBMI(user.GetBMI());
    return patient;
}

bool CqSessionScales::ScoreAllScales(int32_t* pcScales, CqStatus& status)
{
    status.Reset();
    if (pcScales != nullptr)
        *pcScales = 0;
    CqSharedInterviewState& state = m_state.Get();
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
    if (bTableDriven)
        ScoreTableScales(patient, scored);

    m_tableOids.clear();
    for (const CqScale* p : scored)
        if (p != nullptr)
            m_tableOids.insert(p->GetOID().GetText());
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
    // Scored from outside a page's update: the next update starts afresh.
    m_bKnown = false;
    return true;
}

void CqSessionScales::ScoreTableScales(const CqScalePatient& patient, CqScalePtrArray& scored)
{
    CqSharedInterviewState& state = m_state.Get();
    CqScreeningData& data = state.m_screeningData;
    const CqDataFile* pData = m_session.GetDataFile();
    const CqInterviewKnowledge* pExtra = m_session.GetInterviewKnowledge();
    const CqMapQAToScalePtr* pQAToScale = pData != nullptr ? pData->GetQAToScaleMap() : nullptr;
    const CqQSetPtrArray* pSets = pData != nullptr ? pData->GetQSets() : nullptr;
    const CqMapQSetPtrToScalePtrArray* pQSetScales = pExtra != nullptr ? pExtra->GetQSetToScalesMap() : nullptr;
    if (pQAToScale == nullptr || pQAToScale->IsEmpty() || pSets == nullptr || pQSetScales == nullptr)
        return;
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
    const CqAnsweredQuestions& answered = m_answered;
    for (int32_t i = 0; i < answered.Size(); ++i) {
        CqThreadedQuestion* pEntry = answered.At(i);
        const CqAnswer* pAnswer = answered.AnswerAt(static_cast<size_t>(i));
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

bool CqSessionScales::GetScaleScore(int32_t iScale, QScaleScoreInfo* pInfo, CqStatus& status)
{
    status.Reset();
    return m_state.Get().m_screeningData.Derived().GetScaleScoreInfo(iScale, pInfo, status);
}

bool CqSessionScales::IsScaleAdministered(const std::string& strScaleId, const CqScalePtrArray::OidIndex& kbScales)
{
    // A page's scoring reads the state its used-set look kept current.
    if (m_bAdministeredKept) {
        // A scale's codes mostly come one after another.
        if (m_pLastAdministered != nullptr && m_pLastAdministered->first == strScaleId)
            return m_pLastAdministered->second.bAdministered;
        auto found = m_codeScales.find(strScaleId);
        if (found != m_codeScales.end()) {
            m_pLastAdministered = &*found;
            return found->second.bAdministered;
        }
    }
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
    if (IsUsedQSet(idQSet))
        return true;
    const std::string::size_type nDot = strScaleId.rfind('.');
    if (nDot == std::string::npos)
        return false;
    return IsAnyScaleQSetUsed(strScaleId.substr(0, nDot), kbScales);
}

void CqSessionScales::GetScaleVariables(const CStringArray& arrNames, CMapStringToString& mapValues)
{
    mapValues.RemoveAll();
    m_state.Get().m_screeningData.Results().CollectPEDCodeProperties(m_session.GetDataFile(), arrNames, mapValues);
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

const CqScalePtrArray::OidIndex& CqSessionScales::KbScaleIndex()
{
    const CqDataFile* pData = m_session.GetDataFile();
    if (pData != m_pIndexData) {
        m_kbIndex.clear();
        m_administering.clear();
        m_qsetScales.clear();
        if (const CqScalePtrArray* pKbScales = pData != nullptr ? pData->GetScales() : nullptr)
            pKbScales->BuildIndex(m_kbIndex);
        m_pIndexData = pData;
    }
    return m_kbIndex;
}

const std::vector<int32_t>& CqSessionScales::AdministeringQSets(const std::string& strScaleId)
{
    // Another data file empties what was worked out for the last one.
    const CqScalePtrArray::OidIndex& kbScales = KbScaleIndex();
    auto found = m_administering.find(strScaleId);
    if (found != m_administering.end())
        return found->second;
    std::vector<int32_t> ids;
    // As IsAnyScaleQSetUsed walks: the scale's sets, then its parent's
    // while the knowledge base holds the parent.
    std::string id = strScaleId;
    for (;;) {
        auto it = kbScales.find(id);
        if (it == kbScales.end() || it->second == nullptr)
            break;
        for (int32_t idQSet : ScaleQSetIds(*it->second))
            ids.push_back(idQSet);
        const std::string::size_type nDot = id.rfind('.');
        if (nDot == std::string::npos)
            break;
        id.resize(nDot);
    }
    for (int32_t idQSet : ids)
        m_qsetScales.emplace(idQSet, strScaleId);
    return m_administering.emplace(strScaleId, std::move(ids)).first->second;
}

bool CqSessionScales::IsAdministeredNow(const std::string& strScaleId)
{
    for (int32_t idQSet : AdministeringQSets(strScaleId))
        if (IsUsedQSet(idQSet))
            return true;
    return false;
}

bool CqSessionScales::IsUsedQSet(int32_t idQSet) const
{
    const CqQSet* pCurrent = m_page.GetQSet();
    if (pCurrent != nullptr && pCurrent->GetId() == idQSet)
        return true;
    const CqSessionToDo& toDo = m_toDo;
    return toDo.IsQSetDone(idQSet) || toDo.IsQSetGroupUsed(idQSet);
}

bool CqSessionScales::ReadsVariables(const std::string& strScaleId)
{
    auto found = m_readsVariables.find(strScaleId);
    if (found != m_readsVariables.end())
        return found->second;
    bool bReads = false;
    if (std::unique_ptr<CqScale> pScale = CqScaleScorer::CreateScale(strScaleId)) {
        const CStringArray* pNames = pScale->GetVariableNames();
        bReads = pNames != nullptr && !pNames->IsEmpty();
    }
    m_readsVariables.emplace(strScaleId, bReads);
    return bReads;
}

void CqSessionScales::ChangedUsedQSets(std::set<int32_t>& changed)
{
    const CqSessionToDo& toDo = m_toDo;
    std::vector<int32_t>& listed = m_usedQSetsListed;
    listed.clear();
    for (const CqQSetGroup* p : toDo.GetQSetGroups())
        if (p != nullptr)
            listed.push_back(p->GetId());
    for (const CqQSet* p : toDo.GetDoneQSets())
        if (p != nullptr)
            listed.push_back(p->GetId());
    if (const CqQSet* pCurrent = m_page.GetQSet())
        listed.push_back(pCurrent->GetId());
    // A page adds a done set or takes the current one: only what lies
    // between the lists' common start and common end is counted again.
    const std::vector<int32_t>& last = m_usedQSetsLast;
    size_t nFront = 0;
    while (nFront < listed.size() && nFront < last.size() && listed[nFront] == last[nFront])
        ++nFront;
    size_t nBack = 0;
    while (nBack < listed.size() - nFront && nBack < last.size() - nFront &&
           listed[listed.size() - 1 - nBack] == last[last.size() - 1 - nBack])
        ++nBack;
    if (nFront + nBack == listed.size() && nFront + nBack == last.size())
        return;
    // Whether each id of those parts was used before they are counted.
    std::map<int32_t, bool> before;
    for (size_t i = nFront; i + nBack < last.size(); ++i)
        before.emplace(last[i], true);
    for (size_t i = nFront; i + nBack < listed.size(); ++i)
        before.emplace(listed[i], m_usedCounts.count(listed[i]) != 0);
    for (size_t i = nFront; i + nBack < last.size(); ++i) {
        auto found = m_usedCounts.find(last[i]);
        if (--found->second == 0)
            m_usedCounts.erase(found);
    }
    for (size_t i = nFront; i + nBack < listed.size(); ++i)
        ++m_usedCounts[listed[i]];
    for (const auto& [id, bBefore] : before)
        if (bBefore != (m_usedCounts.count(id) != 0))
            changed.insert(id);
    m_usedQSetsLast.swap(listed);
}

bool CqSessionScales::TablePairsChanged(const CqDerivedChanges& changes)
{
    const CqAnsweredQuestions& answered = m_answered;
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQAToScalePtr* pQAToScale = pData != nullptr ? pData->GetQAToScaleMap() : nullptr;
    const CqInterviewKnowledge* pExtra = m_session.GetInterviewKnowledge();
    const CqMapQSetPtrToScalePtrArray* pQSetScales = pExtra != nullptr ? pExtra->GetQSetToScalesMap() : nullptr;
    const CqQSetPtrArray* pSets = pData != nullptr ? pData->GetQSets() : nullptr;
    const size_t n = static_cast<size_t>(answered.Size());
    auto pairAt = [&answered](size_t i) {
        return AnsweredPair(answered.At(static_cast<int32_t>(i)), answered.AnswerAt(i));
    };
    auto scores = [pQAToScale](const AnsweredPair& p) {
        if (pQAToScale == nullptr || p.first == nullptr || p.second == nullptr)
            return false;
        const CqQAPair pair(p.first->GetQuestion(), const_cast<CqAnswer*>(p.second));
        return pQAToScale->PLookup(pair) != nullptr;
    };
    bool bChanged = false;
    // The pairs as they stood: the entries and answers compared as two
    // lists of pointers (an answer past the answers' end is none).
    const std::vector<CqThreadedQuestion*>& entries = answered.Questions().GetElements();
    const std::vector<const CqAnswer*>& answers = answered.Answers();
    const size_t nCommon = std::min(n, m_answeredEntries.size());
    size_t i =
        static_cast<size_t>(std::mismatch(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(nCommon),
                                          m_answeredEntries.begin())
                                .first -
                            entries.begin());
    const size_t nAnswers = std::min(i, answers.size());
    const size_t iAnswer =
        static_cast<size_t>(std::mismatch(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(nAnswers),
                                          m_answeredAnswers.begin())
                                .first -
                            answers.begin());
    if (iAnswer < nAnswers)
        i = iAnswer;
    else
        for (size_t k = nAnswers; k < i; ++k)
            if (m_answeredAnswers[k] != nullptr) {
                i = k;
                break;
            }
    for (size_t j = i; j < m_answeredEntries.size(); ++j)
        if (scores(AnsweredPair(m_answeredEntries[j], m_answeredAnswers[j]))) {
            bChanged = true;
            --m_cScoringPairs;
        }
    m_answeredEntries.resize(i);
    m_answeredAnswers.resize(i);
    for (size_t j = i; j < n; ++j) {
        const AnsweredPair pair = pairAt(j);
        m_answeredEntries.push_back(pair.first);
        m_answeredAnswers.push_back(pair.second);
        if (scores(pair)) {
            bChanged = true;
            ++m_cScoringPairs;
        }
    }
    // An item of a question set with table-driven scales that came or went
    // can move an answered entry to another set.
    if (!bChanged && pQSetScales != nullptr && pSets != nullptr && !pQSetScales->IsEmpty()) {
        auto feedsTable = [&](const CqDerivedItemStamp& stamp) {
            if (stamp.pEntry == nullptr)
                return false;
            CqQSet* pQSet = pSets->Lookup(stamp.key.GetQSetId());
            return pQSet != nullptr && pQSetScales->PLookup(pQSet) != nullptr;
        };
        for (const CqDerivedItemStamp& stamp : changes.Removed())
            bChanged = bChanged || feedsTable(stamp);
        for (size_t j : changes.Added())
            bChanged = bChanged || feedsTable(changes.Stamps()[j]);
    }
    return bChanged;
}

void CqSessionScales::RebuildCodeScales(const CqDerivedChanges& changes)
{
    m_codeScales.clear();
    m_codeSites.clear();
    m_variableReaders.clear();
    const std::vector<CqDerivedItemStamp>& stamps = changes.Stamps();
    for (size_t i = 0; i < stamps.size(); ++i)
        for (size_t k = 0; k < stamps[i].scaleCodes.size(); ++k) {
            const std::string& id = stamps[i].scaleCodes[k].strScaleId;
            if (m_codeScales.count(id) == 0)
                AddCodeScale(id);
            m_codeSites[id].push_back(CodeSite{i, k});
        }
}

bool CqSessionScales::VariablesChanged(const CqDerivedChanges& changes) const
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQQAToPEDCodePtrArray* pMap = pData != nullptr ? pData->GetQQAToPEDCodeMap() : nullptr;
    if (pMap == nullptr)
        return false;
    // As CqScreeningResults::CollectPEDCodeProperties reads an item.
    auto setsVariable = [pMap](const CqDerivedItemStamp& stamp) {
        CqPEDCodePtrArray* pCodes = nullptr;
        if (stamp.pItem == nullptr || !pMap->Lookup(stamp.key, pCodes) || pCodes == nullptr)
            return false;
        std::string name;
        std::string value;
        for (const CqPEDCode* pCode : pCodes->GetData())
            if (pCode != nullptr && pCode->GetVariable(name, value))
                return true;
        return false;
    };
    for (const CqDerivedItemStamp& stamp : changes.Removed())
        if (setsVariable(stamp))
            return true;
    for (size_t i : changes.Added())
        if (setsVariable(changes.Stamps()[i]))
            return true;
    return false;
}

void CqSessionScales::AddCodeScale(const std::string& strScaleId)
{
    m_codeScales.emplace(strScaleId, CodeScale{IsAdministeredNow(strScaleId)});
    if (ReadsVariables(strScaleId))
        m_variableReaders.insert(strScaleId);
}

void CqSessionScales::UpdateCodeSites(const CqDerivedChanges& changes, const std::set<std::string>& ids)
{
    const std::vector<CqDerivedItemStamp>& stamps = changes.Stamps();
    const std::vector<size_t>& added = changes.Added();
    for (const std::string& id : ids) {
        std::vector<CodeSite>& sites = m_codeSites[id];
        // A stamp that no item came, went or changed at stays where it was
        // with its codes; a gone one left an empty stamp or none.
        std::erase_if(sites, [&](const CodeSite& site) {
            return site.iStamp >= stamps.size() || std::binary_search(added.begin(), added.end(), site.iStamp) ||
                   site.iCode >= stamps[site.iStamp].scaleCodes.size() ||
                   stamps[site.iStamp].scaleCodes[site.iCode].strScaleId != id;
        });
        const auto nKept = static_cast<std::ptrdiff_t>(sites.size());
        for (size_t i : added)
            for (size_t k = 0; k < stamps[i].scaleCodes.size(); ++k)
                if (stamps[i].scaleCodes[k].strScaleId == id)
                    sites.push_back(CodeSite{i, k});
        if (sites.empty())
            m_codeSites.erase(id);
        else
            std::inplace_merge(sites.begin(), sites.begin() + nKept, sites.end());
    }
}

bool CqSessionScales::ScoreCodeScales(const CqDerivedChanges& changes, const std::set<std::string>& ids)
{
    CqScreeningData& data = m_state.Get().m_screeningData;
    const CqDataFile* pData = m_session.GetDataFile();
    // The codes of those scales, in the order a full scoring meets them.
    std::vector<CodeSite> sites;
    for (const std::string& id : ids) {
        auto found = m_codeSites.find(id);
        if (found == m_codeSites.end()) {
            m_codeScales.erase(id);
            m_variableReaders.erase(id);
        } else if (m_codeScales.count(id) == 0) {
            AddCodeScale(id);
        }
        if (found != m_codeSites.end()) {
            const auto nBefore = static_cast<std::ptrdiff_t>(sites.size());
            sites.insert(sites.end(), found->second.begin(), found->second.end());
            std::inplace_merge(sites.begin(), sites.begin() + nBefore, sites.end());
        }
    }
    std::vector<const CqScaleCodeFields*> codes;
    codes.reserve(sites.size());
    for (const CodeSite& site : sites)
        codes.push_back(&changes.Stamps()[site.iStamp].scaleCodes[site.iCode]);
    const CqScalePtrArray::OidIndex& kbScales = KbScaleIndex();
    const CqDataFileScaleKnowledge knowledge(pData);
    SessionScaleQuery query(*this);
    CqScaleScorer scorer;
    scorer.SetDataFile(&knowledge);
    scorer.SetUser(m_patient);
    scorer.SetSession(&query);
    CqScalePtrArray computed;
    {
        // Only this scoring reads the kept state, even when it throws.
        struct KeptScope {
            CqSessionScales& self;
            explicit KeptScope(CqSessionScales& s) : self(s)
            {
                self.m_bAdministeredKept = true;
                self.m_pLastAdministered = nullptr;
            }
            ~KeptScope() { self.m_bAdministeredKept = false; }
        } kept(*this);
        scorer.ComputeScales(kbScales, codes, computed);
    }
    // A class that scores under another id than its code's would move a
    // result between families: a full scoring sorts that out.
    for (const CqScale* p : computed)
        if (p != nullptr && ids.count(p->GetOID().GetText()) == 0)
            return false;
    // The new results by OID, in the order a full scoring adds them.
    std::map<std::string, CqScale> results;
    for (const CqScale* p : computed) {
        if (p == nullptr)
            continue;
        const std::string oid = p->GetOID().GetText();
        if (m_tableOids.count(oid) != 0 || results.count(oid) != 0)
            continue;
        auto kb = kbScales.find(oid);
        if (kb == kbScales.end() || kb->second == nullptr)
            continue;
        CqScale& result = results.emplace(oid, *kb->second).first->second;
        result.CopyResults(p);
    }
    // A result that stays is replaced where it stands, so the sorted list
    // does not shift (the scales copy, they do not move).
    std::vector<CqScale>& scales = data.Derived().GetScalesForUpdate();
    std::vector<size_t> gone;
    for (const std::string& id : ids) {
        if (m_tableOids.count(id) != 0)
            continue;
        auto [first, last] = FindScales(scales, id);
        for (auto it = first; it != last; ++it) {
            if (it->GetOID().GetText() != id)
                continue;
            auto found = results.find(id);
            if (found == results.end()) {
                gone.push_back(static_cast<size_t>(it - scales.begin()));
            } else {
                *it = found->second;
                results.erase(found);
            }
        }
    }
    if (!gone.empty()) {
        std::sort(gone.begin(), gone.end());
        size_t iGone = 0;
        size_t iKept = gone.front();
        for (size_t i = gone.front(); i < scales.size(); ++i) {
            if (iGone < gone.size() && gone[iGone] == i) {
                ++iGone;
                continue;
            }
            if (i != iKept)
                scales[iKept] = scales[i];
            ++iKept;
        }
        scales.resize(iKept);
    }
    for (const auto& [oid, result] : results) {
        auto at = std::lower_bound(scales.begin(), scales.end(), result, [](const CqScale& a, const CqScale& b) {
            return a.GetOID().Compare(b.GetOID()) < 0;
        });
        scales.insert(at, result);
    }
    return true;
}

bool CqSessionScales::UpdateScales(const CqDerivedChanges& changes, bool bRebuild, CqStatus& status)
{
    status.Reset();
    const CqDataFile* pData = m_session.GetDataFile();
    // Both looks keep their snapshots current, so both run on every page.
    const bool bTablePairs = TablePairsChanged(changes);
    std::set<int32_t> usedChanged;
    ChangedUsedQSets(usedChanged);
    const CqScalePatient patient = GetScalePatient();
    const bool bKnown = m_bKnown && !bRebuild && pData == m_pKnownData && patient == m_patient;
    std::set<std::string> dirty;
    bool bAnyCodes = false;
    for (const CqDerivedItemStamp& stamp : changes.Stamps())
        if (!stamp.scaleCodes.empty()) {
            bAnyCodes = true;
            break;
        }
    if (!bAnyCodes && m_cScoringPairs == 0) {
        // Nothing scores: a full scoring would give no scale at all.
        m_state.Get().m_screeningData.Derived().GetScalesForUpdate().clear();
        m_tableOids.clear();
        m_codeScales.clear();
        m_codeSites.clear();
        m_variableReaders.clear();
        m_patient = patient;
        m_pKnownData = pData;
        m_bKnown = true;
        return true;
    }
    if (bKnown && bTablePairs) {
        // The table-driven scales scored again from every answered pair;
        // the code-driven results of their ids come or go with them.
        CqScalePtrArray table;
        ScoreTableScales(patient, table);
        table.Sort();
        std::vector<CqScale>& scales = m_state.Get().m_screeningData.Derived().GetScalesForUpdate();
        std::erase_if(scales,
                      [this](const CqScale& scale) { return m_tableOids.count(scale.GetOID().GetText()) != 0; });
        dirty.insert(m_tableOids.begin(), m_tableOids.end());
        m_tableOids.clear();
        for (const CqScale* p : table) {
            if (p == nullptr)
                continue;
            m_tableOids.insert(p->GetOID().GetText());
            auto at = std::lower_bound(scales.begin(), scales.end(), *p, [](const CqScale& a, const CqScale& b) {
                return a.GetOID().Compare(b.GetOID()) < 0;
            });
            scales.insert(at, *p);
        }
        dirty.insert(m_tableOids.begin(), m_tableOids.end());
    }
    if (bKnown) {
        std::set<std::string> touched;
        for (const CqDerivedItemStamp& stamp : changes.Removed())
            for (const CqScaleCodeFields& fields : stamp.scaleCodes)
                touched.insert(fields.strScaleId);
        for (size_t i : changes.Added())
            for (const CqScaleCodeFields& fields : changes.Stamps()[i].scaleCodes)
                touched.insert(fields.strScaleId);
        UpdateCodeSites(changes, touched);
        dirty.insert(touched.begin(), touched.end());
        if (!m_variableReaders.empty() && changes.Changed(CqDerivedChanges::kPEDCodes) && VariablesChanged(changes))
            dirty.insert(m_variableReaders.begin(), m_variableReaders.end());
        for (int32_t idQSet : usedChanged) {
            auto range = m_qsetScales.equal_range(idQSet);
            for (auto it = range.first; it != range.second; ++it) {
                auto found = m_codeScales.find(it->second);
                if (found == m_codeScales.end())
                    continue;
                const bool bNow = IsAdministeredNow(it->second);
                if (bNow != found->second.bAdministered) {
                    found->second.bAdministered = bNow;
                    dirty.insert(it->second);
                }
            }
        }
        if (dirty.empty())
            return true;
        // A scale's final pass may read its family's scales (one OID the
        // prefix of the other): the family is scored together.
        // Its parents are its id cut at a dot, its children follow it in
        // the sorted ids as "<id>." and more.
        std::vector<std::string> open(dirty.begin(), dirty.end());
        while (!open.empty()) {
            const std::string id = std::move(open.back());
            open.pop_back();
            for (std::string::size_type nDot = id.rfind('.'); nDot != std::string::npos;) {
                std::string parent = id.substr(0, nDot);
                if (m_codeScales.count(parent) != 0 && dirty.insert(parent).second)
                    open.push_back(std::move(parent));
                nDot = nDot == 0 ? std::string::npos : id.rfind('.', nDot - 1);
            }
            const std::string prefix = id + '.';
            for (auto it = m_codeScales.lower_bound(prefix);
                 it != m_codeScales.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
                if (dirty.insert(it->first).second)
                    open.push_back(it->first);
        }
        if (ScoreCodeScales(changes, dirty))
            return true;
    }
    const bool bScored = ScoreAllScales(nullptr, status);
    m_patient = patient;
    m_pKnownData = pData;
    RebuildCodeScales(changes);
    m_bKnown = bScored;
    return bScored;
}
