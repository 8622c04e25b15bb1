// The page cycle in one place. The order of the steps is the interview's
// own and must not change: the undo snapshot of a page is taken before the
// page is built (also when the build is refused), an answered-before page
// is processed and its snapshot dropped before the next build, and the
// derived results follow processing, a change of answers and an undo.
#include "interview/CqSessionInterview.h"

#include <algorithm>
#include <memory>

#include "interview/CqInterviewCursor.h"
#include "interview/CqResultItem.h"
#include "interview/CqResultItemNotice.h"
#include "interview/CqSession.h"
#include "interview/CqSessionAnswers.h"
#include "interview/CqSessionDerived.h"
#include "interview/CqSessionPages.h"
#include "interview/CqSessionProcess.h"
#include "interview/CqSessionToDo.h"
#include "interview/CqSharedInterviewSlot.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqUndoSnapshot.h"
#include "services/CqStatus.h"

// Keeps only references, so every part handed in must outlive the interview; nothing here owns or
// frees them.
CqSessionInterview::CqSessionInterview(CqSession& session, CqSharedInterviewSlot& state,
                                       const CqResultItemNotice& notice, CqSessionToDo& toDo, CqSessionPages& pages,
                                       CqSessionAnswers& answers, CqSessionProcess& process, CqSessionDerived& derived)
    : m_session(session),
      m_state(state),
      m_notice(notice),
      m_toDo(toDo),
      m_pages(pages),
      m_answers(answers),
      m_process(process),
      m_derived(derived)
{
}

// --- what is asked -----------------------------------------------------------------

bool CqSessionInterview::AddToDoQSet(int32_t idQSet, bool bAskLast, CqStatus& status)
{
    // The to-do list takes the status before the ask-last flag, so the arguments are passed in a
    // different order from this call's.
    return m_toDo.AddToDoQSet(idQSet, status, bAskLast);
}

bool CqSessionInterview::AddComplaint(const QComplaintInfo* pInfo, CqStatus& status)
{
    return m_toDo.AddComplaint(pInfo, status);
}

bool CqSessionInterview::UpdateQuestionnaireQueue(int32_t iInsertAt,
                                                  const std::vector<CqQuestionnaireQueueItem>& newItems,
                                                  int32_t iRemoveAt, int32_t cRemove, int32_t* pcItemsRet,
                                                  const QQueueItemInfo** ppItemsRet, CqStatus& status)
{
    return m_toDo.UpdateQuestionnaireQueue(iInsertAt, newItems, iRemoveAt, cRemove, pcItemsRet, ppItemsRet, status);
}

// --- building the next page ---------------------------------------------------------

bool CqSessionInterview::GetNextQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status)
{
    // Sets dropped for want of questions and pages answered before count
    // alike: both give the patient nothing to answer.
    int64_t nSetsLeft = m_toDo.MaxSetsWithoutQuestion();
    // Each pass builds one page; a pass whose page was answered before processes it and loops to
    // build the next, so one call may process several pages before it returns one.
    for (;;) {
        // Reset on every pass, so an error left by processing an earlier answered-before page does
        // not leak into the page that is finally returned.
        status.Reset();
        if (ppIds == nullptr || pcIds == nullptr) {
            status.SetErc(VEXA_ERC_MISSING);
            return false;
        }
        *ppIds = nullptr;
        *pcIds = 0;
        // A pending page or a missing patient refuses the call, after the
        // snapshot has been taken all the same.
        const bool bReady = m_pages.IsReadyForPage(status);
        m_answers.PushUndoState();
        if (!bReady)
            return false;
        bool bResult = m_pages.BuildPage(ppIds, pcIds, nSetsLeft, status);
        // Called after every build, successful or not, so the pre-selected answers that Undo
        // remembers serve exactly one rebuild.
        m_answers.ForgetPrefillAnswerIds();
        if (bResult && m_pages.Page().IsAnsweredBefore()) {
            bResult = ProcessAnswers(status);
            if (bResult) {
                // The page was never shown: its snapshot must not become a
                // page that undo returns to.
                m_answers.DropTopUndoState();
                // The budget counts pages skipped in a row: starting at 3 with no build drawing on
                // it, the first and second answered-before pages loop again, and the third ends
                // the call with no page.
                if (--nSetsLeft > 0)
                    continue;
                *ppIds = nullptr;
                *pcIds = 0;
                // Running out of budget is a failure with its own error code, and it still goes
                // through EndPage below.
                status.SetErc(VEXA_ERC_NO_PAGE);
                bResult = false;
            }
        }
        // Every call that got past the ready check ends here, with success or failure; a refused
        // call returned before any build, so EndPage never sees it.
        m_pages.EndPage(bResult, status);
        return bResult;
    }
}

