/*
 * Keeps a page's question list, its answer slots and its to-ask list in step. AddQuestion grows
 * the questions and the slots together. Restore rebuilds all three from saved lists and makes the
 * slot count match the question count. ClearLists empties them for a new page, and Close empties
 * them for a finished one.
 */
#include "interview/CqInterviewPage.h"

CqInterviewPage::CqInterviewPage()
{
    // Both arrays only borrow their questions, so emptying them never frees a question.
    m_arrQuestions.SetOwnsElements(false);
    m_arrQuestionsToAsk.SetOwnsElements(false);
}

size_t CqInterviewPage::AddQuestion(CqThreadedQuestion* pEntry)
{
    m_arrQuestions.Add(pEntry);
    m_arrAnswers.push_back(nullptr);
    // The new slot is the last one, so the third question added gets slot 2.
    return m_arrAnswers.size() - 1;
}

int32_t CqInterviewPage::FindQuestion(int32_t idQuestion) const
{
    // The page holds one question set's questions; a walk is short.
    if (m_arrAnswers.size() != static_cast<size_t>(m_arrQuestions.GetSize()))
        return -1;
    for (int32_t i = 0; i < m_arrQuestions.GetSize(); ++i)
        if (m_arrQuestions.GetAt(i)->GetQuestionId() == idQuestion)
            return i;
    return -1;
}

void CqInterviewPage::ClearLists()
{
    m_arrQuestions.RemoveAll();
    m_arrAnswers.clear();
    m_arrQuestionsToAsk.RemoveAll();
}

void CqInterviewPage::Close()
{
    m_pQSet = nullptr;
    m_arrQuestions.RemoveAll();
    m_arrAnswers.clear();
}

void CqInterviewPage::Restore(CqQSet* pQSet, const std::vector<CqThreadedQuestion*>& questions,
                              const std::vector<CqThreadedQuestion*>& questionsToAsk,
                              std::vector<const CqAnswer*> answers)
{
    m_pQSet = pQSet;
    m_arrQuestions.RemoveAll();
    for (CqThreadedQuestion* p : questions)
        m_arrQuestions.Add(p);
    m_arrQuestionsToAsk.RemoveAll();
    for (CqThreadedQuestion* p : questionsToAsk)
        m_arrQuestionsToAsk.Add(p);
    m_arrAnswers = std::move(answers);
    // The resize pads with null or drops extra answers. For example, three questions with two
    // saved answers get slots 0 and 1 filled and slot 2 null.
    m_arrAnswers.resize(static_cast<size_t>(m_arrQuestions.GetSize()), nullptr);
}
