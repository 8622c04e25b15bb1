#pragma once
// The page being asked: its question set, its questions with one answer
// slot each (null until answered), and those of them still to be asked
// (the others were answered on an earlier page). The page part owns it;
// the parts that record and process answers work on it through these
// operations. None of the lists owns what it holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/CqThreadedQuestionPtrArray.h"

class CqAnswer;
class CqQSet;

class CqInterviewPage {
public:
    CqInterviewPage();
    CqInterviewPage(const CqInterviewPage&) = delete;
    CqInterviewPage& operator=(const CqInterviewPage&) = delete;

    // The question set of the page; null when no page is pending.
    CqQSet* GetQSet() const { return m_pQSet; }
    void SetQSet(CqQSet* pQSet) { m_pQSet = pQSet; }

    const CqThreadedQuestionPtrArray& GetQuestions() const { return m_arrQuestions; }
    const CqThreadedQuestionPtrArray& GetQuestionsToAsk() const { return m_arrQuestionsToAsk; }
    // One slot per question, in the same order.
    const std::vector<const CqAnswer*>& GetAnswers() const { return m_arrAnswers; }
    // The answer at a slot; null beyond the slots.
    const CqAnswer* GetAnswer(size_t slot) const { return slot < m_arrAnswers.size() ? m_arrAnswers[slot] : nullptr; }
    void SetAnswer(size_t slot, const CqAnswer* pAnswer) { m_arrAnswers[slot] = pAnswer; }

    // A question with an empty answer slot; returns the slot.
    size_t AddQuestion(CqThreadedQuestion* pEntry);
    void AddQuestionToAsk(CqThreadedQuestion* pEntry) { m_arrQuestionsToAsk.Add(pEntry); }
    // The slot of the question on the page; -1 when it is not there or the
    // slots do not match the questions.
    int32_t FindQuestion(int32_t idQuestion) const;
    // Every question on the page was answered before: nothing to ask.
    bool IsAnsweredBefore() const { return !m_arrQuestions.IsEmpty() && m_arrQuestionsToAsk.IsEmpty(); }

    // Empties the three lists for a new page (the set stays).
    void ClearLists();
    // The page is done with or discarded: no set, no questions, no answers;
    // the questions to ask stay for the cursor and the host.
    void Close();
    // The page as a restored state exchange holds it; the answer slots are
    // made to match the questions.
    void Restore(CqQSet* pQSet, const std::vector<CqThreadedQuestion*>& questions,
                 const std::vector<CqThreadedQuestion*>& questionsToAsk, std::vector<const CqAnswer*> answers);

private:
    CqQSet* m_pQSet = nullptr;
    CqThreadedQuestionPtrArray m_arrQuestions;
    CqThreadedQuestionPtrArray m_arrQuestionsToAsk;
    std::vector<const CqAnswer*> m_arrAnswers;
};
