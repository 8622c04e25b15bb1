#pragma once
// The session's own records: the patient, provider and employer, the
// encounter settings and e-visit status, the session properties, the
// client parameters and the interview language.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqEmployer.h"
#include "interview/CqEncounterRecords.h"
#include "interview/CqPropertyMap.h"
#include "interview/CqProvider.h"
#include "interview/CqUser.h"
#include "platform/OleDateTime.h"
#include "vexa/vexaapi.h"

class CqScreeningData;
class CqSession;
class CqStatus;

class CqSessionProperties {
public:
    explicit CqSessionProperties(CqSession& session) : m_session(session) {}
    CqSessionProperties(const CqSessionProperties&) = delete;
    CqSessionProperties& operator=(const CqSessionProperties&) = delete;

    // bUtf8 only names the export; both read UTF-8 names.
    bool SetUserInfo(const QUserInfo* pInfo, bool bUtf8, CqStatus& status);
    bool SetUserInfo(const CqUser& user, CqStatus& status);
    [[nodiscard]] bool GetUserInfo(QUserInfo* pInfo, CqStatus& status) const;
    [[nodiscard]] bool SetPatientSSN(const char* pszSSN, CqStatus& status);
    // *ppszSSN stays valid until the next call of it (144 for a null cell).
    [[nodiscard]] bool GetPatientSSN(const char** ppszSSN, CqStatus& status);
    [[nodiscard]] bool DeidentifyPatient(CqStatus& status);
    const CqUser& GetUser() const { return m_user; }
    COleDateTime GetStartTime() const { return m_dtStart; }
    // The main speciality becomes the knowledge base's one of that
    // abbreviation ("OS" for an empty one); 209 for an unknown one.
    [[nodiscard]] bool SetProviderInfo(const CqProvider& provider, CqStatus& status);
    [[nodiscard]] bool GetProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const;
    [[nodiscard]] bool GetProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const;
    const CqProvider& GetProvider() const { return m_provider; }
    [[nodiscard]] bool SetEmployerName(const char* pszName, CqStatus& status);
    [[nodiscard]] bool GetEmployerName(const char** ppszName, CqStatus& status);
    [[nodiscard]] bool GetEncounterIdInfo(QEncounterIdInfo* pInfo, CqStatus& status) const;
    [[nodiscard]] bool GetEncounterSettingsInfo(QEncounterSettingsInfo* pInfo, CqStatus& status) const;
    // Stores the settings even when their culture names no language (207).
    [[nodiscard]] bool SetEncounterSettings(const CqEncounterSettings& settings, CqStatus& status);
    [[nodiscard]] bool GetEvisitStatusInfo(QEvisitStatusInfo* pInfo, CqStatus& status) const;
    const CqEncounterSettings& GetEncounterSettings() const { return m_encounterSettings; }
    const CqEvisitStatus& GetEvisitStatus() const { return m_evisitStatus; }
    void SetEvisitStatus(const CqEvisitStatus& status) { m_evisitStatus = status; }
    // *ppszValue points to an empty text when the name is unknown (226).
    bool GetSessionProperty(const char* pszName, const char** ppszValue, CqStatus& status);
    bool SetSessionProperty(const char* pszName, const std::string& value, CqStatus& status);
    // At most 5000 bytes, up to the first zero byte.
    [[nodiscard]] bool SetSessionPropertyUtf8(const char* pszName, const char* pValue, int32_t cbValue,
                                              CqStatus& status);
    bool DeleteSessionProperty(const char* pszName, CqStatus& status);
    // The names of the stored properties (the api key is never among them).
    std::vector<std::string> GetSessionPropertyNames() const;
    [[nodiscard]] bool GetClientParameters(int32_t* pdwParams, CqStatus& status) const;
    bool SetClientParameters(uint32_t dwParams, CqStatus& status);
    uint32_t GetClientParameterWord() const { return m_nClientParameters; }
    int32_t GetPatientTimezoneBias() const { return m_nPatientBias; }
    bool SetLanguage(uint16_t wLangId, CqStatus& status);
    [[nodiscard]] bool SetLanguageByCulture(const std::string& culture, CqStatus& status);
    // Switches to the questionnaire settings' culture when they hold one.
    [[nodiscard]] bool ApplySettingsCulture(CqStatus& status);
    const CxLanguage& GetLanguage() const { return m_language; }
    std::vector<CxLanguage> GetKnowledgeBaseLanguages() const;
    // The MedWord texts of the complaints, read by the "InterviewStats-
    // Medword<n>" pseudo-properties.
    void SetMedWordTexts(std::vector<std::string> texts) { m_arrMedWordTexts = std::move(texts); }
    void AddMedWordText(const std::string& text) { m_arrMedWordTexts.push_back(text); }
    // The stored value of a session property; null for a name not stored.
    const std::string* FindSessionProperty(const std::string& name) const;
    // See CqSession::RecordReport.
    void RecordReport(const std::map<std::string, std::string>& reportProperties, const std::string& outputType,
                      const std::string& includeQuestionsAnswers, bool bMade);
    // "Interview-CompletionTime", kept the first time the interview ends.
    void RecordCompletionTime();
    // The usage-log key of the patient (its GUID text) once a date of birth
    // was accepted; read by a logoff that may come from another thread.
    std::string GetLogKey() const;
    // The logon text, kept as the api key.
    void SetApiKey(const std::string& key);
    // The interview language; the encounter settings take its culture.
    void UseLanguage(const CxLanguage& language);
    // The language of a restored state exchange; the settings stay.
    void RestoreLanguage(const CxLanguage& language) { m_language = language; }
    // The namespace of the question set placeholders last expanded.
    void SetEncounterNamespace(const CqQSetNamespace& ns) { m_encounterSettings.SetNamespace(ns); }
    // An answer's PED code that fills a record (weight, height, additional
    // comments, insurance); false for any other code.
    bool ApplyPEDCodeAnswer(int32_t idCode, const std::string& value);
    // The records the screening data holds, to and from it.
    void WriteRecordsTo(CqScreeningData& data) const;
    void ReadRecordsFrom(const CqScreeningData& data);
    // The encounter settings as they stand become the screening data's.
    void HandEncounterSettingsTo(CqScreeningData& data);

private:
    CqSession& m_session;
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
    std::vector<std::string> m_arrMedWordTexts;
    // The logon text (see CqSession::kApiKeyProperty).
    std::string m_strApiKey;
    bool m_bApiKeySet = false;
    CxLanguage m_language;
    std::string m_strEmployerName;
    std::string m_strPatientSSN;
    std::string m_strSessionPropertyValue;
    CqEncounterSettings m_encounterSettings;
    CqEvisitStatus m_evisitStatus;
};
