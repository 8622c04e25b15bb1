#include "interview/CqMapSessionHandleToSessionObject.h"

#include "interview/CqErrorMessages.h"
#include "interview/CqSession.h"
#include "services/CqStatus.h"

CqMapSessionHandleToSessionObject::SessionPtr CqMapSessionHandleToSessionObject::Lookup(QHSESSION hSession) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_map.find(hSession);
    return it == m_map.end() ? nullptr : it->second;
}

void CqMapSessionHandleToSessionObject::SetAt(QHSESSION hSession, SessionPtr pSession)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_map[hSession] = std::move(pSession);
}

CqMapSessionHandleToSessionObject::SessionPtr CqMapSessionHandleToSessionObject::Remove(QHSESSION hSession,
                                                                                      CqStatus& status)
{
    status.Reset();
    SessionPtr pSession;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_map.find(hSession);
        if (it != m_map.end()) {
            pSession = std::move(it->second);
            m_map.erase(it);
        }
    }
    if (!pSession)
        status.SetErc(VEXA_ERC_INVALID_SESSION);
    return pSession;
}

std::vector<CqMapSessionHandleToSessionObject::SessionPtr> CqMapSessionHandleToSessionObject::RemoveAll()
{
    std::vector<SessionPtr> sessions;
    std::lock_guard<std::mutex> lock(m_mutex);
    sessions.reserve(m_map.size());
    for (auto& [h, p] : m_map)
        sessions.push_back(std::move(p));
    m_map.clear();
    return sessions;
}

std::vector<std::pair<QHSESSION, CqMapSessionHandleToSessionObject::SessionPtr>>
CqMapSessionHandleToSessionObject::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_map.begin(), m_map.end()};
}

size_t CqMapSessionHandleToSessionObject::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_map.size();
}
