/*
 * Makes the session's shared interview state on first request. When a knowledge base with
 * categories is bound, a gap-free copy of its categories goes to the screening data, while the
 * state itself reads the knowledge base's list until a detail level changes.
 */
#include "interview/CqSharedInterviewSlot.h"

#include <utility>
#include <vector>

#include "interview/CqSharedInterviewState.h"
#include "kbfiles/CqDataFile.h"

CqSharedInterviewSlot::CqSharedInterviewSlot() = default;

CqSharedInterviewSlot::~CqSharedInterviewSlot() = default;

CqSharedInterviewState& CqSharedInterviewSlot::Make()
{
    m_pState = std::make_unique<CqSharedInterviewState>();
    CqSharedInterviewState& state = *m_pState;
    // The session's categories carry its own detail levels.
    if (m_pData != nullptr && m_pData->GetQCategories() != nullptr) {
        std::vector<CqQSetCategory> copies;
        // Growing would copy every category again (it has no move).
        copies.reserve(static_cast<size_t>(m_pData->GetQCategories()->GetSize()));
        for (const CqQSetCategory* p : *m_pData->GetQCategories())
            if (p != nullptr)
                copies.push_back(*p);
        state.ShareQCategories(*m_pData->GetQCategories());
        state.m_screeningData.Categories().SetQCategories(std::move(copies));
    }
    return state;
}
