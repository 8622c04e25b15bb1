// The session's to-do list of question sets, its complaints and its
// questionnaire queue.
#include "interview/CqSessionToDo.h"

#include <algorithm>
#include <memory>

#include "model/CqComplaint.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqNLQItem.h"
#include "model/CqKnowledgeMaps.h"
#include "interview/CqScreeningMedWord.h"
#include "kbfiles/CqDataFile.h"
#include "interview/CqEngine.h"
#include "model/CqEncounterAttributes.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "services/CqLogFileManager.h"
#include "model/CqQSetRedirectionMap.h"
#include "scales/CqScaleCategory.h"
#include "interview/CqInterviewCommand.h"
#include "interview/CqSession.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionScreening.h"
#include "interview/CqResultItemNotice.h"
#include "risk/CqHealthRiskAssessment.h"
#include "risk/CqSmartNode.h"
#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "interview/CqSessionSettings.h"
#include "interview/CqUndoSnapshot.h"
#include "model/CqSpecialtyInterview.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"

namespace {

// The encounter settings as delegation sees them.
class EncounterAttributes : public CqEncounterAttributes {
public:
    // Holds a reference to the settings, so an instance must not outlive them; the one call site
    // passes a temporary built within the same expression.
    EncounterAttributes(const CqEncounterSettings& settings, bool bForms) : m_settings(settings), m_bForms(bForms) {}
    bool GetClientSupportsFormQuestions() const override { return m_bForms; }
    std::string GetCulture() const override { return m_settings.GetCulture(); }
    CqQSetNamespace GetNamespace() const override { return m_settings.GetNamespace(); }

private:
    const CqEncounterSettings& m_settings;
    bool m_bForms;
};

// The lookup reads at most this many characters of a complaint's phrase.
constexpr size_t kMaxComplaintPhrase = 254;

// The to-do sets the group expansion of AddToDoQSet acts on: sets with a
// namespace and group placeholders.
bool IsToDoQSetNamespaceOrGroup(const CqQSet* p, const void* pGroups)
{
    // pGroups is the context pointer the marker was set with; it must be the group array, or the
    // cast reads the wrong type.
    return p->HasNamespace() || static_cast<const CqQSetGroupPtrArray*>(pGroups)->Lookup(p->GetId()) != nullptr;
}

// What a smart node sees of the session: its answers' variables, scored
// scales, the patient's age and the screening's health risks.
class CqSessionSmartNodeView : public CqSmartNodeProvider {
public:
    // The view keeps references and is built on the stack for one smart-node evaluation; it must
    // not be kept past that call.
    CqSessionSmartNodeView(const CqDataFile* pData, CqScreeningData& screening, int32_t nAgeDays)
        : m_pData(pData), m_screening(screening), m_nAgeDays(nAgeDays)
    {
    }
    void CollectVariables(const CStringArray& names, CMapStringToString& values) const override
    {
        m_screening.Results().CollectPEDCodeProperties(m_pData, names, values);
    }
    bool GetScaleScore(const std::string& oid, int32_t& score) const override
    {
        // A missing scale returns false and leaves score untouched, so the node can tell "no
        // score" from a score of 0.
        if (!m_screening.Derived().HasScale(oid))
            return false;
        score = m_screening.Derived().GetScaleScore(oid, 0);
        return true;
    }
    int32_t GetPatientAgeDays() const override { return m_nAgeDays; }
    void MergeHealthRisks(CqHealthRiskPtrArray& risks) override
    {
        CqHealthRiskAssessment::MergeByName(m_screening.Derived().GetHealthRisks(), risks);
    }

private:
    const CqDataFile* m_pData;
    CqScreeningData& m_screening;
    int32_t m_nAgeDays;
};

}  // namespace

CqSessionToDo::CqSessionToDo(CqSession& session, CqSharedInterviewSlot& state, CqSessionScreening& screening,
                             const CqResultItemNotice& notice)
    : m_session(session), m_state(state), m_screening(screening), m_notice(notice)
{
    // Neither list owns its sets, so RemoveAll and SetSize only let go of pointers and never
    // delete the sets.
    m_arrDoneQSets.SetOwnsElements(false);
    m_arrQSetGroups.SetOwnsElements(false);
}

// --- resolving and queueing ----------------------------------------------------------

