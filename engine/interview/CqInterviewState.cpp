/*
 * Sets up an interview state in which only the category copies are owned by their array. The two
 * shared answers are made here and last as long as the state.
 */
#include "interview/CqInterviewState.h"

CqInterviewState::CqInterviewState()
{
    m_arrDoneQSets.SetOwnsElements(false);
    m_arrQSetGroups.SetOwnsElements(false);
    m_arrPageQuestions.SetOwnsElements(false);
    m_arrQuestionsToAsk.SetOwnsElements(false);
    m_arrAnsweredQuestions.SetOwnsElements(false);
    m_arrQCategories.SetOwnsElements(true);
    m_pAnswerSkipped = std::make_unique<CqAnswer>();
    m_pAnswerSkipped->Set(-2, CqAnswer::catSkipped, "Skipped");
    m_pAnswerFormEmpty = std::make_unique<CqAnswer>();
    m_pAnswerFormEmpty->Set(-3, CqAnswer::catNoAnswer, "");
}

CqInterviewState::~CqInterviewState() = default;
