/*
 * Sets up the two stock answers and a category list that starts out sharing the knowledge base's
 * list and turns into owned copies on the first change.
 */
#include "interview/CqSharedInterviewState.h"

CqSharedInterviewState::CqSharedInterviewState()
{
    // Owned copies that OwnQCategories adds are deleted with the list.
    m_arrQCategories.SetOwnsElements(true);
    m_pAnswerSkipped = std::make_unique<CqAnswer>();
    m_pAnswerSkipped->Set(-2, CqAnswer::catSkipped, "Skipped");
    m_pAnswerFormEmpty = std::make_unique<CqAnswer>();
    m_pAnswerFormEmpty->Set(-3, CqAnswer::catNoAnswer, "");
}

CqSharedInterviewState::~CqSharedInterviewState() = default;

void CqSharedInterviewState::ShareQCategories(const CqQSetCategoryPtrArray& kbCategories)
{
    m_pSharedQCategories = &kbCategories;
    for (const CqQSetCategory* p : kbCategories)
        if (p == nullptr) {
            OwnQCategories();
            return;
        }
}

CqQSetCategoryPtrArray& CqSharedInterviewState::OwnQCategories()
{
    if (m_pSharedQCategories != nullptr) {
        const CqQSetCategoryPtrArray& shared = *m_pSharedQCategories;
        // Clearing the pointer first makes QCategories and every later call return the owned list,
        // so the copying happens only once.
        m_pSharedQCategories = nullptr;
        for (const CqQSetCategory* p : shared)
            if (p != nullptr)
                m_arrQCategories.Add(new CqQSetCategory(*p));
    }
    return m_arrQCategories;
}
