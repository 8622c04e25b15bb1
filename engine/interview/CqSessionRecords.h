#pragma once
// What the session records for the screening data: the patient, provider
// and employer, the session properties (with the report slots and the
// completion time), the client word, the patient bias, the encounter
// settings the record holds and the start time; and the usage-log key of
// the patient, which a logoff on another thread may read.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "interview/CqEmployer.h"
#include "interview/CqEncounterRecords.h"
#include "interview/CqPropertyMap.h"
#include "interview/CqProvider.h"
#include "interview/CqUser.h"
#include "platform/OleDateTime.h"

class CqScreeningData;

class CqSessionRecords {
public:
    static constexpr const char* kPatientBiasProperty = "Patient-TimezoneBias";

    CqSessionRecords() = default;
    CqSessionRecords(const CqSessionRecords&) = delete;
    CqSessionRecords& operator=(const CqSessionRecords&) = delete;

    const CqUser& GetUser() const { return m_user; }
    // A new patient starts the interview's clock; one with a date of birth
    // gives the usage-log key.
    void StartWithPatient(const CqUser& user);
    // The same patient with changed details (SSN, names); clock and key stay.
    void ReplacePatient(const CqUser& user) { m_user = user; }
    COleDateTime GetStartTime() const { return m_dtStart; }
    const CqProvider& GetProvider() const { return m_provider; }
    void SetProvider(const CqProvider& provider) { m_provider = provider; }
    const CqEmployer& GetEmployer() const { return m_employer; }
    void SetEmployerName(const std::string& name) { m_employer.SetName(name); }
    uint32_t GetClientParameterWord() const { return m_nClientParameters; }
    void SetClientParameterWord(uint32_t dwParams) { m_nClientParameters = dwParams; }
    int32_t GetPatientTimezoneBias() const { return m_nPatientBias; }
    // The client word, patient bias and record's settings follow new
    // encounter settings.
    void TakeEncounterSettings(const CqEncounterSettings& settings);
    // The settings the screening data record holds from now on.
    void SetScreeningEncounterSettings(const CqEncounterSettings& settings) { m_screeningEncounterSettings = settings; }

    // The stored value of a session property; null for a name not stored.
    const std::string* FindProperty(const std::string& name) const;
    // The patient bias property also sets the patient bias.
    void SetProperty(const std::string& name, const std::string& text);
    // False when the name was not stored.
    bool DeleteProperty(const std::string& name);
    // The names of the stored properties.
    std::vector<std::string> GetSessionPropertyNames() const;

    // See CqSession::RecordReport.
    void RecordReport(const std::map<std::string, std::string>& reportProperties, const std::string& outputType,
                      const std::string& includeQuestionsAnswers, bool bMade);
    // "Interview-CompletionTime", kept the first time the interview ends.
    void RecordCompletionTime();
    // An answer's PED code that fills a record (weight, height, additional
    // comments, insurance); false for any other code.
    bool ApplyPEDCodeAnswer(int32_t idCode, const std::string& value);

    // The usage-log key of the patient (its GUID text) once a date of birth
    // was accepted; read by a logoff that may come from another thread.
    std::string GetLogKey() const;

    // The records the screening data holds, to and from it.
    void WriteRecordsTo(CqScreeningData& data) const;
    void ReadRecordsFrom(const CqScreeningData& data);

private:
    // The session properties (reports add theirs).
    CqPropertyMap m_mapProperties;
    mutable std::mutex m_mutexLogKey;
    std::string m_strLogKey;
    // The patient, provider, employer, client word and patient bias are
    // kept here until the screening data record holds them.
    CqUser m_user;
    CqProvider m_provider;
    CqEmployer m_employer;
    uint32_t m_nClientParameters = 0;
    int32_t m_nPatientBias = 0;
    CqEncounterSettings m_screeningEncounterSettings;
    COleDateTime m_dtStart;
};
