#include "interview/CqSession.h"

#include <cstring>

#include "kbfiles/CqDataFile.h"
#include "interview/CqEngine.h"
#include "interview/CqSessionInterview.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqKnowledgeBaseLoader.h"
#include "services/CqLogFileManager.h"
#include "model/CqMedicalSpeciality.h"
#include "interview/CqSessionAnswers.h"
#include "interview/CqSessionCommands.h"
#include "interview/CqSessionDerived.h"
#include "interview/CqSessionKnowledge.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqSessionPages.h"
#include "interview/CqSessionProcess.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionQuestions.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionScales.h"
#include "interview/CqSessionScreening.h"
#include "interview/CqSessionSettings.h"
#include "interview/CqSessionStateExchange.h"
#include "interview/CqSessionStopRule.h"
#include "interview/CqSessionTOC.h"
#include "interview/CqSessionToDo.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"
#include "platform/StringUtil.h"

IMPLEMENT_DYNAMIC(CqSession, CObject)

static_assert(CqSession::kStartQSet == CqSessionToDo::kStartQSet);

CqSession::CqSession(CqEngine& engine, QHSESSION hSession)
    : m_engine(engine),
      m_hSession(hSession),
      m_records(std::make_unique<CqSessionRecords>()),
      m_properties(std::make_unique<CqSessionProperties>(*this, *m_records)),
      m_settings(std::make_unique<CqSessionSettings>(*this, m_sharedState)),
      m_lookup(std::make_unique<CqSessionLookup>(*this)),
      m_screening(std::make_unique<CqSessionScreening>(*this, m_sharedState, m_resultItemNotice)),
      m_toDo(std::make_unique<CqSessionToDo>(*this, m_sharedState, *m_screening, m_resultItemNotice)),
      m_stopRule(std::make_unique<CqSessionStopRule>(*m_toDo, m_resultItemNotice)),
      m_answers(std::make_unique<CqSessionAnswers>(*this, m_sharedState, *m_toDo)),
      m_pages(std::make_unique<CqSessionPages>(*this, m_sharedState, *m_toDo, *m_stopRule, *m_screening, *m_answers)),
      m_questions(std::make_unique<CqSessionQuestions>(*this, m_sharedState, *m_pages, *m_toDo, m_answers->Answered())),
      m_scales(std::make_unique<CqSessionScales>(*this, m_sharedState, m_resultItemNotice, *m_toDo, m_pages->Page(),
                                                 m_answers->Answered())),
      m_derived(std::make_unique<CqSessionDerived>(*this, m_sharedState, m_resultItemNotice, *m_scales, *m_stopRule,
                                                   *m_toDo)),
      m_process(std::make_unique<CqSessionProcess>(*this, m_sharedState, m_pages->Page(), m_answers->Answered(),
                                                   *m_toDo, *m_stopRule, *m_scales, *m_questions, *m_screening)),
      m_commands(std::make_unique<CqSessionCommands>(*this, m_sharedState, m_pages->Page(), m_answers->Answered())),
      m_stateExchange(std::make_unique<CqSessionStateExchange>(*this, m_sharedState, *m_toDo, m_pages->Page(),
                                                               *m_answers, *m_stopRule)),
      m_toc(std::make_unique<CqSessionTOC>(*this)),
      m_interview(std::make_unique<CqSessionInterview>(*this, m_sharedState, m_resultItemNotice, *m_toDo, *m_pages,
                                                       *m_answers, *m_process, *m_derived))
{
    // The parts start from their own defaults (the activity part stamps
    // itself); only the encounter id is made here.
    m_encounterId.NewEncounterId();
}

CqSession::~CqSession()
{
    // The interview first, then the parts in the order the session has
    // always let go of them (no part's destructor uses another): the heap
    // they leave decides how fast the next session of the process
    // allocates, and the reverse of their making costs the page benchmark
    // about a third more time per page.
    m_interview.reset();
    m_stopRule.reset();
    m_toDo.reset();
    m_toc.reset();
    m_stateExchange.reset();
    m_settings.reset();
    m_screening.reset();
    m_scales.reset();
    m_questions.reset();
    m_properties.reset();
    m_records.reset();
    m_process.reset();
    m_pages.reset();
    m_lookup.reset();
    m_derived.reset();
    m_commands.reset();
    m_answers.reset();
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
    m_sharedState.Bind(m_pDataFileView);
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
    return m_sharedState.Get().m_screeningData;
}

CqScreeningData& CqSession::LendScreeningDataRecord()
{
    Screening().SyncScreeningDataFromSession();
    return m_sharedState.Get().m_screeningData;
}
