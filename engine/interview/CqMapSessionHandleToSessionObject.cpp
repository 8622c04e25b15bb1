/*
 * Spreads sessions over sixteen locked shards by the handle's remainder. Calls for one entry lock
 * only that shard. RemoveAll, Snapshot and GetCount take every lock through LockAll in index
 * order, so two whole-map calls never each hold a lock the other waits for. They sort their output
 * by handle afterwards, because shard order is not handle order.
 */
#include "interview/CqMapSessionHandleToSessionObject.h"

#include <algorithm>

#include "interview/CqErrorMessages.h"
#include "interview/CqSession.h"
#include "services/CqStatus.h"

std::array<std::unique_lock<std::mutex>, CqMapSessionHandleToSessionObject::kShards>
CqMapSessionHandleToSessionObject::LockAll() const
{
    std::array<std::unique_lock<std::mutex>, kShards> locks;
    // Each lock is taken in ascending shard index. The returned array keeps them all held until it
    // goes out of scope in the caller.
    for (size_t i = 0; i < kShards; ++i)
        locks[i] = std::unique_lock<std::mutex>(m_shards[i].mutex);
    return locks;
}

CqMapSessionHandleToSessionObject::SessionPtr CqMapSessionHandleToSessionObject::Lookup(QHSESSION hSession) const
{
    const Shard& shard = ShardOf(hSession);
    std::lock_guard<std::mutex> lock(shard.mutex);
    auto it = shard.map.find(hSession);
    // A copy of the shared pointer goes back to the caller, so the session stays alive after the
    // shard lock is released.
    return it == shard.map.end() ? nullptr : it->second;
}

void CqMapSessionHandleToSessionObject::SetAt(QHSESSION hSession, SessionPtr pSession)
{
    Shard& shard = ShardOf(hSession);
    std::lock_guard<std::mutex> lock(shard.mutex);
    // Replaces any session already under the handle and drops the map's reference to it.
    shard.map[hSession] = std::move(pSession);
}

CqMapSessionHandleToSessionObject::SessionPtr CqMapSessionHandleToSessionObject::Remove(QHSESSION hSession,
                                                                                        CqStatus& status)
{
    status.Reset();
    SessionPtr pSession;
    {
        Shard& shard = ShardOf(hSession);
        std::lock_guard<std::mutex> lock(shard.mutex);
        auto it = shard.map.find(hSession);
        if (it != shard.map.end()) {
            // Moving the reference out before erasing hands it to the caller. The count is not
            // touched, so the session is not released under the lock.
            pSession = std::move(it->second);
            shard.map.erase(it);
        }
    }
    if (!pSession)
        status.SetErc(VEXA_ERC_INVALID_SESSION);
    return pSession;
}

std::vector<CqMapSessionHandleToSessionObject::SessionPtr> CqMapSessionHandleToSessionObject::RemoveAll()
{
    std::vector<std::pair<QHSESSION, SessionPtr>> entries;
    {
        const auto locks = LockAll();
        for (Shard& shard : m_shards) {
            entries.insert(entries.end(), std::make_move_iterator(shard.map.begin()),
                           std::make_move_iterator(shard.map.end()));
            shard.map.clear();
        }
    }
    // Sorting runs after the locks are dropped. For example, handles 17, 2 and 33 are collected
    // from shards 1, 2 and 1 as 17, 33, 2; the sort gives 2, 17, 33.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SessionPtr> sessions;
    sessions.reserve(entries.size());
    for (auto& entry : entries)
        sessions.push_back(std::move(entry.second));
    return sessions;
}

std::vector<std::pair<QHSESSION, CqMapSessionHandleToSessionObject::SessionPtr>>
CqMapSessionHandleToSessionObject::Snapshot() const
{
    std::vector<std::pair<QHSESSION, SessionPtr>> entries;
    {
        const auto locks = LockAll();
        for (const Shard& shard : m_shards)
            entries.insert(entries.end(), shard.map.begin(), shard.map.end());
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

size_t CqMapSessionHandleToSessionObject::GetCount() const
{
    size_t n = 0;
    const auto locks = LockAll();
    for (const Shard& shard : m_shards)
        n += shard.map.size();
    return n;
}
