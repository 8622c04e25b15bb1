#pragma once
// The interview: the one place that runs the page cycle, in its order.
// It builds the next page (and moves the question-at-a-time cursor),
// records the patient's answers on it, processes it, changes answers
// already processed, and goes back a page. The parts it drives own their
// state and never call each other across the cycle: the to-do list hands
// out what is asked next, the page part builds the page, the answers part
// records answers and keeps the undo stack and the answered list, the
// processing part turns a page into result items and branches, the stop
// rule ends the interview early, and the derived results follow every
// change. The queries of the C interface stay with the parts.
#include <cstdint>
#include <string>
#include <vector>

#include "vexa/vexaapi.h"

class CqResultItemNotice;
class CqSession;
class CqSessionAnswers;
class CqSessionDerived;
class CqSessionPages;
class CqSessionProcess;
class CqSessionToDo;
class CqSharedInterviewSlot;
class CqStatus;
class CqQuestionnaireQueueItem;

class CqSessionInterview {
public:
    CqSessionInterview(CqSession& session, CqSharedInterviewSlot& state, const CqResultItemNotice& notice,
                       CqSessionToDo& toDo, CqSessionPages& pages, CqSessionAnswers& answers, CqSessionProcess& process,
                       CqSessionDerived& derived);
    CqSessionInterview(const CqSessionInterview&) = delete;
    CqSessionInterview& operator=(const CqSessionInterview&) = delete;

    // --- what is asked ---
    bool AddToDoQSet(int32_t idQSet, bool bAskLast, CqStatus& status);
    [[nodiscard]] bool AddComplaint(const QComplaintInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool UpdateQuestionnaireQueue(int32_t iInsertAt,
                                                const std::vector<CqQuestionnaireQueueItem>& newItems,
                                                int32_t iRemoveAt, int32_t cRemove, int32_t* pcItemsRet,
                                                const QQueueItemInfo** ppItemsRet, CqStatus& status);

    // --- building the next page ---
    // A page whose questions were all answered before is processed at once
    // with those answers, and the page after it is built in its place. The
    // id array stays valid until the next page is built.
    [[nodiscard]] bool GetNextQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    // The first page of the question-at-a-time cursor, built once.
    [[nodiscard]] bool StartCursor(CqStatus& status);
    // One question forward (processing the page and building the next at
    // its end) or back (undoing a page at its start).
    [[nodiscard]] bool SetInterviewCursor(int32_t nMove, CqStatus& status);

    // --- recording answers on the page ---
    bool AnswerQuestion(int32_t idQuestion, int32_t idAnswer, CqStatus& status);
    [[nodiscard]] bool AnswerQuestionField(int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                           const std::string& value, CqStatus& status);
    [[nodiscard]] bool AnswerQuestionForm(int32_t idQuestion, const std::string& response, const char** ppszValidation,
                                          CqStatus& status);
    // A question already processed takes another answer: its answered
    // entries and every result item of it, then the derived results.
    [[nodiscard]] bool ChangeAnswer(int32_t idQuestion, int32_t idAnswer, CqStatus& status);
    [[nodiscard]] bool ChangeAnswerField(int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                         const std::string& value, CqStatus& status);

    // --- processing the page ---
    bool ProcessAnswers(CqStatus& status);

    // --- undo ---
    // TRUE when there is a page before the current one to return to.
    [[nodiscard]] bool CanUndo(CqStatus& status);
    // Returns to the page before the current one; the next page build
    // rebuilds it with its answers pre-selected.
    [[nodiscard]] bool Undo(CqStatus& status);

private:
    // Gives each result item of the question its changed answer and fills
    // it again.
    template <typename SetAnswerFn>
    void RefillResultItems(int32_t idQuestion, SetAnswerFn setAnswer);

    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    const CqResultItemNotice& m_notice;
    CqSessionToDo& m_toDo;
    CqSessionPages& m_pages;
    CqSessionAnswers& m_answers;
    CqSessionProcess& m_process;
    CqSessionDerived& m_derived;
};
