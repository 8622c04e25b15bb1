#pragma once
// The Kelvara encounters of a screening: template names, chief complaints
// and follow-up flags, one entry per encounter.
#include <cstdint>
#include <string>
#include <vector>

class CqKelvaraEncounterInfo;

class CqScreeningKelvara {
public:
    void AddKelvaraEncounterInfo(const CqKelvaraEncounterInfo& info);
    // Appended without checks.
    void AddKelvaraEncounter(const std::string& templateName, const std::string& chiefComplaint, bool bFollowup);
    void ClearKelvaraEncounters();
    const std::vector<std::string>& GetKelvaraTemplateNames() const { return m_arrKelvaraTemplateNames; }
    const std::vector<std::string>& GetStringList() const { return m_arrKelvaraTemplateNames; }
    const std::vector<std::string>& GetKelvaraChiefComplaints() const { return m_arrKelvaraChiefComplaints; }
    const std::vector<uint8_t>& GetKelvaraFollowups() const { return m_arrKelvaraFollowups; }

private:
    friend class CqScreeningData;

    std::vector<std::string> m_arrKelvaraTemplateNames;
    std::vector<std::string> m_arrKelvaraChiefComplaints;
    std::vector<uint8_t> m_arrKelvaraFollowups;
};
