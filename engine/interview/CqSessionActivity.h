#pragma once
// What the engine reads of a session from other threads: the last
// activity, the collected and completion flags and the result count. The
// idle purge, the session list and a logoff look at them while the
// session's own caller may be inside an export, so each is an atomic.
#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

class CqSessionActivity {
public:
    CqSessionActivity() { Touch(); }
    CqSessionActivity(const CqSessionActivity&) = delete;
    CqSessionActivity& operator=(const CqSessionActivity&) = delete;

    // The last activity is a monotonic stamp (the clock's tick, in
    // milliseconds): the idle purge wants a span, so no call works out local
    // time or asks the time zone.
    void Touch() { m_nLastActivityTick.store(vexa::CurrentClock().TickMs(), std::memory_order_relaxed); }
    uint64_t GetLastActivityTick() const { return m_nLastActivityTick.load(std::memory_order_relaxed); }
    bool IsDataCollected() const { return m_bDataCollected.load(); }
    void SetDataCollected(bool bCollected) { m_bDataCollected.store(bCollected); }
    bool IsInterviewComplete() const { return m_bInterviewComplete.load(); }
    void SetInterviewComplete(bool bComplete) { m_bInterviewComplete.store(bComplete); }
    int32_t GetResultItemCount() const { return m_cResultItems.load(); }
    void SetResultItemCount(int32_t cItems) { m_cResultItems.store(cItems); }

private:
    std::atomic<uint64_t> m_nLastActivityTick{0};
    std::atomic<bool> m_bDataCollected{false};
    std::atomic<bool> m_bInterviewComplete{false};
    std::atomic<int32_t> m_cResultItems{0};
};
