#pragma once
// One interview from its logon until it is deleted. The engine holds every
// session through a std::shared_ptr and keeps a reference for the whole of
// each exported call, so a logoff or purge on another thread never frees a
// session in use.
//
// The members the engine reads from other threads (idle time, collected and
// completion flags, result count) are atomics: the idle purge and the
// session list look at them while the session's own caller may be inside an
// export.
#include <atomic>
#include <cstdint>
#include <string>

#include "CObject.h"
#include "Clock.h"
#include "OleDateTime.h"
#include "StringUtil.h"
#include "Guid.h"
#include "vexaapi.h"

class CqEngine;
class CqStatus;

class CqSession {
public:
    CqSession(CqEngine& engine, QHSESSION hSession)
        : m_engine(engine), m_hSession(hSession), m_strEncounterGuid(vexa::GuidToString(vexa::NewGuid())) {
        Touch();
    }
    virtual ~CqSession() = default;
    CqSession(const CqSession&) = delete;
    CqSession& operator=(const CqSession&) = delete;

    CqEngine& GetEngine() const { return m_engine; }
    QHSESSION GetHandle() const { return m_hSession; }

    // Starts the session; pszLogon (may be null) is a credential-like text
    // that names the encounter's domain. It must never reach a trace, an
    // archive or a property listing. Always succeeds.
    virtual bool Logon(const char* pszLogon, CqStatus& status) {
        (void)status;
        m_strDomain = pszLogon ? std::string(pszLogon) : std::string();
        return true;
    }
    // Ends the session (usage logs). Always succeeds.
    virtual bool Logoff(CqStatus& status) {
        (void)status;
        return true;
    }

    // The encounter key: "domain/guid", or the guid alone without a domain;
    // lower case. Fixed from logon on.
    std::string GetEncounterKeyText() const {
        return vexa::MakeLower(m_strDomain.empty() ? m_strEncounterGuid : m_strDomain + "/" + m_strEncounterGuid);
    }
    const std::string& GetEncounterDomain() const { return m_strDomain; }
    const std::string& GetEncounterGuid() const { return m_strEncounterGuid; }

    // Last activity: set at creation and whenever the derived results are
    // updated.
    void Touch() { m_dLastActivity.store(vexa::CurrentClock().Now().m_dt); }
    COleDateTime GetLastActivityTime() const { return COleDateTime(m_dLastActivity.load()); }

    bool IsDataCollected() const { return m_bDataCollected.load(); }
    void SetDataCollected(bool bCollected) { m_bDataCollected.store(bCollected); }
    bool IsInterviewComplete() const { return m_bInterviewComplete.load(); }
    void SetInterviewComplete(bool bComplete) { m_bInterviewComplete.store(bComplete); }
    int32_t GetResultItemCount() const { return m_cResultItems.load(); }
    void SetResultItemCount(int32_t cItems) { m_cResultItems.store(cItems); }

protected:
    CqEngine& m_engine;
    const QHSESSION m_hSession;
    std::string m_strDomain;
    const std::string m_strEncounterGuid;

private:
    std::atomic<double> m_dLastActivity{0.0};
    std::atomic<bool> m_bDataCollected{false};
    std::atomic<bool> m_bInterviewComplete{false};
    std::atomic<int32_t> m_cResultItems{0};
};
