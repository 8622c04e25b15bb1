// The exports of the interview: the to-do list and complaints, pages,
// questions and answers, processing, the interview cursor and the
// screening data. Each body is the frame around one session operation.
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "interview/CqEngine.h"
#include "interview/CqInterviewCursor.h"
#include "interview/CqSession.h"
#include "interview/CqSessionInterview.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqSessionPages.h"
#include "interview/CqSessionQuestions.h"
#include "interview/CqSessionScales.h"
#include "interview/CqSessionScreening.h"
#include "interview/CqSessionTOC.h"
#include "interview/CqSessionToDo.h"
#include "terminology/CqNLQItem.h"
#include "platform/StringUtil.h"
#include "api/VexaExportFrame.h"
#include "vexa/vexaapi.h"

namespace {

// Builds the deferred entering line shared by the to-do exports that take a question-set id.
// Everything is captured by value, so the line can be built after this helper has returned.
VexaTraceLine QSetLine(const char* name, QHSESSION h, int32_t idQSet)
{
    return [name, h, idQSet] { return vexa::Format("%s <hQSession=x%x> <idQSet=%d>\n", name, h, idQSet); };
}

// The question record's fields on a leaving line; read only after a fill,
// so a record the call refused is never read through.
std::string QuestionLeaveFields(QBOOL bSuccess, const QQuestionInfo* pInfo)
{
    // Every field falls back to 0 or an empty string, so a refused call traces as <bControl=0>
    // <cAnswers=0> <szText=>. A filled record with a null pszText still prints an empty text.
    const bool bFilled = bSuccess && pInfo != nullptr;
    return vexa::Format(" <bControl=%d> <cAnswers=%d> <szText=%s>", bFilled ? pInfo->bControl : 0,
                        bFilled ? pInfo->cAnswers : 0, bFilled && pInfo->pszText ? pInfo->pszText : "");
}

// "       *Done ... <cItemsRet=%d>" with the count cell (0 when it is null).
VexaLeaveLine CountLeave(const int32_t* pcItemsRet)
{
    // The pointer is captured rather than the count, so the count is read when the leaving line is
    // built, after the body has had its chance to fill it. It is read whether or not the call
    // succeeded.
    return [pcItemsRet](QBOOL b, int32_t erc) {
        return VexaLeaveText(b, erc, vexa::Format(" <cItemsRet=%d>", pcItemsRet ? *pcItemsRet : 0));
    };
}

std::string TextOr(const char* psz, const char* pszDefault = "")
{
    // A null pointer becomes the default, which is empty unless one is given. For example,
    // TextOr(nullptr, "Patient") yields "Patient", so no std::string is ever built from a null
    // pointer.
    return psz ? psz : pszDefault;
}

}  // namespace

extern "C" {

// --- to-do list and complaints -------------------------------------------------

VEXAAPI QBOOL QAddComplaint(QHSESSION hQSession, const QComplaintInfo* pComplaint, int32_t* pErc)
{
    // Each session export here passes VexaActivity::Counts and a body that receives the session
    // resolved from the handle plus the status to fill. pComplaint goes to AddComplaint unchecked.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QAddComplaint", hQSession),
                             [&](CqSession& s, CqStatus& st) { return s.Interview().AddComplaint(pComplaint, st); });
}

VEXAAPI QBOOL QAddToDoQSet(QHSESSION hQSession, int32_t idQSet, int32_t* pErc)
{
    // This is QAddToDoQSetEx with bAskLast fixed at false.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, QSetLine("QAddToDoQSet", hQSession, idQSet),
                             [&](CqSession& s, CqStatus& st) { return s.Interview().AddToDoQSet(idQSet, false, st); });
}

VEXAAPI QBOOL QAddToDoQSetEx(QHSESSION hQSession, int32_t idQSet, QBOOL bAskLast, int32_t* pErc)
{
    // The QBOOL is compared with zero, so any nonzero value, not only 1, asks for the set last.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, QSetLine("QAddToDoQSetEx", hQSession, idQSet),
        [&](CqSession& s, CqStatus& st) { return s.Interview().AddToDoQSet(idQSet, bAskLast != 0, st); });
}

