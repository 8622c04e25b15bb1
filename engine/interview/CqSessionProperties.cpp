// The session's own records: the patient, provider and employer, the
// encounter settings and e-visit status, the session properties, the
// client parameters and the interview language.
#include "interview/CqSessionProperties.h"

#include <cstring>

#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionKnowledge.h"
#include "kbfiles/CqDataFile.h"
#include "interview/CqScreeningData.h"
#include "terminology/CqGlobalPEDCodes.h"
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

// Reports recorded in the session's properties; later ones are made all the
// same but not recorded.
constexpr int kRecordedReports = 15;

std::string TextOrEmpty(const char* psz)
{
    return psz ? std::string(psz) : std::string();
}

}  // namespace

std::vector<CxLanguage> CqSessionProperties::GetKnowledgeBaseLanguages() const
{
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
        std::lock_guard<std::mutex> lock(m_mutexLogKey);
        m_strLogKey = m_user.GetGuidText();
    }
    if (CqLogFileManager* pLogs = m_session.GetEngine().GetLogFileManager())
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
    (void)SetProviderInfo(provider, ignored);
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
    if (!settings.GetCulture().empty())
        bResult = SetLanguageByCulture(settings.GetCulture(), status);
    const CqStatus cultureStatus = status;
    CqStatus ignored;
    (void)ApplySettingsCulture(ignored);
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
    auto found = m_mapProperties.find(name);
    if (name == CqSession::kApiKeyProperty && m_bApiKeySet) {
        m_strSessionPropertyValue = m_strApiKey;
        bSecret = true;
    } else if (found != m_mapProperties.end()) {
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
    m_mapProperties[name] = text;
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
    if (m_mapProperties.erase(name) == 0) {
        status.SetErc(VEXA_ERC_NO_SUCH_PROPERTY);
        return false;
    }
    return true;
}

std::vector<std::string> CqSessionProperties::GetSessionPropertyNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, value] : m_mapProperties)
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

const std::string* CqSessionProperties::FindSessionProperty(const std::string& name) const
{
    auto it = m_mapProperties.find(name);
    return it != m_mapProperties.end() ? &it->second : nullptr;
}

void CqSessionProperties::RecordCompletionTime()
{
    m_mapProperties.emplace("Interview-CompletionTime", vexa::CurrentClock().Now().Format("%Y-%m-%d %H:%M:%S"));
}

std::string CqSessionProperties::GetLogKey() const
{
    std::lock_guard<std::mutex> lock(m_mutexLogKey);
    return m_strLogKey;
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

bool CqSessionProperties::ApplyPEDCodeAnswer(int32_t idCode, const std::string& value)
{
    if (idCode == CqGlobalPEDCodes::m_idWeightPounds)
        m_user.SetWeight(value);
    else if (idCode == CqGlobalPEDCodes::m_idHeightFeet)
        m_user.SetHeightFeet(value);
    else if (idCode == CqGlobalPEDCodes::m_idHeightInches)
        m_user.SetHeightInches(value);
    else if (idCode == CqGlobalPEDCodes::m_idPatientAdditionalComments)
        m_mapProperties["PatientAdditionalComments"] = value;
    else if (idCode == CqGlobalPEDCodes::m_idInsuranceEnrolled ||
             idCode == CqGlobalPEDCodes::m_idInsuranceNotEnrolled) {
        m_mapProperties["Insurance.Provider"] = "KORVAT";
        m_mapProperties["Insurance.Enrolled"] = idCode == CqGlobalPEDCodes::m_idInsuranceEnrolled ? "1" : "0";
    } else {
        return false;
    }
    return true;
}

void CqSessionProperties::WriteRecordsTo(CqScreeningData& data) const
{
    data.People().SetPatient(m_user);
    data.People().SetProvider(m_provider);
    data.People().SetEmployer(m_employer);
    data.Properties().SetStringProperties(m_mapProperties);
    data.Encounter().SetClientParameters(m_nClientParameters);
    data.Encounter().SetPatientBias(m_nPatientBias);
    data.Encounter().SetEncounterSettings(m_screeningEncounterSettings);
    data.Encounter().SetStartTime(m_dtStart);
}

void CqSessionProperties::ReadRecordsFrom(const CqScreeningData& data)
{
    m_user = data.People().GetPatient();
    m_provider = data.People().GetProvider();
    m_employer = data.People().GetEmployer();
    m_mapProperties = data.Properties().GetStringProperties();
    m_nClientParameters = data.Encounter().GetClientParameters();
    m_nPatientBias = data.Encounter().GetPatientBias();
    m_screeningEncounterSettings = data.Encounter().GetEncounterSettings();
    m_dtStart = data.Encounter().GetStartTimeRaw();
}

void CqSessionProperties::HandEncounterSettingsTo(CqScreeningData& data)
{
    data.Encounter().SetEncounterSettings(m_encounterSettings);
    m_screeningEncounterSettings = m_encounterSettings;
}

void CqSessionProperties::RecordReport(const std::map<std::string, std::string>& reportProperties,
                                       const std::string& outputType, const std::string& includeQuestionsAnswers,
                                       bool bMade)
{
    // Writers may have put properties into the report's own data; names the
    // session lacks join it.
    for (const auto& [name, value] : reportProperties)
        if (m_mapProperties.count(name) == 0)  // emplace would make and drop a node for a known name
            m_mapProperties.emplace(name, value);
    if (!bMade)
        return;
    for (int i = 0; i < kRecordedReports; ++i) {
        const std::string name = vexa::Format("Report%d.Template", i);
        if (m_mapProperties.count(name) != 0)
            continue;
        m_mapProperties[name] = "";
        m_mapProperties[name + ".VEXA_PARAM_OUTPUT_FILE_TYPE"] = outputType;
        m_mapProperties[name + ".VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS"] = includeQuestionsAnswers;
        break;
    }
}
