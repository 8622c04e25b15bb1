#pragma once
// The session's properties as the C interface sets and reads them: the
// patient, provider and employer, the encounter settings and e-visit
// status, the session properties, the client parameters and the interview
// language. What the screening data record takes is kept by the session's
// records (CqSessionRecords); the live encounter settings, the language,
// the api key and the texts handed out are kept here.
#include <cstdint>
#include <string>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqEncounterRecords.h"
#include "vexa/vexaapi.h"

class CqProvider;
class CqScreeningData;
class CqSession;
class CqSessionRecords;
class CqStatus;
class CqUser;

class CqSessionProperties {
public:
    CqSessionProperties(CqSession& session, CqSessionRecords& records) : m_session(session), m_records(records) {}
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
    // The main speciality becomes the knowledge base's one of that
    // abbreviation ("OS" for an empty one); 209 for an unknown one.
    [[nodiscard]] bool SetProviderInfo(const CqProvider& provider, CqStatus& status);
    [[nodiscard]] bool GetProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const;
    [[nodiscard]] bool GetProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const;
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
    [[nodiscard]] bool GetClientParameters(int32_t* pdwParams, CqStatus& status) const;
    bool SetClientParameters(uint32_t dwParams, CqStatus& status);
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
    // The logon text, kept as the api key.
    void SetApiKey(const std::string& key);
    // The interview language; the encounter settings take its culture.
    void UseLanguage(const CxLanguage& language);
    // The language of a restored state exchange; the settings stay.
    void RestoreLanguage(const CxLanguage& language) { m_language = language; }
    // The namespace of the question set placeholders last expanded.
    void SetEncounterNamespace(const CqQSetNamespace& ns) { m_encounterSettings.SetNamespace(ns); }
    // The encounter settings as they stand become the screening data's.
    void HandEncounterSettingsTo(CqScreeningData& data);

private:
    CqSession& m_session;
    CqSessionRecords& m_records;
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