// --- pages and questions ----------------------------------------------------------

VEXAAPI QBOOL QGetNextQuestionIds(QHSESSION hQSession, const int32_t** ppidQuestionsRet, int32_t* pcQuestionIdsRet,
                                  int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetNextQuestionIds", hQSession),
        [&](CqSession& s, CqStatus& st) {
            // The output cells go through unchecked here. QGetCurrentQuestionIds, by contrast,
            // refuses null cells before the session is asked.
            return s.Interview().GetNextQuestionIds(ppidQuestionsRet, pcQuestionIdsRet, st);
        },
        [pcQuestionIdsRet](QBOOL b, int32_t erc) {
            // The count cell is read even after a failed call, so the trace shows whatever the
            // cell holds then. A null cell prints 0.
            return VexaLeaveText(b, erc,
                                 vexa::Format(" <cQuestionIdsRet=%d>", pcQuestionIdsRet ? *pcQuestionIdsRet : 0));
        });
}

VEXAAPI QBOOL QGetCurrentQuestionIds(QHSESSION hQSession, const int32_t** ppidQuestionsRet, int32_t* pcQuestionIdsRet,
                                     int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetCurrentQuestionIds", hQSession),
        [&](CqSession& s, CqStatus& st) {
            // The && short-circuits: when either cell is null, VexaCheck fails with
            // VEXA_ERC_MISSING and GetCurrentQuestionIds never runs.
            return VexaCheck(ppidQuestionsRet != nullptr && pcQuestionIdsRet != nullptr, VEXA_ERC_MISSING, st) &&
                   s.Questions().GetCurrentQuestionIds(ppidQuestionsRet, pcQuestionIdsRet, st);
        },
        [pcQuestionIdsRet](QBOOL b, int32_t erc) {
            return VexaLeaveText(b, erc,
                                 vexa::Format(" <cQuestionIdsRet=%d>", pcQuestionIdsRet ? *pcQuestionIdsRet : 0));
        });
}

VEXAAPI QBOOL QGetCurrentQuestion(QHSESSION hQSession, int32_t* pidQuestionRet, QQuestionInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, pInfo] {
            // On entry only the record's declared size is traced (0 for a null record), since its
            // contents are still the caller's and not yet filled.
            return vexa::Format("QGetCurrentQuestion <hQSession=x%x> <cbSize=%d>\n", hQSession,
                                pInfo ? pInfo->cbSize : 0);
        },
        [&](CqSession& s, CqStatus& st) {
            // The cursor's first page is built on the first call.
            return s.Interview().StartCursor(st) && s.Questions().GetCurrentQuestion(pidQuestionRet, pInfo, st);
        },
        [pidQuestionRet, pInfo](QBOOL b, int32_t erc) {
            // The question id and the record fields are joined into one leaving line.
            // QuestionLeaveFields reads the record only when b is true, but the id cell is read
            // regardless.
            return VexaLeaveText(
                b, erc,
                vexa::Format(" <idQuestion=%d>", pidQuestionRet ? *pidQuestionRet : 0) + QuestionLeaveFields(b, pInfo));
        });
}

VEXAAPI QBOOL QGetQuestionInfo(QHSESSION hQSession, int32_t idQuestion, QQuestionInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, pInfo] {
            // Both the id asked for and the record size are traced; the record itself is traced
            // only on leaving.
            return vexa::Format("QGetQuestionInfo <hQSession=x%x> <idQuestion=%d> <cbSize=%d>\n", hQSession, idQuestion,
                                pInfo ? pInfo->cbSize : 0);
        },
        [&](CqSession& s, CqStatus& st) { return s.Questions().GetQuestionInfo(idQuestion, pInfo, st); },
        [pInfo](QBOOL b, int32_t erc) { return VexaLeaveText(b, erc, QuestionLeaveFields(b, pInfo)); });
}

