#pragma once
// The one source of "now" for the engine and the station, so tests can fix
// the time. Code asks vexa::CurrentClock(); tests install a FakeClock.
#include "platform/OleDateTime.h"

#include <cstdint>
#include <mutex>

namespace vexa {

class Clock {
public:
    virtual ~Clock() = default;
    virtual COleDateTime Now() const = 0;        // local time, whole seconds
    virtual COleDateTime NowUtc() const = 0;     // UTC, whole seconds
    virtual int32_t NowMillisecond() const = 0;  // 0..999 within the current second
    virtual uint64_t TickMs() const = 0;         // monotonic milliseconds
    // Local time and its millisecond from one reading, so a stamp never
    // joins the second of one moment to the millisecond of the next.
    virtual COleDateTime NowWithMillisecond(int32_t& nMillisecond) const = 0;
};

// Local time from the system clock and the process time zone (TZ).
class SystemClock : public Clock {
public:
    COleDateTime Now() const override;
    COleDateTime NowUtc() const override;
    int32_t NowMillisecond() const override;
    uint64_t TickMs() const override;
    COleDateTime NowWithMillisecond(int32_t& nMillisecond) const override;
};

// A clock that moves only when told. Local time is UTC minus the bias.
class FakeClock : public Clock {
public:
    explicit FakeClock(const COleDateTime& local = COleDateTime(2026, 1, 15, 9, 30, 0), int32_t biasMinutes = 0);

    void Set(const COleDateTime& local, int32_t biasMinutes = 0);
    void SetMillisecond(int32_t millisecond);
    // Moves local time, UTC and the tick count together.
    void AdvanceSeconds(int64_t seconds);
    void AdvanceMs(int64_t milliseconds);

    COleDateTime Now() const override;
    COleDateTime NowUtc() const override;
    int32_t NowMillisecond() const override;
    uint64_t TickMs() const override;
    COleDateTime NowWithMillisecond(int32_t& nMillisecond) const override;

private:
    mutable std::mutex m_mutex;
    double m_localLinear = 0.0;  // continuous days, whole seconds
    int32_t m_bias = 0;
    int32_t m_millisecond = 0;
    uint64_t m_tick = 1000;
};

// The process-wide clock; a SystemClock unless a test installed another.
Clock& CurrentClock();
// Installs a clock (not owned; nullptr restores the system clock) and returns
// the one it replaces.
Clock* SetCurrentClock(Clock* clock);

// Installs a clock for the life of the scope.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : m_previous(SetCurrentClock(&clock)) {}
    ~ScopedClock() { SetCurrentClock(m_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous;
};

}  // namespace vexa
