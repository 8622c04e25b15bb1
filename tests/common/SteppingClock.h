#pragma once
// A clock that moves on at every reading, so a test sees whether a stamp
// was taken from one reading or pieced together from several.
#include <cstdint>
#include <mutex>
#include <type_traits>

#include "platform/Clock.h"

namespace testclock {

class SteppingClock : public vexa::Clock {
public:
    // Starts at start (whole seconds) plus nStartMs; every reading moves
    // nStepMs on after it was taken.
    SteppingClock(const COleDateTime& start, int32_t nStartMs, int32_t nStepMs) : m_clock(start), m_nStepMs(nStepMs)
    {
        m_clock.SetMillisecond(nStartMs);
    }
    COleDateTime Now() const override
    {
        return Step([&] { return m_clock.Now(); });
    }
    COleDateTime NowUtc() const override
    {
        return Step([&] { return m_clock.NowUtc(); });
    }
    int32_t NowMillisecond() const override
    {
        return Step([&] { return m_clock.NowMillisecond(); });
    }
    uint64_t TickMs() const override
    {
        return Step([&] { return m_clock.TickMs(); });
    }
    COleDateTime NowWithMillisecond(int32_t& nMillisecond) const override
    {
        return Step([&] { return m_clock.NowWithMillisecond(nMillisecond); });
    }

private:
    template <class Read>
    std::invoke_result_t<Read> Step(Read read) const
    {
        std::lock_guard lock(m_mutex);
        auto value = read();
        m_clock.AdvanceMs(m_nStepMs);
        return value;
    }

    mutable std::mutex m_mutex;
    mutable vexa::FakeClock m_clock;
    int32_t m_nStepMs;
};

}  // namespace testclock