VEXAAPI QBOOL QGetAnswerInfo(QHSESSION hQSession, int32_t idAnswer, QAnswerInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, pInfo] {
            // idAnswer is not on the entering line, only the record size. With no leave lambda
            // passed, this export uses VexaSessionExport's four-argument form.
            return vexa::Format("QGetAnswerInfo <hQSession=x%x> <cbSize=%d>\n", hQSession, pInfo ? pInfo->cbSize : 0);
        },
        [&](CqSession& s, CqStatus& st) { return s.Questions().GetAnswerInfo(idAnswer, pInfo, st); });
}

VEXAAPI QBOOL QGetPreviewQuestions(QHSESSION hQSession, const char** ppszText, QBOOL bApplyDetailLevels, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetPreviewQuestions", hQSession),
                             [&](CqSession& s, CqStatus& st) {
                                 // A null text cell is refused with VEXA_ERC_MISSING before the
                                 // session is asked. The detail-level flag is normalised to bool
                                 // by comparing with zero.
                                 return VexaCheck(ppszText != nullptr, VEXA_ERC_MISSING, st) &&
                                        s.Questions().GetPreviewQuestions(ppszText, bApplyDetailLevels != 0, st);
                             });
}

VEXAAPI QBOOL QGetQuestionsDoneCount(QHSESSION hQSession, int32_t* pcQuestionsRet, int32_t* pErc)
{
    // pcQuestionsRet goes to GetQuestionsDoneCount unchecked.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetQuestionsDoneCount", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.Questions().GetQuestionsDoneCount(pcQuestionsRet, st); });
}

VEXAAPI QBOOL QGetQuestionDoneAt(QHSESSION hQSession, int32_t iQuestion, int32_t* pidQuestionRet, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, iQuestion] {
            // The index is traced as given; any range check on iQuestion is left to
            // GetQuestionDoneAt.
            return vexa::Format("QGetQuestionDoneAt <hQSession=x%x> <iQuestion=%d>\n", hQSession, iQuestion);
        },
        [&](CqSession& s, CqStatus& st) { return s.Questions().GetQuestionDoneAt(iQuestion, pidQuestionRet, st); });
}

// --- answers and processing -----------------------------------------------------------

VEXAAPI QBOOL QAnswerQuestion(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t* pErc)
{
    // This export uses VexaExport instead of VexaSessionExport and resolves the session itself
    // through WithSession. That lets CountAnswer run after the lookup, whatever its outcome.
    return VexaExport(
        pErc,
        [hQSession, idQuestion, idAnswer] {
            return vexa::Format("QAnswerQuestion <hQSession=x%x> <idQuestion=%d> <idAnswer=%d>\n", hQSession,
                                idQuestion, idAnswer);
        },
        // By value: small enough for the function object to hold in place.
        [hQSession, idQuestion, idAnswer](CqEngine& engine, CqStatus& status) {
            // Every call counts, even one with an unknown handle.
            const bool b = engine.WithSession(hQSession, status, [&](CqSession& s, CqStatus& st) {
                // Touch is called explicitly, since this path does not go through
                // VexaSessionExport.
                s.Activity().Touch();
                return s.Interview().AnswerQuestion(idQuestion, idAnswer, st);
            });
            // The result is held in b so that the count can be taken first and the session's
            // answer returned afterwards.
            engine.CountAnswer();
            return b;
        });
}

VEXAAPI QBOOL QAnswerQuestionField(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                   const char* pszValue, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, idAnswer, idField] {
            // The entering line adds idField, but the value text itself is not traced.
            return vexa::Format("QAnswerQuestion <hQSession=x%x> <idQuestion=%d> <idAnswer=%d> <idField=%d>\n",
                                hQSession, idQuestion, idAnswer, idField);
        },
        [&](CqSession& s, CqStatus& st) {
            // A null value is passed as an empty string. Unlike QAnswerQuestion, CountAnswer sits
            // inside the session body here, so it is reached only once the handle has resolved to
            // a session.
            const bool b =
                s.Interview().AnswerQuestionField(idQuestion, idAnswer, idField, pszValue ? pszValue : "", st);
            s.GetEngine().CountAnswer();
            return b;
        });
}

