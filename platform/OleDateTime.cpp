/*
 * Converts between the OLE day value, a continuous linear day count, whole seconds and calendar
 * fields, and builds the span and date classes on those conversions. Every reader of a date goes
 * through Split, which checks status and range, rounds to the second and breaks the value into
 * fields. Every setter ends in SetDateTime, which checks the fields and rebuilds the value through
 * OleFromLinearSeconds. Arithmetic and comparison work on the linear count, so dates before day 0
 * order and step correctly. Format and ParseDateTime sit on the same fields: one through strftime
 * in the C locale, the other through a tokenizer and a few fixed date patterns.
 */
#include "platform/OleDateTime.h"

#include "platform/Clock.h"
#include "platform/StringUtil.h"

#include <cmath>
#include <locale.h>
#include <vector>

namespace {

// 0100-01-01 and the last second of 9999-12-31.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958466.0;
constexpr int64_t kSecondsPerDay = 86400;
// Days from 1970-01-01 back to 1899-12-30.
constexpr int64_t kUnixEpochOleDay = 25569;

// Days from 1970-01-01 to a proleptic Gregorian date; 1970-01-01 gives y=1969, era 4, yoe 369, doy
// 306, doe 135080, and 4*146097+135080-719468 = 0.
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    // Counts years from March so that a leap day falls at the end of the year it belongs to.
    y -= m <= 2;
    // Floor division, so negative years land in the era before rather than rounding toward zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: z is days since 1970-01-01, and the fields come back in the same
// March-based form before being shifted to January months.
void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1..12; SetDateTime checks the month before calling this, so the table is never
    // indexed outside its range.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Whole seconds since 1899-12-30 00:00 on a continuous scale.
int64_t LinearSeconds(double oleDate)
{
    // For -1.25 the linear value is -0.75, giving -64800 seconds (1899-12-29 06:00).
    return static_cast<int64_t>(std::llround(vexa::OleDateToLinear(oleDate) * kSecondsPerDay));
}

// Checked after rounding to the second, as every reading rounds: a value a
// fraction of a second below the end would otherwise read as 10000-01-01.
bool InRange(double dt)
{
    if (!std::isfinite(dt))
        return false;
    const double linear = vexa::OleDateToLinear(dt);
    // A coarse check in days before llround, so a huge finite value is turned away instead of
    // overflowing the conversion to int64.
    if (linear < kMinDate - 1.0 || linear > kMaxDate + 1.0)
        return false;
    const int64_t seconds = LinearSeconds(dt);
    return seconds >= static_cast<int64_t>(kMinDate) * kSecondsPerDay &&
           seconds < static_cast<int64_t>(kMaxDate) * kSecondsPerDay;
}

// Floor-divides into a day and 0..86399 seconds of that day; for -64800 seconds, day is -1 and
// rest 21600, so the result is -1 - 0.25 = -1.25, the fraction counted forwards as the OLE
// encoding needs.
double OleFromLinearSeconds(int64_t seconds)
{
    // Rounds toward minus infinity for negative counts, so rest is never negative.
    int64_t day = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    int64_t rest = seconds - day * kSecondsPerDay;
    double fraction = static_cast<double>(rest) / kSecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

struct Parts {
    int year, month, day, hour, minute, second;
    int64_t dayIndex;  // days since 1899-12-30
};

bool Split(const COleDateTime& dt, Parts& parts)
{
    // Invalid, null and out-of-range dates all fail here, which is why every getter can answer -1
    // through this one check.
    if (dt.m_status != COleDateTime::valid || !InRange(dt.m_dt))
        return false;
    int64_t seconds = LinearSeconds(dt.m_dt);
    int64_t day = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    int64_t rest = seconds - day * kSecondsPerDay;
    parts.dayIndex = day;
    // dayIndex counts from 1899-12-30, while CivilFromDays counts from 1970-01-01, hence the
    // 25569-day shift.
    CivilFromDays(day - kUnixEpochOleDay, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(rest / 3600);
    parts.minute = static_cast<int>(rest / 60 % 60);
    parts.second = static_cast<int>(rest % 60);
    return true;
}

locale_t CLocale()
{
    // Made once for the process; when newlocale fails it stays (locale_t)0 and FormatOne falls
    // back to strftime in the current locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale;
}

}  // namespace

namespace vexa {

double OleDateToLinear(double oleDate)
{
    if (oleDate >= 0.0)
        return oleDate;
    // For negatives the integer part is the day and the fraction runs forwards: -1.25 gives -1 +
    // 0.25 = -0.75.
    double days = std::trunc(oleDate);
    return days + (days - oleDate);
}

double LinearToOleDate(double linearDays)
{
    if (linearDays >= 0.0)
        return linearDays;
    // Inverse: -0.75 gives floor -1 and fraction 0.25, so -1.25; an exact -1.0 stays -1.0.
    double days = std::floor(linearDays);
    double fraction = linearDays - days;
    return days - fraction;
}

}  // namespace vexa

// ---- COleDateTimeSpan ------------------------------------------------------

COleDateTimeSpan::COleDateTimeSpan(double dblSpanSrc)
    : m_span(dblSpanSrc), m_status(std::isfinite(dblSpanSrc) ? valid : invalid)
{
}

COleDateTimeSpan::COleDateTimeSpan(int32_t lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(int32_t lDays, int nHours, int nMins, int nSecs)
{
    // Summed in int64 so large day counts cannot overflow int; fields are not range-checked, so
    // (1, -25, 0, 0) is the span -1/24.
    int64_t seconds = static_cast<int64_t>(lDays) * kSecondsPerDay + static_cast<int64_t>(nHours) * 3600 +
                      static_cast<int64_t>(nMins) * 60 + nSecs;
    m_span = static_cast<double>(seconds) / kSecondsPerDay;
    m_status = valid;
}

int64_t COleDateTimeSpan::GetTotalSecondsRounded() const
{
    // Invalid, null or non-finite spans give 0, so every component of such a span reads 0.
    if (m_status != valid || !std::isfinite(m_span))
        return 0;
    return static_cast<int64_t>(std::llround(m_span * kSecondsPerDay));
}

int32_t COleDateTimeSpan::GetDays() const
{
    // Integer division truncates toward zero: -90061 seconds gives -1 day, -1 hour, -1 minute and
    // -1 second in the getters below.
    return static_cast<int32_t>(GetTotalSecondsRounded() / kSecondsPerDay);
}

int32_t COleDateTimeSpan::GetHours() const
{
    return static_cast<int32_t>(GetTotalSecondsRounded() / 3600 % 24);
}

int32_t COleDateTimeSpan::GetMinutes() const
{
    return static_cast<int32_t>(GetTotalSecondsRounded() / 60 % 60);
}

int32_t COleDateTimeSpan::GetSeconds() const
{
    return static_cast<int32_t>(GetTotalSecondsRounded() % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    // The constructor already marks a non-finite sum invalid; a null operand also makes the result
    // invalid rather than null.
    COleDateTimeSpan result(m_span + other.m_span);
    if (m_status != valid || other.m_status != valid)
        result.m_status = invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span - other.m_span);
    if (m_status != valid || other.m_status != valid)
        result.m_status = invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    // The status is copied as is, so a null span stays null after negation.
    result.m_status = m_status;
    return result;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    // Only the stored value is compared; status plays no part.
    return m_span == other.m_span;
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& other) const
{
    return m_span < other.m_span;
}

// ---- COleDateTime ----------------------------------------------------------

COleDateTime::COleDateTime(double dtSrc) : m_dt(dtSrc), m_status(InRange(dtSrc) ? valid : invalid) {}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(time_t timeSrc)
{
    struct tm local {};
    // localtime_r fails when the time cannot be broken down; the date is then 0.0 and invalid.
    if (!localtime_r(&timeSrc, &local)) {
        m_dt = 0.0;
        m_status = invalid;
        return;
    }
    SetFromTm(local);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return vexa::CurrentClock().Now();
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // The month is checked before DaysInMonth runs, as that call indexes its table by month;
    // fields are rejected rather than normalised, so 2026-02-30 fails.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) ||
        nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    // 1899-12-30 12:00 gives day -25569 + 25569 = 0 and 43200 seconds, hence 0.5.
    int64_t day = DaysFromCivil(nYear, nMonth, nDay) + kUnixEpochOleDay;
    m_dt = OleFromLinearSeconds(day * kSecondsPerDay + nHour * 3600 + nMin * 60 + nSec);
    m_status = valid;
    return 0;
}

int COleDateTime::GetYear() const
{
    Parts p;
    return Split(*this, p) ? p.year : -1;
}

int COleDateTime::GetMonth() const
{
    Parts p;
    return Split(*this, p) ? p.month : -1;
}

int COleDateTime::GetDay() const
{
    Parts p;
    return Split(*this, p) ? p.day : -1;
}

int COleDateTime::GetHour() const
{
    Parts p;
    return Split(*this, p) ? p.hour : -1;
}

int COleDateTime::GetMinute() const
{
    Parts p;
    return Split(*this, p) ? p.minute : -1;
}

int COleDateTime::GetSecond() const
{
    Parts p;
    return Split(*this, p) ? p.second : -1;
}

// Day 0 gives (0+6)%7 = 6, so 7 (Saturday); day -1 gives 5, so 6 (Friday).
int COleDateTime::GetDayOfWeek() const
{
    Parts p;
    if (!Split(*this, p))
        return -1;
    // Day 0, 1899-12-30, was a Saturday.
    int64_t w = (p.dayIndex + 6) % 7;
    // C++ remainder keeps the sign of the dividend: day -8 gives -2, moved to 5.
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}

int COleDateTime::GetDayOfYear() const
{
    Parts p;
    if (!Split(*this, p))
        return -1;
    // Difference of two day counts from the same origin, plus one so 1 January is 1.
    return static_cast<int>(DaysFromCivil(p.year, p.month, p.day) - DaysFromCivil(p.year, 1, 1)) + 1;
}

bool COleDateTime::GetAsTm(struct tm& out) const
{
    Parts p;
    if (!Split(*this, p))
        return false;
    out = {};
    out.tm_year = p.year - 1900;
    out.tm_mon = p.month - 1;
    out.tm_mday = p.day;
    out.tm_hour = p.hour;
    out.tm_min = p.minute;
    out.tm_sec = p.second;
    // Both calls split again and succeed because Split has already succeeded.
    out.tm_wday = GetDayOfWeek() - 1;
    out.tm_yday = GetDayOfYear() - 1;
    // -1 leaves daylight saving to mktime in GetAsTimeT.
    out.tm_isdst = -1;
    return true;
}

bool COleDateTime::SetFromTm(const struct tm& in)
{
    // A leap second (60 or 61) is held at 59; other fields are passed unnormalised, so an
    // out-of-range tm makes the date invalid.
    return SetDateTime(in.tm_year + 1900, in.tm_mon + 1, in.tm_mday, in.tm_hour, in.tm_min,
                       in.tm_sec > 59 ? 59 : in.tm_sec) == 0;
}

bool COleDateTime::GetAsTimeT(time_t& out) const
{
    struct tm t;
    if (!GetAsTm(t))
        return false;
    t.tm_isdst = -1;
    time_t result = mktime(&t);
    // mktime returns -1 both on failure and for the real time one second before the epoch, so the
    // local time of -1 is compared with this date's year and second to tell the two apart.
    if (result == static_cast<time_t>(-1)) {
        // -1 is also a real time (one second before the epoch in UTC).
        struct tm check {};
        time_t minusOne = -1;
        if (!localtime_r(&minusOne, &check) || check.tm_year + 1900 != GetYear() || check.tm_sec != GetSecond())
            return false;
    }
    out = result;
    return true;
}

namespace {

// Lower case because Tokenize lowers each word before matching.
const char* const kMonthNames[] = {"january", "february", "march",     "april",   "may",      "june",
                                   "july",    "august",   "september", "october", "november", "december"};
const char* const kDayNames[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

// One strftime conversion; strftime returns 0 when the text does not fit the buffer, which gives
// an empty string.
std::string FormatOne(const struct tm& t, char code)
{
    char format[3] = {'%', code, '\0'};
    char buffer[128];
    locale_t c = CLocale();
    size_t n = c ? strftime_l(buffer, sizeof buffer, format, &t, c) : strftime(buffer, sizeof buffer, format, &t);
    return std::string(buffer, n);
}

}  // namespace

std::string COleDateTime::Format(std::string_view format) const
{
    // Null formats as empty, unlike invalid, which gives the fixed text below.
    if (m_status == null)
        return {};
    if (m_status != valid || !InRange(m_dt))
        return "Invalid DateTime";
    if (format.empty())
        return Format(0u);
    struct tm t;
    // Cannot fail here, as status and range were checked just above.
    GetAsTm(t);
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char ch = format[i];
        // A '%' at the very end is copied as a plain character.
        if (ch != '%' || i + 1 >= format.size()) {
            out += ch;
            continue;
        }
        char code = format[++i];
        bool noZeros = false;
        // "%#" at the very end leaves code as '#', which the default case writes back as "%#".
        if (code == '#' && i + 1 < format.size()) {
            noZeros = true;
            code = format[++i];
        }
        switch (code) {
        case 'd':
        case 'm':
        case 'H':
        case 'I':
        case 'M':
        case 'S':
        case 'j':
        case 'y':
        case 'Y': {
            std::string text = FormatOne(t, code);
            if (noZeros) {
                size_t k = 0;
                // At least one character is kept, so "07" becomes "7" and "00" becomes "0".
                while (k + 1 < text.size() && text[k] == '0')
                    ++k;
                text.erase(0, k);
            }
            out += text;
            break;
        }
        case 'a':
        case 'A':
        case 'b':
        case 'B':
        case 'h':
        case 'p':
        case 'w':
        case 'u':
        case 'e':
        case 'D':
        case 'F':
        case 'T':
        case 'R':
        case 'r':
        case 'C':
        case 'U':
        case 'W':
        case 'V':
        case 'G':
        case 'g':
        case 'c':
        case 'x':
        case 'X':
        case 'n':
        case 't':
        case '%':
            out += FormatOne(t, code);
            break;
        default:
            // Unknown codes are kept as written rather than passed on.
            out += '%';
            out += code;
            break;
        }
    }
    return out;
}

std::string COleDateTime::Format(uint32_t flags) const
{
    if (m_status == null)
        return {};
    Parts p;
    if (!Split(*this, p))
        return "Invalid DateTime";
    bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
    // Day 0 hides the date unless DateValueOnly asks for it.
    bool showDate = !(flags & TimeValueOnly) && (p.dayIndex != 0 || (flags & DateValueOnly));
    // Midnight hides the time only when a date is shown; day 0 at midnight prints "12:00:00 AM",
    // and both flags together give an empty string.
    bool showTime = !(flags & DateValueOnly) && (!midnight || !showDate);
    std::string out;
    if (showDate)
        out = vexa::Format("%d/%d/%d", p.month, p.day, p.year);
    if (showTime) {
        // Hour 0 prints as 12 AM and hour 12 as 12 PM.
        int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        if (!out.empty())
            out += ' ';
        out += vexa::Format("%d:%02d:%02d %s", hour12, p.minute, p.second, p.hour < 12 ? "AM" : "PM");
    }
    return out;
}

namespace {

struct Token {
    // Number holds value and digit count, Word holds lowered letters, Sep holds one of / - : .
    enum Kind { Number, Word, Sep } kind = Number;
    int value = 0;
    int digits = 0;
    std::string text;
    char sep = 0;
};

bool Tokenize(std::string_view text, std::vector<Token>& tokens)
{
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            Token t;
            t.kind = Token::Number;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                // At most six digits, so value stays far below the int limit; a longer run fails
                // the whole parse.
                if (t.digits >= 6)
                    return false;
                t.value = t.value * 10 + (text[i] - '0');
                ++t.digits;
                ++i;
            }
            tokens.push_back(t);
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
            Token t;
            t.kind = Token::Word;
            while (i < text.size() &&
                   ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z') || text[i] == '.')) {
                // Dots inside a word are dropped, so "a.m." reads as "am" and "Mar." as "mar"; a
                // dot right after letters is taken by the word, not read as a separator.
                if (text[i] != '.')
                    t.text += vexa::ToLowerAscii(text[i]);
                ++i;
            }
            // "T" between an ISO date and its time is a separator.
            if (t.text == "t")
                continue;
            tokens.push_back(t);
        } else if (ch == '/' || ch == '-' || ch == ':' || ch == '.') {
            Token t;
            t.kind = Token::Sep;
            t.sep = ch;
            tokens.push_back(t);
            ++i;
        } else if (ch == ' ' || ch == ',' || ch == '\t') {
            ++i;
        } else {
            // Any other character, such as '+' or a non-ASCII byte, fails the parse.
            return false;
        }
    }
    return true;
}

int MonthFromWord(const std::string& word)
{
    if (word.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        std::string_view name = kMonthNames[m];
        // Any prefix of three or more letters matches, so "mar" is 3, "ma" fails, and a word
        // longer than the name, like "marchx", fails.
        if (word.size() <= name.size() && name.substr(0, word.size()) == word)
            return m + 1;
    }
    if (word == "sept")
        return 9;
    return 0;
}

bool IsDayName(const std::string& word)
{
    if (word.size() < 3)
        return false;
    for (const char* day : kDayNames) {
        std::string_view name = day;
        if (word.size() <= name.size() && name.substr(0, word.size()) == word)
            return true;
    }
    return false;
}

int ExpandYear(const Token& t)
{
    // "05" gives 2005 and "45" gives 1945; three or more digits are taken as written, so "099" is
    // year 99, which SetDateTime rejects.
    if (t.digits <= 2)
        return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

}  // namespace

bool COleDateTime::ParseDateTime(std::string_view text, uint32_t flags)
{
    // Every failure leaves the date 0.0 and invalid.
    auto fail = [this] {
        m_dt = 0.0;
        m_status = invalid;
        return false;
    };
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens) || tokens.empty())
        return fail();

    // Time: h:mm[:ss] with an optional AM/PM word after it.
    int hour = 0, minute = 0, second = 0;
    // Only the first number:number run is taken as the time; a second one stays among the date
    // tokens and fails the date patterns.
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Number && tokens[i + 1].kind == Token::Sep && tokens[i + 1].sep == ':' &&
            tokens[i + 2].kind == Token::Number) {
            size_t end = i + 3;
            hour = tokens[i].value;
            minute = tokens[i + 2].value;
            if (end + 1 < tokens.size() && tokens[end].kind == Token::Sep && tokens[end].sep == ':' &&
                tokens[end + 1].kind == Token::Number) {
                second = tokens[end + 1].value;
                end += 2;
            }
            // The hour may have one or two digits and the minute must have two; the seconds' digit
            // count is not checked.
            if (tokens[i].digits > 2 || tokens[i + 2].digits != 2)
                return fail();
            if (end < tokens.size() && tokens[end].kind == Token::Word &&
                (tokens[end].text == "am" || tokens[end].text == "pm")) {
                if (hour < 1 || hour > 12)
                    return fail();
                // 12 am is 0, 12 pm is 12, 1 pm is 13.
                hour = hour % 12 + (tokens[end].text == "pm" ? 12 : 0);
                ++end;
            }
            // The time tokens are removed so the date patterns below see only date tokens.
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                         tokens.begin() + static_cast<std::ptrdiff_t>(end));
            break;
        }
    }
    if (hour > 23 || minute > 59 || second > 59)
        return fail();

    // Day names carry nothing the date does not already say.
    std::vector<Token> date;
    for (const Token& t : tokens)
        if (!(t.kind == Token::Word && IsDayName(t.text) && !MonthFromWord(t.text)))
            date.push_back(t);

    // The defaults are day 0, so a time alone gives a value between 0 and 1.
    int year = 1899, month = 12, day = 30;
    auto isNum = [&](size_t k) { return k < date.size() && date[k].kind == Token::Number; };
    auto isSep = [&](size_t k, char c) { return k < date.size() && date[k].kind == Token::Sep && date[k].sep == c; };
    auto isMonth = [&](size_t k) {
        return k < date.size() && date[k].kind == Token::Word && MonthFromWord(date[k].text);
    };
    if (date.empty()) {
        // a time alone
    } else if (date.size() == 5 && isNum(0) && isNum(2) && isNum(4) && isSep(1, '-') && isSep(3, '-') &&
               date[0].digits == 4) {
        year = date[0].value;
        month = date[2].value;
        day = date[4].value;
    } else if (date.size() == 5 && isNum(0) && isNum(2) && isNum(4) &&
               ((isSep(1, '/') && isSep(3, '/')) || (isSep(1, '-') && isSep(3, '-')))) {
        month = date[0].value;
        day = date[2].value;
        year = ExpandYear(date[4]);
    } else if (date.size() == 3 && isMonth(0) && isNum(1) && isNum(2)) {
        month = MonthFromWord(date[0].text);
        day = date[1].value;
        year = ExpandYear(date[2]);
    } else if (date.size() == 3 && isNum(0) && isMonth(1) && isNum(2)) {
        day = date[0].value;
        month = MonthFromWord(date[1].text);
        year = ExpandYear(date[2]);
    } else {
        // Anything else, including a leftover "am" with no time before it, fails.
        return fail();
    }
    if (flags & DateValueOnly)
        hour = minute = second = 0;
    if (flags & TimeValueOnly) {
        year = 1899;
        month = 12;
        day = 30;
    }
    // Day-of-month and year range are checked here, so "2/30/2026" fails.
    return SetDateTime(year, month, day, hour, minute, second) == 0;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
        result.m_status = invalid;
        return result;
    }
    // Added in linear days so negative dates step correctly: -1.25 plus half a day is linear
    // -0.25, stored as -1.75 (1899-12-29 18:00).
    double linear = vexa::OleDateToLinear(m_dt) + span.m_span;
    result.m_dt = vexa::LinearToOleDate(linear);
    result.m_status = InRange(result.m_dt) ? valid : invalid;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    // In linear days, so from 1899-12-29 06:00 to 1899-12-30 00:00 is 0 - (-0.75) = 0.75.
    COleDateTimeSpan result(vexa::OleDateToLinear(m_dt) - vexa::OleDateToLinear(other.m_dt));
    if (m_status != valid || other.m_status != valid)
        result.m_status = COleDateTimeSpan::invalid;
    return result;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    // Exact double comparison of the continuous values, not of the rounded seconds.
    return vexa::OleDateToLinear(m_dt) == vexa::OleDateToLinear(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    return vexa::OleDateToLinear(m_dt) < vexa::OleDateToLinear(other.m_dt);
}
