/*
 * Builds a session's parts in one heap block, wiring each part to the parts made before it, and
 * lets go of them in a fixed order when the session ends. Logon counts the session in the usage
 * logs, stores the logon text as the encounter domain and api key, and attaches the engine's
 * knowledge base. Attaching works out the base's views once and picks the interview language. The
 * screening data getters sync the shared record from the session's parts before handing it out.
 */
#include "interview/CqSession.h"

#include <cstring>
#include <optional>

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

// The parts in one block: each is made in place, in the order of their
// making, and let go of in the order below.
struct CqSession::Parts {
    // Each optional stays empty until the constructor emplaces it, and the destructor resets all
    // seventeen explicitly, so the order of these members decides only their place in the block,
    // not their destruction.
    std::optional<CqSessionRecords> records;
    std::optional<CqSessionProperties> properties;
    std::optional<CqSessionSettings> settings;
    std::optional<CqSessionLookup> lookup;
    std::optional<CqSessionScreening> screening;
    std::optional<CqSessionToDo> toDo;
    std::optional<CqSessionStopRule> stopRule;
    std::optional<CqSessionAnswers> answers;
    std::optional<CqSessionPages> pages;
    std::optional<CqSessionQuestions> questions;
    std::optional<CqSessionScales> scales;
    std::optional<CqSessionDerived> derived;
    std::optional<CqSessionProcess> process;
    std::optional<CqSessionCommands> commands;
    std::optional<CqSessionStateExchange> stateExchange;
    std::optional<CqSessionTOC> toc;
    std::optional<CqSessionInterview> interview;
};

CqSession::CqSession(CqEngine& engine, QHSESSION hSession)
    : m_engine(engine), m_hSession(hSession), m_parts(std::make_unique<Parts>())
{
    // emplace returns the contained object, and the block is heap-held and never moved (the
    // session cannot be copied or moved), so these cached pointers stay valid for the session's
    // life; a part may only be passed parts emplaced above it.
    m_records = &m_parts->records.emplace();
    m_properties = &m_parts->properties.emplace(*this, *m_records);
    m_settings = &m_parts->settings.emplace(*this, m_sharedState);
    m_lookup = &m_parts->lookup.emplace(*this);
    m_screening = &m_parts->screening.emplace(*this, m_sharedState, m_resultItemNotice);
    m_toDo = &m_parts->toDo.emplace(*this, m_sharedState, *m_screening, m_resultItemNotice);
    m_stopRule = &m_parts->stopRule.emplace(*m_toDo, m_resultItemNotice);
    m_answers = &m_parts->answers.emplace(*this, m_sharedState, *m_toDo);
    m_pages = &m_parts->pages.emplace(*this, m_sharedState, *m_toDo, *m_stopRule, *m_screening, *m_answers);
    // Answered() and Page() hand later parts direct references into the answers and page parts, so
    // those two must be made before any part that takes them.
    m_questions = &m_parts->questions.emplace(*this, m_sharedState, *m_pages, *m_toDo, m_answers->Answered());
    m_scales = &m_parts->scales.emplace(*this, m_sharedState, m_resultItemNotice, *m_toDo, m_pages->Page(),
                                        m_answers->Answered());
    m_derived = &m_parts->derived.emplace(*this, m_sharedState, m_resultItemNotice, *m_scales, *m_stopRule, *m_toDo);
    m_process = &m_parts->process.emplace(*this, m_sharedState, m_pages->Page(), m_answers->Answered(), *m_toDo,
                                          *m_stopRule, *m_scales, *m_questions, *m_screening);
    m_commands = &m_parts->commands.emplace(*this, m_sharedState, m_pages->Page(), m_answers->Answered());
    m_stateExchange =
        &m_parts->stateExchange.emplace(*this, m_sharedState, *m_toDo, m_pages->Page(), *m_answers, *m_stopRule);
    m_toc = &m_parts->toc.emplace(*this);
    m_interview = &m_parts->interview.emplace(*this, m_sharedState, m_resultItemNotice, *m_toDo, *m_pages, *m_answers,
                                              *m_process, *m_derived);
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
    m_parts->interview.reset();
    m_parts->stopRule.reset();
    m_parts->toDo.reset();
    m_parts->toc.reset();
    m_parts->stateExchange.reset();
    m_parts->settings.reset();
    m_parts->screening.reset();
    m_parts->scales.reset();
    m_parts->questions.reset();
    m_parts->properties.reset();
    m_parts->records.reset();
    m_parts->process.reset();
    m_parts->pages.reset();
    m_parts->lookup.reset();
    m_parts->derived.reset();
    m_parts->commands.reset();
    // With every optional now empty, freeing m_parts afterwards releases only the block itself.
    m_parts->answers.reset();
}