VEXAAPI QBOOL QAnswerQuestionForm(QHSESSION hQSession, int32_t idQuestion, const char* pszJsonResponse,
                                  const char** ppszValidationRet, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, pszJsonResponse] {
            // The response is the patient's own text: only its length goes
            // into the trace.
            return vexa::Format("QAnswerQuestionForm <hQSession=x%x> <idQuestion=%d> <pszJsonResponse=(%zu bytes)>\n",
                                hQSession, idQuestion, pszJsonResponse ? std::strlen(pszJsonResponse) : size_t(0));
        },
        [&](CqSession& s, CqStatus& st) {
            // A null response is passed as an empty string. ppszValidationRet goes through
            // unchecked for AnswerQuestionForm to fill.
            const bool b = s.Interview().AnswerQuestionForm(idQuestion, pszJsonResponse ? pszJsonResponse : "",
                                                            ppszValidationRet, st);
            // The answer is counted whether or not AnswerQuestionForm accepted the response.
            s.GetEngine().CountAnswer();
            return b;
        });
}

VEXAAPI QBOOL QChangeAnswer(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, idAnswer] {
            // Changing an answer does not call CountAnswer; only the answering exports count.
            return vexa::Format("QChangeAnswer <hQSession=x%x> <idQuestion=%d> <idAnswer=%d>\n", hQSession, idQuestion,
                                idAnswer);
        },
        [&](CqSession& s, CqStatus& st) { return s.Interview().ChangeAnswer(idQuestion, idAnswer, st); });
}

VEXAAPI QBOOL QChangeAnswerField(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                 const char* pszValue, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, idAnswer, idField] {
            return vexa::Format("QChangeAnswer <hQSession=x%x> <idQuestion=%d> <idAnswer=%d> <idField = %d>\n",
                                hQSession, idQuestion, idAnswer, idField);
        },
        [&](CqSession& s, CqStatus& st) {
            // A null value becomes an empty string before it reaches ChangeAnswerField.
            return s.Interview().ChangeAnswerField(idQuestion, idAnswer, idField, pszValue ? pszValue : "", st);
        });
}

VEXAAPI QBOOL QProcessAnswers(QHSESSION hQSession, int32_t* pErc)
{
    // Takes no arguments beyond the handle; the whole step is ProcessAnswers on the session's
    // interview.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QProcessAnswers", hQSession),
                             [&](CqSession& s, CqStatus& st) { return s.Interview().ProcessAnswers(st); });
}

VEXAAPI QBOOL QCanUndoProcessAnswers(QHSESSION hQSession, int32_t* pErc)
{
    // The export's return value is CanUndo's own result, so a false return here may be the answer
    // to the question rather than a failed lookup.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts,
                             VexaSessionLine("QCanUndoProcessAnswers", hQSession),
                             [&](CqSession& s, CqStatus& st) { return s.Interview().CanUndo(st); });
}

VEXAAPI QBOOL QUndoProcessAnswers(QHSESSION hQSession, int32_t* pErc)
{
    // Undo is routed through the same frame as ProcessAnswers, with the same activity kind.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QUndoProcessAnswers", hQSession),
                             [&](CqSession& s, CqStatus& st) { return s.Interview().Undo(st); });
}

// --- interview cursor -------------------------------------------------------------------

