/*
 * Loads the knowledge base once through a process-wide loader that can be swapped, hands out
 * session handles, and keeps sessions in handle and encounter maps, both active and parked. Logon
 * creates and registers a session. Logoff discards it, and LogoffEx discards it or parks it.
 * PurgeIdleSessions runs after each logon but acts at most once per purge interval: it parks idle
 * sessions that hold uncollected results, drops other idle ones, and later drops parked sessions
 * once they are collected or have idled too long. Clients reach a session by encounter id to fetch
 * its data, mark it collected or get its handle. m_mutexPurge serializes the purge, LogoffEx, the
 * session list and the encounter calls, while LockCalls serializes calls into one session.
 */
#include "interview/CqEngine.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Clock.h"
#include "kbfiles/CqDataFile.h"
#include "terminology/CqGlobalPEDCodes.h"
#include "services/CqLogFileManager.h"
#include "services/CqResourceManager.h"
#include "interview/CqSession.h"
#include "interview/CqSessionStateExchange.h"
#include "services/CqVersionInfo.h"
#include "services/CqVexaConfig.h"
#include "platform/Exceptions.h"
#include "platform/ModulePath.h"
#include "platform/StringUtil.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_DYNAMIC(CqEngine, CObject)

namespace {

// Shared by all engines in the process and guarded by g_loaderMutex. Handing out shared pointers
// means a swap never destroys a loader that is still in use.
std::mutex g_loaderMutex;
std::shared_ptr<CqKnowledgeBaseLoader> g_pLoader;

uint64_t NowTick()
{
    return vexa::CurrentClock().TickMs();
}

// A fixed-length text field of a caller's record, read up to its
// terminator but never beyond the field; the record is not changed.
std::string ReadField(const char* field, size_t size)
{
    // strnlen stops at size when no terminator is found, so an unterminated field gives exactly
    // size characters.
    return std::string(field, strnlen(field, size));
}

}  // namespace

// The last-purge tick starts at construction, so the first purge waits a full interval.
CqEngine::CqEngine()
    : m_pConfig(std::make_unique<CqVexaConfig>()),
      m_pLogFileManager(std::make_unique<CqLogFileManager>()),
      m_nLastPurgeTick(NowTick())
{
}

CqEngine::~CqEngine()
{
    // Pending log output is written before the engine goes away.
    if (m_pLogFileManager)
        m_pLogFileManager->WriteAll();
    // The process-wide e-visit rules must not outlive the codes they name.
    if (const CqDataFile* pData = GetDataFile())
        CqGlobalPEDCodes::DropRulesBuiltFrom(pData->GetPEDCodes());
}

std::shared_ptr<CqKnowledgeBaseLoader> CqEngine::SetKnowledgeBaseLoader(std::shared_ptr<CqKnowledgeBaseLoader> pLoader)
{
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    // The previous loader is handed back to the caller, for example so it can be restored later.
    std::swap(g_pLoader, pLoader);
    return pLoader;
}

std::shared_ptr<CqKnowledgeBaseLoader> CqEngine::GetKnowledgeBaseLoader()
{
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    return g_pLoader;
}

std::string CqEngine::DefaultDataFilePath()
{
    return (vexa::GetModuleFolder() / "vexadata.vkd").string();
}

const CqDataFile* CqEngine::GetDataFile() const
{
    // Null when nothing is loaded, or when the knowledge base is not a CqDataFile.
    return dynamic_cast<const CqDataFile*>(GetKnowledgeBase());
}

