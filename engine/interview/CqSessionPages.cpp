// Page building: the next question set from the to-do list (or the queue,
// or the start set), the questions of it that apply to this patient, this
// client and this session's detail levels, and the ids still to be asked.
#include "interview/CqSessionPages.h"

#include <algorithm>

#include "kbfiles/CqDataFile.h"
#include "model/CqDetailLevelFilter.h"
#include "interview/CqEngine.h"
#include "interview/CqInterviewCursor.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "services/CqLogFileManager.h"
#include "model/CqQuestion.h"
#include "interview/CqSession.h"
#include "interview/CqSessionAnswers.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionScreening.h"
#include "interview/CqSessionSettings.h"
#include "interview/CqSessionStopRule.h"
#include "interview/CqSessionToDo.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "scales/CqScaleMaps.h"

namespace {

constexpr const char* kEvisitMarker = "{\"Global.EvisitDqRuleCheckerOn\":true}";
constexpr uint8_t kInterviewStatusEnded = 1;

}  // namespace

bool CqSessionPages::GetInterviewCursor(int32_t* piQuestionOverall, QBOOL* pbComplete, CqStatus& status)
{
    status.Reset();
    const CqInterviewCursor& cursor = m_state.Get().m_screeningData.Encounter().GetInterviewCursor();
    if (piQuestionOverall != nullptr)
        *piQuestionOverall = cursor.m_iQuestionOverall;
    if (pbComplete != nullptr)
        *pbComplete = cursor.m_bInterviewComplete ? 1 : 0;
    return true;
}

void CqSessionPages::ApplyDetailLevelFilter(CqThreadedQuestionPtrArray& candidates, const CqQSet* pQSet)
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqInterviewKnowledge* pExtra = m_session.GetInterviewKnowledge();
    const CqMapQSetPtrToScalePtrArray* pScales = pExtra ? pExtra->GetQSetToScalesMap() : nullptr;
    FilterByDetailLevel(candidates, m_state.Get().QCategories(), pQSet, pData->GetQSetQAToDetailMap(),
                        FeedsScaleBy(pScales), pData->GetQQAToPEDCodePropertyMap());
}

bool CqSessionPages::TakeNextQSet(CqQSet** ppQSet, CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    bool bResult = true;
    const bool bForms = (m_session.Records().GetClientParameterWord() & 2u) != 0;
    CqQSet* pTaken = nullptr;
    CqSessionToDo& toDo = m_toDo;
    for (;;) {
        toDo.ExpandTopQSetGroups();
        if ((pTaken = toDo.TakeTopQSet()) != nullptr)
            break;
        if (toDo.StartNextQueueItem(bResult, status))
            continue;
        const bool bNothingBuilt = bForms ? state.m_mapQuestionForms.empty() : m_answers.Answered().IsEmpty();
        if (bNothingBuilt && (pTaken = toDo.TakeStartQSet()) != nullptr)
            break;
        status.SetErc(VEXA_ERC_NO_MORE_QUESTIONS);
        state.m_screeningData.Encounter().GetInterviewCursor().m_bInterviewComplete = true;
        m_session.Activity().SetInterviewComplete(true);
        m_session.Records().RecordCompletionTime();
        return false;
    }
    *ppQSet = pTaken;
    if (pTaken->GetDescription().find(kEvisitMarker) != std::string::npos)
        m_stopRule.SwitchOnEvisitRules();
    m_screening.RecordQSetEncounterInfo(pTaken->GetId());
    m_toDo.RunInterviewCommands(pTaken->GetInterviewCommands());
    return bResult;
}

// A pending page or a missing patient refuses a page build.
bool CqSessionPages::IsReadyForPage(CqStatus& status)
{
    if (m_page.GetQSet() != nullptr) {
        status.SetErc(VEXA_ERC_PAGE_PENDING);
        return false;
    }
    if (!m_session.Records().GetUser().IsDOBSet()) {
        status.SetErc(VEXA_ERC_NO_USER);
        return false;
    }
    return true;
}

bool CqSessionPages::BuildPage(const int32_t** ppIds, int32_t* pcIds, int64_t& nSetsLeft, CqStatus& status)
{
    CqThreadedQuestionPtrArray& candidates = m_arrCandidates;
    CqQuestionPtrArray* pLanguageQuestions = nullptr;
    const bool bResult = ChoosePageQuestions(candidates, pLanguageQuestions, nSetsLeft, status);
    FillPage(candidates, pLanguageQuestions);
    candidates.RemoveAll();
    if (bResult)
        HandOutPageIds(ppIds, pcIds);
    return bResult;
}

