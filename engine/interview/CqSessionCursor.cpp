// The question-at-a-time interface: the interview cursor moves inside the
// current page and across page borders.
#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {


}  // namespace

// Reads the cursor without moving it: either out pointer may be null to skip that value, and the
// call never fails.
bool CqSession::GetInterviewCursor(int32_t* piQuestionOverall, QBOOL* pbComplete, CqStatus& status)
{
    status.Reset();
    const CqInterviewCursor& cursor = Interview().m_screeningData.GetInterviewCursor();
    if (piQuestionOverall != nullptr)
        *piQuestionOverall = cursor.m_iQuestionOverall;
    if (pbComplete != nullptr)
        *pbComplete = cursor.m_bInterviewComplete ? 1 : 0;
    return true;
}

bool CqSession::SetInterviewCursor(int32_t nMove, CqStatus& status)
{
    status.Reset();
    CqInterviewState& state = Interview();
    CqInterviewCursor& cursor = state.m_screeningData.GetInterviewCursor();
    // A cursor never set up, or with a negative overall index, cannot move either way.
    if (!cursor.m_bInitialized || cursor.m_iQuestionOverall < 0) {
        status.SetErc(VEXA_ERC_CURSOR_UNINITIALIZED);
        return false;
    }
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    if (nMove == CqInterviewCursor::moveForward) {
        const int32_t n = state.m_arrQuestionsToAsk.GetSize();
        // No questions on the page: nothing moves, yet the call succeeds.
        if (n <= 0)
            return true;
        // From the page's last question the answers are processed and the next page fetched; if
        // that page has no questions, neither index moves. Example: three questions and in-page
        // index 2: in-page becomes 0 and overall rises by one.
        if (cursor.m_iQuestionInPage < n - 1) {
            ++cursor.m_iQuestionInPage;
        } else {
            if (!ProcessAnswers(status) || !GetNextQuestionIds(&pIds, &cIds, status))
                return false;
            if (state.m_arrQuestionsToAsk.IsEmpty())
                return true;
            cursor.m_iQuestionInPage = 0;
        }
        ++cursor.m_iQuestionOverall;
        return true;
    }
    if (nMove == CqInterviewCursor::moveBack) {
        if (cursor.m_iQuestionOverall == 0) {
            status.SetErc(VEXA_ERC_CURSOR_AT_BEGINNING);
            return false;
        }
        if (!state.m_arrQuestionsToAsk.IsEmpty() && cursor.m_iQuestionInPage > 0) {
            --cursor.m_iQuestionInPage;
            --cursor.m_iQuestionOverall;
            return true;
        }
        // At a page's first question the answers are undone and the previous page fetched, landing
        // on its last question; a complete interview only drops its complete flag, keeping the
        // overall index.
        if (!UndoProcessAnswers(status) || !GetNextQuestionIds(&pIds, &cIds, status))
            return false;
        cursor.m_iQuestionInPage = state.m_arrQuestionsToAsk.GetSize() - 1;
        if (cursor.m_bInterviewComplete) {
            cursor.m_bInterviewComplete = false;
            SetInterviewComplete(false);
            return true;
        }
        --cursor.m_iQuestionOverall;
        return true;
    }
    status.SetErc(VEXA_ERC_CURSOR_MOVE);
    return false;
}
