/*
 * Keeps two parallel lists, the processed questions and their answers, plus a map from question id
 * to the first position where that id appears. Append adds to all three. TruncateTo cuts the lists
 * back and drops only map entries that point at removed positions. Restore replaces both lists and
 * rebuilds the map. The lists may differ in length, so FindAll returns nothing when they do.
 */
#include "interview/CqAnsweredQuestions.h"

#include <algorithm>

CqAnsweredQuestions::CqAnsweredQuestions()
{
    // The array holds pointers it does not delete.
    m_arrQuestions.SetOwnsElements(false);
}

void CqAnsweredQuestions::Append(CqThreadedQuestion* pEntry, const CqAnswer* pAnswer)
{
    // The position is the size before Add, and emplace keeps an existing entry: id 5 appended at 2
    // and again at 7 stays mapped to 2.
    m_mapFirst.emplace(pEntry->GetQuestionId(), m_arrQuestions.GetSize());
    m_arrQuestions.Add(pEntry);
    m_arrAnswers.push_back(pAnswer);
}

int32_t CqAnsweredQuestions::FindFirst(int32_t idQuestion) const
{
    auto it = m_mapFirst.find(idQuestion);
    return it != m_mapFirst.end() ? it->second : -1;
}

std::vector<size_t> CqAnsweredQuestions::FindAll(int32_t idQuestion) const
{
    std::vector<size_t> positions;
    const int32_t n = m_arrQuestions.GetSize();
    if (m_arrAnswers.size() != static_cast<size_t>(n))
        return positions;
    for (int32_t i = 0; i < n; ++i) {
        const CqThreadedQuestion* p = m_arrQuestions.GetAt(i);
        if (p != nullptr && p->GetQuestionId() == idQuestion)
            positions.push_back(static_cast<size_t>(i));
    }
    return positions;
}

// A removed position leaves the index only where the index points at it:
// an earlier answer of the same question stays the first.
void CqAnsweredQuestions::TruncateTo(int32_t cQuestions, int32_t cAnswers)
{
    cQuestions = std::max(cQuestions, 0);
    cAnswers = std::max(cAnswers, 0);
    const int32_t nQuestions = m_arrQuestions.GetSize();
    if (cQuestions < nQuestions) {
        // For example, truncating 5 questions to 3 with id 5 at positions 2 and 4 removes nothing
        // from the map, because the entry points at 2.
        for (int32_t i = cQuestions; i < nQuestions; ++i) {
            const CqThreadedQuestion* p = m_arrQuestions.GetAt(i);
            if (p == nullptr)
                continue;
            auto it = m_mapFirst.find(p->GetQuestionId());
            if (it != m_mapFirst.end() && it->second == i)
                m_mapFirst.erase(it);
        }
        m_arrQuestions.SetSize(cQuestions);
    }
    if (static_cast<size_t>(cAnswers) < m_arrAnswers.size())
        m_arrAnswers.resize(static_cast<size_t>(cAnswers));
}

void CqAnsweredQuestions::Restore(const std::vector<CqThreadedQuestion*>& questions,
                                  std::vector<const CqAnswer*> answers)
{
    m_arrQuestions.RemoveAll();
    for (CqThreadedQuestion* p : questions)
        m_arrQuestions.Add(p);
    m_arrAnswers = std::move(answers);
    // The answers are padded with nulls, or cut, to the question count.
    m_arrAnswers.resize(static_cast<size_t>(m_arrQuestions.GetSize()), nullptr);
    m_mapFirst.clear();
    // Emplacing in ascending order keeps the first position of a repeated id.
    for (int32_t i = 0; i < m_arrQuestions.GetSize(); ++i)
        if (const CqThreadedQuestion* p = m_arrQuestions.GetAt(i))
            m_mapFirst.emplace(p->GetQuestionId(), i);
}
