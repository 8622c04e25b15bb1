// The exports of the interview: the to-do list and complaints, pages,
// questions and answers, processing, the interview cursor and the
// screening data. Each body is the frame around one session operation.
#include <string>

#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "platform/StringUtil.h"
#include "interview/VexaExportFrame.h"
#include "vexa/vexaapi.h"

namespace {

// Builds the entering trace line for exports that take a question set id. The returned callable
// captures the name pointer, the handle and the id by value, so it formats the text only when it
// is called and needs none of the caller's locals then.
VexaTraceLine QSetLine(const char* name, QHSESSION h, int32_t idQSet)
{
    return [name, h, idQSet] { return vexa::Format("%s <hQSession=x%x> <idQSet=%d>\n", name, h, idQSet); };
}

// The question record's fields on a leaving line; read only after a fill,
// so a record the call refused is never read through.
std::string QuestionLeaveFields(QBOOL bSuccess, const QQuestionInfo* pInfo)
{
    // bFilled gates every read through pInfo. On a refused call or a null record, the counts log
    // as 0 and the text as empty. The text pointer is still checked on its own, because a filled
    // record may carry a null pszText.
    const bool bFilled = bSuccess && pInfo != nullptr;
    return vexa::Format(" <bControl=%d> <cAnswers=%d> <szText=%s>", bFilled ? pInfo->bControl : 0,
                        bFilled ? pInfo->cAnswers : 0, bFilled && pInfo->pszText ? pInfo->pszText : "");
}

}  // namespace

extern "C" {

// --- to-do list and complaints -------------------------------------------------

VEXAAPI QBOOL QAddComplaint(QHSESSION hQSession, const QComplaintInfo* pComplaint, int32_t* pErc)
{
    // The operation lambda captures the export's arguments by reference, so it is valid only while
    // this call is running. Its bool result is what the frame works with to produce the returned
    // QBOOL.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QAddComplaint", hQSession),
                           [&](CqSession& s, CqStatus& st) { return s.AddComplaint(pComplaint, st); });
}

// Passes false for the ask-last flag. QAddToDoQSetEx is the export that lets the caller choose it.
VEXAAPI QBOOL QAddToDoQSet(QHSESSION hQSession, int32_t idQSet, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, QSetLine("QAddToDoQSet", hQSession, idQSet),
                           [&](CqSession& s, CqStatus& st) { return s.AddToDoQSet(idQSet, st, false); });
}

VEXAAPI QBOOL QAddToDoQSetEx(QHSESSION hQSession, int32_t idQSet, QBOOL bAskLast, int32_t* pErc)
{
    // Any nonzero QBOOL counts as asking last, not only 1.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, QSetLine("QAddToDoQSetEx", hQSession, idQSet),
                           [&](CqSession& s, CqStatus& st) { return s.AddToDoQSet(idQSet, st, bAskLast != 0); });
}

// --- pages and questions ----------------------------------------------------------

VEXAAPI QBOOL QGetNextQuestionIds(QHSESSION hQSession, const int32_t** ppidQuestionsRet, int32_t* pcQuestionIdsRet,
                                  int32_t* pErc)
{
    // The fourth lambda builds the leaving line. It captures the count out-pointer by value and
    // reads it after the operation has run, logging 0 when the caller passed no pointer.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetNextQuestionIds", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.GetNextQuestionIds(ppidQuestionsRet, pcQuestionIdsRet, st); },
        [pcQuestionIdsRet](QBOOL b, int32_t erc) {
            // The count is read whether or not the call succeeded, so a failed call logs whatever
            // the caller's variable holds.
            return VexaLeaveText(b, erc, vexa::Format(" <cQuestionIdsRet=%d>", pcQuestionIdsRet ? *pcQuestionIdsRet : 0));
        });
}

