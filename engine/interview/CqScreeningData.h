#pragma once
// Everything one interview produced: the patient, provider and employer,
// the complaints, one result item per processed answer, scales, categories,
// care plans, health risks, properties, the interview cursor, the encounter
// settings and the time and client values. Archived as the screening-data
// block (schema 32) that hosts keep and hand back.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CObject.h"
#include "CqCarePlanItem.h"
#include "CqCarePlanRule.h"
#include "CqComplaint.h"
#include "CqEmployer.h"
#include "CqEncounterRecords.h"
#include "CqFormFieldTerm.h"
#include "CqHealthRisk.h"
#include "CqInterviewCursor.h"
#include "CqLogicianCodes.h"
#include "CqMedicalCondition.h"
#include "CqProvider.h"
#include "CqQSetCategory.h"
#include "CqResultItem.h"
#include "CqScale.h"
#include "CqScreeningProperty.h"
#include "CqUser.h"
#include "OleDateTime.h"
#include "vexaapi.h"

class CArchive;
class CqDataFile;
class CqKelvaraEncounterInfo;
class CqStatus;

class CqScreeningData : public CObject {
    DECLARE_SERIAL(CqScreeningData)
public:
    static constexpr uint32_t kSchema = 32;
    static constexpr uint32_t kOldestSchema = 15;
    static constexpr int32_t kHistorianNotGiven = 22;
    static constexpr int32_t kErcInfoNull = 195;
    static constexpr int32_t kErcInfoSize = 196;
    // Also a block that cannot be read as screening data.
    static constexpr int32_t kErcInfoAccess = 197;
    static constexpr int32_t kErcTypeArchive = 1003;

    CqScreeningData();
    CqScreeningData(const CqScreeningData& other);
    CqScreeningData& operator=(const CqScreeningData& other);
    ~CqScreeningData() override;

    void Reset();
    void Copy(const CqScreeningData& other);
    // Writes schema 32. Reading resets first, takes 15 to 32 and stops
    // silently after the version word for any other; archive errors pass
    // out (the record is then partly read: read into a temporary).
    void Serialize(CArchive& ar) override;
    uint32_t GetSchemaLoaded() const { return m_nSchemaLoaded; }

    // --- the exchanged block ---
    // 195 null, 196 size, 197 a non-zero count without data.
    static bool ValidateBlobInfo(const QScreeningDataInfo* pInfo, CqStatus& status);
    // Archives into a buffer this record keeps until the next call; the
    // caller's record gets its address and size.
    bool CopyToBlob(QScreeningDataInfo* pInfo, CqStatus& status);
    // Reads the caller's block (a null record or empty block: nothing is
    // read, TRUE). A damaged or truncated block fails with 197 and leaves
    // this record reset; callers read into a temporary.
    bool ReadBlob(const QScreeningDataInfo* pInfo, bool& bRead, CqStatus& status);
    void ReleaseBlob();

    // --- patient, provider, employer ---
    const CqUser& GetPatient() const { return m_patient; }
    void SetPatient(const CqUser& patient) { m_patient = patient; }
    const CqProvider& GetProvider() const { return m_provider; }
    void SetProvider(const CqProvider& provider) { m_provider = provider; }
    const CqEmployer& GetEmployer() const { return m_employer; }
    void SetEmployer(const CqEmployer& employer) { m_employer = employer; }
    void SetDeidentifyPatient(bool b) { m_bDeidentifyPatient = b; }

    // --- time and client values ---
    COleDateTime GetStartTimeRaw() const { return m_dtStart; }
    void SetStartTime(const COleDateTime& dt) { m_dtStart = dt; }
    int32_t GetStartBias() const { return m_nStartBias; }
    int32_t GetPatientBias() const { return m_nPatientBias; }
    void SetPatientBias(int32_t n) { m_nPatientBias = n; }
    int32_t GetLocalBias() const { return m_nLocalBias; }
    uint32_t GetClientParameters() const { return m_nClientParameters; }
    void SetClientParameters(uint32_t n) { m_nClientParameters = n; }
    bool ClientShowsXmlQuestions() const { return (m_nClientParameters & 1u) != 0; }
    bool ClientShowsForms() const { return (m_nClientParameters & 2u) != 0; }
    CqInterviewCursor& GetInterviewCursor() { return m_cursor; }
    const CqInterviewCursor& GetInterviewCursor() const { return m_cursor; }
    const CqEncounterSettings& GetEncounterSettings() const { return m_encounterSettings; }
    void SetEncounterSettings(const CqEncounterSettings& s) { m_encounterSettings = s; }
    void SetHistorian(int32_t nCode, const std::string& text)
    {
        m_nHistorian = nCode;
        m_strHistorian = text;
    }
    int32_t GetHistorian() const { return m_nHistorian; }
    const std::string& GetHistorianText() const { return m_strHistorian; }
    bool GetComplaintsChanged() const { return m_bComplaintsChanged; }
    void SetComplaintsChanged(bool b) { m_bComplaintsChanged = b; }

