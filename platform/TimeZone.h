#pragma once
// Local time and the time-zone bias, from the process time zone: TZ when it
// is set, else the system's zone. Biases are UTC minus local time in minutes,
// as Windows counts them (New York in winter: 300; Stockholm in summer: -120).
// The zone is read on the first conversion and then only again when
// ReloadTimeZone says it changed; conversions take no lock of their own.
#include "platform/OleDateTime.h"

#include <cstdint>
#include <ctime>

namespace vexa {

struct TimeZoneInfo {
    int32_t bias = 0;          // standard-time bias
    int32_t standardBias = 0;  // added in standard time (always 0 here)
    int32_t daylightBias = 0;  // added in daylight time (usually -60)
    bool hasDaylight = false;  // the zone observes daylight saving time
};

// Reads the zone again; call after changing TZ in-process (a changed
// configuration, a test).
void ReloadTimeZone();

// The bias in force at the given moment (UTC minus local, minutes).
int32_t GetTimeZoneBias(time_t when);
// The bias in force now, by the current clock.
int32_t GetTimeZoneBias();

// The zone's standard bias and daylight rule, sampled in the year of `when`.
TimeZoneInfo GetTimeZoneInfo(time_t when);

// Local calendar time of a moment; false when it cannot be represented.
bool ToLocalTime(time_t when, struct tm& out);
COleDateTime ToLocalDateTime(time_t when);
COleDateTime ToUtcDateTime(time_t when);

}  // namespace vexa
