#pragma once
// Sessions by handle. The map holds a reference to each session; a caller
// that looks a session up holds its own reference for as long as it works
// with it, so removing an entry never frees a session that is in use.
// Every operation takes the map's own lock for its duration.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "vexa/vexaapi.h"

class CqSession;
class CqStatus;

class CqMapSessionHandleToSessionObject {
public:
    using SessionPtr = std::shared_ptr<CqSession>;

    // The session of a handle, or null.
    SessionPtr Lookup(QHSESSION hSession) const;
    void SetAt(QHSESSION hSession, SessionPtr pSession);
    // Takes the entry out and hands the map's reference to the caller; null
    // and code 101 when absent (the status is reset first).
    SessionPtr Remove(QHSESSION hSession, CqStatus& status);
    // Takes every entry out; the references go to the caller.
    std::vector<SessionPtr> RemoveAll();
    // A consistent copy of the entries, in handle order (which is logon
    // order, since handles only grow).
    std::vector<std::pair<QHSESSION, SessionPtr>> Snapshot() const;
    size_t GetCount() const;

private:
    mutable std::mutex m_mutex;
    std::map<QHSESSION, SessionPtr> m_map;
};
