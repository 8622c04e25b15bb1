#include "platform/TimeZone.h"

#include "platform/Clock.h"

#include <mutex>

namespace vexa {

namespace {

// The C library's zone (TZ, else the system's) is read once per process,
// not on every conversion: reading it means looking at the zone file.
std::once_flag g_zoneRead;

void ReadZoneOnce()
{
    std::call_once(g_zoneRead, [] { tzset(); });
}

}  // namespace

void ReloadTimeZone()
{
    ReadZoneOnce();
    tzset();
}

bool ToLocalTime(time_t when, struct tm& out)
{
    ReadZoneOnce();
    return localtime_r(&when, &out) != nullptr;
}

int32_t GetTimeZoneBias(time_t when)
{
    struct tm local {};
    if (!ToLocalTime(when, local))
        return 0;
    return static_cast<int32_t>(-local.tm_gmtoff / 60);
}

int32_t GetTimeZoneBias()
{
    struct tm utc {};
    if (!CurrentClock().NowUtc().GetAsTm(utc))
        return GetTimeZoneBias(time(nullptr));
    return GetTimeZoneBias(timegm(&utc));
}

TimeZoneInfo GetTimeZoneInfo(time_t when)
{
    TimeZoneInfo info;
    struct tm local {};
    if (!ToLocalTime(when, local))
        return info;
    // Sample mid-January and mid-July: one of them is standard time on
    // either hemisphere when the zone has a daylight rule.
    struct tm probe {};
    probe.tm_year = local.tm_year;
    probe.tm_mday = 15;
    probe.tm_hour = 12;
    probe.tm_isdst = -1;
    struct tm january = probe;
    january.tm_mon = 0;
    struct tm july = probe;
    july.tm_mon = 6;
    time_t tJan = timegm(&january);
    time_t tJul = timegm(&july);
    struct tm lJan {
    }, lJul{};
    if (!ToLocalTime(tJan, lJan) || !ToLocalTime(tJul, lJul)) {
        info.bias = static_cast<int32_t>(-local.tm_gmtoff / 60);
        return info;
    }
    const struct tm* standard = &lJan;
    const struct tm* daylight = nullptr;
    if (lJan.tm_isdst > 0 && lJul.tm_isdst <= 0) {
        standard = &lJul;
        daylight = &lJan;
    } else if (lJul.tm_isdst > 0 && lJan.tm_isdst <= 0) {
        daylight = &lJul;
    }
    info.bias = static_cast<int32_t>(-standard->tm_gmtoff / 60);
    if (daylight) {
        info.hasDaylight = true;
        info.daylightBias = static_cast<int32_t>(-(daylight->tm_gmtoff - standard->tm_gmtoff) / 60);
    }
    return info;
}

COleDateTime ToLocalDateTime(time_t when)
{
    struct tm local {};
    COleDateTime result;
    if (!ToLocalTime(when, local) || !result.SetFromTm(local))
        result.SetStatus(COleDateTime::invalid);
    return result;
}

COleDateTime ToUtcDateTime(time_t when)
{
    struct tm utc {};
    COleDateTime result;
    if (!gmtime_r(&when, &utc) || !result.SetFromTm(utc))
        result.SetStatus(COleDateTime::invalid);
    return result;
}

}  // namespace vexa
