#pragma once
// Everything one interview produced: the patient, provider and employer,
// the complaints, one result item per processed answer, scales, categories,
// care plans, health risks, properties, the interview cursor, the encounter
// settings and the time and client values. Archived as the screening-data
// block (schema 32) that hosts keep and hand back. The categories, the
// properties and the Kelvara encounters are collaborators of their own
// (data.Categories().LookupQCategory(...)); this record archives them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CMapStringToString.h"
#include "platform/CObject.h"
#include "platform/CStringArray.h"
#include "risk/CqCarePlanItem.h"
#include "risk/CqCarePlanRule.h"
#include "model/CqComplaint.h"
#include "interview/CqEmployer.h"
#include "interview/CqEncounterRecords.h"
#include "formfields/CqFormFieldTerm.h"
#include "risk/CqHealthRisk.h"
#include "interview/CqInterviewCursor.h"
#include "terminology/CqLogicianCodes.h"
#include "model/CqMedicalCondition.h"
#include "interview/CqProvider.h"
#include "model/CqQSetCategory.h"
#include "interview/CqResultItem.h"
#include "scales/CqScale.h"
#include "interview/CqScreeningMedWord.h"
#include "interview/CqScreeningKelvara.h"
#include "interview/CqScreeningProperties.h"
#include "interview/CqScreeningCategories.h"
#include "model/CqScreeningProperty.h"
#include "interview/CqUser.h"
#include "platform/OleDateTime.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqDataFile;
class CqLogFileManager;
class CqKelvaraEncounterInfo;
class CqStatus;

class CqScreeningData : public CObject {
    DECLARE_SERIAL(CqScreeningData)
public:
    static constexpr uint32_t kSchema = 32;
    static constexpr uint32_t kOldestSchema = 15;
    static constexpr int32_t kHistorianNotGiven = 22;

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
    // The record a block stands for: the block read (then category short
    // names filled and old result items upgraded from the knowledge base),
    // or, for a null record or an empty block, a copy of the session's own.
    // Fails as ReadBlob does.
    bool FromBlob(const CqScreeningData& sessionData, const CqDataFile* pDataFile, const QScreeningDataInfo* pInfo,
                  CqStatus& status);
    void ReleaseBlob();

    // --- patient, provider, employer ---
    const CqUser& GetPatient() const { return m_patient; }
    void SetPatient(const CqUser& patient) { m_patient = patient; }
    const CqProvider& GetProvider() const { return m_provider; }
    void SetProvider(const CqProvider& provider) { m_provider = provider; }
    const CqEmployer& GetEmployer() const { return m_employer; }
    void SetEmployer(const CqEmployer& employer) { m_employer = employer; }
    std::string GetEmployerName() const { return m_employer.GetName(); }
    void SetEmployerName(const std::string& name) { m_employer.SetName(name); }
    void SetDeidentifyPatient(bool b) { m_bDeidentifyPatient = b; }
    std::string GetPatientFirstName() const { return m_patient.GetFirstName(); }
    std::string GetPatientMiddleName() const { return m_patient.GetMiddleName(); }
    std::string GetPatientLastName() const { return m_patient.GetLastName(); }
    std::string GetPatientId() const { return m_patient.GetPatientId(); }
    std::string GetPatientGuid() const { return m_patient.GetGuidText(); }
    // "'name not available'" when the patient has no name.
    std::string GetPatientFullName(bool bComposite) const;
    CqGender GetPatientGender() const { return m_patient.GetGender(); }
    // "<gender not available>" when the gender has no name.
    std::string GetPatientGenderText() const;
    int32_t GetPatientAgeDays() const { return m_patient.GetAgeDays(); }
    // Midnight of the date of birth; invalid when it forms no date.
    COleDateTime GetPatientBirthDate() const;
    void SetPatientWeight(const std::string& text) { m_patient.SetWeight(text); }
    void SetPatientHeightFeet(const std::string& text) { m_patient.SetHeightFeet(text); }
    void SetPatientHeightInches(const std::string& text) { m_patient.SetHeightInches(text); }
    // Inches and pounds from the session properties "Patient-Height" and
    // "Patient-Weight" (0 when absent or not a number).
    int32_t GetPatientHeight() const;
    int32_t GetPatientWeight() const;
    // Weight x 703 / height^2, or -1 unless both are above 0.
    float GetPatientBMI() const;

    // --- time and client values ---
    COleDateTime GetStartTimeRaw() const { return m_dtStart; }
    void SetStartTime(const COleDateTime& dt) { m_dtStart = dt; }
    // The start moved into the patient's time zone.
    COleDateTime GetStartTime() const;
    // "%m/%d/%Y %I:%M:%S %p -05:00": the raw start with the engine
    // computer's offset (a positive bias is west of UTC: a minus sign).
    std::string GetStartTimeText() const;
    // "%Y%m%d%H%M%S-0500", the same offset without the colon.
    std::string GetStartStamp() const;
    std::string GetStartTimeWithOffset() const { return GetStartTimeText(); }
    int32_t GetStartBias() const { return m_nStartBias; }
    int32_t GetPatientBias() const { return m_nPatientBias; }
    // The two biases kept with the screening: the patient's and the one of
    // the engine's computer when the screening started.
    int32_t GetPatientTimezoneBias() const { return m_nPatientBias; }
    int32_t GetEngineTimezoneBias() const { return m_nStartBias; }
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
    // A null list leaves the complaints as they are.
    void SetComplaints(const std::vector<CqComplaint>* pComplaints);
    // A default complaint when there is none.
    CqComplaint GetFirstComplaint() const;
    void SetFirstComplaintCategory(const CqQSetCategory& category);
    void SetFirstComplaintNameAndCategory(const std::string& name, const CqQSetCategory& category);

