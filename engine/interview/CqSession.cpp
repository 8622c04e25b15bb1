#include "interview/CqSession.h"

#include <cstring>

#include "kbfiles/CqDataFile.h"
#include "interview/CqEngine.h"
#include "interview/CqInterviewState.h"
#include "interview/CqKnowledgeBaseLoader.h"
#include "services/CqLogFileManager.h"
#include "model/CqMedicalSpeciality.h"
#include "interview/CqSessionKnowledge.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"
#include "platform/StringUtil.h"

IMPLEMENT_DYNAMIC(CqSession, CObject)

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

CqSession::CqSession(CqEngine& engine, QHSESSION hSession) : m_engine(engine), m_hSession(hSession)
{
    Init();
}

CqSession::~CqSession() = default;

void CqSession::Init()
{
    m_nStopCountQuestionsMin = 150;
    m_nStopPercentQuestionsPositive = 75;
    m_bStopRuleArmed = true;
    m_idStopQSetFollowup = -1;
    m_bInterviewStopped = false;
    m_encounterId.NewEncounterId();
    m_evisitStatus.Clear();
    m_idStartQSet = kStartQSet;
    m_bEvisitDqRuleCheckerOn = false;
    m_bDataCollected.store(false);
    Touch();
    m_nBranchingVersion = 1;
}

bool CqSession::Logon(const char* pszLogon, CqStatus& status)
{
    status.Reset();
    if (CqLogFileManager* pLogs = m_engine.GetLogFileManager())
        pLogs->CountLogon();
    const std::string logon = TextOrEmpty(pszLogon);
    m_encounterId.SetDomain(logon);
    m_strApiKey = logon;
    m_bApiKeySet = true;
    AttachDataFile(m_engine.GetKnowledgeBase());
    return true;
}

bool CqSession::Logoff(CqStatus& status)
{
    status.Reset();
    CqLogFileManager* pLogs = m_engine.GetLogFileManager();
    if (!pLogs)
        return true;
    pLogs->CountLogoff();
    std::string key;
    {
        std::lock_guard<std::mutex> lock(m_mutexLogKey);
        key = m_strLogKey;
    }
    if (!key.empty())
        pLogs->LogInterviewEnd(key);
    return true;
}

void CqSession::AttachDataFile(const CqKnowledgeBase* pKnowledgeBase)
{
    m_pDataFile = pKnowledgeBase;
    m_pKnowledge = dynamic_cast<const CqSessionKnowledge*>(pKnowledgeBase);
    m_pDataFileView = dynamic_cast<const CqDataFile*>(pKnowledgeBase);
    m_pInterviewKnowledge = dynamic_cast<const CqInterviewKnowledge*>(pKnowledgeBase);
    Settings().CopyScaleCategories();

    const std::vector<CxLanguage> languages = GetKnowledgeBaseLanguages();
    CxLanguage user;
    user.SetLangId(CxLanguage::GetUserDefaultLangId());
    const CxLanguage* pChoice = nullptr;
    for (const CxLanguage& language : languages)
        if (language.GetLangId() == user.GetLangId()) {
            pChoice = &language;
            break;
        }
    if (!pChoice)
        for (const CxLanguage& language : languages)
            if (language.IsSameLanguage(user, true))
                pChoice = &language;  // the last one of the primary language
    m_language = pChoice ? *pChoice : CxLanguage::MakeEnUS();
    m_encounterSettings.SetCulture(m_language.GetCultureName());
}

std::vector<CxLanguage> CqSession::GetKnowledgeBaseLanguages() const
{
    if (m_pKnowledge)
        return m_pKnowledge->GetSessionLanguages();
    std::vector<CxLanguage> languages;
    if (m_pDataFile)
        for (uint16_t wLangId : m_pDataFile->GetLanguageIds())
            languages.push_back(LanguageOfId(wLangId));
    return languages;
}

// --- patient ----------------------------------------------------------------

bool CqSession::SetUserInfo(const QUserInfo* pInfo, bool /*bUtf8*/, CqStatus& status)
{
    CqUser user;
    if (!user.SetFromUserInfo(pInfo, status))
        return false;
    return SetUserInfo(user, status);
}

bool CqSession::SetUserInfo(const CqUser& user, CqStatus& status)
{
    status.Reset();
    m_user = user;
    m_dtStart = vexa::CurrentClock().Now();
    if (m_user.IsDOBSet()) {
        std::lock_guard<std::mutex> lock(m_mutexLogKey);
        m_strLogKey = m_user.GetGuidText();
    }
    if (CqLogFileManager* pLogs = m_engine.GetLogFileManager())
        pLogs->LogInterviewPatient(m_user.GetGuidText(), m_user.GetGender().GetGender(), m_user.GetAgeDays(),
                                   m_dtStart);
    return true;
}

bool CqSession::GetUserInfo(QUserInfo* pInfo, CqStatus& status) const
{
    const CqUser user(m_user);
    return user.CopyToUserInfo(pInfo, status);
}

bool CqSession::SetPatientSSN(const char* pszSSN, CqStatus& status)
{
    status.Reset();
    CqUser user(m_user);
    user.SetSSN(TextOrEmpty(pszSSN));
    m_user = user;
    return true;
}

bool CqSession::GetPatientSSN(const char** ppszSSN, CqStatus& status)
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

bool CqSession::DeidentifyPatient(CqStatus& status)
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

