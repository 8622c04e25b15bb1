#pragma once
// Sessions by handle. The map holds a reference to each session; a caller
// that looks a session up holds its own reference for as long as it works
// with it, so removing an entry never frees a session that is in use.
//
// Every call of the interface looks its session up here, so the entries are
// spread over shards by handle, each behind its own lock: calls for
// different sessions do not queue behind one lock. Operations on one entry
// take its shard's lock; those on all entries take every shard's lock, in
// shard order, and see or change the map as one.
#include <array>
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
    static constexpr size_t kShards = 16;
    struct alignas(64) Shard {
        mutable std::mutex mutex;
        std::map<QHSESSION, SessionPtr> map;
    };
    // Handles are handed out in sequence, so consecutive ones land apart.
    Shard& ShardOf(QHSESSION hSession) { return m_shards[hSession % kShards]; }
    const Shard& ShardOf(QHSESSION hSession) const { return m_shards[hSession % kShards]; }
    // Every shard's lock, taken in shard order.
    std::array<std::unique_lock<std::mutex>, kShards> LockAll() const;

    std::array<Shard, kShards> m_shards;
};