bool CqSessionToDo::GetQuestionnaireQueue(int32_t iStart, int32_t cItems, int32_t* pcItemsRet,
                                          const QQueueItemInfo** ppItemsRet, CqStatus& status)
{
    status.Reset();
    // The record buffer is cleared on every call, so records from an earlier queue call must not
    // be used after this one.
    m_queueItemInfos.clear();
    return m_queue.GetItems(iStart, cItems, pcItemsRet, ppItemsRet, m_queueItemInfos, status);
}

bool CqSessionToDo::ResolveQueueItems(const std::vector<CqQuestionnaireQueueItem>& items,
                                      std::vector<CqQuestionnaireQueueItem>& resolved, CqStatus& status)
{
    bool bResult = true;
    const CqDataFile* pData = m_session.GetDataFile();
    const CqNLQItemPtrArray* pPhrases = pData ? pData->GetNLQItems() : nullptr;
    for (const CqQuestionnaireQueueItem& given : items) {
        // An item that already has a key is copied as given; only its question set id, and for
        // "SPI" its start settings, are filled in from the data file.
        if (!given.m_strKey.empty()) {
            CqQuestionnaireQueueItem item(given);
            CqNLQItem* pPhrase = nullptr;
            // "NQA" matches in any letter case, while "SPI" below must match exactly; an unknown
            // type or a failed lookup keeps the given id.
            if (vexa::EqualsNoCase(item.m_strType, "NQA")) {
                if (pPhrases && pPhrases->FindById(item.m_idSource, pPhrase) >= 0 && pPhrase != nullptr)
                    item.m_idQSet = pPhrase->GetTargetId();
            } else if (item.m_strType == "SPI") {
                CqSpecialtyInterview* pInterview = nullptr;
                const CqSpecialtyInterviewPtrArray* pList = pData ? pData->GetSpecialtyInterviews() : nullptr;
                if (pList && pList->FindById(item.m_idSource, pInterview) >= 0 && pInterview != nullptr) {
                    item.m_strStartSettings = pInterview->GetDetailLevelSettings();
                    if (pPhrases && pPhrases->FindById(pInterview->GetComplaintItemId(), pPhrase) >= 0 &&
                        pPhrase != nullptr)
                        item.m_idQSet = pPhrase->GetTargetId();
                }
            }
            resolved.push_back(std::move(item));
            continue;
        }
        // An item without a key is looked up by its name, and each match becomes its own queue
        // item, so one name may give zero, one or several items.
        m_session.Lookup().ForgetComplaintCheck();
        int32_t cItems = 0;
        const QNLQItemInfo* pItems = nullptr;
        CqStatus lookupStatus;
        if (m_session.Lookup().NLQLookupEx(given.m_strName, &cItems, &pItems, lookupStatus)) {
            for (int32_t i = 0; i < cItems; ++i) {
                const QNLQItemInfo& info = pItems[i];
                CqQuestionnaireQueueItem item;
                // The fields are read with strnlen bounded by their size, so a field without a
                // terminator is cut at its end instead of overrunning.
                item.m_strKey = vexa::Trim(std::string(info.szKey, strnlen(info.szKey, sizeof info.szKey)));
                item.m_strName = std::string(info.szPhrase, strnlen(info.szPhrase, sizeof info.szPhrase));
                item.m_idQSet = info.idQSet;
                item.m_bAddAsComplaint = given.m_bAddAsComplaint;
                item.m_strReportName = given.m_strReportName;
                std::string first;
                std::string second;
                bool bFlag = false;
                CqNLQItem::ParseConceptText(std::string(info.szText, strnlen(info.szText, sizeof info.szText)), first,
                                            second, bFlag);
                item.m_strConceptText = first;
                item.m_strConceptName = second;
                item.m_bConceptFlag = bFlag;
                resolved.push_back(std::move(item));
            }
        } else {
            // A name with no lookup result is kept with key "-1" so the caller can see which one
            // failed; the loop goes on, and the whole call returns false.
            CqQuestionnaireQueueItem item(given);
            item.m_strKey = "-1";
            resolved.push_back(std::move(item));
            bResult = false;
            status.SetErc(VEXA_ERC_QUEUE_NAMES);
        }
    }
    return bResult;
}