bool CqEngine::Initialize(const QInitInfo* pInfo, CqStatus& status)
{
    status.Reset();
    bool bChecked = true;
    std::string strPath;
    // A null pInfo is allowed and means the default data file path.
    if (pInfo) {
        if (pInfo->cbSize != static_cast<int32_t>(sizeof(QInitInfo))) {
            status.SetErc(VEXA_ERC_INIT_INFO_SIZE);
            bChecked = false;
        } else {
            // Only connection types 0, 1 and 2 are accepted. The path is still read when the type
            // is rejected.
            if (pInfo->lConnectionType < 0 || pInfo->lConnectionType > 2) {
                status.SetErc(VEXA_ERC_CONNECTION_TYPE);
                bChecked = false;
            }
            strPath = vexa::Trim(ReadField(pInfo->szDataFile, sizeof(pInfo->szDataFile)));
        }
    }

    std::lock_guard<std::mutex> lock(m_mutexInit);
    if (!bChecked)
        return false;
    // Once a knowledge base is loaded, this returns true without reloading the config, even if
    // pInfo names a different file.
    if (GetKnowledgeBase())
        return true;

    m_pConfig->Load();
    m_pLogFileManager->CreateLogFiles(m_pConfig.get());

    // An empty or all-blank path falls back to vexadata.vkd in the module folder.
    if (strPath.empty())
        strPath = DefaultDataFilePath();

    std::shared_ptr<CqKnowledgeBaseLoader> pLoader = GetKnowledgeBaseLoader();
    if (!pLoader) {
        // No reader is installed: the file cannot be opened, whatever it holds.
        status.SetErc(VEXA_ERC_OPEN_DATA_FILE);
        status.SetCause(CFileException::genericException);
        status.SetErcSys(0);
        status.SetText(strPath);
        return false;
    }
    std::unique_ptr<CqKnowledgeBase> pKnowledgeBase = pLoader->LoadKnowledgeBase(strPath, status);
    if (!pKnowledgeBase) {
        // A loader that set its own error keeps it; only a silent failure gets the generic open
        // error and the path.
        if (status.GetErc() == VEXA_ERC_OK) {
            status.SetErc(VEXA_ERC_OPEN_DATA_FILE);
            status.SetText(strPath);
        }
        return false;
    }

    // The remaining steps run even when this load reports false, and the knowledge base is still
    // published. Initialize then returns false, but later calls see the knowledge base as loaded
    // and return true.
    bool bResult = pLoader->LoadLibrariesAndQuestionnaires(*pKnowledgeBase, status);
    pLoader->BuildPEDTables(*pKnowledgeBase);
    CqResourceManager::Initialize();
    pLoader->LinkDelegates(*pKnowledgeBase);

    // Published only once whole: the lock-free readers (version, languages)
    // see either no knowledge base or a complete one.
    m_pKnowledgeBaseOwner = std::move(pKnowledgeBase);
    m_pKnowledgeBase.store(m_pKnowledgeBaseOwner.get(), std::memory_order_release);
    return bResult;
}

bool CqEngine::GetVersionInfo(QVersionInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_VERSION_INFO_NULL, VEXA_ERC_VERSION_INFO_SIZE, status))
        return false;
    // The outputs are zeroed first, so with no knowledge base the two DB fields read 0.
    pInfo->lMajor = pInfo->lMinor = pInfo->lBuildLow = pInfo->lBuildHigh = 0;
    pInfo->lDBVersion = pInfo->lDBBuild = 0;
    std::memset(pInfo->szReserved1, 0, sizeof(pInfo->szReserved1));
    std::memset(pInfo->szReserved2, 0, sizeof(pInfo->szReserved2));

    uint32_t dwMostHigh = 0, dwMostLow = 0, dwLeastLow = 0, dwLeastHigh = 0;
    CqVersionInfo version;
    bool bResult = version.GetFileVersion(dwMostHigh, dwMostLow, dwLeastLow, dwLeastHigh, status);
    pInfo->lMajor = static_cast<int32_t>(dwMostHigh);
    pInfo->lMinor = static_cast<int32_t>(dwMostLow);
    pInfo->lBuildLow = static_cast<int32_t>(dwLeastLow);
    pInfo->lBuildHigh = static_cast<int32_t>(dwLeastHigh);
    if (const CqKnowledgeBase* pKnowledgeBase = GetKnowledgeBase()) {
        // A missing property gives 0.
        pInfo->lDBVersion = pKnowledgeBase->GetPropertyLong("DBVersion", 0);
        pInfo->lDBBuild = pKnowledgeBase->GetPropertyLong("DBBuild", 0);
    }
    return bResult;
}

bool CqEngine::GetLanguages(QLanguagesInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_LANGUAGES_NULL, VEXA_ERC_LANGUAGES_SIZE, status))
        return false;
    const CqKnowledgeBase* pKnowledgeBase = GetKnowledgeBase();
    if (!pKnowledgeBase) {
        status.SetErc(VEXA_ERC_OPEN_DATA_FILE);
        status.SetCause(1);
        status.SetErcSys(1);
        return false;
    }
    std::vector<uint16_t> ids = pKnowledgeBase->GetLanguageIds();
    if (ids.empty())
        return true;
    // The record holds QLANGUAGES_MAX ids; the count says how many it holds.
    const size_t count = std::min<size_t>(ids.size(), QLANGUAGES_MAX);
    pInfo->cLanguages = static_cast<int32_t>(count);
    std::copy_n(ids.begin(), count, pInfo->rgwLangId);
    return true;
}