VEXAAPI QBOOL QGetInterviewCursor(QHSESSION hQSession, int32_t* piQuestionOverallRet, QBOOL* pbCompleteRet,
                                  int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetInterviewCursor", hQSession),
        [&](CqSession& s, CqStatus& st) {
            // Both cells go through unchecked. Only the overall index is traced on leaving;
            // pbCompleteRet is not.
            return s.Pages().GetInterviewCursor(piQuestionOverallRet, pbCompleteRet, st);
        },
        [piQuestionOverallRet](QBOOL b, int32_t erc) {
            // A null index cell prints 0.
            return VexaLeaveText(
                b, erc, vexa::Format(" <iQuestionOverallRet=%d>", piQuestionOverallRet ? *piQuestionOverallRet : 0));
        });
}

VEXAAPI QBOOL QSetInterviewCursor(QHSESSION hQSession, int32_t moveCommand, int32_t* pErc)
{
    // The nullptr fills the leave-line slot so that the pre-check lambda can follow it as the next
    // argument.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, moveCommand] {
            return vexa::Format("QSetInterviewCursor <hQSession=x%x> <moveCommand=%d>\n", hQSession, moveCommand);
        },
        [&](CqSession& s, CqStatus& st) { return s.Interview().SetInterviewCursor(moveCommand, st); }, nullptr,
        [moveCommand](CqStatus& st) {
            // A bad move command is named before the handle is looked at.
            if (CqInterviewCursor::IsMoveCommand(moveCommand))
                return true;
            // The set of valid commands is defined by CqInterviewCursor::IsMoveCommand. Any other
            // value fails with VEXA_ERC_CURSOR_MOVE and never reaches SetInterviewCursor.
            st.SetErc(VEXA_ERC_CURSOR_MOVE);
            return false;
        });
}

// --- screening data -----------------------------------------------------------------------

VEXAAPI QBOOL QGetScreeningData(QHSESSION hQSession, QScreeningDataInfo* pInfo, int32_t* pErc)
{
    // pInfo goes to GetScreeningData unchecked.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetScreeningData", hQSession),
                             [&](CqSession& s, CqStatus& st) { return s.Screening().GetScreeningData(pInfo, st); });
}

VEXAAPI QBOOL QSetScreeningData(QHSESSION hQSession, const QScreeningDataInfo* pInfo, int32_t* pErc)
{
    // The record is handed to SetScreeningData as given; any size or field checks are left to it.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QSetScreeningData", hQSession),
                             [&](CqSession& s, CqStatus& st) { return s.Screening().SetScreeningData(pInfo, st); });
}

// --- scales ------------------------------------------------------------------------

VEXAAPI QBOOL QScoreAllScales(QHSESSION hQSession, int32_t* pcScalesRet, int32_t* pErc)
{
    // VexaExportUntraced is given no trace or leave lambdas. As in QAnswerQuestion, the session
    // lookup and the Touch are done by hand.
    return VexaExportUntraced(pErc, [&](CqEngine& engine, CqStatus& status) {
        return engine.WithSession(hQSession, status, [&](CqSession& session, CqStatus& s) {
            session.Activity().Touch();
            // The status passed on is the one WithSession supplies (s), not the outer one.
            return session.Scales().ScoreAllScales(pcScalesRet, s);
        });
    });
}

VEXAAPI QBOOL QGetScaleScore(QHSESSION hQSession, int32_t iScale, QScaleScoreInfo* pInfo, int32_t* pErc)
{
    // The scale index is traced, but the filled record is not.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, iScale] { return vexa::Format("QGetScaleScore <hQSession=x%x> <iScale=%d>\n", hQSession, iScale); },
        [&](CqSession& s, CqStatus& st) { return s.Scales().GetScaleScore(iScale, pInfo, st); });
}

VEXAAPI QBOOL QGetScreeningProperty(QHSESSION hQSession, const char* pszKey, QScreeningPropertyInfo* pInfo,
                                    int32_t* pErc)
{
    // pszKey is passed raw, not through TextOr, so a null key reaches GetScreeningProperty as
    // null.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetScreeningProperty", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.Screening().GetScreeningProperty(pszKey, pInfo, st); });
}