bool CqSessionToDo::UpdateQuestionnaireQueue(int32_t iInsertAt, const std::vector<CqQuestionnaireQueueItem>& newItems,
                                             int32_t iRemoveAt, int32_t cRemove, int32_t* pcItemsRet,
                                             const QQueueItemInfo** ppItemsRet, CqStatus& status)
{
    status.Reset();
    if (iRemoveAt < 0 || cRemove < 0) {
        status.SetErc(VEXA_ERC_QUEUE_ITEM_SIZE);
        return false;
    }
    // Removal only happens when iRemoveAt lies in 1..size-1, cRemove is non-zero and the range
    // fits. For example, with size 5, iRemoveAt 3 and cRemove 2 the removal happens (5-3 >= 2);
    // with cRemove 3 it is skipped and the call goes on without removing anything.
    const bool bRemove =
        iRemoveAt != 0 && iRemoveAt < m_queue.GetSize() && cRemove != 0 && m_queue.GetSize() - iRemoveAt >= cRemove;
    // A queue never grows beyond what it can hold; the refused call changes
    // nothing.
    if (static_cast<int64_t>(m_queue.GetSize()) - (bRemove ? cRemove : 0) + static_cast<int64_t>(newItems.size()) >
        CqQuestionnaireQueue::kMaxItems) {
        status.SetErc(VEXA_ERC_QUEUE_ITEM_SIZE);
        return false;
    }
    // Every new item is resolved before the queue is touched: a refused
    // update neither removes nor inserts anything.
    std::vector<CqQuestionnaireQueueItem> resolved;
    if (!newItems.empty() && !ResolveQueueItems(newItems, resolved, status)) {
        // The caller sees what became of its items.
        CqQuestionnaireQueue failed;
        // The resolved items, failures keyed "-1" included, go into a temporary queue so the live
        // queue stays unchanged while the caller still gets records.
        failed.InsertItems(0, resolved, false);
        CqStatus getStatus;
        if (!failed.GetItems(0, -1, pcItemsRet, ppItemsRet, m_queueItemInfos, getStatus))
            status.SetErc(getStatus.GetErc());
        return false;
    }
    if (bRemove)
        m_queue.RemoveItems(iRemoveAt, cRemove);
    if (!resolved.empty()) {
        // A negative or past-the-end insert position appends at the end of the queue.
        const int32_t iAt = iInsertAt < 0 || iInsertAt > m_queue.GetSize() ? m_queue.GetSize() : iInsertAt;
        m_queue.InsertItems(iAt, resolved, true);
    }
    return m_queue.GetItems(0, -1, pcItemsRet, ppItemsRet, m_queueItemInfos, status);
}

int32_t CqSessionToDo::ResolveNamespaceQSetId(int32_t id) const
{
    const CqDataFile* pData = m_session.GetDataFile();
    if (pData == nullptr)
        return id;
    if (const CqQSetRedirectionMap* pMap = pData->GetQSetRedirectionMap()) {
        int32_t idTarget = id;
        // A redirection for the encounter's namespace wins; only without one is the set's own
        // delegate consulted, and an unknown id comes back unchanged.
        if (pMap->Redirect(id, m_session.Properties().GetEncounterSettings().GetNamespace(), &idTarget))
            return idTarget;
    }
    if (const CqQSetPtrArray* pSets = pData->GetQSets())
        if (const CqQSet* pSet = pSets->Lookup(id)) {
            // The forms flag comes from bit value 2 of the client parameter word and is passed to
            // delegation through EncounterAttributes.
            const bool bForms = (m_session.Records().GetClientParameterWord() & 2u) != 0;
            return pSet->ResolveDelegate(EncounterAttributes(m_session.Properties().GetEncounterSettings(), bForms),
                                         id);
        }
    return id;
}

bool CqSessionToDo::CanQueueQSet(const CqQSet* pQSet)
{
    if (pQSet == nullptr || pQSet->GetId() == CqQSet::kNullQSetId)
        return false;
    // A repeatable set may be queued any number of times; any other set only when it is neither
    // done nor already on the to-do list.
    if (pQSet->IsRepeatable())
        return true;
    return m_arrDoneQSets.Lookup(pQSet->GetId()) == nullptr && m_arrToDoQSets.Lookup(pQSet->GetId()) == nullptr;
}