bool CqSessionInterview::StartCursor(CqStatus& status)
{
    status.Reset();
    CqInterviewCursor& cursor = m_state.Get().m_screeningData.Encounter().GetInterviewCursor();
    // A cursor already started keeps its page; nothing is built again.
    if (cursor.m_bInitialized)
        return true;
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    // The ids are not kept, because the cursor reads the page's questions itself; on failure the
    // cursor stays uninitialized, so a later call tries again.
    if (!GetNextQuestionIds(&pIds, &cIds, status))
        return false;
    cursor.m_bInitialized = true;
    return true;
}

bool CqSessionInterview::SetInterviewCursor(int32_t nMove, CqStatus& status)
{
    status.Reset();
    // An unknown move is rejected before any cursor state or page is touched.
    if (!CqInterviewCursor::IsMoveCommand(nMove)) {
        status.SetErc(VEXA_ERC_CURSOR_MOVE);
        return false;
    }
    CqInterviewCursor& cursor = m_state.Get().m_screeningData.Encounter().GetInterviewCursor();
    // Moves need StartCursor first and an overall index that is set and not negative.
    if (!cursor.m_bInitialized || cursor.m_iQuestionOverall < 0) {
        status.SetErc(VEXA_ERC_CURSOR_UNINITIALIZED);
        return false;
    }
    const CqThreadedQuestionPtrArray& toAsk = m_pages.Page().GetQuestionsToAsk();
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    if (nMove == CqInterviewCursor::moveForward) {
        const int32_t n = toAsk.GetSize();
        // A page with no questions has nothing to step through: true, with nothing processed.
        if (n <= 0)
            return true;
        // With 3 questions, in-page index 1 steps to 2; at 2 the page is processed and the next
        // one is built, and the index starts again at 0.
        if (cursor.m_iQuestionInPage < n - 1) {
            ++cursor.m_iQuestionInPage;
        } else {
            if (!ProcessAnswers(status) || !GetNextQuestionIds(&pIds, &cIds, status))
                return false;
            // When the rebuilt page asks nothing, the indexes stay where they are.
            if (toAsk.IsEmpty())
                return true;
            cursor.m_iQuestionInPage = 0;
        }
        ++cursor.m_iQuestionOverall;
        return true;
    }
    if (nMove == CqInterviewCursor::moveBack) {
        // The very first question of the interview has nothing before it.
        if (cursor.m_iQuestionOverall == 0) {
            status.SetErc(VEXA_ERC_CURSOR_AT_BEGINNING);
            return false;
        }
        if (!toAsk.IsEmpty() && cursor.m_iQuestionInPage > 0) {
            --cursor.m_iQuestionInPage;
            --cursor.m_iQuestionOverall;
            return true;
        }
        // At the first question of a page, the previous page is undone and rebuilt with its
        // answers pre-selected, and the cursor lands on its last question.
        if (!Undo(status) || !GetNextQuestionIds(&pIds, &cIds, status))
            return false;
        cursor.m_iQuestionInPage = toAsk.GetSize() - 1;
        // Leaving a completed interview returns to its last page without stepping the overall
        // index back, and clears the completion flag in both the cursor and the session activity.
        if (cursor.m_bInterviewComplete) {
            cursor.m_bInterviewComplete = false;
            m_session.Activity().SetInterviewComplete(false);
            return true;
        }
        --cursor.m_iQuestionOverall;
        return true;
    }
    return true;  // unreachable: the move was checked first
}

// --- recording answers ----------------------------------------------------------------

bool CqSessionInterview::AnswerQuestion(int32_t idQuestion, int32_t idAnswer, CqStatus& status)
{
    return m_answers.AnswerQuestion(m_pages.Page(), idQuestion, idAnswer, status);
}

bool CqSessionInterview::AnswerQuestionField(int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                             const std::string& value, CqStatus& status)
{
    return m_answers.AnswerQuestionField(m_pages.Page(), idQuestion, idAnswer, idField, value, status);
}

bool CqSessionInterview::AnswerQuestionForm(int32_t idQuestion, const std::string& response,
                                            const char** ppszValidation, CqStatus& status)
{
    return m_answers.AnswerQuestionForm(idQuestion, response, ppszValidation, status);
}