// --- provider and employer ---------------------------------------------------

bool CqSession::SetProviderInfo(const CqProvider& provider, CqStatus& status)
{
    status.Reset();
    CqProvider copy(provider);
    if (const CqMedicalSpecialityPtrArray* pList = Lookup().GetMedicalSpecialities()) {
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

bool CqSession::GetProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const
{
    return CqProvider(m_provider).CopyToProviderInfo2(pInfo, status);
}

bool CqSession::GetProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const
{
    return CqProvider(m_provider).CopyToProviderInfo3(pInfo, status);
}

bool CqSession::SetEmployerName(const char* pszName, CqStatus& status)
{
    status.Reset();
    m_employer.SetName(TextOrEmpty(pszName));
    return true;
}

bool CqSession::GetEmployerName(const char** ppszName, CqStatus& status)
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

// --- encounter --------------------------------------------------------------

bool CqSession::GetEncounterIdInfo(QEncounterIdInfo* pInfo, CqStatus& status) const
{
    return m_encounterId.ToInfo(pInfo, status);
}

bool CqSession::GetEncounterSettingsInfo(QEncounterSettingsInfo* pInfo, CqStatus& status) const
{
    return m_encounterSettings.ToInfo(pInfo, status);
}

bool CqSession::SetEncounterSettings(const CqEncounterSettings& settings, CqStatus& status)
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

bool CqSession::GetEvisitStatusInfo(QEvisitStatusInfo* pInfo, CqStatus& status) const
{
    return m_evisitStatus.ToInfo(pInfo, status);
}

// --- properties, client parameters, language --------------------------------

bool CqSession::GetSessionProperty(const char* pszName, const char** ppszValue, CqStatus& status)
{
    status.Reset();
    const std::string name = TextOrEmpty(pszName);
    bool bResult = true;
    bool bSecret = false;
    auto found = m_mapProperties.find(name);
    if (name == kApiKeyProperty && m_bApiKeySet) {
        m_strSessionPropertyValue = m_strApiKey;
        bSecret = true;
    } else if (found != m_mapProperties.end()) {
        m_strSessionPropertyValue = found->second;
    } else if (name.size() >= std::strlen(kMedWordPrefix) &&
               vexa::EqualsNoCase(std::string_view(name).substr(0, std::strlen(kMedWordPrefix)), kMedWordPrefix)) {
        const int32_t index = vexa::ToInt32(std::string_view(name).substr(std::strlen(kMedWordPrefix)));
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

bool CqSession::SetSessionProperty(const char* pszName, const std::string& value, CqStatus& status)
{
    status.Reset();
    const std::string name = TextOrEmpty(pszName);
    // Up to the first zero byte, as a C text would be.
    const std::string text = value.substr(0, value.find('\0'));
    if (name == kApiKeyProperty) {
        m_strApiKey = text;
        m_bApiKeySet = true;
        return true;
    }
    m_mapProperties[name] = text;
    if (vexa::EqualsNoCase(name, kPatientBiasProperty))
        m_nPatientBias = vexa::ToInt32(text);
    return true;
}

bool CqSession::SetSessionPropertyUtf8(const char* pszName, const char* pValue, int32_t cbValue, CqStatus& status)
{
    std::string value;
    if (pValue && cbValue > 0) {
        const size_t cb = static_cast<size_t>(std::min(cbValue, kMaxUtf8PropertyBytes));
        value.assign(pValue, strnlen(pValue, cb));
    }
    return SetSessionProperty(pszName, value, status);
}

bool CqSession::DeleteSessionProperty(const char* pszName, CqStatus& status)
{
    status.Reset();
    const std::string name = TextOrEmpty(pszName);
    if (name == kApiKeyProperty && m_bApiKeySet) {
        m_strApiKey.clear();
        m_bApiKeySet = false;
        return true;
    }
    if (m_mapProperties.erase(name) == 0) {
        status.SetErc(VEXA_ERC_NO_SUCH_PROPERTY);
        return false;
    }
    return true;
}

std::vector<std::string> CqSession::GetSessionPropertyNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, value] : m_mapProperties)
        names.push_back(name);
    return names;
}

bool CqSession::GetClientParameters(int32_t* pdwParams, CqStatus& status) const
{
    status.Reset();
    if (pdwParams)
        *pdwParams = static_cast<int32_t>(m_nClientParameters);
    return true;
}

bool CqSession::SetClientParameters(uint32_t dwParams, CqStatus& status)
{
    status.Reset();
    m_nClientParameters = dwParams;
    return true;
}

bool CqSession::SetLanguage(uint16_t wLangId, CqStatus& status)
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

bool CqSession::SetLanguageByCulture(const std::string& culture, CqStatus& status)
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

bool CqSession::ApplySettingsCulture(CqStatus& status)
{
    status.Reset();
    const std::string culture = m_questionnaireSettings.GetCultureName();
    return culture.empty() || SetLanguageByCulture(culture, status);
}

// --- questionnaire queue -----------------------------------------------------

bool CqSession::GetQuestionnaireQueue(int32_t iStart, int32_t cItems, int32_t* pcItemsRet,
                                      const QQueueItemInfo** ppItemsRet, CqStatus& status)
{
    status.Reset();
    m_queueItemInfos.clear();
    return m_queue.GetItems(iStart, cItems, pcItemsRet, ppItemsRet, m_queueItemInfos, status);
}
