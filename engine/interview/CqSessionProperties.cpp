// The session's properties as the C interface sets and reads them.
#include "interview/CqSessionProperties.h"

#include <cstring>

#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqSessionToDo.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionKnowledge.h"
#include "kbfiles/CqDataFile.h"
#include "interview/CqScreeningData.h"
#include "platform/StringUtil.h"
#include "services/CqLogFileManager.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"

namespace {

// Culture codes of the languages a knowledge base without its own language
// records can name.
CxLanguage LanguageOfId(uint16_t wLangId)
{
    // Only these five languages get full culture data. Any other id yields a language holding that
    // id, with its other fields left as in a default CxLanguage.
    for (const CxLanguage& known : {CxLanguage::MakeEnUS(), CxLanguage::MakeEnGB(), CxLanguage::MakeSvSE(),
                                    CxLanguage::MakeNbNO(), CxLanguage::MakeCsCZ()})
        if (known.GetLangId() == wLangId)
            return known;
    CxLanguage language;
    language.SetLangId(wLangId);
    return language;
}

std::string TextOrEmpty(const char* psz)
{
    return psz ? std::string(psz) : std::string();
}

}  // namespace

std::vector<CxLanguage> CqSessionProperties::GetKnowledgeBaseLanguages() const
{
    // The session knowledge's languages take priority, and the knowledge base's ids are used only
    // when there is no session knowledge. With neither, the list is empty, so SetLanguage and
    // SetLanguageByCulture fail with VEXA_ERC_LANGUAGE.
    if (const CqSessionKnowledge* pKnowledge = m_session.GetSessionKnowledge())
        return pKnowledge->GetSessionLanguages();
    std::vector<CxLanguage> languages;
    if (const CqKnowledgeBase* pKnowledgeBase = m_session.GetKnowledgeBase())
        for (uint16_t wLangId : pKnowledgeBase->GetLanguageIds())
            languages.push_back(LanguageOfId(wLangId));
    return languages;
}

bool CqSessionProperties::SetUserInfo(const QUserInfo* pInfo, bool /*bUtf8*/, CqStatus& status)
{
    CqUser user;
    // A QUserInfo that fails to convert leaves the records unchanged, with the status
    // SetFromUserInfo set.
    if (!user.SetFromUserInfo(pInfo, status))
        return false;
    return SetUserInfo(user, status);
}

bool CqSessionProperties::SetUserInfo(const CqUser& user, CqStatus& status)
{
    status.Reset();
    m_records.StartWithPatient(user);
    // The log gets the patient as the records hold it after StartWithPatient, together with the
    // records' start time.
    const CqUser& started = m_records.GetUser();
    if (CqLogFileManager* pLogs = m_session.GetEngine().GetLogFileManager())
        pLogs->LogInterviewPatient(started.GetGuidText(), started.GetGender().GetGender(), started.GetAgeDays(),
                                   m_records.GetStartTime());
    return true;
}

bool CqSessionProperties::GetUserInfo(QUserInfo* pInfo, CqStatus& status) const
{
    const CqUser user(m_records.GetUser());
    return user.CopyToUserInfo(pInfo, status);
}

bool CqSessionProperties::SetPatientSSN(const char* pszSSN, CqStatus& status)
{
    status.Reset();
    // The whole patient is copied, changed and put back through ReplacePatient; only the SSN
    // differs.
    CqUser user(m_records.GetUser());
    user.SetSSN(TextOrEmpty(pszSSN));
    m_records.ReplacePatient(user);
    return true;
}

bool CqSessionProperties::GetPatientSSN(const char** ppszSSN, CqStatus& status)
{
    status.Reset();
    // The text lives in a member so the returned pointer outlives the call. It is refreshed even
    // when the pointer argument is null.
    m_strPatientSSN = m_records.GetUser().GetSSN();
    if (!ppszSSN) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    *ppszSSN = m_strPatientSSN.c_str();
    return true;
}

bool CqSessionProperties::DeidentifyPatient(CqStatus& status)
{
    status.Reset();
    CqUser user(m_records.GetUser());
    user.SetDeidentifiedNames();
    m_records.ReplacePatient(user);
    CqProvider provider;
    provider.SetName("Dr. Velmor");
    provider.SetId("ID-xxxx");
    provider.SetLocation("Exam Room 1");
    // Errors from setting the provider are dropped and the status is reset, so de-identifying
    // always reports success.
    CqStatus ignored;
    (void)SetProviderInfo(provider, ignored);
    status.Reset();
    return true;
}

