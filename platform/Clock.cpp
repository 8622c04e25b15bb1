/*
 * Provides time sources behind the Clock interface. SystemClock reads the system and steady
 * clocks; FakeClock holds a settable local time, bias, millisecond and tick under a mutex. Its
 * time is kept rounded to whole seconds, with sub-second steps carried through m_millisecond.
 * CurrentClock returns the installed clock, or the system clock when none is set.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/TimeZone.h"

namespace vexa {

namespace {

COleDateTime FromTm(const struct tm& t)
{
    COleDateTime result;
    result.SetFromTm(t);
    return result;
}

COleDateTime FromLinearSeconds(double linearDays, int64_t extraSeconds)
{
    // Rounds to whole seconds before adding the offset: 0.5 days plus 3600 s gives 46800 s, which
    // becomes 0.541666… days.
    double seconds = std::round(linearDays * 86400.0) + static_cast<double>(extraSeconds);
    COleDateTime result(LinearToOleDate(seconds / 86400.0));
    return result;
}

SystemClock& TheSystemClock()
{
    static SystemClock clock;
    return clock;
}

std::atomic<Clock*> g_current{nullptr};

}  // namespace

COleDateTime SystemClock::Now() const
{
    time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    struct tm t {};
    ToLocalTime(now, t);
    return FromTm(t);
}

COleDateTime SystemClock::NowUtc() const
{
    time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    struct tm t {};
    // gmtime_r fills t as UTC without a shared static buffer.
    gmtime_r(&now, &t);
    return FromTm(t);
}

int32_t SystemClock::NowMillisecond() const
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The remainder is negative before the epoch, so 1000 is added back: -1250 ms gives -250, then
    // 750.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    return static_cast<int32_t>(ms < 0 ? ms + 1000 : ms);
}

COleDateTime SystemClock::NowWithMillisecond(int32_t& nMillisecond) const
{
    const auto now = std::chrono::system_clock::now();
    // Taking the millisecond and the date from one floored instant keeps them from disagreeing
    // across a second boundary.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(now);
    nMillisecond =
        static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - wholeSeconds).count());
    const time_t seconds = std::chrono::system_clock::to_time_t(wholeSeconds);
    struct tm t {};
    ToLocalTime(seconds, t);
    return FromTm(t);
}

uint64_t SystemClock::TickMs() const
{
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

FakeClock::FakeClock(const COleDateTime& local, int32_t biasMinutes)
{
    Set(local, biasMinutes);
}

void FakeClock::Set(const COleDateTime& local, int32_t biasMinutes)
{
    std::lock_guard lock(m_mutex);
    m_localLinear = std::round(OleDateToLinear(local.m_dt) * 86400.0) / 86400.0;
    m_bias = biasMinutes;
}

void FakeClock::SetMillisecond(int32_t millisecond)
{
    std::lock_guard lock(m_mutex);
    // Negative values become 0 and larger ones wrap: 2500 becomes 500.
    m_millisecond = millisecond < 0 ? 0 : millisecond % 1000;
}

void FakeClock::AdvanceSeconds(int64_t seconds)
{
    AdvanceMs(seconds * 1000);
}

void FakeClock::AdvanceMs(int64_t milliseconds)
{
    std::lock_guard lock(m_mutex);
    int64_t total = m_millisecond + milliseconds;
    // Floor division for negative totals: m_millisecond 200 plus -1500 gives total -1300, so
    // wholeSeconds is -2 and m_millisecond becomes 700.
    int64_t wholeSeconds = total >= 0 ? total / 1000 : -((-total + 999) / 1000);
    m_millisecond = static_cast<int32_t>(total - wholeSeconds * 1000);
    m_localLinear = (std::round(m_localLinear * 86400.0) + static_cast<double>(wholeSeconds)) / 86400.0;
    // The tick only moves forward; a negative step changes the time but not the tick.
    m_tick += static_cast<uint64_t>(milliseconds > 0 ? milliseconds : 0);
}

COleDateTime FakeClock::Now() const
{
    std::lock_guard lock(m_mutex);
    return FromLinearSeconds(m_localLinear, 0);
}

COleDateTime FakeClock::NowUtc() const
{
    std::lock_guard lock(m_mutex);
    // Adds the bias in seconds to local time: a bias of -60 gives UTC one hour earlier than local.
    return FromLinearSeconds(m_localLinear, static_cast<int64_t>(m_bias) * 60);
}

int32_t FakeClock::NowMillisecond() const
{
    std::lock_guard lock(m_mutex);
    return m_millisecond;
}

COleDateTime FakeClock::NowWithMillisecond(int32_t& nMillisecond) const
{
    std::lock_guard lock(m_mutex);
    nMillisecond = m_millisecond;
    return FromLinearSeconds(m_localLinear, 0);
}

uint64_t FakeClock::TickMs() const
{
    std::lock_guard lock(m_mutex);
    return m_tick;
}

Clock& CurrentClock()
{
    Clock* clock = g_current.load(std::memory_order_acquire);
    return clock ? *clock : TheSystemClock();
}

Clock* SetCurrentClock(Clock* clock)
{
    // Returns the previously installed clock; passing nullptr makes CurrentClock use the system
    // clock again.
    return g_current.exchange(clock, std::memory_order_acq_rel);
}

}  // namespace vexa
