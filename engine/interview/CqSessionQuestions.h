#pragma once
// The questions of the current page and of the interview so far, their
// records for hosts, and the preview of the questions still to come.
#include <cstdint>
#include <string>
#include <vector>

#include "vexa/vexaapi.h"

class CqAnswer;
class CqAnsweredQuestions;
class CqSessionPages;
class CqSessionToDo;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;

class CqSessionQuestions {
public:
    CqSessionQuestions(CqSession& session, CqSharedInterviewSlot& state, CqSessionPages& pages,
                       const CqSessionToDo& toDo, const CqAnsweredQuestions& answered)
        : m_session(session), m_state(state), m_pages(pages), m_toDo(toDo), m_answered(answered)
    {
    }
    CqSessionQuestions(const CqSessionQuestions&) = delete;
    CqSessionQuestions& operator=(const CqSessionQuestions&) = delete;

    [[nodiscard]] bool GetCurrentQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    // The question at the cursor; the interview builds the cursor's first
    // page before (CqSessionInterview::StartCursor).
    [[nodiscard]] bool GetCurrentQuestion(int32_t* pidQuestion, QQuestionInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool GetQuestionInfo(int32_t idQuestion, QQuestionInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool GetAnswerInfo(int32_t idAnswer, QAnswerInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool GetQuestionDoneAt(int32_t iQuestion, int32_t* pidQuestion, CqStatus& status);
    [[nodiscard]] bool GetQuestionsDoneCount(int32_t* pcQuestions, CqStatus& status);
    [[nodiscard]] bool GetPreviewQuestions(const char** ppszText, bool bApplyDetailLevels, CqStatus& status);

    // The texts a result item of a form question carries, as the
    // question's form renders them: the values of its response, and an
    // answer's label and value. A question without a form of the session
    // leaves the outputs as they were.
    void GetQuestionFormValueTexts(int32_t idQuestion, std::vector<std::string>& texts) const;
    void GetQuestionFormAnswerTexts(int32_t idQuestion, const CqAnswer& answer, std::string& labelText,
                                    std::string& valueText) const;

private:
    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    CqSessionPages& m_pages;
    const CqSessionToDo& m_toDo;
    const CqAnsweredQuestions& m_answered;
    std::string m_strPreviewQuestions;
};