bool CqEngine::GetErrorMessage(CqStatus& status, int32_t cbMessage, char* pszMessage) const
{
    // Always returns true. CopyText is given the caller's buffer size cbMessage.
    CqErrorMessages::CopyText(CqErrorMessages::GetText(status), cbMessage, pszMessage);
    return true;
}

bool CqEngine::NewHandle(QHSESSION& hSession)
{
    // One counter serves every engine in the process. A failed compare_exchange_weak reloads h,
    // and the loop checks it again.
    static std::atomic<uint32_t> s_next{1};
    uint32_t h = s_next.load();
    do {
        // 0 and -1 are never handles; once the counter is spent, logons fail
        // rather than hand out a handle twice.
        if (h == 0 || h == UINT32_MAX)
            return false;
    } while (!s_next.compare_exchange_weak(h, h + 1));
    hSession = h;
    return true;
}

bool CqEngine::Logon(const char* pszLogon, QHSESSION* phSessionRet, CqStatus& status)
{
    status.Reset();
    if (!phSessionRet) {
        // Without a cell for the handle the session could never be reached.
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    *phSessionRet = static_cast<QHSESSION>(-1);
    // On the first logon this loads the default data file; after that it returns true at once.
    if (!Initialize(nullptr, status))
        return false;
    m_pLogFileManager->WriteAll();

    QHSESSION hSession = 0;
    if (!NewHandle(hSession)) {
        status.SetErc(VEXA_ERC_INTERNAL);
        return false;
    }
    auto pSession = std::make_shared<CqSession>(*this, hSession);
    pSession->Logon(pszLogon, status);
    // The session's own logon status is discarded, so Logon reports success once a handle exists.
    status.Reset();
    // The encounter first: a LogoffAll meanwhile then finds the session in
    // both maps or in neither.
    m_mapEncounters.SetAt(pSession->GetEncounterId(), pSession.get());
    m_mapSessions.SetAt(hSession, pSession);
    *phSessionRet = hSession;
    ++m_cLogons;

    // Purging rides on logons; nothing else in this file triggers it.
    PurgeIdleSessions();
    return true;
}

std::unique_lock<std::mutex> CqEngine::LockSessionCalls(CqSession& session)
{
    return session.LockCalls();
}

CqEngine::SessionPtr CqEngine::RemoveActive(QHSESSION hSession)
{
    CqStatus ignored;
    // The encounter entry is removed only by the caller that took the handle entry, so two
    // concurrent removers act only once.
    SessionPtr pSession = m_mapSessions.Remove(hSession, ignored);
    if (pSession)
        m_mapEncounters.RemoveKey(pSession->GetEncounterId(), ignored);
    return pSession;
}

void CqEngine::Discard(QHSESSION hSession)
{
    RemoveActive(hSession);
}

void CqEngine::Park(QHSESSION hSession)
{
    // Only the one who takes the session out of the active maps moves it,
    // so a logoff racing with the purge never finds it in both places.
    if (SessionPtr pSession = RemoveActive(hSession)) {
        m_mapParkedEncounters.SetAt(pSession->GetEncounterId(), pSession.get());
        m_mapParkedSessions.SetAt(hSession, std::move(pSession));
    }
}

bool CqEngine::Logoff(QHSESSION hSession, CqStatus& status)
{
    status.Reset();
    // Unlike LogoffEx, this takes no purge lock and never parks the session.
    SessionPtr pSession = m_mapSessions.Lookup(hSession);
    bool bResult = false;
    if (!pSession) {
        status.SetErc(VEXA_ERC_INVALID_SESSION);
    } else {
        {
            // The call lock is released before Discard. The local shared pointer keeps the session
            // alive until the function returns.
            const std::unique_lock<std::mutex> lock = pSession->LockCalls();
            pSession->Logoff(status);
        }
        status.Reset();
        ++m_cLogoffs;
        Discard(hSession);
        bResult = true;
    }
    m_pLogFileManager->WriteAll();
    return bResult;
}

bool CqEngine::LogoffEx(QHSESSION hSession, bool bDiscard, CqStatus& status)
{
    bool bResult = false;
    {
        std::lock_guard<std::mutex> lock(m_mutexPurge);
        status.Reset();
        SessionPtr pSession = m_mapSessions.Lookup(hSession);
        if (!pSession) {
            status.SetErc(VEXA_ERC_INVALID_SESSION);
        } else {
            {
                const std::unique_lock<std::mutex> lock = pSession->LockCalls();
                pSession->Logoff(status);
            }
            status.Reset();
            ++m_cLogoffs;
            // For example, a session that is not collected, holds 5 result items and has bDiscard
            // false is parked. The same session with 0 items, or already collected, is discarded.
            if (bDiscard || pSession->Activity().IsDataCollected() || pSession->Activity().GetResultItemCount() == 0)
                Discard(hSession);
            else
                Park(hSession);
            bResult = true;
        }
    }
    m_pLogFileManager->WriteAll();
    return bResult;
}

bool CqEngine::LogoffAll(CqStatus& status)
{
    status.Reset();
    // The sessions die here, outside the map's lock, unless a call in
    // progress still holds one.
    std::vector<SessionPtr> sessions = m_mapSessions.RemoveAll();
    CqStatus ignored;
    for (const SessionPtr& pSession : sessions)
        m_mapEncounters.RemoveKey(pSession->GetEncounterId(), ignored);
    // Clearing the vector drops the last references here, unless a call still in progress holds
    // one.
    sessions.clear();
    return true;
}

int64_t CqEngine::SecondsBetween(uint64_t nFromTick, uint64_t nToTick)
{
    // The unsigned difference, cast to signed, turns a start tick later than the end tick into a
    // negative span. Rounding is half away from zero: 1499 ms gives 1, 1500 ms gives 2 and -1500
    // ms gives -2.
    const auto ms = static_cast<int64_t>(nToTick - nFromTick);
    return ms >= 0 ? (ms + 500) / 1000 : -((-ms + 500) / 1000);
}

bool CqEngine::PurgeIdleSessions()
{
    std::lock_guard<std::mutex> lock(m_mutexPurge);
    const uint64_t now = NowTick();
    // Until more than the purge interval has passed since the last purge, this returns false and
    // leaves the maps alone.
    if (static_cast<double>(SecondsBetween(m_nLastPurgeTick, now)) <= kPurgeIntervalSeconds)
        return false;

    // Walk copies: logons and logoffs on other threads may change the maps
    // meanwhile, and each session is visited once.
    for (const auto& [hSession, pSession] : m_mapSessions.Snapshot()) {
        if (SecondsBetween(pSession->Activity().GetLastActivityTick(), now) <= kIdleLimitActiveSeconds)
            continue;
        // This is the same rule LogoffEx uses to choose between parking and discarding.
        if (!pSession->Activity().IsDataCollected() && pSession->Activity().GetResultItemCount() > 0)
            Park(hSession);
        else
            Discard(hSession);
    }
    for (const auto& [hSession, pSession] : m_mapParkedSessions.Snapshot()) {
        if (pSession->Activity().IsDataCollected() ||
            SecondsBetween(pSession->Activity().GetLastActivityTick(), now) > kIdleLimitParkedSeconds) {
            CqStatus ignored;
            // The encounter entry is removed only when this call removed the handle entry.
            if (m_mapParkedSessions.Remove(hSession, ignored))
                m_mapParkedEncounters.RemoveKey(pSession->GetEncounterId(), ignored);
        }
    }
    // The tick is read again after the work, so the interval counts from the end of this purge.
    m_nLastPurgeTick = NowTick();
    return true;
}

CqEngine::SessionPtr CqEngine::FindSessionByEncounterKey(const std::string& keyText, bool bParkedToo,
                                                         QHSESSION* phSession) const
{
    // Keys from GetKeyText are lower case, so the lookup ignores letter case. The first match
    // wins, and active sessions are searched before parked ones.
    const std::string key = vexa::MakeLower(keyText);
    auto find = [&](const CqMapSessionHandleToSessionObject& map) -> SessionPtr {
        for (const auto& [h, p] : map.Snapshot()) {
            if (p->GetEncounterId().GetKeyText() == key) {
                if (phSession)
                    *phSession = h;
                return p;
            }
        }
        return nullptr;
    };
    if (SessionPtr p = find(m_mapSessions))
        return p;
    return bParkedToo ? find(m_mapParkedSessions) : nullptr;
}

bool CqEngine::GetInterviewDataSessionList(QSessionListInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_SESSION_LIST_NULL, VEXA_ERC_SESSION_LIST_SIZE, status))
        return false;
    std::vector<std::string> keys;
    {
        std::lock_guard<std::mutex> lock(m_mutexPurge);
        const uint64_t now = NowTick();
        for (const auto& [h, p] : m_mapSessions.Snapshot()) {
            if (p->Activity().IsDataCollected())
                continue;
            // An active session is listed once its interview is complete, or once it has been
            // quiet longer than kCollectQuietSeconds.
            if (p->Activity().IsInterviewComplete() ||
                static_cast<double>(SecondsBetween(p->Activity().GetLastActivityTick(), now)) > kCollectQuietSeconds)
                keys.push_back(ListedKeyText(p->GetEncounterId()));
        }
        for (const auto& [h, p] : m_mapParkedSessions.Snapshot()) {
            // A parked session is listed while it is uncollected and holds results.
            if (!p->Activity().IsDataCollected() && p->Activity().GetResultItemCount() > 0)
                keys.push_back(ListedKeyText(p->GetEncounterId()));
        }
    }
    constexpr size_t kMaxText = sizeof(pInfo->szKeys) - 1;
    std::string text;
    for (const std::string& key : keys) {
        // Each key takes its length plus a newline, and the list stops at the first key that does
        // not fit. For example, with a 64-byte szKeys, kMaxText is 63: two 30-character keys use
        // 62 bytes, and a third would need 93, so it is left out.
        if (text.size() + key.size() + 1 > kMaxText)
            break;
        text += key;
        text += '\n';
    }
    // Zeroing after the list is built leaves at least one zero byte after the text, because the
    // text is at most one byte shorter than the field.
    std::memset(pInfo, 0, sizeof(*pInfo));
    pInfo->cbSize = static_cast<int32_t>(sizeof(QSessionListInfo));
    std::memcpy(pInfo->szKeys, text.data(), text.size());
    return true;
}

