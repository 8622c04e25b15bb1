#include "interview/CqSession.h"

#include <cstring>

#include "kbfiles/CqDataFile.h"
#include "interview/CqEngine.h"
#include "interview/CqSharedInterviewState.h"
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
    Properties().SetApiKey(logon);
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
    const std::string key = Records().GetLogKey();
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
    m_interview.Bind(m_pDataFileView);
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
    Properties().UseLanguage(pChoice ? *pChoice : CxLanguage::MakeEnUS());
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
