#pragma once
// The one engine object of a process: the knowledge base, the configuration,
// the usage logs and the sessions. Every export reaches it through
// CVexaEngApp::GetEngine.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/CObject.h"
#include "interview/CqErrorMessages.h"
#include "interview/CqKnowledgeBaseLoader.h"
#include "interview/CqMapEncounterIdToSessionObject.h"
#include "interview/CqMapSessionHandleToSessionObject.h"
#include "services/CqStatus.h"
#include "platform/OleDateTime.h"
#include "vexa/vexaapi.h"

class CqDataFile;
class CqLogFileManager;
class CqSession;
class CqVexaConfig;

class CqEngine : public CObject {
    DECLARE_DYNAMIC(CqEngine)
public:
    using SessionPtr = std::shared_ptr<CqSession>;

    // The idle limits and purge spacing are constants of the construction.
    static constexpr int32_t kIdleLimitActiveSeconds = 64800;   // 18 hours
    static constexpr int32_t kIdleLimitParkedSeconds = 259200;  // 3 days
    static constexpr double kPurgeIntervalSeconds = 10.0;
    static constexpr double kCollectQuietSeconds = 1800.0;

    CqEngine();
    ~CqEngine() override;
    CqEngine(const CqEngine&) = delete;
    CqEngine& operator=(const CqEngine&) = delete;

    // The knowledge-base reader used by every later load (process-wide; the
    // reader of the knowledge-base layer installs itself at start-up).
    // Returns the previous one.
    static std::shared_ptr<CqKnowledgeBaseLoader> SetKnowledgeBaseLoader(
        std::shared_ptr<CqKnowledgeBaseLoader> pLoader);
    static std::shared_ptr<CqKnowledgeBaseLoader> GetKnowledgeBaseLoader();

    // --- engine operations (status last, reset on entry) ---
    [[nodiscard]] bool Initialize(const QInitInfo* pInfo, CqStatus& status);
    bool GetVersionInfo(QVersionInfo* pInfo, CqStatus& status) const;
    bool GetLanguages(QLanguagesInfo* pInfo, CqStatus& status) const;
    // Does not reset the status: it carries the code to describe.
    bool GetErrorMessage(CqStatus& status, int32_t cbMessage, char* pszMessage) const;

    // pszLogon may be null; it is kept out of every trace and listing.
    bool Logon(const char* pszLogon, QHSESSION* phSessionRet, CqStatus& status);
    bool Logoff(QHSESSION hSession, CqStatus& status);
    bool LogoffEx(QHSESSION hSession, bool bDiscard, CqStatus& status);
    bool LogoffAll(CqStatus& status);
    // Runs at most once per purge interval; returns whether a pass ran.
    bool PurgeIdleSessions();
    // The keys of the sessions whose data waits for collection. A domain is
    // the logon text of QLogonEx, a credential: it is listed as "***".
    bool GetInterviewDataSessionList(QSessionListInfo* pInfo, CqStatus& status);
    // The handle of the active session of an encounter (236 when none; a
    // parked session has no handle to give).
    bool GetSessionHandle(const QEncounterIdInfo* pInfo, QHSESSION* phSessionRet, CqStatus& status) const;
    // The de-identified interview data of an active or parked encounter,
    // and its collected mark; both under the purge lock, so the purge never
    // deletes the session meanwhile (233, 234, 236, then the session's codes).
    bool GetInterviewData(const QEncounterIdInfo* pEncounter, QInterviewDataInfo* pInfo, CqStatus& status);
    bool SetInterviewDataCollected(const QEncounterIdInfo* pEncounter, bool bCollected, CqStatus& status);
    // The key text the session list shows for an encounter.
    static std::string ListedKeyText(const CqEncounterId& id);

