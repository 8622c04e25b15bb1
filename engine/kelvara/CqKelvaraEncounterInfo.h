#pragma once
// What a question set brings into a Kelvara encounter (template, chief
// complaint, follow-up flag, vendor data), and the knowledge base's map of
// them by question-set id.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqKeyedMap.h"

class CArchive;
class CqQSet;

class CqKelvaraEncounterInfo : public CObject {
    DECLARE_SERIAL(CqKelvaraEncounterInfo)
public:
    static constexpr uint32_t kVersion = 2;

    CqKelvaraEncounterInfo() = default;
    // The chief complaint is kept trimmed.
    CqKelvaraEncounterInfo(const std::string& templateName, const std::string& chiefComplaint, bool bFollowup,
                           const std::string& reportData);
    CqKelvaraEncounterInfo(const CqKelvaraEncounterInfo& other);
    ~CqKelvaraEncounterInfo() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqKelvaraEncounterInfo& operator=(const CqKelvaraEncounterInfo& other);

    void Clear();
    void CopyFrom(const CqKelvaraEncounterInfo& other);

    const std::string& GetTemplateName() const { return m_strTemplateName; }
    const std::string& GetChiefComplaint() const { return m_strChiefComplaint; }
    bool IsFollowup() const { return m_bFollowup; }
    const std::string& GetReportData() const { return m_strReportData; }

private:
    std::string m_strTemplateName;
    std::string m_strChiefComplaint;
    bool m_bFollowup = false;
    std::string m_strReportData;
};

// Owns its values (while the owns flag is set, as after construction).
// Loading sizes the hash table to the count plus a fifth, at least 1.
class CqMapQSetIdToKelvaraEncounterInfoPtr
    : public CqKeyedMap<int32_t, CqKelvaraEncounterInfo, CqMapValues::Flag, true> {
    DECLARE_SERIAL(CqMapQSetIdToKelvaraEncounterInfoPtr)
public:
    CqMapQSetIdToKelvaraEncounterInfoPtr();
    ~CqMapQSetIdToKelvaraEncounterInfoPtr() override;

    // Enters the question set's information, when its description has one,
    // under its id; an information already there is replaced and freed.
    void AddQSet(const CqQSet* pQSet);
    // A new information (the caller owns it), or null.
    static CqKelvaraEncounterInfo* ParseEncounterInfo(const CqQSet* pQSet);
    static CqKelvaraEncounterInfo* ParseDescription(const std::string& description);
    // From the first {"Kelvara": (case counts) to the end, or empty.
    static std::string ExtractVendorJson(const std::string& description);
    // Null when the id has no information.
    CqKelvaraEncounterInfo* LookupInfo(int32_t idQSet) const;
};
