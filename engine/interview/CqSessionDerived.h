#pragma once
// The results derived from all answers, rebuilt after every change of
// them: PED-code values, e-visit rules, observations, form fields, medical
// conditions, MedWords, care plans and health risks; and the smart nodes
// of question-set groups.
#include <cstdint>
#include <vector>

class CqQSet;
class CqQSetGroup;
class CqSession;

class CqSessionDerived {
public:
    explicit CqSessionDerived(CqSession& session) : m_session(session) {}
    CqSessionDerived(const CqSessionDerived&) = delete;
    CqSessionDerived& operator=(const CqSessionDerived&) = delete;

    // The results derived from all answers, after every change of them.
    void UpdateDerivedResults();
    // Care plans and health risks from the result items; without rules,
    // risks or result items the screening keeps what it had.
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
    // Once a question set has switched the checker on: the first e-visit
    // rule an answer matches sets the e-visit status and ends the interview;
    // none clears the status.
    void ApplyEvisitRules();
    // The smart node the placeholder names, run on the group's member ids.
    void RunGroupSmartNode(CqQSet* pPlaceholder, CqQSetGroup* pGroup, std::vector<int32_t>& ids);

private:
    friend class CqSession;

    CqSession& m_session;
};