    // The forwarding pattern of the session exports: reset the status, find
    // the session (code 101 when unknown) and call op(session, status) while
    // holding a reference to it, so a logoff on another thread cannot free it,
    // and its call lock, so calls on one session never overlap.
    template <class Op>
    bool WithSession(QHSESSION hSession, CqStatus& status, Op&& op)
    {
        status.Reset();
        SessionPtr pSession = FindSession(hSession);
        if (!pSession) {
            status.SetErc(VEXA_ERC_INVALID_SESSION);
            return false;
        }
        const std::unique_lock<std::mutex> lock = LockSessionCalls(*pSession);
        return std::forward<Op>(op)(*pSession, status);
    }
    // The session's call lock (CqSession::LockCalls).
    static std::unique_lock<std::mutex> LockSessionCalls(CqSession& session);
    // The active session of a handle, or null; the caller holds it.
    SessionPtr FindSession(QHSESSION hSession) const { return m_mapSessions.Lookup(hSession); }
    // The parked session of a handle, or null (parked sessions are reachable
    // by encounter only; this serves the collection calls and tests).
    SessionPtr FindParkedSession(QHSESSION hSession) const { return m_mapParkedSessions.Lookup(hSession); }
    // The active, else the parked session whose encounter key matches
    // (compared in lower case), or null.
    SessionPtr FindSessionByEncounterKey(const std::string& keyText, bool bParkedToo,
                                         QHSESSION* phSession = nullptr) const;

    // --- accessors (no status, no lock) ---
    // Null before a successful load; never changes after it.
    const CqKnowledgeBase* GetKnowledgeBase() const { return m_pKnowledgeBase.load(std::memory_order_acquire); }
    // The knowledge-base file behind it (question sets, questions, threads
    // and the maps by id); null before the load or when the installed
    // reader does not read a knowledge-base file.
    const CqDataFile* GetDataFile() const;
    CqLogFileManager* GetLogFileManager() const { return m_pLogFileManager.get(); }
    CqVexaConfig* GetConfig() const { return m_pConfig.get(); }
    int32_t GetActiveSessionCount() const { return static_cast<int32_t>(m_mapSessions.GetCount()); }
    int32_t GetParkedSessionCount() const { return static_cast<int32_t>(m_mapParkedSessions.GetCount()); }
    uint32_t GetLogonCount() const { return m_cLogons.load(); }
    uint32_t GetLogoffCount() const { return m_cLogoffs.load(); }
    uint32_t GetAnswerCount() const { return m_cAnswers.load(); }
    void CountAnswer() { ++m_cAnswers; }

    // Seconds between two ticks of the clock (milliseconds), rounded to the
    // nearest second with halves away from zero.
    static int64_t SecondsBetween(uint64_t nFromTick, uint64_t nToTick);

private:
    // The default knowledge-base file: "vexadata.vkd" beside the library.
    static std::string DefaultDataFilePath();
    // Both the handle removal and the deletion of the reference: the
    // caller's reference (if any) keeps the session alive.
    void Park(QHSESSION hSession);
    void Discard(QHSESSION hSession);
    // From one process-wide counter: handles only grow and are never reused
    // while the process runs, whichever engine object asks.
    static bool NewHandle(QHSESSION& hSession);

    // Runs op on the active or parked session of an encounter, under the
    // purge lock and the session's call lock.
    template <class Op>
    bool WithEncounterSession(const QEncounterIdInfo* pEncounter, CqStatus& status, Op&& op);
    // Takes the session of a handle out of the active maps; the caller gets
    // the map's reference (null when the handle was not there).
    SessionPtr RemoveActive(QHSESSION hSession);

    std::unique_ptr<CqKnowledgeBase> m_pKnowledgeBaseOwner;
    std::atomic<const CqKnowledgeBase*> m_pKnowledgeBase{nullptr};
    CqMapSessionHandleToSessionObject m_mapSessions;
    std::mutex m_mutexInit;
    std::unique_ptr<CqVexaConfig> m_pConfig;
    std::unique_ptr<CqLogFileManager> m_pLogFileManager;
    // By encounter id, not owning: every session in them is also held by the
    // handle map of the same place, and whoever takes it out of that map
    // removes its encounter while still holding it.
    CqMapEncounterIdToSessionObject m_mapEncounters;
    std::atomic<uint32_t> m_cLogons{0};
    std::atomic<uint32_t> m_cLogoffs{0};
    std::atomic<uint32_t> m_cAnswers{0};
    CqMapEncounterIdToSessionObject m_mapParkedEncounters;
    CqMapSessionHandleToSessionObject m_mapParkedSessions;
    std::mutex m_mutexPurge;
    uint64_t m_nLastPurgeTick;  // guarded by m_mutexPurge
};