VEXAAPI QBOOL QGetResults(QHSESSION hQSession, int32_t dwFlags, int32_t* pcItemsRet, const QResultItemInfo** ppItemsRet,
                          int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, dwFlags] { return vexa::Format("QGetResults <hQSession=x%x> <dwFlags=%d>\n", hQSession, dwFlags); },
        [&](CqSession& s, CqStatus& st) { return s.GetResults(dwFlags, pcItemsRet, ppItemsRet, st); },
        [pcItemsRet](QBOOL b, int32_t erc) {
            // Unlike CountLeave, the count is traced only when b is true, so a failed call always
            // shows 0 rather than whatever the cell held.
            return VexaLeaveText(b, erc, vexa::Format(" <cItemsRet=%d>", b && pcItemsRet ? *pcItemsRet : 0));
        });
}

// --- complaint lookup, queue, specialities ------------------------------------------------

VEXAAPI QBOOL QNLQLookup(QHSESSION hQSession, QNLQItemInfo* pItem, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QNLQLookup", hQSession),
                             [&](CqSession& s, CqStatus& st) {
                                 // item is local scratch that is destroyed when the lambda
                                 // returns; only what lands in pItem reaches the caller.
                                 CqNLQItem item;
                                 return s.Lookup().NLQLookup(pItem, item, st);
                             });
}

VEXAAPI QBOOL QNLQLookupEx(QHSESSION hQSession, const char* pszPhrase, int32_t* pcItemsRet,
                           const QNLQItemInfo** ppItemsRet, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QNLQLookupEx", hQSession),
        [&](CqSession& s, CqStatus& st) {
            // Both cells are required. A null phrase becomes an empty string for NLQLookupEx.
            return VexaCheck(pcItemsRet != nullptr && ppItemsRet != nullptr, VEXA_ERC_MISSING, st) &&
                   s.Lookup().NLQLookupEx(TextOr(pszPhrase), pcItemsRet, ppItemsRet, st);
        },
        CountLeave(pcItemsRet));
}

VEXAAPI QBOOL QNLQIsValidComplaint(QHSESSION hQSession, const char* pszPhrase, const char** ppszValidText,
                                   int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QNLQIsValidComplaint", hQSession),
                             [&](CqSession& s, CqStatus& st) {
                                 // A null valid-text cell is refused first; a null phrase becomes
                                 // an empty string.
                                 return VexaCheck(ppszValidText != nullptr, VEXA_ERC_MISSING, st) &&
                                        s.Lookup().NLQIsValidComplaint(TextOr(pszPhrase), ppszValidText, st);
                             });
}

VEXAAPI QBOOL QGetQuestionnaireQueue(QHSESSION hQSession, int32_t iStart, int32_t cItems, int32_t* pcItemsRet,
                                     const QQueueItemInfo** ppItemsRet, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetQuestionnaireQueue", hQSession),
        [&](CqSession& s, CqStatus& st) {
            // iStart and cItems go through unchecked; paging bounds are left to
            // GetQuestionnaireQueue.
            return s.ToDo().GetQuestionnaireQueue(iStart, cItems, pcItemsRet, ppItemsRet, st);
        },
        CountLeave(pcItemsRet));
}

