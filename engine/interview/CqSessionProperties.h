#pragma once
// The session's own records: the patient, provider and employer, the
// encounter settings and e-visit status, the session properties, the
// client parameters and the interview language.
#include <cstdint>
#include <string>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqEmployer.h"
#include "interview/CqEncounterRecords.h"
#include "interview/CqProvider.h"
#include "interview/CqUser.h"
#include "platform/OleDateTime.h"
#include "vexa/vexaapi.h"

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
    bool GetUserInfo(QUserInfo* pInfo, CqStatus& status) const;
    bool SetPatientSSN(const char* pszSSN, CqStatus& status);
    // *ppszSSN stays valid until the next call of it (144 for a null cell).
    bool GetPatientSSN(const char** ppszSSN, CqStatus& status);
    bool DeidentifyPatient(CqStatus& status);
    const CqUser& GetUser() const { return m_user; }
    COleDateTime GetStartTime() const { return m_dtStart; }
    // The main speciality becomes the knowledge base's one of that
    // abbreviation ("OS" for an empty one); 209 for an unknown one.
    bool SetProviderInfo(const CqProvider& provider, CqStatus& status);
    bool GetProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const;
    bool GetProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const;
    const CqProvider& GetProvider() const { return m_provider; }
    bool SetEmployerName(const char* pszName, CqStatus& status);
    bool GetEmployerName(const char** ppszName, CqStatus& status);
    bool GetEncounterIdInfo(QEncounterIdInfo* pInfo, CqStatus& status) const;
    bool GetEncounterSettingsInfo(QEncounterSettingsInfo* pInfo, CqStatus& status) const;
    // Stores the settings even when their culture names no language (207).
    bool SetEncounterSettings(const CqEncounterSettings& settings, CqStatus& status);
    bool GetEvisitStatusInfo(QEvisitStatusInfo* pInfo, CqStatus& status) const;
    const CqEncounterSettings& GetEncounterSettings() const { return m_encounterSettings; }
    const CqEvisitStatus& GetEvisitStatus() const { return m_evisitStatus; }
    void SetEvisitStatus(const CqEvisitStatus& status) { m_evisitStatus = status; }
    // *ppszValue points to an empty text when the name is unknown (226).
    bool GetSessionProperty(const char* pszName, const char** ppszValue, CqStatus& status);
    bool SetSessionProperty(const char* pszName, const std::string& value, CqStatus& status);
    // At most 5000 bytes, up to the first zero byte.
    bool SetSessionPropertyUtf8(const char* pszName, const char* pValue, int32_t cbValue, CqStatus& status);
    bool DeleteSessionProperty(const char* pszName, CqStatus& status);
    // The names of the stored properties (the api key is never among them).
    std::vector<std::string> GetSessionPropertyNames() const;
    bool GetClientParameters(int32_t* pdwParams, CqStatus& status) const;
    bool SetClientParameters(uint32_t dwParams, CqStatus& status);
    uint32_t GetClientParameterWord() const { return m_nClientParameters; }
    int32_t GetPatientTimezoneBias() const { return m_nPatientBias; }
    bool SetLanguage(uint16_t wLangId, CqStatus& status);
    bool SetLanguageByCulture(const std::string& culture, CqStatus& status);
    // Switches to the questionnaire settings' culture when they hold one.
    bool ApplySettingsCulture(CqStatus& status);
    const CxLanguage& GetLanguage() const { return m_language; }
    std::vector<CxLanguage> GetKnowledgeBaseLanguages() const;
    // The MedWord texts of the complaints, read by the "InterviewStats-
    // Medword<n>" pseudo-properties.
    void SetMedWordTexts(std::vector<std::string> texts) { m_arrMedWordTexts = std::move(texts); }

private:
    friend class CqSession;
    friend class CqSessionDerived;
    friend class CqSessionScreening;
    friend class CqSessionStateArchive;
    friend class CqSessionToDo;

    CqSession& m_session;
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
