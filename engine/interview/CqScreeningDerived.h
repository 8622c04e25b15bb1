#pragma once
// What a screening's answers lead to: MedWords, scales, care plans and
// their rules, observations, form-field results, medical conditions and
// health risks.
#include <cstdint>
#include <string>
#include <vector>

#include "formfields/CqFormFieldTerm.h"
#include "interview/CqScreeningMedWord.h"
#include "model/CqMedicalCondition.h"
#include "risk/CqCarePlanItem.h"
#include "risk/CqCarePlanRule.h"
#include "risk/CqHealthRisk.h"
#include "scales/CqScale.h"
#include "terminology/CqLogicianCodes.h"
#include "vexa/vexaapi.h"

class CqLogFileManager;
class CqStatus;

class CqScreeningDerived {
public:
    CqScreeningDerived() = default;
    CqScreeningDerived(const CqScreeningDerived&) = delete;
    CqScreeningDerived& operator=(const CqScreeningDerived&) = delete;
    ~CqScreeningDerived();
    // Copies every list, the risks deeply.
    void CopyFrom(const CqScreeningDerived& other);
    void Clear();

    const std::vector<CqScreeningMedWord>& GetMedWords() const { return m_arrMedWords; }
    // Stores copies sorted by CqScreeningMedWord::Compare.
    void SetMedWords(const std::vector<CqScreeningMedWord>& words);
    const std::vector<CqScale>& GetScales() const { return m_arrScales; }
    void SetScales(std::vector<CqScale> scales) { m_arrScales = std::move(scales); }
    // For the session's scoring, which changes single scales in place.
    std::vector<CqScale>& GetScalesForUpdate() { return m_arrScales; }
    // 137 null, 138 size, 140 a position past the end.
    bool GetScaleScoreInfo(int32_t iScale, QScaleScoreInfo* pInfo, CqStatus& status) const;
    // The first scale whose dotted id text equals the text, case ignored.
    bool GetScaleTexts(const std::string& idText, std::string& score, std::string& interpretation) const;
    int32_t GetScaleScore(const std::string& idText, int32_t nDefault) const;
    bool HasScale(const std::string& idText) const;
    // Each scale id once in the engine's scales log.
    void CountScales(CqLogFileManager* pLogs) const;

    const std::vector<CqCarePlanItem>& GetCarePlanItems() const { return m_arrCarePlanItems; }
    const std::vector<CqCarePlanRule>& GetCarePlanRules() const { return m_arrCarePlanRules; }
    void SetCarePlanRules(std::vector<CqCarePlanRule> rules) { m_arrCarePlanRules = std::move(rules); }
    // For the session's care plans, kept between pages and changed in place.
    std::vector<CqCarePlanRule>& GetCarePlanRulesForUpdate() { return m_arrCarePlanRules; }
    const std::vector<CqLogicianObservation>& GetLogicianObservations() const { return m_arrLogicianObservations; }
    void SetLogicianObservations(std::vector<CqLogicianObservation> v) { m_arrLogicianObservations = std::move(v); }
    const std::vector<CqFormFieldResult>& GetFormFieldResults() const { return m_arrFormFieldResults; }
    void SetFormFieldResults(std::vector<CqFormFieldResult> v) { m_arrFormFieldResults = std::move(v); }
    const std::vector<CqMedicalCondition>& GetMedicalConditions() const { return m_arrMedicalConditions; }
    void SetMedicalConditions(std::vector<CqMedicalCondition> v) { m_arrMedicalConditions = std::move(v); }
    CqHealthRiskPtrArray& GetHealthRisks() { return m_arrHealthRisks; }
    const CqHealthRiskPtrArray& GetHealthRisks() const { return m_arrHealthRisks; }
    // Deletes the held risks and takes over the given ones (left empty).
    void SetHealthRisks(CqHealthRiskPtrArray& risks);

private:
    // The record archives these in its own field order.
    friend class CqScreeningData;

    std::vector<CqScreeningMedWord> m_arrMedWords;
    std::vector<CqScale> m_arrScales;
    std::vector<CqCarePlanItem> m_arrCarePlanItems;
    std::vector<CqCarePlanRule> m_arrCarePlanRules;
    std::vector<CqLogicianObservation> m_arrLogicianObservations;
    std::vector<CqFormFieldResult> m_arrFormFieldResults;
    std::vector<CqMedicalCondition> m_arrMedicalConditions;
    CqHealthRiskPtrArray m_arrHealthRisks;
};