// Same frame as QGetNextQuestionIds, but the ids come from the current page instead of the next
// one.
VEXAAPI QBOOL QGetCurrentQuestionIds(QHSESSION hQSession, const int32_t** ppidQuestionsRet,
                                     int32_t* pcQuestionIdsRet, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetCurrentQuestionIds", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.GetCurrentQuestionIds(ppidQuestionsRet, pcQuestionIdsRet, st); },
        [pcQuestionIdsRet](QBOOL b, int32_t erc) {
            return VexaLeaveText(b, erc, vexa::Format(" <cQuestionIdsRet=%d>", pcQuestionIdsRet ? *pcQuestionIdsRet : 0));
        });
}

// The entering line logs cbSize from the caller's record before the session touches it, or 0 for a
// null record.
VEXAAPI QBOOL QGetCurrentQuestion(QHSESSION hQSession, int32_t* pidQuestionRet, QQuestionInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, pInfo] {
            return vexa::Format("QGetCurrentQuestion <hQSession=x%x> <cbSize=%d>\n", hQSession, pInfo ? pInfo->cbSize : 0);
        },
        [&](CqSession& s, CqStatus& st) { return s.GetCurrentQuestion(pidQuestionRet, pInfo, st); },
        [pidQuestionRet, pInfo](QBOOL b, int32_t erc) {
            // The leaving line joins the returned question id (0 without an out-pointer) with
            // QuestionLeaveFields, which reads the record only when the call succeeded.
            return VexaLeaveText(b, erc,
                                 vexa::Format(" <idQuestion=%d>", pidQuestionRet ? *pidQuestionRet : 0) +
                                     QuestionLeaveFields(b, pInfo));
        });
}

// Looks up a question by id rather than by cursor position. Otherwise it is framed like
// QGetCurrentQuestion.
VEXAAPI QBOOL QGetQuestionInfo(QHSESSION hQSession, int32_t idQuestion, QQuestionInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, pInfo] {
            // idQuestion is logged next to cbSize, so a refused record can be matched to the
            // question asked for.
            return vexa::Format("QGetQuestionInfo <hQSession=x%x> <idQuestion=%d> <cbSize=%d>\n", hQSession, idQuestion,
                                pInfo ? pInfo->cbSize : 0);
        },
        [&](CqSession& s, CqStatus& st) { return s.GetQuestionInfo(idQuestion, pInfo, st); },
        [pInfo](QBOOL b, int32_t erc) { return VexaLeaveText(b, erc, QuestionLeaveFields(b, pInfo)); });
}

// No leaving-line builder is passed here, so the answer record's fields never appear on the
// leaving line.
VEXAAPI QBOOL QGetAnswerInfo(QHSESSION hQSession, int32_t idAnswer, QAnswerInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, pInfo] {
            // The entering line carries only the handle and cbSize; idAnswer is not logged.
            return vexa::Format("QGetAnswerInfo <hQSession=x%x> <cbSize=%d>\n", hQSession, pInfo ? pInfo->cbSize : 0);
        },
        [&](CqSession& s, CqStatus& st) { return s.GetAnswerInfo(idAnswer, pInfo, st); });
}

VEXAAPI QBOOL QGetPreviewQuestions(QHSESSION hQSession, const char** ppszText, QBOOL bApplyDetailLevels, int32_t* pErc)
{
    // Any nonzero bApplyDetailLevels is passed on as true.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetPreviewQuestions", hQSession), [&](CqSession& s, CqStatus& st) {
        return s.GetPreviewQuestions(ppszText, bApplyDetailLevels != 0, st);
    });
}

VEXAAPI QBOOL QGetQuestionsDoneCount(QHSESSION hQSession, int32_t* pcQuestionsRet, int32_t* pErc)
{
    // The count goes straight to the caller's pointer; nothing here checks it for null.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetQuestionsDoneCount", hQSession),
                           [&](CqSession& s, CqStatus& st) { return s.GetQuestionsDoneCount(pcQuestionsRet, st); });
}

