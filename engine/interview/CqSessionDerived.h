#pragma once
// The results derived from all answers, brought up to date after every
// change of them: PED-code values, e-visit rules, observations, form
// fields, medical conditions, MedWords, care plans, scales and health
// risks.
//
// A page rebuilds only the lists that an item it added, removed or changed
// feeds (CqDerivedChanges), and of the scales only those of the changed
// items' codes (CqSessionScales): the lists come out as a full recompute
// (RecomputeAll) gives them.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interview/CqDerivedChanges.h"
#include "risk/CqCarePlanWorkingSet.h"
#include "scales/CqScalePatient.h"

class CqQSet;
class CqQSetGroup;
class CqResultItem;
class CqResultItemNotice;
class CqSharedInterviewSlot;
class CqSession;
class CqSessionScales;
class CqSessionStopRule;
class CqSessionToDo;

class CqSessionDerived {
public:
    CqSessionDerived(CqSession& session, CqSharedInterviewSlot& state, CqResultItemNotice& notice,
                     CqSessionScales& scales, CqSessionStopRule& stopRule, const CqSessionToDo& toDo);
    CqSessionDerived(const CqSessionDerived&) = delete;
    CqSessionDerived& operator=(const CqSessionDerived&) = delete;

    // The results derived from all answers, after every change of them:
    // the lists the changed items feed.
    void UpdateDerivedResults();
    // Every list rebuilt from all answers, as though nothing was known.
    void RecomputeAll();
    // The next update rebuilds every list (the health risks were changed
    // from outside the update, the complaints' MedWords grew, ...).
    void Invalidate() { m_changes.Invalidate(); }
    // Care plans and health risks from the result items; without rules,
    // risks or result items the screening keeps what it had. The care plans
    // kept between pages: only the rules with an item of a question whose
    // answers changed are computed again.
    void UpdateCarePlans();
    void UpdateHealthRisks();
    // Weight, height, comments, insurance and historian from the PED codes
    // of the answers; a later item overwrites an earlier one.
    void ApplyPEDCodeAnswers();
    // Rebuilt from the detail records (form-field maps) of the answers;
    // with no answer the lists are empty (MedWords: the complaints' alone).
    void UpdateLogicianObservations();
    void UpdateFormFieldResults();
    void UpdateMedicalConditions();
    void UpdateMedWords();
    // Once a question set has switched the checker on (the stop rule
    // keeps the switch): the first e-visit rule an answer matches sets the
    // e-visit status and ends the interview; none clears the status.
    void ApplyEvisitRules();

    // The lists an answered item feeds, and its scale codes.
    void ClassifyItem(const CqResultItem& item, CqDerivedItemStamp& stamp) const;
    const CqDerivedChanges& Changes() const { return m_changes; }

private:
    // What the last update saw besides the items.
    struct Seen {
        const void* pData = nullptr;
        uint64_t nReplaceCount = 0;
        size_t cComplaintWords = 0;
        int32_t nGender = -1;
        int32_t nAgeDays = -1;
        bool bOutputAll = false;
    };

    // The care-plan rules with an item of each question id, in rule order
    // (built for m_pRulesData): an answer is looked up in these alone.
    const std::vector<const CqCarePlanRule*>* RulesOfQuestion(int32_t idQuestion) const;

    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    CqSessionScales& m_scales;
    CqSessionStopRule& m_stopRule;
    const CqSessionToDo& m_toDo;
    CqDerivedChanges m_changes;
    Seen m_seen;
    mutable std::unordered_map<int32_t, std::vector<const CqCarePlanRule*>> m_rulesByQuestion;
    mutable const void* m_pRulesData = nullptr;
    // The care plans' working copies; computed afresh at the next update
    // when m_bCarePlansReset (a rebuild, another patient, the switch).
    CqCarePlanWorkingSet m_carePlans;
    bool m_bCarePlansReset = true;
};
