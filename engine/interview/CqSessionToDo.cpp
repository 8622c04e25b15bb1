// The session's to-do list of question sets and its complaints, and the
// interview state the other interview files work on.
#include <algorithm>

#include "model/CqComplaint.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqNLQItem.h"
#include "model/CqKnowledgeMaps.h"
#include "interview/CqScreeningMedWord.h"
#include "kbfiles/CqDataFile.h"
#include "interview/CqEngine.h"
#include "model/CqEncounterAttributes.h"
#include "interview/CqInterviewState.h"
#include "services/CqLogFileManager.h"
#include "model/CqQSetRedirectionMap.h"
#include "scales/CqScaleCategory.h"
#include "interview/CqInterviewCommand.h"
#include "interview/CqSession.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"

namespace {

// The encounter settings as delegation sees them.
class EncounterAttributes : public CqEncounterAttributes {
public:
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
    return p->HasNamespace() || static_cast<const CqQSetGroupPtrArray*>(pGroups)->Lookup(p->GetId()) != nullptr;
}

}  // namespace

CqInterviewState::CqInterviewState()
{
    m_arrDoneQSets.SetOwnsElements(false);
    m_arrQSetGroups.SetOwnsElements(false);
    m_arrPageQuestions.SetOwnsElements(false);
    m_arrQuestionsToAsk.SetOwnsElements(false);
    m_arrAnsweredQuestions.SetOwnsElements(false);
    m_arrQCategories.SetOwnsElements(true);
    m_pAnswerSkipped = std::make_unique<CqAnswer>();
    m_pAnswerSkipped->Set(-2, CqAnswer::catSkipped, "Skipped");
    m_pAnswerFormEmpty = std::make_unique<CqAnswer>();
    m_pAnswerFormEmpty->Set(-3, CqAnswer::catNoAnswer, "");
}

CqInterviewState::~CqInterviewState() = default;

void CqSession::InterviewStateDeleter::operator()(CqInterviewState* p) const
{
    delete p;
}

CqInterviewState& CqSession::Interview()
{
    if (!m_pInterview)
        m_pInterview.reset(new CqInterviewState);
    CqInterviewState& state = *m_pInterview;
    // The session's copies of the categories carry its own detail levels.
    if (!state.m_bCategoriesCopied) {
        state.m_bCategoriesCopied = true;
        if (const CqDataFile* pData = GetDataFile(); pData && pData->GetQCategories()) {
            std::vector<CqQSetCategory> copies;
            for (const CqQSetCategory* p : *pData->GetQCategories())
                if (p != nullptr) {
                    state.m_arrQCategories.Add(new CqQSetCategory(*p));
                    copies.push_back(*p);
                }
            state.m_screeningData.Categories().SetQCategories(std::move(copies));
        }
    }
    return state;
}

const CqDataFile* CqSession::GetDataFile() const
{
    return m_pDataFileView;
}

const CqInterviewKnowledge* CqSession::GetInterviewKnowledge() const
{
    return m_pInterviewKnowledge;
}

// --- extension points ------------------------------------------------------------

// After every change of the answers, in this order: the e-visit rules
// come last and may end the interview.
void CqSession::UpdateDerivedResults()
{
    Touch();
    ApplyPEDCodeAnswers();
    CqStatus status;
    ScoreAllScales(nullptr, status);
    UpdateCarePlans();
    UpdateLogicianObservations();
    UpdateFormFieldResults();
    UpdateMedicalConditions();
    UpdateMedWords();
    UpdateHealthRisks();
    ApplyEvisitRules();
}

// --- resolving and queueing ----------------------------------------------------------

int32_t CqSession::ResolveNamespaceQSetId(int32_t id) const
{
    const CqDataFile* pData = GetDataFile();
    if (pData == nullptr)
        return id;
    if (const CqQSetRedirectionMap* pMap = pData->GetQSetRedirectionMap()) {
        int32_t idTarget = id;
        if (pMap->Redirect(id, m_encounterSettings.GetNamespace(), &idTarget))
            return idTarget;
    }
    if (const CqQSetPtrArray* pSets = pData->GetQSets())
        if (const CqQSet* pSet = pSets->Lookup(id)) {
            const bool bForms = (m_nClientParameters & 2u) != 0;
            return pSet->ResolveDelegate(EncounterAttributes(m_encounterSettings, bForms), id);
        }
    return id;
}