VEXAAPI QBOOL QGetQuestionDoneAt(QHSESSION hQSession, int32_t iQuestion, int32_t* pidQuestionRet, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, iQuestion] {
            // iQuestion is the caller's index into the list of questions already done, and it is
            // logged as given.
            return vexa::Format("QGetQuestionDoneAt <hQSession=x%x> <iQuestion=%d>\n", hQSession, iQuestion);
        },
        [&](CqSession& s, CqStatus& st) { return s.GetQuestionDoneAt(iQuestion, pidQuestionRet, st); });
}

// --- answers and processing -----------------------------------------------------------

VEXAAPI QBOOL QAnswerQuestion(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t* pErc)
{
    // Uses the engine-level frame instead of VexaSessionExport, so the answer count can be raised
    // even when the handle names no session.
    return VexaExport(
        pErc,
        [hQSession, idQuestion, idAnswer] {
            return vexa::Format("QAnswerQuestion <hQSession=x%x> <idQuestion=%d> <idAnswer=%d>\n", hQSession, idQuestion,
                                idAnswer);
        },
        [&](CqEngine& engine, CqStatus& status) {
            // Every call counts, even one with an unknown handle.
            const bool b = engine.WithSession(hQSession, status, [&](CqSession& s, CqStatus& st) {
                // The session is touched before the answer is applied, whatever the answer's
                // outcome.
                s.Touch();
                return s.AnswerQuestion(idQuestion, idAnswer, st);
            });
            // Runs after WithSession has returned, so both a failed answer and a failed lookup
            // still raise the count.
            engine.CountAnswer();
            return b;
        });
}

// The entering line reuses the QAnswerQuestion name and adds idField; the value text is not
// logged.
VEXAAPI QBOOL QAnswerQuestionField(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                   const char* pszValue, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, idAnswer, idField] {
            return vexa::Format("QAnswerQuestion <hQSession=x%x> <idQuestion=%d> <idAnswer=%d> <idField=%d>\n",
                                hQSession, idQuestion, idAnswer, idField);
        },
        [&](CqSession& s, CqStatus& st) {
            // A null value is passed on as an empty string, so the session never receives a null
            // pointer.
            const bool b = s.AnswerQuestionField(idQuestion, idAnswer, idField, pszValue ? pszValue : "", st);
            // Counted through the session's engine inside the operation. Unlike QAnswerQuestion,
            // nothing is counted when the handle does not resolve to a session.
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
            // The whole JSON response goes onto the entering line, or an empty text when the
            // pointer is null.
            return vexa::Format("QAnswerQuestionForm <hQSession=x%x> <idQuestion=%d> <pszJsonResponse=%s>\n", hQSession,
                                idQuestion, pszJsonResponse ? pszJsonResponse : "");
        },
        [&](CqSession& s, CqStatus& st) {
            // A null response becomes an empty string. ppszValidationRet is handed to the session
            // unchecked for the validation text.
            const bool b = s.AnswerQuestionForm(idQuestion, pszJsonResponse ? pszJsonResponse : "", ppszValidationRet, st);
            s.GetEngine().CountAnswer();
            return b;
        });
}

VEXAAPI QBOOL QChangeAnswer(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t* pErc)
{
    // A changed answer is not counted through CountAnswer, unlike the three answer exports above.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, idAnswer] {
            return vexa::Format("QChangeAnswer <hQSession=x%x> <idQuestion=%d> <idAnswer=%d>\n", hQSession, idQuestion,
                                idAnswer);
        },
        [&](CqSession& s, CqStatus& st) { return s.ChangeAnswer(idQuestion, idAnswer, st); });
}

