// Undo of a page: each page build pushes a snapshot of the interview's
// position; an undo drops the current page's snapshot, returns the session
// to the one before it and remembers the answers given since, so the next
// page build shows that page again with them pre-selected.
#include "interview/CqSessionUndo.h"

#include <algorithm>
#include <memory>

#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {

// Cuts the answered lists back to the given lengths and takes the removed
// positions out of the first-answered index (only where the index points at
// them: an earlier answer of the same question stays the first).
void CutAnsweredLists(CqInterviewState& state, int32_t cQuestions, int32_t cAnswers)
{
    cQuestions = std::max(cQuestions, 0);
    cAnswers = std::max(cAnswers, 0);
    const int32_t nQuestions = state.m_arrAnsweredQuestions.GetSize();
    if (cQuestions < nQuestions) {
        for (int32_t i = cQuestions; i < nQuestions; ++i) {
            const CqThreadedQuestion* p = state.m_arrAnsweredQuestions.GetAt(i);
            if (p == nullptr)
                continue;
            auto it = state.m_mapFirstAnswered.find(p->GetQuestionId());
            if (it != state.m_mapFirstAnswered.end() && it->second == i)
                state.m_mapFirstAnswered.erase(it);
        }
        state.m_arrAnsweredQuestions.SetSize(cQuestions);
    }
    if (static_cast<size_t>(cAnswers) < state.m_arrAnsweredAnswers.size())
        state.m_arrAnsweredAnswers.resize(static_cast<size_t>(cAnswers));
}

}  // namespace

void CqSessionUndo::PushUndoState()
{
    CqInterviewState& state = m_session.Interview();
    auto pState = std::make_unique<CqSessionState>();
    pState->m_arrToDoQSets = state.m_arrToDoQSets;
    pState->m_cAnsweredQuestions = state.m_arrAnsweredQuestions.GetSize();
    pState->m_cAnsweredAnswers = static_cast<int32_t>(state.m_arrAnsweredAnswers.size());
    pState->m_cDoneQSets = state.m_arrDoneQSets.GetSize();
    pState->m_queueItem = m_session.ToDo().GetCurrentQueueItem();
    pState->m_queue = m_session.ToDo().GetQueue();

    CqScreeningData& data = state.m_screeningData;
    pState->m_cResultItems = data.GetResultItems().GetSize();
    // The complaints are copied with the first snapshots of an interview and
    // with the first one after each change, so an undo across a complaint
    // added between two pages takes it out again.
    if (data.GetComplaintsChanged() || pState->m_cResultItems == 0) {
        pState->m_pComplaints = std::make_unique<std::vector<CqComplaint>>(data.GetComplaints());
        data.SetComplaintsChanged(false);
    }
    state.m_arrUndoStates.Push(pState.get());
    pState.release();
}

bool CqSessionUndo::CanUndoProcessAnswers(CqStatus& status)
{
    status.Reset();
    // The top snapshot is the current page's own.
    if (m_session.Interview().m_arrUndoStates.GetSize() >= 2)
        return true;
    status.SetErc(VEXA_ERC_NOTHING_TO_UNDO);
    return false;
}

bool CqSessionUndo::UndoProcessAnswers(CqStatus& status)
{
    status.Reset();
    CqInterviewState& state = m_session.Interview();
    CqSessionStatePtrArray& stack = state.m_arrUndoStates;
    // Nothing to go back to is not a failure: callers ask
    // CanUndoProcessAnswers first.
    int32_t cItemsAtTop = 0;
    if (std::unique_ptr<CqSessionState> pTop{stack.Pop()})
        cItemsAtTop = pTop->m_cResultItems;

    // A snapshot taken with nothing queued (the start set came next) has
    // nothing to go back to.
    std::unique_ptr<CqSessionState> pRestore;
    for (;;) {
        pRestore.reset(stack.Pop());
        if (!pRestore)
            return true;
        if (!pRestore->m_arrToDoQSets.IsEmpty() || pRestore->m_queue.GetSize() > 0)
            break;
    }

    state.m_arrToDoQSets = pRestore->m_arrToDoQSets;
    CutAnsweredLists(state, pRestore->m_cAnsweredQuestions, pRestore->m_cAnsweredAnswers);
    if (pRestore->m_cDoneQSets < state.m_arrDoneQSets.GetSize())
        state.m_arrDoneQSets.SetSize(std::max(pRestore->m_cDoneQSets, 0));
    m_session.ToDo().GetCurrentQueueItem() = pRestore->m_queueItem;
    m_session.ToDo().GetQueue() = pRestore->m_queue;
    state.m_pCurrentQSet = nullptr;
    // The discarded page goes with its question set: processing must not
    // turn its questions into result items without a set.
    state.m_arrPageQuestions.RemoveAll();
    state.m_arrPageAnswers.clear();

    CqScreeningData& data = state.m_screeningData;
    const std::vector<CqResultItem*>& items = data.GetResultItems().GetElements();
    const int32_t cItemsAtRestore = std::max(pRestore->m_cResultItems, 0);
    const int32_t cItemsEnd = std::min(cItemsAtTop, static_cast<int32_t>(items.size()));
    state.m_arrPrefillAnswerIds.clear();
    for (int32_t i = cItemsAtRestore; i < cItemsEnd; ++i) {
        const CqResultItem* pItem = items[static_cast<size_t>(i)];
        // Encounter markers answer no page question; counting them would
        // move every remembered answer onto the wrong question.
        if (pItem == nullptr || pItem->GetQuestionId() == -1)
            continue;
        state.m_arrPrefillAnswerIds.push_back(pItem->GetAnswerRef().GetId());
    }
    data.RemoveResultItemsFrom(cItemsAtRestore);
    m_session.SetResultItemCount(data.GetResultItems().GetSize());
    // The stop rule's tally covered items that are gone now.
    state.m_nStopScanned = 0;
    state.m_pStopLastScanned = nullptr;

    if (pRestore->m_pComplaints)
        data.SetComplaints(pRestore->m_pComplaints.get());
    m_session.Derived().UpdateDerivedResults();
    return true;
}
