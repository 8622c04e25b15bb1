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

CqSession::CqSession(CqEngine& engine, QHSESSION hSession) : m_engine(engine), m_hSession(hSession)
{
    // The parts start from their own defaults; only the encounter id and
    // the activity stamp are made here.
    m_encounterId.NewEncounterId();
    Touch();
}

CqSession::~CqSession() = default;

void CqSession::InterviewStateDeleter::operator()(CqInterviewState* p) const
{
    delete p;
}

CqInterviewState& CqSession::Interview()
{
    if (!m_pInterview)
        m_pInterview.reset(new CqInterviewState);
    CqInterviewState& state = *m_pInterview;
    // The session's copies of the categories carry its own detail levels.
    if (!state.m_bCategoriesCopied) {
        state.m_bCategoriesCopied = true;
        if (const CqDataFile* pData = GetDataFile(); pData && pData->GetQCategories()) {
            std::vector<CqQSetCategory> copies;
            // A category copies on every growth of the list: make room once.
            copies.reserve(static_cast<size_t>(pData->GetQCategories()->GetSize()));
            for (const CqQSetCategory* p : *pData->GetQCategories())
                if (p != nullptr) {
                    state.m_arrQCategories.Add(new CqQSetCategory(*p));
                    copies.push_back(*p);
                }
            state.m_screeningData.Categories().SetQCategories(std::move(copies));
        }
    }
    return state;
}

const CqDataFile* CqSession::GetDataFile() const
{
    return m_pDataFileView;
}

const CqInterviewKnowledge* CqSession::GetInterviewKnowledge() const
{
    return m_pInterviewKnowledge;
}

bool CqSession::Logon(const char* pszLogon, CqStatus& status)
{
    status.Reset();
    if (CqLogFileManager* pLogs = m_engine.GetLogFileManager())
        pLogs->CountLogon();
    const std::string logon = pszLogon ? std::string(pszLogon) : std::string();
    m_encounterId.SetDomain(logon);
    Properties().m_strApiKey = logon;
    Properties().m_bApiKeySet = true;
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

    const std::vector<CxLanguage> languages = Properties().GetKnowledgeBaseLanguages();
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
    Properties().m_language = pChoice ? *pChoice : CxLanguage::MakeEnUS();
    Properties().m_encounterSettings.SetCulture(Properties().m_language.GetCultureName());
}

const CqScreeningData& CqSession::GetScreeningDataRecord()
{
    Screening().SyncScreeningDataFromSession();
    return Interview().m_screeningData;
}

CqScreeningData& CqSession::LendScreeningDataRecord()
{
    Screening().SyncScreeningDataFromSession();
    return Interview().m_screeningData;
}