bool CqSessionProperties::SetProviderInfo(const CqProvider& provider, CqStatus& status)
{
    status.Reset();
    CqProvider copy(provider);
    // Without a speciality list the provider is stored as given. When the abbreviation is unknown
    // and non-empty, the call fails and nothing is stored. An empty abbreviation with no "OS"
    // entry keeps the provider's own speciality.
    if (const CqMedicalSpecialityPtrArray* pList = m_session.Lookup().GetMedicalSpecialities()) {
        const std::string abbreviation = copy.GetMainSpeciality().GetAbbreviation();
        if (const CqMedicalSpeciality* pFound = pList->FindByAbbreviation(abbreviation)) {
            copy.SetMainSpeciality(*pFound);
        } else if (!abbreviation.empty()) {
            status.SetErc(VEXA_ERC_UNKNOWN_SPECIALITY);
            return false;
        } else if (const CqMedicalSpeciality* pOther = pList->FindByAbbreviation("OS")) {
            copy.SetMainSpeciality(*pOther);
        }
    }
    m_records.SetProvider(copy);
    return true;
}

bool CqSessionProperties::GetProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const
{
    return CqProvider(m_records.GetProvider()).CopyToProviderInfo2(pInfo, status);
}

bool CqSessionProperties::GetProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const
{
    return CqProvider(m_records.GetProvider()).CopyToProviderInfo3(pInfo, status);
}

bool CqSessionProperties::SetEmployerName(const char* pszName, CqStatus& status)
{
    status.Reset();
    m_records.SetEmployerName(TextOrEmpty(pszName));
    return true;
}

bool CqSessionProperties::GetEmployerName(const char** ppszName, CqStatus& status)
{
    status.Reset();
    m_strEmployerName = m_records.GetEmployer().GetName();
    if (!ppszName) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    *ppszName = m_strEmployerName.c_str();
    return true;
}

bool CqSessionProperties::GetEncounterIdInfo(QEncounterIdInfo* pInfo, CqStatus& status) const
{
    return m_session.GetEncounterId().ToInfo(pInfo, status);
}

bool CqSessionProperties::GetEncounterSettingsInfo(QEncounterSettingsInfo* pInfo, CqStatus& status) const
{
    return m_encounterSettings.ToInfo(pInfo, status);
}

bool CqSessionProperties::SetEncounterSettings(const CqEncounterSettings& settings, CqStatus& status)
{
    status.Reset();
    bool bResult = true;
    // An empty culture keeps the current language and cannot fail.
    if (!settings.GetCulture().empty())
        bResult = SetLanguageByCulture(settings.GetCulture(), status);
    // The culture's status is saved because ApplySettingsCulture resets the status. The
    // questionnaire settings' culture, when present, then replaces the language just chosen, and
    // its error is dropped.
    const CqStatus cultureStatus = status;
    CqStatus ignored;
    (void)ApplySettingsCulture(ignored);
    // The settings are stored as passed, replacing the culture that SetLanguageByCulture wrote
    // into the member.
    m_encounterSettings = settings;
    m_records.TakeEncounterSettings(settings);
    status = cultureStatus;
    return bResult;
}

bool CqSessionProperties::GetEvisitStatusInfo(QEvisitStatusInfo* pInfo, CqStatus& status) const
{
    return m_evisitStatus.ToInfo(pInfo, status);
}

bool CqSessionProperties::GetSessionProperty(const char* pszName, const char** ppszValue, CqStatus& status)
{
    status.Reset();
    const std::string name = TextOrEmpty(pszName);
    bool bResult = true;
    bool bSecret = false;
    const std::string* pFound = m_records.FindProperty(name);
    // The api key is answered from the member only once it has been set. It is never stored in the
    // records, and its value is hidden in the trace.
    if (name == CqSession::kApiKeyProperty && m_bApiKeySet) {
        m_strSessionPropertyValue = m_strApiKey;
        bSecret = true;
    } else if (pFound) {
        m_strSessionPropertyValue = *pFound;
    } else if (name.size() >= std::strlen(CqSession::kMedWordPrefix) &&
               vexa::EqualsNoCase(std::string_view(name).substr(0, std::strlen(CqSession::kMedWordPrefix)),
                                  CqSession::kMedWordPrefix)) {
        const int32_t index = vexa::ToInt32(std::string_view(name).substr(std::strlen(CqSession::kMedWordPrefix)));
        m_strSessionPropertyValue = index >= 0 && index < static_cast<int32_t>(m_arrMedWordTexts.size())
                                        ? m_arrMedWordTexts[static_cast<size_t>(index)]
                                        : std::string();
    } else {
        m_strSessionPropertyValue.clear();
        status.SetErc(VEXA_ERC_NO_SUCH_PROPERTY);
        bResult = false;
    }
    // The pointer is set even on failure. A null pointer turns success into VEXA_ERC_MISSING but
    // leaves an unknown-name error as it is.
    if (ppszValue) {
        *ppszValue = m_strSessionPropertyValue.c_str();
    } else if (bResult) {
        status.SetErc(VEXA_ERC_MISSING);
        bResult = false;
    }
    if (IsTraceEnabled())
        WriteTrace("CqSession::GetSessionProperty <erc=%d> <strKey=%s> <strValue=%s>\n", status.GetErc(), name.c_str(),
                   bSecret ? "(not shown)" : m_strSessionPropertyValue.c_str());
    return bResult;
}

