/*
 * State changes need no lock: each loop retries a compare-exchange, which reloads the current
 * value when it fails, until it succeeds or meets the one state it must not overwrite. The status
 * text is copied under its own lock.
 */
#include "station/admin/CqWorkerInfo.h"

void CqWorkerInfo::RequestStop()
{
    // A worker that has ended stays ended.
    int32_t state = m_nState.load();
    while (state != stateEnded && !m_nState.compare_exchange_weak(state, stateStopRequested)) {
    }
}

void CqWorkerInfo::SetStateUnlessStopping(int32_t state)
{
    int32_t current = m_nState.load();
    while (current != stateStopRequested && !m_nState.compare_exchange_weak(current, state)) {
    }
}

std::string CqWorkerInfo::GetStatus() const
{
    std::lock_guard<std::mutex> hold(m_statusLock);
    return m_strStatus;
}

void CqWorkerInfo::SetStatus(const std::string& status)
{
    std::lock_guard<std::mutex> hold(m_statusLock);
    m_strStatus = status;
}
