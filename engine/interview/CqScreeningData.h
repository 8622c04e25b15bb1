#pragma once
// Everything one interview produced: the patient, provider and employer,
// the complaints, one result item per processed answer, scales, categories,
// care plans, health risks, properties, the interview cursor, the encounter
// settings and the time and client values. Archived as the screening-data
// block (schema 32) that hosts keep and hand back. The people, the
// encounter, the result items, the derived lists, the categories, the
// properties and the Kelvara encounters are collaborators of their own
// (data.People().GetPatient(), data.Results().AddResultItem(...)); this
// record keeps the complaints and archives them all.
#include <cstdint>
#include <string>
#include <vector>

#include "model/CqComplaint.h"
#include "model/CqQSetCategory.h"
#include "platform/CObject.h"
#include "interview/CqScreeningCategories.h"
#include "interview/CqScreeningDerived.h"
#include "interview/CqScreeningEncounter.h"
#include "interview/CqScreeningKelvara.h"
#include "interview/CqScreeningPeople.h"
#include "interview/CqScreeningProperties.h"
#include "interview/CqScreeningResults.h"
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
    static constexpr int32_t kHistorianNotGiven = CqScreeningEncounter::kHistorianNotGiven;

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
    // Counts the resets and copies of the whole record (a loaded block, a
    // restored state): what was derived from the items before is gone.
    uint64_t GetReplaceCount() const { return m_nReplaceCount; }

    // --- the exchanged block ---
    // 195 null, 196 size, 197 a non-zero count without data.
    [[nodiscard]] static bool ValidateBlobInfo(const QScreeningDataInfo* pInfo, CqStatus& status);
    // Whether the record brings a block to read (neither null nor empty).
    static bool HasBlob(const QScreeningDataInfo* pInfo)
    {
        return pInfo != nullptr && pInfo->pData != nullptr && pInfo->cbData != 0;
    }
    // Archives into a buffer this record keeps until the next call; the
    // caller's record gets its address and size.
    [[nodiscard]] bool CopyToBlob(QScreeningDataInfo* pInfo, CqStatus& status);
    // Reads the caller's block (a null record or empty block: nothing is
    // read, TRUE). A damaged or truncated block fails with 197 and leaves
    // this record reset; callers read into a temporary.
    [[nodiscard]] bool ReadBlob(const QScreeningDataInfo* pInfo, bool& bRead, CqStatus& status);
    // The record a block stands for: the block read (then category short
    // names filled and old result items upgraded from the knowledge base),
    // or, for a null record or an empty block, a copy of the session's own.
    // Fails as ReadBlob does.
    [[nodiscard]] bool FromBlob(const CqScreeningData& sessionData, const CqDataFile* pDataFile,
                                const QScreeningDataInfo* pInfo, CqStatus& status);
    void ReleaseBlob();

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

    // --- screening properties and the session-property map ---
    // Names compare exactly; "Patient-TimezoneBias" in any letter case also
    // sets the patient bias.
    void SetStringProperty(const std::string& name, const std::string& value);

    const std::vector<uint8_t>& GetBlob() const { return m_blob; }

    // --- the collaborators ---
    CqScreeningKelvara& Kelvara() { return m_kelvara; }
    const CqScreeningKelvara& Kelvara() const { return m_kelvara; }
    CqScreeningProperties& Properties() { return m_properties; }
    const CqScreeningProperties& Properties() const { return m_properties; }
    CqScreeningCategories& Categories() { return m_categories; }
    const CqScreeningCategories& Categories() const { return m_categories; }
    CqScreeningPeople& People() { return m_people; }
    const CqScreeningPeople& People() const { return m_people; }
    CqScreeningEncounter& Encounter() { return m_encounter; }
    const CqScreeningEncounter& Encounter() const { return m_encounter; }
    CqScreeningResults& Results() { return m_results; }
    const CqScreeningResults& Results() const { return m_results; }
    CqScreeningDerived& Derived() { return m_derived; }
    const CqScreeningDerived& Derived() const { return m_derived; }

private:
    CqScreeningKelvara m_kelvara;
    CqScreeningProperties m_properties;
    CqScreeningCategories m_categories;
    CqScreeningPeople m_people;
    CqScreeningEncounter m_encounter;
    CqScreeningResults m_results{m_categories};
    CqScreeningDerived m_derived;
    std::vector<CqComplaint> m_arrComplaints;
    std::vector<uint8_t> m_blob;
    uint32_t m_nSchemaLoaded = 0;
    bool m_bComplaintsChanged = false;
    uint64_t m_nReplaceCount = 0;
};