const CqDataFile* CqSession::GetDataFile() const
{
    // Stored by AttachDataFile; null before logon or when the knowledge base is not a CqDataFile.
    return m_pDataFileView;
}

const CqInterviewKnowledge* CqSession::GetInterviewKnowledge() const
{
    return m_pInterviewKnowledge;
}

bool CqSession::Logon(const char* pszLogon, CqStatus& status)
{
    status.Reset();
    // Counting is skipped when the engine has no log file manager; the logon still goes ahead.
    if (CqLogFileManager* pLogs = m_engine.GetLogFileManager())
        pLogs->CountLogon();
    // A null logon becomes the empty string, so the domain and api key are still set.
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
    // Without a log file manager nothing is recorded, and the logoff still reports success.
    if (!pLogs)
        return true;
    pLogs->CountLogoff();
    const std::string key = Records().GetLogKey();
    // An empty usage-log key means no interview end is logged.
    if (!key.empty())
        pLogs->LogInterviewEnd(key);
    return true;
}

void CqSession::AttachDataFile(const CqKnowledgeBase* pKnowledgeBase)
{
    m_pDataFile = pKnowledgeBase;
    // Each view is a dynamic_cast of the same object, null when the object lacks that interface or
    // when the base itself is null.
    m_pKnowledge = dynamic_cast<const CqSessionKnowledge*>(pKnowledgeBase);
    m_pDataFileView = dynamic_cast<const CqDataFile*>(pKnowledgeBase);
    m_pInterviewKnowledge = dynamic_cast<const CqInterviewKnowledge*>(pKnowledgeBase);
    m_sharedState.Bind(m_pDataFileView);
    Settings().CopyScaleCategories();

    const std::vector<CxLanguage> languages = Properties().GetKnowledgeBaseLanguages();
    CxLanguage user;
    user.SetLangId(CxLanguage::GetUserDefaultLangId());
    const CxLanguage* pChoice = nullptr;
    // An exact language id match wins at once and ends the search.
    for (const CxLanguage& language : languages)
        if (language.GetLangId() == user.GetLangId()) {
            pChoice = &language;
            break;
        }
    // This loop runs only when no id matched, and it does not stop early: with en-GB then en-AU in
    // the list and an en-CA user, en-AU is chosen.
    if (!pChoice)
        for (const CxLanguage& language : languages)
            if (language.IsSameLanguage(user, true))
                pChoice = &language;  // the last one of the primary language
    // An empty list, as with a null knowledge base, ends up with US English.
    Properties().UseLanguage(pChoice ? *pChoice : CxLanguage::MakeEnUS());
}

const CqScreeningData& CqSession::GetScreeningDataRecord()
{
    // The sync runs on every call, so each read reflects the session's current values.
    Screening().SyncScreeningDataFromSession();
    return m_sharedState.Get().m_screeningData;
}

CqScreeningData& CqSession::LendScreeningDataRecord()
{
    // Returns the same shared record as GetScreeningDataRecord, but writable; what is written into
    // it is seen by every part that reads the shared state.
    Screening().SyncScreeningDataFromSession();
    return m_sharedState.Get().m_screeningData;
}