// Takes question sets until one has questions for this patient, client,
// detail levels and language; a set without any is dropped without being
// marked done. False with the code when no set is left (the interview ends)
// or the language has no question texts; the candidates then are what the
// last set gave. Sets that bring each other back without end would keep
// this loop (and the session's lock) for ever: once nSetsLeft sets gave
// nothing, the build ends with VEXA_ERC_NO_PAGE and no page.
bool CqSessionPages::ChoosePageQuestions(CqThreadedQuestionPtrArray& candidates,
                                         CqQuestionPtrArray*& pLanguageQuestions, int64_t& nSetsLeft, CqStatus& status)
{
    CqSharedInterviewState& state = m_state.Get();
    const CqDataFile* pData = m_session.GetDataFile();
    const bool bForms = (m_session.Records().GetClientParameterWord() & 2u) != 0;
    const bool bXml = (m_session.Records().GetClientParameterWord() & 1u) != 0;
    for (;;) {
        m_page.ClearLists();
        m_arrQuestionIdsOut.clear();
        candidates.RemoveAll();

        CqQSet* pQSet = nullptr;
        CqStatus statusTake;
        const bool bTaken = TakeNextQSet(&pQSet, statusTake);
        m_page.SetQSet(bTaken ? pQSet : nullptr);
        if (bTaken && pQSet != nullptr && pQSet->GetId() == CqSession::kEndQSet) {
            m_toDo.StopAsking(false);
            m_page.SetQSet(nullptr);
            statusTake.SetErc(VEXA_ERC_NO_MORE_QUESTIONS);
            state.m_screeningData.Encounter().GetInterviewCursor().m_bInterviewComplete = true;
            m_session.Activity().SetInterviewComplete(true);
            m_session.Records().RecordCompletionTime();
        }
        if (m_page.GetQSet() == nullptr) {
            status.Copy(statusTake);
            if (status.GetErc() == 0)
                status.SetErc(VEXA_ERC_NO_MORE_QUESTIONS);
            return false;
        }
        CqQSet* pCurrent = m_page.GetQSet();
        if (const CqThreadedQuestionPtrArray* pThread = pCurrent->GetQuestions()) {
            CqStatus statusFilter;
            pThread->FilterForPatient(m_session.Records().GetUser(), candidates, statusFilter);
        }
        for (int32_t i = candidates.GetSize() - 1; i >= 0; --i) {
            const CqQuestion* pQuestion = candidates.GetAt(i)->GetQuestion();
            if ((!bXml && pQuestion->IsXmlText()) || (!bForms && pQuestion->IsJsonText()))
                candidates.RemoveAt(i);
        }
        if (pData->GetQSetQAToDetailMap() != nullptr)
            ApplyDetailLevelFilter(candidates, pCurrent);
        if (!candidates.IsEmpty()) {
            CqStatus statusLanguage;
            pLanguageQuestions = nullptr;
            if (!pData->GetQuestions(m_session.Properties().GetLanguage(), &pLanguageQuestions, statusLanguage)) {
                status.Copy(statusLanguage);
                return false;
            }
            // A language without question texts holds none of the candidates.
            for (int32_t i = candidates.GetSize() - 1; i >= 0; --i) {
                const CqQuestion* pTranslated =
                    pLanguageQuestions ? pLanguageQuestions->Lookup(candidates.GetAt(i)->GetQuestionId()) : nullptr;
                if (pTranslated == nullptr || vexa::EqualsNoCase(pTranslated->GetTextRef(), "<blank>"))
                    candidates.RemoveAt(i);
            }
        }
        if (!candidates.IsEmpty())
            return true;
        if (--nSetsLeft <= 0) {
            m_page.SetQSet(nullptr);
            status.SetErc(VEXA_ERC_NO_PAGE);
            return false;
        }
    }
}

