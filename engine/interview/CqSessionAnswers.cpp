// Recording the patient's answers on the current page.
#include "CqDataFile.h"
#include "CqEngine.h"
#include "CqInterviewState.h"
#include "CqLogFileManager.h"
#include "CqQuestion.h"
#include "CqSession.h"
#include "CqStatus.h"

namespace {

constexpr int32_t kErcBadQuestion = 119;
constexpr int32_t kErcBadAnswer = 177;

}  // namespace

int32_t CqSession::FindPageQuestion(int32_t idQuestion)
{
    // The page holds one question set's questions; a walk is short.
    CqInterviewState& state = Interview();
    for (int32_t i = 0; i < state.m_arrPageQuestions.GetSize(); ++i)
        if (state.m_arrPageQuestions.GetAt(i)->GetQuestionId() == idQuestion)
            return i;
    return -1;
}

bool CqSession::AnswerQuestion(int32_t idQuestion, int32_t idAnswer, CqStatus& status)
{
    status.Reset();
    CqInterviewState& state = Interview();
    const int32_t i = FindPageQuestion(idQuestion);
    if (i < 0) {
        status.SetErc(kErcBadQuestion);
        return false;
    }
    if (CqLogFileManager* pLogs = m_engine.GetLogFileManager())
        pLogs->CountQuestion(idQuestion);
    const auto slot = static_cast<size_t>(i);
    if (idAnswer == -1) {
        state.m_arrPageAnswers[slot] = nullptr;
        return true;
    }
    if (idAnswer == -2) {
        state.m_arrPageAnswers[slot] = state.m_pAnswerSkipped.get();
        return true;
    }
    CqAnswerPtrArray* pAnswers = nullptr;
    if (!GetDataFile()->GetAnswers(m_language, &pAnswers, status))
        return false;
    const CqAnswer* pAnswer = pAnswers ? pAnswers->Lookup(idAnswer) : nullptr;
    // Only an answer the question offers is recorded: any other would give
    // the page a finding the patient was never shown.
    const CqQuestion* pQuestion = state.m_arrPageQuestions.GetAt(i)->GetQuestion();
    if (pAnswer == nullptr || pQuestion == nullptr || !pQuestion->HasAnswer(idAnswer)) {
        status.SetErc(kErcBadAnswer);
        return false;
    }
    state.m_arrPageAnswers[slot] = pAnswer;
    return true;
}