bool CqSessionToDo::AddToDoQSet(int32_t idQSet, CqStatus& status, bool bAskLast)
{
    status.Reset();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqQSetPtrArray* pSets = pData ? pData->GetQSets() : nullptr;
    if (pSets == nullptr)
        return true;
    const CqQSetGroupPtrArray* pGroups = pData->GetQSetGroups();

    // The id is first mapped through the scale settings, then through namespace redirection or
    // delegation, before it is looked up.
    const int32_t id = ResolveNamespaceQSetId(m_session.Settings().ResolveScaleQSetId(idQSet));

    const std::string* pOff = m_session.Records().FindProperty("Debug.BranchingOff");
    // With the debug property "Debug.BranchingOff" set to "1", nothing more is added once any set
    // is done, so the interview does not branch past its first set.
    if (pOff != nullptr && *pOff == "1" && !m_arrDoneQSets.IsEmpty())
        return true;

    CqQSet* pQSet = pSets->Lookup(id);
    if (pQSet != nullptr && CanQueueQSet(pQSet)) {
        // The to-do list is a stack asked from its end, so bAskLast puts the set at index 0, to be
        // asked after everything already queued.
        if (bAskLast)
            m_arrToDoQSets.InsertAt(0, pQSet);
        else
            m_arrToDoQSets.Add(pQSet);
    }

    if (pGroups == nullptr)
        return true;
    // A list without a set of a namespace or a group placeholder gives the
    // walk below nothing to do; the list counts such sets.
    if (m_arrToDoQSets.GetMarkerContext() != pGroups)
        m_arrToDoQSets.SetMarker(&IsToDoQSetNamespaceOrGroup, pGroups);
    if (m_arrToDoQSets.GetMarkedCount() == 0)
        return true;
    bool bExpanded = true;
    // Each pass expands at most one placeholder, and passes stop once none is found or after
    // kMaxGroupPasses, so a group listing itself cannot loop without end.
    for (int nPass = 0; bExpanded && nPass < CqSession::kMaxGroupPasses; ++nPass) {
        bExpanded = false;
        // The pass ends at the first change, so this copy stays current.
        const std::vector<CqQSet*> toDo = m_arrToDoQSets.GetElements();
        for (int32_t j = 0; j < static_cast<int32_t>(toDo.size()); ++j) {
            CqQSet* pPlaceholder = toDo[static_cast<size_t>(j)];
            if (pPlaceholder == nullptr)
                continue;
            // A namespace on any entry on the list switches the encounter's namespace, even when
            // that entry is not a group placeholder.
            if (pPlaceholder->HasNamespace())
                m_session.Properties().SetEncounterNamespace(CqQSetNamespace(pPlaceholder->GetNamespace()));
            CqQSetGroup* pGroup = pGroups->Lookup(pPlaceholder->GetId());
            // Placeholders with a smart node, and all placeholders under branching versions above
            // 1, are left here for ExpandTopQSetGroups.
            if (pGroup == nullptr || pPlaceholder->HasSmartNode() || m_nBranchingVersion > 1)
                continue;
            AddQSetGroup(pGroup);
            m_screening.RecordQSetEncounterInfo(pGroup->GetId());
            m_arrToDoQSets.RemoveAt(j);
            RunInterviewCommands(pPlaceholder->GetInterviewCommands());
            for (int32_t idMember : pGroup->GetQSetIds()) {
                CqQSet* pMember =
                    pSets->Lookup(ResolveNamespaceQSetId(m_session.Settings().ResolveScaleQSetId(idMember)));
                if (CanQueueQSet(pMember))
                    m_arrToDoQSets.InsertAt(j, pMember);
            }
            bExpanded = true;
            break;
        }
    }
    return true;
}

void CqSessionToDo::AddQSetGroup(CqQSetGroup* pGroup)
{
    if (pGroup == nullptr)
        return;
    // A group is recorded once, but the log counts every use of it.
    if (m_arrQSetGroups.Lookup(pGroup->GetId()) == nullptr)
        m_arrQSetGroups.Add(pGroup);
    if (CqLogFileManager* pLogs = m_session.GetEngine().GetLogFileManager())
        pLogs->CountQSet(pGroup->GetId());
}