VEXAAPI QBOOL QChangeAnswerField(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                 const char* pszValue, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, idQuestion, idAnswer, idField] {
            // The entering line reuses the QChangeAnswer name and adds idField; the value text is
            // not logged.
            return vexa::Format("QChangeAnswer <hQSession=x%x> <idQuestion=%d> <idAnswer=%d> <idField = %d>\n",
                                hQSession, idQuestion, idAnswer, idField);
        },
        [&](CqSession& s, CqStatus& st) {
            // A null value is passed on as an empty string.
            return s.ChangeAnswerField(idQuestion, idAnswer, idField, pszValue ? pszValue : "", st);
        });
}

VEXAAPI QBOOL QProcessAnswers(QHSESSION hQSession, int32_t* pErc)
{
    // Processing is done in the session; this body adds nothing beyond the frame.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QProcessAnswers", hQSession),
                           [&](CqSession& s, CqStatus& st) { return s.ProcessAnswers(st); });
}

VEXAAPI QBOOL QCanUndoProcessAnswers(QHSESSION hQSession, int32_t* pErc)
{
    // The QBOOL result itself is the answer to whether an undo is possible.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QCanUndoProcessAnswers", hQSession),
                           [&](CqSession& s, CqStatus& st) { return s.CanUndoProcessAnswers(st); });
}

VEXAAPI QBOOL QUndoProcessAnswers(QHSESSION hQSession, int32_t* pErc)
{
    // Reverses the last processing step in the session.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QUndoProcessAnswers", hQSession),
                           [&](CqSession& s, CqStatus& st) { return s.UndoProcessAnswers(st); });
}

// --- interview cursor -------------------------------------------------------------------

VEXAAPI QBOOL QGetInterviewCursor(QHSESSION hQSession, int32_t* piQuestionOverallRet, QBOOL* pbCompleteRet,
                                  int32_t* pErc)
{
    // The leaving line logs the overall question index, or 0 without an out-pointer. The
    // completion flag is not logged.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetInterviewCursor", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.GetInterviewCursor(piQuestionOverallRet, pbCompleteRet, st); },
        [piQuestionOverallRet](QBOOL b, int32_t erc) {
            // The index is read after the call, whether or not it succeeded.
            return VexaLeaveText(
                b, erc, vexa::Format(" <iQuestionOverallRet=%d>", piQuestionOverallRet ? *piQuestionOverallRet : 0));
        });
}

VEXAAPI QBOOL QSetInterviewCursor(QHSESSION hQSession, int32_t moveCommand, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [hQSession, moveCommand] {
            // moveCommand is logged and passed on unchanged; the session interprets it.
            return vexa::Format("QSetInterviewCursor <hQSession=x%x> <moveCommand=%d>\n", hQSession, moveCommand);
        },
        [&](CqSession& s, CqStatus& st) { return s.SetInterviewCursor(moveCommand, st); });
}

// --- screening data -----------------------------------------------------------------------

VEXAAPI QBOOL QGetScreeningData(QHSESSION hQSession, QScreeningDataInfo* pInfo, int32_t* pErc)
{
    // The caller's record is handed to the session, which fills it.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetScreeningData", hQSession),
                           [&](CqSession& s, CqStatus& st) { return s.GetScreeningData(pInfo, st); });
}

VEXAAPI QBOOL QSetScreeningData(QHSESSION hQSession, const QScreeningDataInfo* pInfo, int32_t* pErc)
{
    // The caller's record is only passed on; the session reads it.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QSetScreeningData", hQSession),
                           [&](CqSession& s, CqStatus& st) { return s.SetScreeningData(pInfo, st); });
}

VEXAAPI QBOOL QGetScreeningProperty(QHSESSION hQSession, const char* pszKey, QScreeningPropertyInfo* pInfo,
                                    int32_t* pErc)
{
    // pszKey is passed on as given, unlike the answer texts above, which are replaced by "" when
    // null.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetScreeningProperty", hQSession),
                           [&](CqSession& s, CqStatus& st) { return s.GetScreeningProperty(pszKey, pInfo, st); });
}

}  // extern "C"
