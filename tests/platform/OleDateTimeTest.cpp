/*
 * Checks COleDateTime against one table of OLE day values and calendar fields in both directions,
 * then its span arithmetic, range limits, tm and time_t conversion, formatting and parsing, and
 * finally the replaceable clock and the time-zone bias queries. An OLE value counts days from day
 * 0, and its fraction is the time of day. Below zero, the integer part picks the day and the
 * fraction still counts forwards from that day's midnight, which several tests trace. TzScope sets
 * TZ for one scope and reloads the zone data on entry and exit, so tests needing a fixed zone
 * leave the process as they found it.
 */
#include "platform/Clock.h"
#include "platform/OleDateTime.h"
#include "platform/TimeZone.h"

#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// One row per moment, used both by the value-to-fields and the fields-to-value test; dayOfYear
// starts at 1.
struct DateCase {
    double ole;
    int year, month, day, hour, minute, second;
    int dayOfWeek;  // 1 = Sunday
    int dayOfYear;
};

// Negative rows pin the forwards fraction: -2.75 is day -2 at 0.75 of a day, so 18:00 on the 28th,
// not 06:00. The 61.0 row shows that no 29 February 1900 is counted.
const DateCase kDates[] = {
    {0.0, 1899, 12, 30, 0, 0, 0, 7, 364},
    {1.0, 1899, 12, 31, 0, 0, 0, 1, 365},
    {2.0, 1900, 1, 1, 0, 0, 0, 2, 1},
    {61.0, 1900, 3, 1, 0, 0, 0, 5, 60},  // 1900 is not a leap year
    {0.5, 1899, 12, 30, 12, 0, 0, 7, 364},
    {-1.0, 1899, 12, 29, 0, 0, 0, 6, 363},
    {-1.25, 1899, 12, 29, 6, 0, 0, 6, 363},  // fraction counts forwards
    {-2.75, 1899, 12, 28, 18, 0, 0, 5, 362},
    {25569.0, 1970, 1, 1, 0, 0, 0, 5, 1},
    {36585.0, 2000, 2, 29, 0, 0, 0, 3, 60},
    {45351.75, 2024, 2, 29, 18, 0, 0, 5, 60},
    {46023.0, 2026, 1, 1, 0, 0, 0, 5, 1},
    {46088.0 + (14 * 3600 + 5 * 60 + 9) / 86400.0, 2026, 3, 7, 14, 5, 9, 7, 66},
    {46387.0 + 86399.0 / 86400.0, 2026, 12, 31, 23, 59, 59, 5, 365},
    {-109571.0, 1600, 1, 1, 0, 0, 0, 7, 1},
    {-657434.0, 100, 1, 1, 0, 0, 0, 6, 1},
    {2958465.0, 9999, 12, 31, 0, 0, 0, 6, 365},
    {2958465.0 + 86399.0 / 86400.0, 9999, 12, 31, 23, 59, 59, 6, 365},  // the last second
};

class TzScope {
public:
    explicit TzScope(const char* tz)
    {
        // The old value is copied into a string because setenv may overwrite the storage that
        // getenv pointed into.
        if (const char* old = std::getenv("TZ")) {
            m_had = true;
            m_old = old;
        }
        setenv("TZ", tz, 1);
        // Reloaded after each change so the zone queries follow the new TZ.
        vexa::ReloadTimeZone();
    }
    ~TzScope()
    {
        // Unset rather than set to empty when there was no TZ before, so the default zone comes
        // back.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        vexa::ReloadTimeZone();
    }

private:
    bool m_had = false;
    std::string m_old;
};

}  // namespace

