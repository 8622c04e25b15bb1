#pragma once
// The "JsonNarrative" document: report information, the encounter, the
// ordered report sections, the SNOMED CT concepts of the answers and the
// medication renewals with the follow-up appointment, as one compact JSON
// object written through the engine's JSON model.
#include <cstdint>
#include <string>

#include "exports/json/CqJsonNarrativeData.h"
#include "platform/CObject.h"
#include "services/CqJsonDocument.h"

class CArchive;
class CqExportEnvironment;
class CqJsonArray;
class CqJsonObject;
class CqReport;

class CqReportJsonNarrative : public CObject {
    DECLARE_SERIAL(CqReportJsonNarrative)
public:
    static const char* const kOidArc;
    static const char* const kOidCarePlan;
    static const char* const kOidHealthRisk;
    static const char* const kOidChiefComplaint;
    static const char* const kOidScales;
    static const char* const kOidSkippedQuestions;
    static const char* const kOidAdditionalComments;
    static const char* const kOidQuestions;

    CqReportJsonNarrative() = default;
    // Copies only the report pointer: the document is working state.
    CqReportJsonNarrative(const CqReportJsonNarrative& other);
    virtual CqReportJsonNarrative& operator=(const CqReportJsonNarrative& other);
    // Only the schema number.
    void Serialize(CArchive& ar) override;

    // Puts the document in place of the report's text.
    void WriteReport(CqReport& report);
    // The document of the data (one object writes one document).
    std::string Write(const CqJsonNarrativeData& data, const CqExportEnvironment& environment);

    // "{n}" and "%d" markers: "#%D." style titles of numbered categories get
    // their number by plain substitution of every "%d" or "%D".
    static std::string NumberTitle(const std::string& title, int32_t n);
    // The HRA name filter; false when the risk is not listed.
    static bool FilterRiskName(const std::string& name, const std::string& ns, std::string& shown);
    static std::string RiskFactorScore(const CqJsonNarrativeRiskFactor& factor);

private:
    void AddReportInfo(CqJsonObject& root);
    void AddEncounterInfo(CqJsonObject& root);
    void AddPatient(CqJsonObject& encounter);
    void AddProvider(CqJsonObject& encounter);
    void AddQuestionnaires(CqJsonObject& encounter);
    void AddHistorian(CqJsonObject& encounter);
    void AddHealthInsurance(CqJsonObject& encounter);
    void AddReportSections(CqJsonObject& root);
    void AddCarePlanSection(CqJsonArray& sections);
    void AddHealthRiskSection(CqJsonArray& sections);
    void AddChiefComplaintSection(CqJsonArray& sections);
    void AddReportItemSections(CqJsonArray& sections);
    void AddScaleSection(CqJsonArray& sections);
    void AddScaleDefinition(CqJsonObject& object, const CqJsonNarrativeScale& scale) const;
    void AddQuestionSection(CqJsonArray& sections);
    void AddSkippedQuestionSection(CqJsonArray& sections);
    void AddAdditionalCommentsSection(CqJsonArray& sections);
    void AddSnomedConcepts(CqJsonObject& root);
    void AddReportData(CqJsonObject& root);
    bool ResolveSnomedValue(const CqJsonNarrativeSnomedCandidate& candidate, std::string& valueJson) const;

    bool IsOn(const char* key) const;
    bool IsNotOff(const char* key) const;
    CqJsonObject* AddSection(CqJsonArray& sections, const char* oid, const std::string& heading) const;

    CqReport* m_pReport = nullptr;  // during WriteReport only; not owned
    CqJsonDocument m_doc;
    const CqJsonNarrativeData* m_pData = nullptr;         // during Write only
    const CqExportEnvironment* m_pEnvironment = nullptr;  // during Write only
};