bool CqSession::CanQueueQSet(const CqQSet* pQSet)
{
    if (pQSet == nullptr || pQSet->GetId() == CqQSet::kNullQSetId)
        return false;
    if (pQSet->IsRepeatable())
        return true;
    CqInterviewState& state = Interview();
    return state.m_arrDoneQSets.Lookup(pQSet->GetId()) == nullptr &&
           state.m_arrToDoQSets.Lookup(pQSet->GetId()) == nullptr;
}

bool CqSession::AddToDoQSet(int32_t idQSet, CqStatus& status, bool bAskLast)
{
    status.Reset();
    CqInterviewState& state = Interview();
    const CqDataFile* pData = GetDataFile();
    const CqQSetPtrArray* pSets = pData ? pData->GetQSets() : nullptr;
    if (pSets == nullptr)
        return true;
    const CqQSetGroupPtrArray* pGroups = pData->GetQSetGroups();

    const int32_t id = ResolveNamespaceQSetId(ResolveScaleQSetId(idQSet));

    auto itOff = m_mapProperties.find("Debug.BranchingOff");
    if (itOff != m_mapProperties.end() && itOff->second == "1" && !state.m_arrDoneQSets.IsEmpty())
        return true;

    CqQSet* pQSet = pSets->Lookup(id);
    if (pQSet != nullptr && CanQueueQSet(pQSet)) {
        if (bAskLast)
            state.m_arrToDoQSets.InsertAt(0, pQSet);
        else
            state.m_arrToDoQSets.Add(pQSet);
    }

    if (pGroups == nullptr)
        return true;
    // A list without a set of a namespace or a group placeholder gives the
    // walk below nothing to do; the list counts such sets.
    if (state.m_arrToDoQSets.GetMarkerContext() != pGroups)
        state.m_arrToDoQSets.SetMarker(&IsToDoQSetNamespaceOrGroup, pGroups);
    if (state.m_arrToDoQSets.GetMarkedCount() == 0)
        return true;
    bool bExpanded = true;
    for (int nPass = 0; bExpanded && nPass < kMaxGroupPasses; ++nPass) {
        bExpanded = false;
        // The pass ends at the first change, so this copy stays current.
        const std::vector<CqQSet*> toDo = state.m_arrToDoQSets.GetElements();
        for (int32_t j = 0; j < static_cast<int32_t>(toDo.size()); ++j) {
            CqQSet* pPlaceholder = toDo[static_cast<size_t>(j)];
            if (pPlaceholder == nullptr)
                continue;
            if (pPlaceholder->HasNamespace())
                m_encounterSettings.SetNamespace(CqQSetNamespace(pPlaceholder->GetNamespace()));
            CqQSetGroup* pGroup = pGroups->Lookup(pPlaceholder->GetId());
            if (pGroup == nullptr || pPlaceholder->HasSmartNode() || m_nBranchingVersion > 1)
                continue;
            AddQSetGroup(pGroup);
            RecordQSetEncounterInfo(pGroup->GetId());
            state.m_arrToDoQSets.RemoveAt(j);
            RunInterviewCommands(pPlaceholder->GetInterviewCommands());
            for (int32_t idMember : pGroup->GetQSetIds()) {
                CqQSet* pMember = pSets->Lookup(ResolveNamespaceQSetId(ResolveScaleQSetId(idMember)));
                if (CanQueueQSet(pMember))
                    state.m_arrToDoQSets.InsertAt(j, pMember);
            }
            bExpanded = true;
            break;
        }
    }
    return true;
}

void CqSession::AddQSetGroup(CqQSetGroup* pGroup)
{
    if (pGroup == nullptr)
        return;
    CqInterviewState& state = Interview();
    if (state.m_arrQSetGroups.Lookup(pGroup->GetId()) == nullptr)
        state.m_arrQSetGroups.Add(pGroup);
    if (CqLogFileManager* pLogs = m_engine.GetLogFileManager())
        pLogs->CountQSet(pGroup->GetId());
}