// Puts the candidates on the page with their answers: the answers the undo
// step left to pre-select, the earlier answers of questions asked before;
// only questions without an earlier answer (and those always asked) are to
// be asked.
void CqSessionPages::FillPage(const CqThreadedQuestionPtrArray& candidates,
                              const CqQuestionPtrArray* pLanguageQuestions)
{
    CqSharedInterviewState& state = m_state.Get();
    const CqDataFile* pData = m_session.GetDataFile();
    const bool bForms = (m_session.Records().GetClientParameterWord() & 2u) != 0;
    const std::vector<int32_t>& prefill = m_answers.GetPrefillAnswerIds();
    const CqAnsweredQuestions& answered = m_answers.Answered();
    CqAnswerPtrArray* pAnswers = nullptr;
    for (int32_t a = 0; a < candidates.GetSize(); ++a) {
        CqThreadedQuestion* pEntry = candidates.GetAt(a);
        const int32_t idQuestion = pEntry->GetQuestionId();
        const size_t slot = m_page.AddQuestion(pEntry);
        if (bForms && state.m_mapQuestionForms.find(idQuestion) == state.m_mapQuestionForms.end())
            state.m_mapQuestionForms[idQuestion] =
                std::make_unique<CqQuestionForm>(*pEntry, m_session.Properties().GetLanguage(), pLanguageQuestions);
        if (static_cast<size_t>(a) < prefill.size()) {
            CqStatus statusAnswers;
            if (pAnswers != nullptr ||
                pData->GetAnswers(m_session.Properties().GetLanguage(), &pAnswers, statusAnswers)) {
                const int32_t idPrefill = prefill[static_cast<size_t>(a)];
                if (const CqAnswer* pOwn = m_answers.FindFieldAnswer(m_page.GetQSet()->GetId(), idQuestion, idPrefill))
                    m_page.SetAnswer(slot, pOwn);
                else if (pAnswers != nullptr)
                    m_page.SetAnswer(slot, pAnswers->Lookup(idPrefill));
            }
        }
        if (pEntry->IsAlwaysAsk()) {
            m_page.AddQuestionToAsk(pEntry);
            if (bForms) {
                auto it = state.m_mapQuestionForms.find(idQuestion);
                if (it != state.m_mapQuestionForms.end())
                    it->second->ClearCurrentValues();
            }
            continue;
        }
        const int32_t iEarlier = answered.FindFirst(idQuestion);
        if (iEarlier < 0)
            m_page.AddQuestionToAsk(pEntry);
        else
            m_page.SetAnswer(slot, answered.AnswerAt(static_cast<size_t>(iEarlier)));
    }
}

// The ids of the questions to ask; the array lives until the next page.
void CqSessionPages::HandOutPageIds(const int32_t** ppIds, int32_t* pcIds)
{
    for (const CqThreadedQuestion* p : m_page.GetQuestionsToAsk())
        m_arrQuestionIdsOut.push_back(p->GetQuestionId());
    if (!m_arrQuestionIdsOut.empty()) {
        *ppIds = m_arrQuestionIdsOut.data();
        *pcIds = static_cast<int32_t>(m_arrQuestionIdsOut.size());
    }
}

// The end of the interview goes to the statistics logs; the cursor stands
// on the page's first question to ask, or on none.
void CqSessionPages::EndPage(bool bResult, const CqStatus& status)
{
    CqSharedInterviewState& state = m_state.Get();
    if (!bResult && status.GetErc() == VEXA_ERC_NO_MORE_QUESTIONS) {
        if (CqLogFileManager* pLogs = m_session.GetEngine().GetLogFileManager()) {
            for (const CqScale& scale : state.m_screeningData.Derived().GetScales())
                pLogs->CountScale(scale.GetId());
            const std::string key = m_session.Records().GetUser().GetGuidText();
            pLogs->LogInterviewValue(key, m_answers.Answered().Size());
            pLogs->LogInterviewStatus(key, kInterviewStatusEnded);
        }
    }
    CqInterviewCursor& cursor = state.m_screeningData.Encounter().GetInterviewCursor();
    if (!m_page.GetQuestionsToAsk().IsEmpty()) {
        cursor.m_iQuestionInPage = 0;
        if (cursor.m_iQuestionOverall == -1)
            cursor.m_iQuestionOverall = 0;
    } else {
        cursor.m_iQuestionInPage = -1;
    }
}

void CqSessionPages::HandOutCurrentPageIds(const int32_t** ppIds, int32_t* pcIds)
{
    const CqThreadedQuestionPtrArray& toAsk = m_page.GetQuestionsToAsk();
    // The page's own id array is the one handed out: it stays valid until
    // the next page is built, as the ids of the page build do.
    if (m_arrQuestionIdsOut.size() != static_cast<size_t>(toAsk.GetSize())) {
        m_arrQuestionIdsOut.clear();
        for (const CqThreadedQuestion* p : toAsk)
            m_arrQuestionIdsOut.push_back(p->GetQuestionId());
    }
    *ppIds = m_arrQuestionIdsOut.data();
    *pcIds = static_cast<int32_t>(m_arrQuestionIdsOut.size());
}