bool CqSessionToDo::AddComplaint(const QComplaintInfo* pInfo, CqStatus& status)
{
    status.Reset();
    CqComplaint complaint;
    if (!complaint.FromInfo(pInfo, status))
        return false;
    return AddComplaint(complaint, status);
}

bool CqSessionToDo::AddComplaint(const CqComplaint& complaintIn, CqStatus& status)
{
    status.Reset();
    CqComplaint complaint(complaintIn);
    // The lookup uses the complaint's text, or its name when the text is empty.
    const std::string phrase = complaint.GetText().empty() ? complaint.GetName() : complaint.GetText();
    // A failed lookup leaves the item's ids at -1, so nothing below is
    // found for it; an id of the complaint's own still gets its codes.
    CqNLQItem item;
    QNLQItemInfo info{};
    info.cbSize = static_cast<int32_t>(sizeof info);
    vexa::CopyToField(info.szPhrase, kMaxComplaintPhrase + 1, phrase);
    CqStatus lookupStatus;
    // A lookup's target id only replaces an id of -1; a complaint that brings its own id keeps it,
    // but still gets the codes and category of the lookup item.
    if (m_session.Lookup().NLQLookup(&info, item, lookupStatus) && complaint.GetId() == -1)
        complaint.SetId(item.GetTargetId());
    // The complaint's set goes to the bottom of the to-do list, so it is asked after anything
    // queued already; if adding fails, the complaint is not recorded.
    const bool bResult = AddToDoQSet(complaint.GetId(), status, true);
    if (!bResult)
        return false;
    const CqDataFile* pData = m_session.GetDataFile();
    const CqQSetCategoryPtrArray* pCategories = pData ? pData->GetQSetCategories() : nullptr;
    auto findCategory = [pCategories](int32_t id) -> const CqQSetCategory* {
        if (pCategories != nullptr)
            for (const CqQSetCategory* p : *pCategories)
                if (p != nullptr && p->GetId() == id)
                    return p;
        return nullptr;
    };
    // The set's category only fills a complaint without a category, while a report category found
    // on the lookup item below overrides both.
    if (complaint.GetQSetCategory().GetId() == -1 && pData && pData->GetQSets())
        if (const CqQSet* pSet = pData->GetQSets()->Lookup(complaint.GetId()))
            if (const CqQSetCategory* p = findCategory(pSet->GetCategoryId()))
                complaint.SetQSetCategory(*p);
    if (pData != nullptr) {
        if (const CqA4ComplaintCodePtrArray* pA4 = pData->GetA4ComplaintCodes())
            if (const CqA4ComplaintCode* p = pA4->FindById(item.GetA4ComplaintId()))
                complaint.SetA4ComplaintCode(*p);
        if (const CqMediNotesCodePtrArray* pMediNotes = pData->GetMediNotesCodes())
            if (const CqMediNotesCode* p = pMediNotes->FindById(item.GetMediNotesCodeId()))
                complaint.SetMediNotesCode(*p);
    }
    if (const CqQSetCategory* p = findCategory(item.GetReportCategoryId()))
        complaint.SetQSetCategory(*p);
    AddComplaintMedWord(item.GetMedWordId());
    // The complaint is added to the shared screening data only after all its codes and category
    // are set.
    m_state.Get().m_screeningData.AddComplaint(complaint, true);
    if (CqLogFileManager* pLogs = m_session.GetEngine().GetLogFileManager())
        pLogs->LogInterviewText(m_session.Records().GetUser().GetGuidText(), phrase);
    return bResult;
}

// The first complaint's MedWord is the chief complaint's, later ones are
// other complaints'; the "None" word is never counted.
void CqSessionToDo::AddComplaintMedWord(int32_t idMedWord)
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapMedWordIdToMedWordPtr* pWords = pData ? pData->GetMedWordMap() : nullptr;
    CqMedWord* pWord = nullptr;
    if (pWords == nullptr || !pWords->Lookup(idMedWord, pWord) || pWord == nullptr || pWord->IsNone())
        return;
    CqScreeningMedWord word(*pWord);
    word.SetCount(1);
    CqSharedInterviewState& state = m_state.Get();
    // Whichever word reaches this line first in the session is the chief complaint; complaints
    // whose word is missing or "None" do not take that place.
    if (m_arrMedWords.empty())
        word.SetChiefComplaint();
    else
        word.SetOtherComplaint();
    m_arrMedWords.push_back(word);
    // The derived list is copied, extended and written back whole, because the shown interface
    // only reads it as a copy and sets it as a whole.
    std::vector<CqScreeningMedWord> words = state.m_screeningData.Derived().GetMedWords();
    words.push_back(word);
    state.m_screeningData.Derived().SetMedWords(words);
    m_session.Properties().AddMedWordText(word.GetText());
}

