#pragma once
// Recording answers: the answers of the page being asked (choices, field
// values, form responses), the questions processed so far with their
// answers, changes of answers already processed, and the undo stack: each
// page build pushes a snapshot of the interview's position; an undo
// returns to the one before the current page. The interview (CqSessionInterview)
// hands this part the page to record on and does what a change or an undo
// means for the result items and the rest of the session.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "interview/CqAnsweredQuestions.h"
#include "interview/CqUndoSnapshot.h"
#include "model/CqAnswer.h"

class CqAnswer;
class CqInterviewPage;
class CqResultItem;
class CqSharedInterviewSlot;
class CqSession;
class CqSessionToDo;
class CqStatus;

class CqSessionAnswers {
public:
    CqSessionAnswers(CqSession& session, CqSharedInterviewSlot& state, const CqSessionToDo& toDo)
        : m_session(session), m_state(state), m_toDo(toDo)
    {
    }
    CqSessionAnswers(const CqSessionAnswers&) = delete;
    CqSessionAnswers& operator=(const CqSessionAnswers&) = delete;

    // The questions processed so far with their answers, this part's own.
    CqAnsweredQuestions& Answered() { return m_answered; }
    const CqAnsweredQuestions& Answered() const { return m_answered; }

    bool AnswerQuestion(CqInterviewPage& page, int32_t idQuestion, int32_t idAnswer, CqStatus& status);
    // Records a copy of the answer, owned by the session, holding the typed
    // value of one field; later fields of the same answer land in that copy.
    [[nodiscard]] bool AnswerQuestionField(CqInterviewPage& page, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                           const std::string& value, CqStatus& status);
    // *ppszValidation (may be null) receives the validation text: empty when
    // the response is valid; it stays valid until the next call of it.
    [[nodiscard]] bool AnswerQuestionForm(int32_t idQuestion, const std::string& response, const char** ppszValidation,
                                          CqStatus& status);
    // Another answer for a question already processed, at each of its
    // answered positions; *ppNew gets the answer. The result items are the
    // caller's.
    [[nodiscard]] bool ChangeAnswer(int32_t idQuestion, int32_t idAnswer, const CqAnswer*& pNew, CqStatus& status);
    [[nodiscard]] bool ChangeAnswerField(int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                         const std::string& value, CqStatus& status);

    // TRUE when there is a page before the current one to return to; 215
    // when the first page is shown or none was built.
    [[nodiscard]] bool CanUndoProcessAnswers(CqStatus& status);
    // A snapshot of the position for the page being built.
    void PushUndoState();
    // The page just built was never shown: its snapshot goes.
    void DropTopUndoState() { delete m_arrUndoStates.Pop(); }
    // The snapshot an undo returns to, taken off the stack with the current
    // page's above it (cItemsAtTop gets that one's result-item count); a
    // snapshot taken with nothing queued (the start set came next) has
    // nothing to go back to and is passed over. Null when none is left.
    std::unique_ptr<CqUndoSnapshot> PopUndoTarget(int32_t& cItemsAtTop);
    // The answers of the result items [iFrom, iEnd) an undo removes, kept
    // by position for the rebuild of their page.
    void RememberPrefill(const std::vector<CqResultItem*>& items, int32_t iFrom, int32_t iEnd);
    const CqUndoSnapshotStack& GetUndoStates() const { return m_arrUndoStates; }
    // The undo stack and pre-selected answers of a restored state exchange.
    void RestoreUndoStates(std::vector<std::unique_ptr<CqUndoSnapshot>> snapshots, std::vector<int32_t> prefill);
    // The answers an undone page had, by position, for its rebuild; the
    // rebuild forgets them.
    const std::vector<int32_t>& GetPrefillAnswerIds() const { return m_arrPrefillAnswerIds; }
    void ForgetPrefillAnswerIds() { m_arrPrefillAnswerIds.clear(); }
    // The session's own copy of an answer with field values; null if none.
    const CqAnswer* FindFieldAnswer(int32_t idQSet, int32_t idQuestion, int32_t idAnswer) const;

private:
    CqAnswer* SetFieldAnswer(int32_t idQSet, int32_t idQuestion, int32_t idAnswer, std::unique_ptr<CqAnswer> pCopy);
    CqAnswer* OwnedFieldAnswer(const CqAnswer* pAnswer);

    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    const CqSessionToDo& m_toDo;
    CqAnsweredQuestions m_answered;
    std::vector<int32_t> m_arrPrefillAnswerIds;
    // One snapshot per page build; the top one is the current page's.
    CqUndoSnapshotStack m_arrUndoStates;
    // The session's own copies of answers carrying field values, by key.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::unique_ptr<CqAnswer>> m_mapFieldAnswers;
    std::vector<std::unique_ptr<CqAnswer>> m_arrUnkeyedFieldAnswers;
    // The text the last form answer handed out; empty after a valid one.
    std::string m_strFormValidation;
};
