// The session's own records: the patient, provider and employer, the
// encounter settings and e-visit status, the session properties, the
// client parameters and the interview language.
#include "interview/CqSessionProperties.h"

#include <cstring>

#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionKnowledge.h"
#include "kbfiles/CqDataFile.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "services/CqLogFileManager.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"

namespace {

// Culture codes of the languages a knowledge base without its own language
// records can name.
CxLanguage LanguageOfId(uint16_t wLangId)
{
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
    if (m_session.m_pKnowledge)
        return m_session.m_pKnowledge->GetSessionLanguages();
    std::vector<CxLanguage> languages;
    if (m_session.m_pDataFile)
        for (uint16_t wLangId : m_session.m_pDataFile->GetLanguageIds())
            languages.push_back(LanguageOfId(wLangId));
    return languages;
}

bool CqSessionProperties::SetUserInfo(const QUserInfo* pInfo, bool /*bUtf8*/, CqStatus& status)
{
    CqUser user;
    if (!user.SetFromUserInfo(pInfo, status))
        return false;
    return SetUserInfo(user, status);
}

bool CqSessionProperties::SetUserInfo(const CqUser& user, CqStatus& status)
{
    status.Reset();
    m_user = user;
    m_dtStart = vexa::CurrentClock().Now();
    if (m_user.IsDOBSet()) {
        std::lock_guard<std::mutex> lock(m_session.m_mutexLogKey);
        m_session.m_strLogKey = m_user.GetGuidText();
    }
    if (CqLogFileManager* pLogs = m_session.m_engine.GetLogFileManager())
        pLogs->LogInterviewPatient(m_user.GetGuidText(), m_user.GetGender().GetGender(), m_user.GetAgeDays(),
                                   m_dtStart);
    return true;
}

bool CqSessionProperties::GetUserInfo(QUserInfo* pInfo, CqStatus& status) const
{
    const CqUser user(m_user);
    return user.CopyToUserInfo(pInfo, status);
}

bool CqSessionProperties::SetPatientSSN(const char* pszSSN, CqStatus& status)
{
    status.Reset();
    CqUser user(m_user);
    user.SetSSN(TextOrEmpty(pszSSN));
    m_user = user;
    return true;
}

bool CqSessionProperties::GetPatientSSN(const char** ppszSSN, CqStatus& status)
{
    status.Reset();
    m_strPatientSSN = m_user.GetSSN();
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
    CqUser user(m_user);
    user.SetDeidentifiedNames();
    m_user = user;
    CqProvider provider;
    provider.SetName("Dr. Velmor");
    provider.SetId("ID-xxxx");
    provider.SetLocation("Exam Room 1");
    CqStatus ignored;
    SetProviderInfo(provider, ignored);
    status.Reset();
    return true;
}

bool CqSessionProperties::SetProviderInfo(const CqProvider& provider, CqStatus& status)
{
    status.Reset();
    CqProvider copy(provider);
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
    m_provider = copy;
    return true;
}

bool CqSessionProperties::GetProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const
{
    return CqProvider(m_provider).CopyToProviderInfo2(pInfo, status);
}

bool CqSessionProperties::GetProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const
{
    return CqProvider(m_provider).CopyToProviderInfo3(pInfo, status);
}

bool CqSessionProperties::SetEmployerName(const char* pszName, CqStatus& status)
{
    status.Reset();
    m_employer.SetName(TextOrEmpty(pszName));
    return true;
}

bool CqSessionProperties::GetEmployerName(const char** ppszName, CqStatus& status)
{
    status.Reset();
    m_strEmployerName = m_employer.GetName();
    if (!ppszName) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    *ppszName = m_strEmployerName.c_str();
    return true;
}

bool CqSessionProperties::GetEncounterIdInfo(QEncounterIdInfo* pInfo, CqStatus& status) const
{
    return m_session.m_encounterId.ToInfo(pInfo, status);
}

bool CqSessionProperties::GetEncounterSettingsInfo(QEncounterSettingsInfo* pInfo, CqStatus& status) const
{
    return m_encounterSettings.ToInfo(pInfo, status);
}

bool CqSessionProperties::SetEncounterSettings(const CqEncounterSettings& settings, CqStatus& status)
{
    status.Reset();
    bool bResult = true;
    if (!settings.GetCulture().empty())
        bResult = SetLanguageByCulture(settings.GetCulture(), status);
    const CqStatus cultureStatus = status;
    CqStatus ignored;
    ApplySettingsCulture(ignored);
    m_encounterSettings = settings;
    m_nClientParameters = settings.GetClientSupportsFormQuestions() ? 2u : 0u;
    m_nPatientBias = settings.GetPatientTimezoneBias();
    m_screeningEncounterSettings = settings;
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
    auto found = m_session.m_mapProperties.find(name);
    if (name == CqSession::kApiKeyProperty && m_bApiKeySet) {
        m_strSessionPropertyValue = m_strApiKey;
        bSecret = true;
    } else if (found != m_session.m_mapProperties.end()) {
        m_strSessionPropertyValue = found->second;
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
    if (name == CqSession::kApiKeyProperty) {
        m_strApiKey = text;
        m_bApiKeySet = true;
        return true;
    }
    m_session.m_mapProperties[name] = text;
    if (vexa::EqualsNoCase(name, CqSession::kPatientBiasProperty))
        m_nPatientBias = vexa::ToInt32(text);
    return true;
}

bool CqSessionProperties::SetSessionPropertyUtf8(const char* pszName, const char* pValue, int32_t cbValue,
                                                 CqStatus& status)
{
    std::string value;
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
    if (name == CqSession::kApiKeyProperty && m_bApiKeySet) {
        m_strApiKey.clear();
        m_bApiKeySet = false;
        return true;
    }
    if (m_session.m_mapProperties.erase(name) == 0) {
        status.SetErc(VEXA_ERC_NO_SUCH_PROPERTY);
        return false;
    }
    return true;
}

std::vector<std::string> CqSessionProperties::GetSessionPropertyNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, value] : m_session.m_mapProperties)
        names.push_back(name);
    return names;
}

bool CqSessionProperties::GetClientParameters(int32_t* pdwParams, CqStatus& status) const
{
    status.Reset();
    if (pdwParams)
        *pdwParams = static_cast<int32_t>(m_nClientParameters);
    return true;
}

bool CqSessionProperties::SetClientParameters(uint32_t dwParams, CqStatus& status)
{
    status.Reset();
    m_nClientParameters = dwParams;
    return true;
}

bool CqSessionProperties::SetLanguage(uint16_t wLangId, CqStatus& status)
{
    status.Reset();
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
    const std::string culture = m_session.ToDo().GetQuestionnaireSettings().GetCultureName();
    return culture.empty() || SetLanguageByCulture(culture, status);
}