void CqSessionToDo::RunInterviewCommands(const std::string& strCommands, CqResultItem* pItem)
{
    // An empty script does nothing, so a command processor is not built for sets or answers
    // without one.
    if (strCommands.empty())
        return;
    CqInterviewCommandParameters parameters;
    parameters.m_pSession = &m_session;
    parameters.m_pScreeningData = &m_state.Get().m_screeningData;
    parameters.m_pResultItem = pItem;
    parameters.m_strCommands = strCommands;
    CqInterviewCommandProcessor(parameters).Run();
}

void CqSessionToDo::SaveTo(CqUndoSnapshot& snapshot) const
{
    snapshot.m_arrToDoQSets = m_arrToDoQSets;
    snapshot.m_cDoneQSets = m_arrDoneQSets.GetSize();
    snapshot.m_queueItem = m_currentQueueItem;
    snapshot.m_queue = m_queue;
}

void CqSessionToDo::RestoreFrom(const CqUndoSnapshot& snapshot)
{
    m_arrToDoQSets = snapshot.m_arrToDoQSets;
    // Restoring only shortens the done list to the saved count, never below 0 and never longer;
    // sets done before the snapshot stay in their order.
    if (snapshot.m_cDoneQSets < m_arrDoneQSets.GetSize())
        m_arrDoneQSets.SetSize(std::max(snapshot.m_cDoneQSets, 0));
    m_currentQueueItem = snapshot.m_queueItem;
    m_queue = snapshot.m_queue;
}

void CqSessionToDo::RestoreLists(const std::vector<CqQSet*>& toDo, const std::vector<CqQSet*>& done)
{
    m_arrToDoQSets.RemoveAll();
    for (CqQSet* p : toDo)
        m_arrToDoQSets.Add(p);
    m_arrDoneQSets.RemoveAll();
    for (CqQSet* p : done)
        m_arrDoneQSets.Add(p);
}

void CqSessionToDo::RunGroupSmartNode(const CqQSet* pPlaceholder, std::vector<int32_t>& ids)
{
    if (pPlaceholder == nullptr)
        return;
    // An unknown smart-node name gives a null node, and the member ids stay as the group lists
    // them.
    std::unique_ptr<CqSmartNode> pNode = CqSmartNode::CreateSmartNode(pPlaceholder->GetSmartNodeName());
    if (!pNode)
        return;
    const CqDataFile* pData = m_session.GetDataFile();
    CqSessionSmartNodeView view(pData, m_state.Get().m_screeningData, m_session.Records().GetUser().GetAgeDays());
    pNode->SetDTrees(pData != nullptr ? pData->GetDTrees() : nullptr);
    pNode->SetVariableProvider(&view);
    // The node writes its output into ids, so it can reorder, drop or add the members that
    // ExpandTopQSetGroups then queues.
    pNode->SetOutputs(&ids);
    pNode->Evaluate();
    // The node may have merged health risks of its own.
    m_notice.Publish(CqResultItemChange::kRisksMerged);
}

void CqSessionToDo::MarkQSetDone(CqQSet* pQSet)
{
    m_arrDoneQSets.Add(pQSet);
    if (CqLogFileManager* pLogs = m_session.GetEngine().GetLogFileManager())
        pLogs->CountQSet(pQSet->GetId());
}

CqQSet* CqSessionToDo::TakeStartQSet()
{
    CqStatus statusStart;
    // The start set is put at the bottom of the list, and the entry at the end, the next to ask,
    // is taken off and counted as done at once.
    AddToDoQSet(m_idStartQSet, statusStart, true);
    CqQSet* pStart = m_arrToDoQSets.RemoveLast();
    if (pStart != nullptr)
        MarkQSetDone(pStart);
    return pStart;
}