VEXAAPI QBOOL QUpdateQuestionnaireQueue(QHSESSION hQSession, int32_t iInsertAt, int32_t cNewItems,
                                        const QQueueItemInfo* pNewItems, int32_t iRemoveAt, int32_t cRemove,
                                        int32_t* pcItemsRet, const QQueueItemInfo** ppItemsRet, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts,
                             VexaSessionLine("QUpdateQuestionnaireQueue", hQSession), [&](CqSession& s, CqStatus& st) {
                                 // The caller's records are read into items first;
                                 // the first bad one stops the call.
                                 st.Reset();
                                 // The cells first: a refused call changes nothing.
                                 if (!VexaCheck(pcItemsRet != nullptr, VEXA_ERC_QUEUE_COUNT_NULL, st) ||
                                     !VexaCheck(ppItemsRet != nullptr, VEXA_ERC_QUEUE_ARRAY_NULL, st))
                                     return false;
                                 // The count is checked before anything is
                                 // allocated for it.
                                 if (cNewItems < 0 || cNewItems > CqQuestionnaireQueue::kMaxItems) {
                                     // For example, cNewItems = -1, or kMaxItems + 1, fails with
                                     // VEXA_ERC_QUEUE_ITEM_SIZE before the vector is sized.
                                     st.SetErc(VEXA_ERC_QUEUE_ITEM_SIZE);
                                     return false;
                                 }
                                 // Zero new items with a null array is accepted and yields an
                                 // empty vector.
                                 if (cNewItems > 0 && pNewItems == nullptr) {
                                     st.SetErc(VEXA_ERC_QUEUE_ITEM_NULL);
                                     return false;
                                 }
                                 // The items are default-constructed and then filled one by one
                                 // from the caller's records.
                                 std::vector<CqQuestionnaireQueueItem> items(static_cast<size_t>(cNewItems));
                                 // The loop returns at the first record FromInfo rejects. Because
                                 // UpdateQuestionnaireQueue comes only afterwards, the session's
                                 // queue is untouched unless every record converted.
                                 for (int32_t i = 0; i < cNewItems; ++i)
                                     if (!items[static_cast<size_t>(i)].FromInfo(&pNewItems[i], st))
                                         return false;
                                 // iInsertAt, iRemoveAt and cRemove are not checked here; they
                                 // pass as given.
                                 return s.Interview().UpdateQuestionnaireQueue(iInsertAt, items, iRemoveAt, cRemove,
                                                                               pcItemsRet, ppItemsRet, st);
                             });
}

VEXAAPI QBOOL QGetMedicalSpecialities(QHSESSION hQSession, int32_t* pcItemsRet,
                                      const QMedicalSpecialityInfo** ppItemsRet, int32_t* pErc)
{
    // Both cells go through unchecked; only the count is traced on leaving.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetMedicalSpecialities", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.Lookup().GetMedicalSpecialities(pcItemsRet, ppItemsRet, st); },
        CountLeave(pcItemsRet));
}

VEXAAPI QBOOL QSetSpecialtyFilter(QHSESSION hQSession, const char* pszFilter, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, pszFilter] {
            // The trace shows a null filter as empty, but SetSpecialtyFilter receives the raw
            // pointer, which may be null.
            return vexa::Format("QSetSpecialtyFilter <hQSession=x%x> <pszFilter=%s>\n", hQSession,
                                TextOr(pszFilter).c_str());
        },
        [&](CqSession& s, CqStatus& st) { return s.Lookup().SetSpecialtyFilter(pszFilter, st); });
}

VEXAAPI QBOOL QGetSpecialtyFilter(QHSESSION hQSession, const char** ppszFilter, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetSpecialtyFilter", hQSession),
                             [&](CqSession& s, CqStatus& st) {
                                 // A null filter cell fails with VEXA_ERC_MISSING before the
                                 // session is asked.
                                 return VexaCheck(ppszFilter != nullptr, VEXA_ERC_MISSING, st) &&
                                        s.Lookup().GetSpecialtyFilter(ppszFilter, st);
                             });
}

VEXAAPI QBOOL QGetSpecialtyInterview(QHSESSION hQSession, int32_t idInterview, const char** ppszText, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts,
                             VexaSessionLine("QGetSpecialtyInterview", hQSession), [&](CqSession& s, CqStatus& st) {
                                 // idInterview is passed unchecked; only the text cell is
                                 // required.
                                 return VexaCheck(ppszText != nullptr, VEXA_ERC_MISSING, st) &&
                                        s.Lookup().GetSpecialtyInterview(idInterview, ppszText, st);
                             });
}