template <typename SetAnswerFn>
void CqSessionInterview::RefillResultItems(int32_t idQuestion, SetAnswerFn setAnswer)
{
    std::vector<CqResultItem*> items;
    // Collects every result item recorded for the question, so an answer processed on several
    // pages is changed everywhere it was recorded.
    m_state.Get().m_screeningData.Results().GetResultItemsOfQuestion(idQuestion, items);
    for (CqResultItem* pItem : items) {
        setAnswer(*pItem);
        // Filled again after the new answer is set, so each item's values follow the changed
        // answer.
        m_process.FillResultItem(pItem);
    }
}

bool CqSessionInterview::ChangeAnswer(int32_t idQuestion, int32_t idAnswer, CqStatus& status)
{
    const CqAnswer* pNew = nullptr;
    // When the answers part refuses, no result item or derived result is touched.
    if (!m_answers.ChangeAnswer(idQuestion, idAnswer, pNew, status))
        return false;
    // Every item of the question is given the same new answer object.
    RefillResultItems(idQuestion, [pNew](CqResultItem& item) { item.SetAnswer(pNew); });
    // Earlier items changed their answers.
    m_notice.Publish(CqResultItemChange::kAnswerChanged);
    m_derived.UpdateDerivedResults();
    return true;
}

bool CqSessionInterview::ChangeAnswerField(int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                           const std::string& value, CqStatus& status)
{
    if (!m_answers.ChangeAnswerField(idQuestion, idAnswer, idField, value, status))
        return false;
    RefillResultItems(idQuestion, [idField, &value](CqResultItem& item) {
        // Each item gets its own copy of its answer with only field idField's text replaced, so
        // other fields and answers stay as they were.
        CqAnswer answer = item.GetAnswer();
        answer.SetFieldText(idField, value);
        item.SetAnswer(&answer);
    });
    // Unlike ChangeAnswer, no change notice is published before the derived results are updated.
    m_derived.UpdateDerivedResults();
    return true;
}

// --- processing -----------------------------------------------------------------------

bool CqSessionInterview::ProcessAnswers(CqStatus& status)
{
    const bool bResult = m_process.ProcessAnswers(status);
    // The derived results are brought up to date even when processing fails; the caller still gets
    // the processing result.
    m_derived.UpdateDerivedResults();
    return bResult;
}

// --- undo -------------------------------------------------------------------------------

bool CqSessionInterview::CanUndo(CqStatus& status)
{
    return m_answers.CanUndoProcessAnswers(status);
}

bool CqSessionInterview::Undo(CqStatus& status)
{
    status.Reset();
    // Nothing to go back to is not a failure: callers ask CanUndo first.
    int32_t cItemsAtTop = 0;
    // Returns the snapshot to go back to, and through cItemsAtTop the number of result items at
    // the top of the stack, which bounds the items remembered for pre-selection.
    std::unique_ptr<CqUndoSnapshot> pRestore = m_answers.PopUndoTarget(cItemsAtTop);
    if (!pRestore)
        return true;
    m_toDo.RestoreFrom(*pRestore);
    // The answered list is cut back to its length when the snapshot was taken.
    m_answers.Answered().TruncateTo(pRestore->m_cAnsweredQuestions, pRestore->m_cAnsweredAnswers);
    // The discarded page goes with its question set: processing must not
    // turn its questions into result items without a set.
    m_pages.Page().Close();

    CqScreeningData& data = m_state.Get().m_screeningData;
    // A negative count in the snapshot is clamped, so all result items are removed; -1 becomes 0.
    const int32_t cItemsAtRestore = std::max(pRestore->m_cResultItems, 0);
    // Must come before the removal on the next line: it reads the items from cItemsAtRestore up to
    // cItemsAtTop while they still exist, so the rebuilt page can pre-select their answers.
    m_answers.RememberPrefill(data.Results().GetResultItems().GetElements(), cItemsAtRestore, cItemsAtTop);
    data.Results().RemoveResultItemsFrom(cItemsAtRestore);
    m_session.Activity().SetResultItemCount(data.Results().GetResultItems().GetSize());
    // The count and the notice both follow the removal, so listeners see the shortened list.
    m_notice.Publish(CqResultItemChange::kRemoved);

    // Complaints are restored only when the snapshot holds its own copy; otherwise the current
    // ones stay.
    if (pRestore->m_pComplaints)
        data.SetComplaints(pRestore->m_pComplaints.get());
    m_derived.UpdateDerivedResults();
    return true;
}