    // --- complaints ---
    // With bSkipSameName a non-empty name already present (letter case
    // ignored) is not added again.
    void AddComplaint(const CqComplaint& complaint, bool bSkipSameName);
    const std::vector<CqComplaint>& GetComplaints() const { return m_arrComplaints; }
    void SetComplaints(const std::vector<CqComplaint>& complaints) { m_arrComplaints = complaints; }
    void SetFirstComplaintCategory(const CqQSetCategory& category);
    void SetFirstComplaintNameAndCategory(const std::string& name, const CqQSetCategory& category);

    // --- categories ---
    const std::vector<CqQSetCategory>& GetQSetCategories() const { return m_arrQSetCategories; }
    void SetQSetCategories(std::vector<CqQSetCategory> arr) { m_arrQSetCategories = std::move(arr); }
    const std::vector<CqQSetCategory>& GetQCategories() const { return m_arrQCategories; }
    void SetQCategories(std::vector<CqQSetCategory> arr);
    bool LookupQCategory(int32_t id, CqQSetCategory& category) const;
    void RebuildQCategoryIndex();

    // --- result items ---
    CqResultItemPtrArray& GetResultItems() { return m_arrResultItems; }
    const CqResultItemPtrArray& GetResultItems() const { return m_arrResultItems; }
    // The record owns the item from here on; null is ignored.
    void AddResultItem(CqResultItem* pItem);
    void RemoveResultItemsFrom(int32_t n) { m_arrResultItems.DeleteFrom(n); }
    void GetResultItemsOfQuestion(int32_t idQuestion, std::vector<CqResultItem*>& items) const;

    // --- screening properties and the session-property map ---
    void AddScreeningProperty(const CqScreeningProperty& property);
    bool LookupScreeningProperty(const std::string& name, CqScreeningProperty& property) const;
    const std::vector<CqScreeningProperty>& GetScreeningProperties() const { return m_arrProperties; }
    const std::map<std::string, std::string>& GetStringProperties() const { return m_mapProperties; }
    void SetStringProperties(const std::map<std::string, std::string>& map) { m_mapProperties = map; }

    // --- MedWords, scales, Kelvara ---
    const std::vector<CqScreeningMedWord>& GetMedWords() const { return m_arrMedWords; }
    // Stores copies sorted by CqScreeningMedWord::Compare.
    void SetMedWords(const std::vector<CqScreeningMedWord>& words);
    const std::vector<CqScale>& GetScales() const { return m_arrScales; }
    void SetScales(std::vector<CqScale> scales) { m_arrScales = std::move(scales); }
    void AddKelvaraEncounterInfo(const CqKelvaraEncounterInfo& info);
    const std::vector<std::string>& GetKelvaraTemplateNames() const { return m_arrKelvaraTemplateNames; }

    const std::vector<uint8_t>& GetBlob() const { return m_blob; }

private:
    CqUser m_patient;
    CqResultItemPtrArray m_arrResultItems;
    std::vector<CqComplaint> m_arrComplaints;
    std::vector<CqScreeningProperty> m_arrProperties;
    COleDateTime m_dtStart;
    CqProvider m_provider;
    std::vector<CqScale> m_arrScales;
    std::vector<CqQSetCategory> m_arrQSetCategories;
    std::vector<CqQSetCategory> m_arrQCategories;
    std::vector<uint8_t> m_blob;
    std::vector<CqCarePlanItem> m_arrCarePlanItems;
    std::vector<CqLogicianObservation> m_arrLogicianObservations;
    std::vector<CqFormFieldResult> m_arrFormFieldResults;
    uint32_t m_nSchemaLoaded = 0;
    std::vector<CqCarePlanRule> m_arrCarePlanRules;
    std::vector<CqMedicalCondition> m_arrMedicalConditions;
    std::vector<CqScreeningMedWord> m_arrMedWords;
    CqHealthRiskPtrArray m_arrHealthRisks;
    CqEmployer m_employer;
    // Ordered by name, so a stored block reads back and stores again to the
    // same bytes.
    std::map<std::string, std::string> m_mapProperties;
    int32_t m_nLocalBias = 300;
    uint32_t m_nClientParameters = 0;
    int32_t m_nStartBias = 300;
    int32_t m_nPatientBias = 300;
    CqInterviewCursor m_cursor;
    bool m_bDeidentifyPatient = false;
    std::vector<std::string> m_arrKelvaraTemplateNames;
    std::vector<std::string> m_arrKelvaraChiefComplaints;
    std::vector<uint8_t> m_arrKelvaraFollowups;
    int32_t m_nHistorian = kHistorianNotGiven;
    std::string m_strHistorian;
    CqEncounterSettings m_encounterSettings;
    std::unordered_map<int32_t, int32_t> m_mapQCategoryIndex;
    bool m_bComplaintsChanged = false;
};

// Registers the classes the screening-data block may hold by name (result
// items, their PED property arrays and what those hold). Safe to call more
// than once.
void RegisterScreeningDataClasses();
