#pragma once
// The questions processed so far in the interview, each with the answer
// recorded for it, in the order processed; a question asked again appears
// again. An index of each question's first position lets a page build look
// earlier answers up without walking the list. Nothing here is owned.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/CqThreadedQuestionPtrArray.h"

class CqAnswer;

class CqAnsweredQuestions {
public:
    CqAnsweredQuestions();
    CqAnsweredQuestions(const CqAnsweredQuestions&) = delete;
    CqAnsweredQuestions& operator=(const CqAnsweredQuestions&) = delete;

    // Appends a processed question with its answer (null: no answer).
    void Append(CqThreadedQuestion* pEntry, const CqAnswer* pAnswer);
    // The first position of the question; -1 when it was never processed.
    int32_t FindFirst(int32_t idQuestion) const;
    // Every position of the question in order; none when the answers do not
    // match the questions.
    std::vector<size_t> FindAll(int32_t idQuestion) const;
    // Cuts the questions and the answers back to those lengths (negative:
    // none); a longer length leaves a list as it is.
    void TruncateTo(int32_t cQuestions, int32_t cAnswers);

    int32_t Size() const { return m_arrQuestions.GetSize(); }
    int32_t AnswerCount() const { return static_cast<int32_t>(m_arrAnswers.size()); }
    bool IsEmpty() const { return m_arrQuestions.IsEmpty(); }
    CqThreadedQuestion* At(int32_t i) const { return m_arrQuestions.GetAt(i); }
    // The answer at a position; null beyond the answers.
    const CqAnswer* AnswerAt(size_t i) const { return i < m_arrAnswers.size() ? m_arrAnswers[i] : nullptr; }
    // Another answer for a position already recorded.
    void SetAnswerAt(size_t i, const CqAnswer* pAnswer) { m_arrAnswers[i] = pAnswer; }
    const CqThreadedQuestionPtrArray& Questions() const { return m_arrQuestions; }
    const std::vector<const CqAnswer*>& Answers() const { return m_arrAnswers; }

    // The lists of a restored state exchange; the answers are made to match
    // the questions and the index is rebuilt.
    void Restore(const std::vector<CqThreadedQuestion*>& questions, std::vector<const CqAnswer*> answers);

private:
    CqThreadedQuestionPtrArray m_arrQuestions;
    std::vector<const CqAnswer*> m_arrAnswers;
    std::unordered_map<int32_t, int32_t> m_mapFirst;
};