std::string CqEngine::ListedKeyText(const CqEncounterId& id)
{
    // Anyone may ask for the list; the encounter id alone identifies the
    // session, and a fixed mark keeps the "domain/id" shape of a key with a
    // domain without handing out the credential.
    if (id.GetDomain().empty())
        return vexa::MakeLower(id.GetEncounterId());
    return "***/" + vexa::MakeLower(id.GetEncounterId());
}

template <class Op>
bool CqEngine::WithEncounterSession(const QEncounterIdInfo* pEncounter, CqStatus& status, Op&& op)
{
    status.Reset();
    CqEncounterId id;
    if (!id.FromInfo(pEncounter, status))
        return false;
    // The purge lock is held through op, so the session cannot be parked or discarded during the
    // call. It is taken before the session's call lock, the same order LogoffEx uses.
    std::lock_guard<std::mutex> lock(m_mutexPurge);
    // Parked sessions are searched too, so their data can still be fetched or marked collected.
    SessionPtr pSession = FindSessionByEncounterKey(id.GetKeyText(), true);
    if (!pSession) {
        status.SetErc(VEXA_ERC_INVALID_ENCOUNTER);
        return false;
    }
    const std::unique_lock<std::mutex> calls = LockSessionCalls(*pSession);
    return std::forward<Op>(op)(*pSession, status);
}