TEST(OleDateTime, ValueToFields)
{
    for (const DateCase& c : kDates) {
        COleDateTime dt(c.ole);
        // SCOPED_TRACE tags each failure with the OLE value; the ASSERT on status ends the whole
        // test at the first invalid row.
        SCOPED_TRACE(c.ole);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(dt.GetYear(), c.year);
        EXPECT_EQ(dt.GetMonth(), c.month);
        EXPECT_EQ(dt.GetDay(), c.day);
        EXPECT_EQ(dt.GetHour(), c.hour);
        EXPECT_EQ(dt.GetMinute(), c.minute);
        EXPECT_EQ(dt.GetSecond(), c.second);
        EXPECT_EQ(dt.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(dt.GetDayOfYear(), c.dayOfYear);
    }
}

TEST(OleDateTime, FieldsToValue)
{
    for (const DateCase& c : kDates) {
        COleDateTime dt(c.year, c.month, c.day, c.hour, c.minute, c.second);
        SCOPED_TRACE(c.ole);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
        // A tolerance is needed since fractions such as 86399/86400 are not exact binary numbers.
        EXPECT_NEAR(dt.m_dt, c.ole, 1e-9);
    }
}

TEST(OleDateTime, RejectsFieldsOutOfRange)
{
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // Each row breaks one field: a non-leap 29 February (2025 and 1900), month 13, 31 April, hour
    // 24, minute or second 60, and years 99 and 10000 just outside 100 to 9999.
    const Case cases[] = {{2025, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
                          {2026, 4, 31, 0, 0, 0}, {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0},
                          {2026, 1, 1, 0, 0, 60}, {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid) << c.y << "-" << c.mo << "-" << c.d;
        // An invalid value reports year -1 rather than the fields of some nearby date.
        EXPECT_EQ(dt.GetYear(), -1);
    }
    EXPECT_EQ(COleDateTime(2000, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::valid);
    // 3e6 lies past 2958465, the table's last day, and NaN fails every comparison; both must come
    // out invalid.
    EXPECT_EQ(COleDateTime(3e6).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(std::numeric_limits<double>::quiet_NaN()).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, RoundsToTheNearestSecond)
{
    // 23:59:59.6 on 2026-03-06 rounds into the next day.
    COleDateTime dt(46087.0 + 86399.6 / 86400.0);
    // 86399.6 s rounds to 86400 s, a full day, so the day carries to 7 at hour 0.
    EXPECT_EQ(dt.GetDay(), 7);
    EXPECT_EQ(dt.GetHour(), 0);
    // Before day 0 the carry still moves forwards in time.
    COleDateTime early(-1.0 - 86399.6 / 86400.0);
    // -1.99999... is day -1 (the 29th) at about 0.999995 of a day, 23:59:59.6, which rounds to
    // midnight of the 30th.
    EXPECT_EQ(early.GetDay(), 30);
    EXPECT_EQ(early.GetMonth(), 12);
    EXPECT_EQ(early.GetHour(), 0);
}

TEST(OleDateTime, ArithmeticAcrossDayZero)
{
    COleDateTime noon(0.5);
    COleDateTime earlier = noon - COleDateTimeSpan(0, 18, 0, 0);  // 1899-12-29 18:00
    // Not the raw 0.5 - 0.75 = -0.25, which would read as 06:00 on day 0; the sum goes through
    // linear time and back, giving day -1 plus 0.75.
    EXPECT_DOUBLE_EQ(earlier.m_dt, -1.75);
    EXPECT_EQ(earlier.GetHour(), 18);
    EXPECT_DOUBLE_EQ((earlier + COleDateTimeSpan(0, 18, 0, 0)).m_dt, 0.5);

    COleDateTimeSpan span = COleDateTime(-1.25) - COleDateTime(-2.75);  // 28-18:00 .. 29-06:00
    // 12 hours, not the raw difference of 1.5 days, because both values are read as real instants.
    EXPECT_DOUBLE_EQ(span.GetTotalHours(), 12.0);
    EXPECT_LT(COleDateTime(-2.75), COleDateTime(-1.25));
    // Numerically -1.25 is larger than -1.5 yet earlier, so comparisons cannot be plain double
    // comparisons.
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.0 - 0.5));  // 06:00 before 12:00 on the same day
    // -1.9 is 21:36 on the 29th, still before midnight of day 0.
    EXPECT_GT(COleDateTime(0.0), COleDateTime(-1.9));

    COleDateTime leap(2024, 2, 28, 12, 0, 0);
    COleDateTime next = leap + COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(next.GetMonth(), 2);
    EXPECT_EQ(next.GetDay(), 29);
    EXPECT_EQ((COleDateTime(2026, 3, 1, 0, 0, 0) - COleDateTime(2026, 2, 1, 0, 0, 0)).GetDays(), 28);
}

TEST(OleDateTime, SpanComponentsAndStatus)
{
    COleDateTimeSpan span(2, 3, 4, 5);
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetMinutes(), 4);
    EXPECT_EQ(span.GetSeconds(), 5);
    EXPECT_EQ(span.GetTotalSecondsRounded(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    // Negation flips every component, so days and hours both turn negative.
    COleDateTimeSpan negative = -span;
    EXPECT_EQ(negative.GetDays(), -2);
    EXPECT_EQ(negative.GetHours(), -3);

    COleDateTime bad(2026, 2, 30, 0, 0, 0);
    EXPECT_EQ((bad + span).GetStatus(), COleDateTime::invalid);
    // An invalid operand makes the span invalid too, reported through the span's own status.
    EXPECT_EQ((bad - COleDateTime(1.0)).GetStatus(), COleDateTimeSpan::invalid);
    // Two days past the last valid day leaves the range, so the sum is invalid.
    EXPECT_EQ((COleDateTime(2958465.0) + COleDateTimeSpan(2, 0, 0, 0)).GetStatus(), COleDateTime::invalid);
}

// The range holds after rounding to the second: a value that rounds past
// the last second of 9999-12-31 is invalid.
TEST(OleDateTime, RangeIsCheckedAfterRoundingToTheSecond)
{
    // 0.999996 of a day is 86399.65 s, which rounds to 86400 and so past the last second; -657435
    // is one day before the first valid day.
    for (double dt : {2958465.999996, 2958466.0, -657435.0})
        EXPECT_EQ(COleDateTime(dt).GetStatus(), COleDateTime::invalid) << dt;
    // Fractions that round to the last and the first second stay valid.
    const COleDateTime last(2958465.999994);
    // 0.999994 of a day is 86399.48 s, which rounds down to 23:59:59.
    ASSERT_EQ(last.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(last.GetYear(), 9999);
    EXPECT_EQ(last.GetSecond(), 59);
    const COleDateTime first(-657434.000004);
    ASSERT_EQ(first.GetStatus(), COleDateTime::valid);
    // 0.000004 of a day forward from day -657434 is 0.35 s, which rounds back to that day's
    // midnight.
    EXPECT_EQ(first.GetYear(), 100);
    EXPECT_EQ(first.GetDayOfYear(), 1);
}

TEST(OleDateTime, TmAndTimeT)
{
    COleDateTime dt(2026, 3, 7, 14, 5, 9);
    struct tm t;
    ASSERT_TRUE(dt.GetAsTm(t));
    // tm follows C: years since 1900, months from 0, weekday from 0 for Sunday and yearday from 0,
    // so GetDayOfYear's 66 is 65 here.
    EXPECT_EQ(t.tm_year, 126);
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 7);
    EXPECT_EQ(t.tm_wday, 6);
    EXPECT_EQ(t.tm_yday, 65);

    // UTC0 makes local time equal UTC, so the fields convert to one fixed time_t whatever zone the
    // machine uses.
    TzScope tz("UTC0");
    time_t when = 0;
    ASSERT_TRUE(dt.GetAsTimeT(when));
    EXPECT_EQ(when, 1772892309);
    EXPECT_EQ(COleDateTime(when), dt);
    EXPECT_FALSE(COleDateTime(2026, 2, 30, 0, 0, 0).GetAsTimeT(when));
}

TEST(OleDateTimeFormat, CodesInTheCLocale)
{
    // Copied because the string setlocale returns may be overwritten by the next call.
    std::string old = std::setlocale(LC_ALL, nullptr);
    bool other = false;
    // The first installed non-C locale is kept; the expected strings stay English, so Format must
    // not follow the process locale. With none installed the test runs in the C locale.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "sv_SE.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            other = true;
            break;
        }
    COleDateTime dt(2026, 3, 7, 14, 5, 9);
    struct Case {
        const char* format;
        const char* expected;
    };
    // %# drops leading zeros, %% gives one percent sign and an unknown code such as %Q is copied
    // as written.
    const Case cases[] = {
        {"%Y-%m-%dT%H:%M:%S", "2026-03-07T14:05:09"},
        {"%Y%m%d", "20260307"},
        {"%A, %B %d, %Y", "Saturday, March 07, 2026"},
        {"%a %b %#d %I:%M %p", "Sat Mar 7 02:05 PM"},
        {"%#m/%#d/%y %#H", "3/7/26 14"},
        {"%j %%", "066 %"},
        {"%Q", "%Q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dt.Format(c.format), c.expected) << c.format << (other ? " (other locale set)" : "");
    std::setlocale(LC_ALL, old.c_str());
}

TEST(OleDateTimeFormat, DefaultForm)
{
    EXPECT_EQ(COleDateTime(2026, 3, 7, 14, 5, 9).Format(), "3/7/2026 2:05:09 PM");
    // With a zero time part only the date is printed.
    EXPECT_EQ(COleDateTime(2026, 3, 7, 0, 0, 0).Format(), "3/7/2026");
    EXPECT_EQ(COleDateTime(0.25).Format(), "6:00:00 AM");
    // Values on day 0 print only the time, midnight as 12:00:00 AM.
    EXPECT_EQ(COleDateTime(0.0).Format(), "12:00:00 AM");
    EXPECT_EQ(COleDateTime(2026, 3, 7, 0, 30, 0).Format(COleDateTime::DateValueOnly), "3/7/2026");
    EXPECT_EQ(COleDateTime(2026, 3, 7, 12, 30, 0).Format(COleDateTime::TimeValueOnly), "12:30:00 PM");
    COleDateTime bad(2026, 2, 30, 0, 0, 0);
    // An invalid value prints this text even when a format string is given.
    EXPECT_EQ(bad.Format(), "Invalid DateTime");
    EXPECT_EQ(bad.Format("%Y"), "Invalid DateTime");
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    // A null status gives an empty string, not the invalid text.
    EXPECT_EQ(none.Format(), "");
}

TEST(OleDateTimeParse, CommonUsForms)
{
    struct Case {
        const char* text;
        double expected;  // the OLE value, or -1e9 for a refusal
    };
    const double sat = 46088.0;
    const double t140509 = (14 * 3600 + 5 * 60 + 9) / 86400.0;
    // Two-digit years pivot between 29 and 30, so 29 gives 47119 and 30 gives 10959. Refusals
    // cover impossible dates and times, 13 PM, words, empty input, a missing year and an oversized
    // year.
    const Case cases[] = {
        {"3/7/2026", sat},
        {"03/07/26", sat},
        {"3-7-2026", sat},
        {"2026-03-07", sat},
        {"2026-03-07 14:05:09", sat + t140509},
        {"2026-03-07T14:05:09", sat + t140509},
        {"3/7/2026 2:05:09 PM", sat + t140509},
        {"3/7/2026 12:00 am", sat},
        {"Mar 7, 2026", sat},
        {"Saturday, March 7, 2026", sat},
        {"7 March 2026 14:05:09", sat + t140509},
        {"14:05:09", t140509},
        {"6:00 AM", 0.25},
        {"1/1/29", 47119.0},  // 2029
        {"1/1/30", 10959.0},  // 1930
        {"2/29/2025", -1e9},
        {"13/1/2026", -1e9},
        {"3/7/2026 25:00", -1e9},
        {"3/7/2026 13:00 PM", -1e9},
        {"next tuesday", -1e9},
        {"", -1e9},
        {"3/7", -1e9},
        {"99999999999/1/1", -1e9},
    };
    for (const Case& c : cases) {
        COleDateTime dt;
        bool ok = dt.ParseDateTime(c.text);
        if (c.expected == -1e9) {
            EXPECT_FALSE(ok) << c.text;
            // A refused parse must also leave the status invalid, not just return false.
            EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid) << c.text;
        } else {
            EXPECT_TRUE(ok) << c.text;
            EXPECT_NEAR(dt.m_dt, c.expected, 1e-9) << c.text;
        }
    }
    COleDateTime dt;
    // DateValueOnly drops the parsed time; TimeValueOnly drops the date, leaving day 0 plus 0.25.
    ASSERT_TRUE(dt.ParseDateTime("3/7/2026 2:05 PM", COleDateTime::DateValueOnly));
    EXPECT_DOUBLE_EQ(dt.m_dt, sat);
    ASSERT_TRUE(dt.ParseDateTime("3/7/2026 6:00 AM", COleDateTime::TimeValueOnly));
    EXPECT_DOUBLE_EQ(dt.m_dt, 0.25);
}

TEST(Clock, FakeClockDrivesCurrentTime)
{
    // A bias of -60 makes UTC local time minus 60 minutes, hence 22:59:58 UTC below.
    vexa::FakeClock fake(COleDateTime(2026, 3, 7, 23, 59, 58), -60);
    {
        // The fake stays the current clock until this scope ends.
        vexa::ScopedClock scope(fake);
        EXPECT_EQ(COleDateTime::GetCurrentTime(), COleDateTime(2026, 3, 7, 23, 59, 58));
        EXPECT_EQ(vexa::CurrentClock().NowUtc(), COleDateTime(2026, 3, 7, 22, 59, 58));
        uint64_t tick = fake.TickMs();
        fake.SetMillisecond(900);
        // 23:59:58.900 plus 1.2 s is 00:00:00.100 next day; GetCurrentTime drops the milliseconds,
        // and the tick count moves by the same 1200.
        fake.AdvanceMs(1200);  // to 00:00:00.100 on the next day
        EXPECT_EQ(COleDateTime::GetCurrentTime(), COleDateTime(2026, 3, 8, 0, 0, 0));
        EXPECT_EQ(fake.NowMillisecond(), 100);
        EXPECT_EQ(fake.TickMs(), tick + 1200);
        fake.AdvanceSeconds(6 * 3600);
        EXPECT_EQ(COleDateTime::GetCurrentTime().GetHour(), 6);
    }
    // The system clock is back: the current year is not the fake's morning.
    EXPECT_NE(&vexa::CurrentClock(), &fake);
    EXPECT_GE(COleDateTime::GetCurrentTime().GetYear(), 2024);
}

TEST(TimeZone, BiasHonoursTz)
{
    // 2026-01-15 12:00 UTC and 2026-07-15 12:00 UTC.
    const time_t winter = 1768478400;
    const time_t summer = 1784116800;
    struct Case {
        const char* tz;
        // A bias is the minutes added to local time to reach UTC, so zones east of UTC are
        // negative; daylight is the extra offset during summer time.
        int32_t winterBias, summerBias, standard, daylight;
        bool hasDaylight;
    };
    // In the southern zone January is the daylight season, so the winter instant gives -660 and
    // the summer one -600, while the standard bias stays -600.
    const Case cases[] = {
        {"UTC0", 0, 0, 0, 0, false},
        {"EST5EDT,M3.2.0,M11.1.0", 300, 240, 300, -60, true},
        {"CET-1CEST,M3.5.0,M10.5.0/3", -60, -120, -60, -60, true},
        {"IST-5:30", -330, -330, -330, 0, false},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -660, -600, -600, -60, true},  // southern hemisphere
    };
    for (const Case& c : cases) {
        // A fresh scope per row restores TZ before the next row sets its own.
        TzScope tz(c.tz);
        EXPECT_EQ(vexa::GetTimeZoneBias(winter), c.winterBias) << c.tz;
        EXPECT_EQ(vexa::GetTimeZoneBias(summer), c.summerBias) << c.tz;
        vexa::TimeZoneInfo info = vexa::GetTimeZoneInfo(winter);
        EXPECT_EQ(info.bias, c.standard) << c.tz;
        EXPECT_EQ(info.daylightBias, c.daylight) << c.tz;
        EXPECT_EQ(info.hasDaylight, c.hasDaylight) << c.tz;
    }
}

TEST(TimeZone, NamedZoneAndLocalTime)
{
    // Named zones need the system database; without it the test is skipped rather than failed.
    if (!std::filesystem::exists("/usr/share/zoneinfo/America/New_York"))
        GTEST_SKIP() << "no time-zone database";
    TzScope tz("America/New_York");
    const time_t summer = 1784116800;  // 2026-07-15 12:00 UTC
    EXPECT_EQ(vexa::GetTimeZoneBias(summer), 240);
    EXPECT_EQ(vexa::ToLocalDateTime(summer), COleDateTime(2026, 7, 15, 8, 0, 0));
    EXPECT_EQ(vexa::ToUtcDateTime(summer), COleDateTime(2026, 7, 15, 12, 0, 0));

    vexa::FakeClock fake(COleDateTime(2026, 1, 15, 7, 0, 0), 300);
    vexa::ScopedClock scope(fake);
    // With no argument the bias is taken at the current clock's moment, here the fake's January
    // morning.
    EXPECT_EQ(vexa::GetTimeZoneBias(), 300);
}