bool CqSession::AddComplaint(const QComplaintInfo* pInfo, CqStatus& status)
{
    status.Reset();
    CqComplaint complaint;
    if (!complaint.FromInfo(pInfo, status))
        return false;
    return AddComplaint(complaint, status);
}

bool CqSession::AddComplaint(const CqComplaint& complaintIn, CqStatus& status)
{
    status.Reset();
    CqComplaint complaint(complaintIn);
    const std::string phrase = complaint.GetText().empty() ? complaint.GetName() : complaint.GetText();
    // A failed lookup leaves the item's ids at -1, so nothing below is
    // found for it; an id of the complaint's own still gets its codes.
    CqNLQItem item;
    QNLQItemInfo info{};
    info.cbSize = static_cast<int32_t>(sizeof info);
    vexa::CopyToField(info.szPhrase, kMaxComplaintPhrase + 1, phrase);
    CqStatus lookupStatus;
    if (NLQLookup(&info, item, lookupStatus) && complaint.GetId() == -1)
        complaint.SetId(item.GetTargetId());
    const bool bResult = AddToDoQSet(complaint.GetId(), status, true);
    if (!bResult)
        return false;
    const CqDataFile* pData = GetDataFile();
    const CqQSetCategoryPtrArray* pCategories = pData ? pData->GetQSetCategories() : nullptr;
    auto findCategory = [pCategories](int32_t id) -> const CqQSetCategory* {
        if (pCategories != nullptr)
            for (const CqQSetCategory* p : *pCategories)
                if (p != nullptr && p->GetId() == id)
                    return p;
        return nullptr;
    };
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
    Interview().m_screeningData.AddComplaint(complaint, true);
    if (CqLogFileManager* pLogs = m_engine.GetLogFileManager())
        pLogs->LogInterviewText(m_user.GetGuidText(), phrase);
    return bResult;
}

// The first complaint's MedWord is the chief complaint's, later ones are
// other complaints'; the "None" word is never counted.
void CqSession::AddComplaintMedWord(int32_t idMedWord)
{
    const CqDataFile* pData = GetDataFile();
    const CqMapMedWordIdToMedWordPtr* pWords = pData ? pData->GetMedWordMap() : nullptr;
    CqMedWord* pWord = nullptr;
    if (pWords == nullptr || !pWords->Lookup(idMedWord, pWord) || pWord == nullptr || pWord->IsNone())
        return;
    CqScreeningMedWord word(*pWord);
    word.SetCount(1);
    CqInterviewState& state = Interview();
    if (state.m_arrMedWords.empty())
        word.SetChiefComplaint();
    else
        word.SetOtherComplaint();
    state.m_arrMedWords.push_back(word);
    std::vector<CqScreeningMedWord> words = state.m_screeningData.GetMedWords();
    words.push_back(word);
    state.m_screeningData.SetMedWords(words);
    m_arrMedWordTexts.push_back(word.GetText());
}

bool CqSession::IsQSetUsed(int32_t idQSet, bool bIncludeCurrent)
{
    CqInterviewState& state = Interview();
    if (bIncludeCurrent && state.m_pCurrentQSet != nullptr && state.m_pCurrentQSet->GetId() == idQSet)
        return true;
    return state.m_arrDoneQSets.Lookup(idQSet) != nullptr;
}

bool CqSession::IsQSetGroupUsed(int32_t id)
{
    return Interview().m_arrQSetGroups.Lookup(id) != nullptr;
}

void CqSession::RunInterviewCommands(const std::string& strCommands, CqResultItem* pItem)
{
    if (strCommands.empty())
        return;
    CqInterviewCommandParameters parameters;
    parameters.m_pSession = this;
    parameters.m_pScreeningData = &Interview().m_screeningData;
    parameters.m_pResultItem = pItem;
    parameters.m_strCommands = strCommands;
    CqInterviewCommandProcessor(parameters).Run();
}