bool CqEngine::GetInterviewData(const QEncounterIdInfo* pEncounter, QInterviewDataInfo* pInfo, CqStatus& status)
{
    return WithEncounterSession(pEncounter, status, [&](CqSession& session, CqStatus& s) {
        return session.StateExchange().GetInterviewData(pInfo, s);
    });
}

bool CqEngine::SetInterviewDataCollected(const QEncounterIdInfo* pEncounter, bool bCollected, CqStatus& status)
{
    return WithEncounterSession(pEncounter, status, [&](CqSession& session, CqStatus& s) {
        return session.StateExchange().SetInterviewDataCollected(bCollected, s);
    });
}

bool CqEngine::GetSessionHandle(const QEncounterIdInfo* pInfo, QHSESSION* phSessionRet, CqStatus& status) const
{
    status.Reset();
    CqEncounterId id;
    if (!id.FromInfo(pInfo, status))
        return false;
    if (!phSessionRet) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    CqSession* pFound = nullptr;
    // Only the active encounter map is searched, so a parked session gives no handle here.
    if (!m_mapEncounters.Lookup(id, pFound) || pFound == nullptr) {
        status.SetErc(VEXA_ERC_INVALID_ENCOUNTER);
        return false;
    }
    // The encounter map does not keep its sessions alive: the handle comes
    // from the handle map's own reference, never through the bare pointer.
    for (const auto& [h, p] : m_mapSessions.Snapshot()) {
        // The encounter id is compared as well, so a match needs both the same object and the same
        // encounter.
        if (p.get() == pFound && p->GetEncounterId() == id) {
            *phSessionRet = h;
            return true;
        }
    }
    status.SetErc(VEXA_ERC_INVALID_ENCOUNTER);
    return false;
}