VEXAAPI QBOOL QGetSpecialtyInterviews(QHSESSION hQSession, const char* pszSpecialty, int32_t nGender, int32_t nYear,
                                      int32_t nMonth, int32_t nDay, const char** ppszText, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts,
                             VexaSessionLine("QGetSpecialtyInterviews", hQSession), [&](CqSession& s, CqStatus& st) {
                                 // The specialty is required here, unlike the phrase in the lookup
                                 // exports, which falls back to empty.
                                 if (!VexaCheck(ppszText != nullptr && pszSpecialty != nullptr, VEXA_ERC_MISSING, st))
                                     return false;
                                 // 0 stands for an unknown part of the date (a
                                 // date that is no day reads as the default);
                                 // a field beyond any calendar is refused.
                                 if (!VexaCheck(nYear >= 0 && nYear <= 9999, VEXA_ERC_USER_BIRTH_YEAR, st) ||
                                     !VexaCheck(nMonth >= 0 && nMonth <= 12, VEXA_ERC_USER_BIRTH_MONTH, st) ||
                                     !VexaCheck(nDay >= 0 && nDay <= 31, VEXA_ERC_USER_BIRTH_DAY, st))
                                     return false;
                                 // The specialty is trimmed before lookup. Gender 1 and 2 pass
                                 // through, and any other value becomes 3; for example, 0 or 7
                                 // both map to 3. A date of 0/0/0 passes the checks above.
                                 return s.Lookup().GetSpecialtyInterviews(vexa::Trim(TextOr(pszSpecialty)),
                                                                          nGender == 1 || nGender == 2 ? nGender : 3,
                                                                          nYear, nMonth, nDay, ppszText, st);
                             });
}

// --- table of contents ----------------------------------------------------------------------

VEXAAPI QBOOL QGetTOCItems(QHSESSION hQSession, const char* pszTOCStartAt, int32_t eReaderType, int32_t* pcItemsRet,
                           const QTOCItemInfo** ppItemsRet, int32_t* pErc)
{
    // A null start point defaults to "TOCPatientTop". The string is built before the export so
    // that the trace lambda and the body share it by reference; it stays alive until this function
    // returns.
    const std::string startAt = TextOr(pszTOCStartAt, "TOCPatientTop");
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, &startAt, eReaderType] {
            return vexa::Format("QGetTOCItems <hQSession=x%x> <pszTOCStartAt=%s> <eReaderType=%d>\n", hQSession,
                                startAt.c_str(), eReaderType);
        },
        [&](CqSession& s, CqStatus& st) {
            // eReaderType is an integer here; QGetTOCItems2 takes the reader type as text instead.
            return s.TOC().GetTOCItems(startAt, eReaderType, pcItemsRet, ppItemsRet, st);
        },
        CountLeave(pcItemsRet));
}

VEXAAPI QBOOL QGetTOCItems2(QHSESSION hQSession, const char* pszTOCStartAt, const char* pszReaderType,
                            const char* /*pszArg*/, int32_t* pcItemsRet, const QTOCItemInfo2** ppItemsRet,
                            int32_t* pErc)
{
    // The same start default as QGetTOCItems. The unnamed fourth argument is ignored.
    const std::string startAt = TextOr(pszTOCStartAt, "TOCPatientTop");
    // A null reader type defaults to "Patient".
    const std::string readerType = TextOr(pszReaderType, "Patient");
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, &startAt, &readerType] {
            return vexa::Format("QGetTOCItems2 <hQSession=x%x> <pszTOCStartAt=%s> <eReaderType=%s>\n", hQSession,
                                startAt.c_str(), readerType.c_str());
        },
        [&](CqSession& s, CqStatus& st) {
            // Both strings have already had their defaults applied, so GetTOCItems2 never sees a
            // null.
            return s.TOC().GetTOCItems2(startAt, readerType, pcItemsRet, ppItemsRet, st);
        },
        CountLeave(pcItemsRet));
}

}  // extern "C"