    // --- result items ---
    CqResultItemPtrArray& GetResultItems() { return m_arrResultItems; }
    const CqResultItemPtrArray& GetResultItems() const { return m_arrResultItems; }
    // The record owns the item from here on; null is ignored.
    void AddResultItem(CqResultItem* pItem);
    void RemoveResultItemsFrom(int32_t n) { m_arrResultItems.DeleteFrom(n); }
    void GetResultItemsOfQuestion(int32_t idQuestion, std::vector<CqResultItem*>& items) const;
    // The answer ids of the items start to start+count-1 that exist.
    void GetAnswerIds(int32_t iStart, int32_t cItems, std::vector<int32_t>& ids) const;
    // The first non-empty subcategory an item's HV code pairs with the
    // category (letter case ignored), in item order.
    bool GetFirstCodeSubcategory(const std::string& category, std::string& subcategory) const;
    // The result items a host or a report reads, after the clean-up chosen
    // by the option bits (1 control questions out, 2 same question and
    // answer, 4 same HV code, 8 same MEDCIN code, 16 same ICD-9-CM code, 32
    // same A4 codes merged, 64 general findings kept, 128 items without a
    // question out). With no bit set the items are copied as they are.
    void BuildResultItems(int32_t nOptions, const CqResultItemPtrArray& source, CqResultItemPtrArray& output) const;
    // Builds the items into this record's own list and hands out its 44-byte
    // records (null when there are none); they stay valid until the next
    // call or the record's end.
    bool GetResults(int32_t nOptions, int32_t* pcItems, const QResultItemInfo** ppItems, CqStatus& status);
    // The built items, copied into the caller's list (emptied first).
    void CopyResultItems(int32_t nOptions, std::vector<CqResultItem>& items) const;
    // Items of a block older than schema 19 take the A4 codes, the second
    // HV code and the answer-text flag of their key's detail.
    void UpgradeResultItems(const CqDataFile* pDataFile);

    // --- screening properties and the session-property map ---
    // Names compare exactly; "Patient-TimezoneBias" in any letter case also
    // sets the patient bias.
    void SetStringProperty(const std::string& name, const std::string& value);
    // Empties the map, then, for each result item in order, each variable
    // that a PED code of the item's key defines under one of the names
    // (exactly) sets the entry of that name to its value with "{0}" filled
    // by the item's form value; a later item overwrites an earlier one.
    void CollectPEDCodeProperties(const CqDataFile* pDataFile, const CStringArray& arrNames,
                                  CMapStringToString& mapValues) const;

    // --- MedWords, scales, Kelvara ---
    const std::vector<CqScreeningMedWord>& GetMedWords() const { return m_arrMedWords; }
    // Stores copies sorted by CqScreeningMedWord::Compare.
    void SetMedWords(const std::vector<CqScreeningMedWord>& words);
    const std::vector<CqScale>& GetScales() const { return m_arrScales; }
    void SetScales(std::vector<CqScale> scales) { m_arrScales = std::move(scales); }
    // For the session's scoring, which changes single scales in place.
    std::vector<CqScale>& GetScalesForUpdate() { return m_arrScales; }
    // Counts the resets and copies of the whole record (a loaded block, a
    // restored state): what was derived from the items before is gone.
    uint64_t GetReplaceCount() const { return m_nReplaceCount; }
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

    const std::vector<uint8_t>& GetBlob() const { return m_blob; }

    // --- the collaborators ---
    CqScreeningKelvara& Kelvara() { return m_kelvara; }
    const CqScreeningKelvara& Kelvara() const { return m_kelvara; }
    CqScreeningProperties& Properties() { return m_properties; }
    const CqScreeningProperties& Properties() const { return m_properties; }
    CqScreeningCategories& Categories() { return m_categories; }
    const CqScreeningCategories& Categories() const { return m_categories; }

private:
    CqScreeningKelvara m_kelvara;
    CqScreeningProperties m_properties;
    CqScreeningCategories m_categories;
    CqUser m_patient;
    CqResultItemPtrArray m_arrResultItems;
    std::vector<CqComplaint> m_arrComplaints;
    COleDateTime m_dtStart;
    CqProvider m_provider;
    std::vector<CqScale> m_arrScales;
    uint64_t m_nReplaceCount = 0;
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
    int32_t m_nLocalBias = 300;
    uint32_t m_nClientParameters = 0;
    int32_t m_nStartBias = 300;
    int32_t m_nPatientBias = 300;
    CqInterviewCursor m_cursor;
    bool m_bDeidentifyPatient = false;
    int32_t m_nHistorian = kHistorianNotGiven;
    std::string m_strHistorian;
    CqEncounterSettings m_encounterSettings;
    bool m_bComplaintsChanged = false;
    // The items last built by GetResults; not part of the block.
    std::unique_ptr<CqResultItemPtrArray> m_pResults;
};
