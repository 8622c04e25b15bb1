#pragma once
// The OLE date: days since 1899-12-30 00:00 as a double, with a status.
// The integer part counts days and the fraction is the time of day; for dates
// before 1899-12-30 the fraction still counts forwards from midnight, so
// -1.25 is 1899-12-29 06:00 (not 1899-12-28 18:00). Arithmetic and
// comparison go through a continuous day count to honour that encoding.
// Values are resolved to whole seconds (rounded to the nearest second).
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double dblSpanSrc);
    COleDateTimeSpan(int32_t lDays, int nHours, int nMins, int nSecs);

    void SetDateTimeSpan(int32_t lDays, int nHours, int nMins, int nSecs);
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    DateTimeSpanStatus GetStatus() const { return m_status; }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 1440.0; }
    double GetTotalSeconds() const { return m_span * 86400.0; }
    // Components of the span rounded to whole seconds; negative spans give
    // negative components.
    int32_t GetDays() const;
    int32_t GetHours() const;
    int32_t GetMinutes() const;
    int32_t GetSeconds() const;

    // Total seconds rounded to the nearest second.
    int64_t GetTotalSecondsRounded() const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }

    bool operator==(const COleDateTimeSpan& other) const;
    bool operator<(const COleDateTimeSpan& other) const;
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    bool operator>(const COleDateTimeSpan& other) const { return other < *this; }
    bool operator<=(const COleDateTimeSpan& other) const { return !(other < *this); }
    bool operator>=(const COleDateTimeSpan& other) const { return !(*this < other); }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };
    // Flags of Format() and ParseDateTime().
    enum : uint32_t { DateValueOnly = 0x1, TimeValueOnly = 0x2 };

    // 0.0 (1899-12-30 00:00), valid.
    COleDateTime() = default;
    explicit COleDateTime(double dtSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    // Local calendar time of a time_t (the process time zone).
    explicit COleDateTime(time_t timeSrc);

    static COleDateTime GetCurrentTime();  // local time of the current clock

    // 0 when set; otherwise the date becomes invalid and 1 is returned.
    // Years 100 to 9999; fields must be in range (no normalisation).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    DateTimeStatus GetStatus() const { return m_status; }

    // -1 when the date is not valid.
    int GetYear() const;
    int GetMonth() const;      // 1..12
    int GetDay() const;        // 1..31
    int GetHour() const;       // 0..23
    int GetMinute() const;     // 0..59
    int GetSecond() const;     // 0..59
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const;  // 1 = 1 January

    // Broken-down time (tm_year from 1900, tm_mon from 0, tm_isdst -1);
    // false for an invalid or null date.
    bool GetAsTm(struct tm& out) const;
    bool SetFromTm(const struct tm& in);
    // Interprets the date as local time (the process time zone); false when
    // the date is not valid or is outside the time_t range.
    bool GetAsTimeT(time_t& out) const;

    // strftime-style codes in the C locale (%Y %m %d %H %M %S %y %j %a %A %b
    // %B %p %I %w %%, ...); the "#" flag ("%#d") drops leading zeros. An
    // empty format gives the default form: US short date and 12-hour time,
    // "3/7/2026 2:05:09 PM", the date alone when the time is midnight and the
    // time alone on day 0, restricted further by the flags.
    std::string Format(std::string_view format) const;
    std::string Format(uint32_t flags = 0) const;

    // Common US forms: "3/7/2026", "03/07/26", "3/7/2026 2:05 PM",
    // "2026-03-07", "2026-03-07 14:05:09", "2026-03-07T14:05:09",
    // "Mar 7, 2026", "March 7 2026 14:05", "7 March 2026", and a time alone
    // ("14:05", "2:05:09 pm"). Two-digit years 00-29 are 2000-2029, 30-99
    // are 1930-1999. On failure the date becomes invalid and false is
    // returned.
    bool ParseDateTime(std::string_view text, uint32_t flags = 0);

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

    // Chronological comparison of the stored values (status not compared).
    bool operator==(const COleDateTime& other) const;
    bool operator<(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    operator double() const { return m_dt; }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

namespace vexa {

// Continuous day count (days since 1899-12-30, time forwards) <-> OLE value.
double OleDateToLinear(double oleDate);
double LinearToOleDate(double linearDays);

}  // namespace vexa