bool CqSessionProperties::SetSessionProperty(const char* pszName, const std::string& value, CqStatus& status)
{
    status.Reset();
    const std::string name = TextOrEmpty(pszName);
    // Up to the first zero byte, as a C text would be.
    const std::string text = value.substr(0, value.find('\0'));
    // The api key goes only to the member, never to the records' properties.
    if (name == CqSession::kApiKeyProperty) {
        m_strApiKey = text;
        m_bApiKeySet = true;
        return true;
    }
    m_records.SetProperty(name, text);
    return true;
}

bool CqSessionProperties::SetSessionPropertyUtf8(const char* pszName, const char* pValue, int32_t cbValue,
                                                 CqStatus& status)
{
    std::string value;
    // The byte count is capped at kMaxUtf8PropertyBytes, and strnlen stops at a zero byte within
    // it, so the value need not be zero-terminated. A null value or a count of zero or less sets
    // an empty text.
    if (pValue && cbValue > 0) {
        const size_t cb = static_cast<size_t>(std::min(cbValue, CqSession::kMaxUtf8PropertyBytes));
        value.assign(pValue, strnlen(pValue, cb));
    }
    return SetSessionProperty(pszName, value, status);
}

bool CqSessionProperties::DeleteSessionProperty(const char* pszName, CqStatus& status)
{
    status.Reset();
    const std::string name = TextOrEmpty(pszName);
    // The api key's name, when no key is set, is looked up in the records like any other name.
    if (name == CqSession::kApiKeyProperty && m_bApiKeySet) {
        m_strApiKey.clear();
        m_bApiKeySet = false;
        return true;
    }
    if (!m_records.DeleteProperty(name)) {
        status.SetErc(VEXA_ERC_NO_SUCH_PROPERTY);
        return false;
    }
    return true;
}

bool CqSessionProperties::GetClientParameters(int32_t* pdwParams, CqStatus& status) const
{
    status.Reset();
    // A null pointer is accepted and nothing is written.
    if (pdwParams)
        *pdwParams = static_cast<int32_t>(m_records.GetClientParameterWord());
    return true;
}

bool CqSessionProperties::SetClientParameters(uint32_t dwParams, CqStatus& status)
{
    status.Reset();
    m_records.SetClientParameterWord(dwParams);
    return true;
}

bool CqSessionProperties::SetLanguage(uint16_t wLangId, CqStatus& status)
{
    status.Reset();
    // The first language with that id is taken, and its culture name also becomes the encounter
    // settings' culture.
    for (const CxLanguage& language : GetKnowledgeBaseLanguages()) {
        if (language.GetLangId() == wLangId) {
            m_language = language;
            m_encounterSettings.SetCulture(language.GetCultureName());
            return true;
        }
    }
    status.SetErc(VEXA_ERC_LANGUAGE);
    return false;
}

bool CqSessionProperties::SetLanguageByCulture(const std::string& culture, CqStatus& status)
{
    status.Reset();
    for (const CxLanguage& language : GetKnowledgeBaseLanguages()) {
        // Culture names match without regard to letter case, and the settings store the language's
        // own spelling.
        if (vexa::EqualsNoCase(language.GetCultureName(), culture)) {
            m_language = language;
            m_encounterSettings.SetCulture(language.GetCultureName());
            return true;
        }
    }
    status.SetErc(VEXA_ERC_LANGUAGE);
    return false;
}

bool CqSessionProperties::ApplySettingsCulture(CqStatus& status)
{
    status.Reset();
    const std::string culture = m_session.Lookup().GetQuestionnaireSettings().GetCultureName();
    // An empty questionnaire culture changes nothing and succeeds.
    return culture.empty() || SetLanguageByCulture(culture, status);
}

void CqSessionProperties::SetApiKey(const std::string& key)
{
    m_strApiKey = key;
    m_bApiKeySet = true;
}

void CqSessionProperties::UseLanguage(const CxLanguage& language)
{
    m_language = language;
    m_encounterSettings.SetCulture(m_language.GetCultureName());
}

void CqSessionProperties::HandEncounterSettingsTo(CqScreeningData& data)
{
    // The screening data's encounter and the records both receive the member's settings as they
    // stand at this call.
    data.Encounter().SetEncounterSettings(m_encounterSettings);
    m_records.SetScreeningEncounterSettings(m_encounterSettings);
}
