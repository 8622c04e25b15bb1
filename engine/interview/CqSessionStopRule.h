#pragma once
// The rule that ends an interview early: once at least a minimum of
// questions is answered and a share of them positive, the to-do list is
// emptied and only the follow-up set is asked. The e-visit rule ends the
// interview through the same Stop().
#include <cstdint>
#include <unordered_map>

class CqQuestion;
class CqResultItem;
class CqResultItemNotice;
class CqResultItemPtrArray;
class CqSessionToDo;

class CqSessionStopRule {
public:
    CqSessionStopRule(CqSessionToDo& toDo, CqResultItemNotice& notice);
    CqSessionStopRule(const CqSessionStopRule&) = delete;
    CqSessionStopRule& operator=(const CqSessionStopRule&) = delete;

    // Counts the items the tally has not seen yet and stops the interview
    // when the rule is met. A client in form mode is never stopped.
    void Apply(const CqResultItemPtrArray& items, bool bFormsClient);
    // Ends the interview: the to-do list emptied (with bQueueDone the
    // questionnaire queue marked done as well), the follow-up set queued
    // and the rule disarmed.
    void Stop(bool bQueueDone = false);
    bool IsStopped() const { return m_bInterviewStopped; }
    // The stopped flag of a restored state exchange.
    void RestoreStopped(bool bStopped) { m_bInterviewStopped = bStopped; }
    // A question set marked for e-visits switches the e-visit checker on for
    // the rest of the session (CqSessionDerived applies its rules).
    void SwitchOnEvisitRules() { m_bEvisitRulesOn = true; }
    bool AreEvisitRulesOn() const { return m_bEvisitRulesOn; }

private:
    // Items were removed or changed: the tally counts afresh.
    void ForgetTally();

    CqSessionToDo& m_toDo;
    // Whether the rule counts a question (knowledge-base questions do not
    // change, so each is judged once).
    std::unordered_map<const CqQuestion*, bool> m_mapCounts;
    // The tally over the first m_nScanned result items, so each page adds
    // only its own items; the last item scanned is checked too.
    int32_t m_nScanned = 0;
    const CqResultItem* m_pLastScanned = nullptr;
    int32_t m_nCounted = 0;
    int32_t m_nPositive = 0;
    // At least this many questions asked, and this share of them positive,
    // ends the interview (once armed).
    int32_t m_nCountQuestionsMin = 150;
    int32_t m_nPercentQuestionsPositive = 75;
    bool m_bArmed = true;
    int32_t m_idQSetFollowup = -1;
    bool m_bInterviewStopped = false;
    bool m_bEvisitRulesOn = false;
};
