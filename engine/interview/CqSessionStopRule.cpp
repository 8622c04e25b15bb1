/*
 * Implements the early-stop rule. Apply keeps a running tally over the result items, decides once
 * per question whether it counts, and calls Stop when the positive share reaches the threshold. A
 * subscription to result-item notices clears the tally on every change except merged risks.
 */
#include "interview/CqSessionStopRule.h"

#include "interview/CqResultItem.h"
#include "interview/CqResultItemNotice.h"
#include "interview/CqSessionToDo.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "services/CqStatus.h"

namespace {

// A question counts only when fewer than this percent of its choices are Positive: with 3 of 4
// Positive, 3*100/4 = 75 does not count, and with 2 of 4 (50) it does.
constexpr int32_t kMostlyPositivePercent = 75;

// Control questions and questions whose choices are mostly Positive say
// nothing about a patient who answers Positive to everything. A question
// without answer choices has no share of Positive ones and is not counted.
bool CountsForStopRule(const CqQuestion& question)
{
    if (question.GetControl())
        return false;
    const CqAnswerSet* pSet = question.GetAnswerSet();
    const int32_t nAnswers = pSet ? pSet->GetAnswerCount() : 0;
    if (nAnswers == 0)
        return false;
    int32_t nPositiveChoices = 0;
    for (const CqAnswer* p : pSet->GetAnswers())
        if (p != nullptr && p->GetCategory() == CqAnswer::catPositive)
            ++nPositiveChoices;
    // Integer division truncates, so 2 of 3 Positive gives 66.
    return nPositiveChoices * 100 / nAnswers < kMostlyPositivePercent;
}

}  // namespace

CqSessionStopRule::CqSessionStopRule(CqSessionToDo& toDo, CqResultItemNotice& notice) : m_toDo(toDo)
{
    // Other changes can remove or replace items, so the next Apply counts from the start.
    notice.Subscribe([this](CqResultItemChange change) {
        if (change != CqResultItemChange::kRisksMerged)
            ForgetTally();
    });
}

void CqSessionStopRule::ForgetTally()
{
    m_nScanned = 0;
    m_pLastScanned = nullptr;
}

void CqSessionStopRule::Apply(const CqResultItemPtrArray& items, bool bFormsClient)
{
    // After Stop the rule is disarmed, so later calls return here; below the minimum item count
    // nothing is tallied yet.
    if (!m_bArmed || items.GetSize() < m_nCountQuestionsMin || bFormsClient)
        return;
    const std::vector<CqResultItem*>& all = items.GetElements();
    // A shorter list, or a different item at the last scanned position, means the part already
    // counted has changed, so the tally starts over.
    if (m_nScanned > items.GetSize() ||
        (m_nScanned > 0 && all[static_cast<size_t>(m_nScanned - 1)] != m_pLastScanned)) {
        m_nScanned = 0;
    }
    if (m_nScanned == 0)
        m_nCounted = m_nPositive = 0;
    for (size_t i = static_cast<size_t>(m_nScanned); i < all.size(); ++i) {
        const CqResultItem* pItem = all[i];
        const CqThreadedQuestion* pEntry = pItem ? pItem->GetThreadedQuestion() : nullptr;
        const CqQuestion* pQuestion = pEntry ? pEntry->GetQuestion() : nullptr;
        if (pQuestion == nullptr)
            continue;
        // Each question is judged only on first sight; the cached verdict serves every later item
        // that asks it.
        auto [it, bNew] = m_mapCounts.try_emplace(pQuestion, false);
        if (bNew)
            it->second = CountsForStopRule(*pQuestion);
        if (!it->second)
            continue;
        ++m_nCounted;
        if (pItem->IsPositive())
            ++m_nPositive;
    }
    m_nScanned = items.GetSize();
    m_pLastScanned = all.empty() ? nullptr : all.back();
    // For example, 120 positive out of 160 counted gives 75, which meets the default 75 and stops
    // the interview.
    if (m_nCounted > 0 && m_nPositive > 0 && m_nPositive * 100 / m_nCounted >= m_nPercentQuestionsPositive && m_bArmed)
        Stop();
}

void CqSessionStopRule::Stop(bool bQueueDone)
{
    m_toDo.StopAsking(bQueueDone);
    // The follow-up set is queued after the list is emptied, so it is what remains to ask; its
    // status is not checked.
    if (m_idQSetFollowup != -1) {
        CqStatus statusFollowup;
        m_toDo.AddToDoQSet(m_idQSetFollowup, statusFollowup, false);
    }
    m_bArmed = false;
    m_bInterviewStopped = true;
}