void CqSessionToDo::ExpandTopQSetGroups()
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqQSetPtrArray* pSets = pData ? pData->GetQSets() : nullptr;
    const CqQSetGroupPtrArray* pGroups = pData ? pData->GetQSetGroups() : nullptr;
    if (m_arrToDoQSets.IsEmpty() || pSets == nullptr || pGroups == nullptr)
        return;
    // A group that lists its own placeholder would put it back on top for
    // ever: bounded as the expansion of a new entry is.
    for (int nPass = 0; nPass < CqSession::kMaxGroupPasses; ++nPass) {
        CqQSet* pPlaceholder = m_arrToDoQSets.GetLast();
        if (pPlaceholder == nullptr)
            return;
        CqQSetGroup* pGroup = pGroups->Lookup(pPlaceholder->GetId());
        if (pGroup == nullptr)
            return;
        AddQSetGroup(pGroup);
        m_screening.RecordQSetEncounterInfo(pGroup->GetId());
        m_arrToDoQSets.RemoveLast();
        std::vector<int32_t> ids = pGroup->GetQSetIds();
        RunGroupSmartNode(pPlaceholder, ids);
        RunInterviewCommands(pPlaceholder->GetInterviewCommands());
        // Members are pushed in reverse, so the first id ends on top and is asked first. For
        // example, for the ids [a, b, c] the pushes are c, b, a.
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            CqQSet* pMember = pSets->Lookup(ResolveNamespaceQSetId(m_session.Settings().ResolveScaleQSetId(*it)));
            if (CanQueueQSet(pMember))
                m_arrToDoQSets.Add(pMember);
        }
    }
}

bool CqSessionToDo::StartNextQueueItem(bool& bResult, CqStatus& status)
{
    CqSharedInterviewState& state = m_state.Get();
    if (m_currentQueueItem.HasSequence()) {
        // The finished item's sequence gets status 3, and its saved detail levels come back before
        // the next item changes them.
        m_queue.SetStatusOfSequence(m_currentQueueItem, 3);
        if (!m_currentQueueItem.m_strSavedSettings.empty())
            state.OwnQCategories().ApplyDetailLevelSettings(m_currentQueueItem.m_strSavedSettings);
    }
    m_currentQueueItem = m_queue.GetFirstPending();
    // A current item without a sequence marks the queue as having nothing pending; the caller gets
    // false and bResult stays untouched.
    if (!m_currentQueueItem.HasSequence())
        return false;
    m_queue.SetStatusOfSequence(m_currentQueueItem, 2);
    // The detail levels in force are saved on the new item first, so its start settings can be
    // undone when it finishes.
    m_currentQueueItem.m_strSavedSettings = state.QCategories().GetDetailLevelSettings();
    if (!m_currentQueueItem.m_strStartSettings.empty())
        state.OwnQCategories().ApplyDetailLevelSettings(m_currentQueueItem.m_strStartSettings);
    if (m_currentQueueItem.m_bAddAsComplaint) {
        CqComplaint complaint;
        complaint.SetId(m_currentQueueItem.m_idQSet);
        complaint.SetName(m_currentQueueItem.m_strName);
        complaint.SetReportName(m_currentQueueItem.m_strReportName);
        bResult = AddComplaint(complaint, status);
    } else {
        bResult = AddToDoQSet(m_currentQueueItem.m_idQSet, status, true);
    }
    return true;
}

int64_t CqSessionToDo::MaxSetsWithoutQuestion() const
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqQSetPtrArray* pSets = pData ? pData->GetQSets() : nullptr;
    // The sum is taken in 64 bits. For example, 3 entries to do, 2 in the queue and 100 sets in
    // the knowledge base give 105 plus kMaxGroupPasses.
    return int64_t{m_arrToDoQSets.GetSize()} + m_queue.GetSize() + (pSets ? pSets->GetSize() : 0) +
           CqSession::kMaxGroupPasses;
}

void CqSessionToDo::StopAsking(bool bQueueDone)
{
    // The sets stay in the knowledge base; only the list lets go of them.
    m_arrToDoQSets.RemoveAll();
    // With bQueueDone the queue is marked done as well, so StartNextQueueItem finds nothing
    // pending.
    if (bQueueDone)
        m_queue.SetAllDone();
}
