/*
 * Parses duration value text that begins with the word "duration" into either an exact amount with
 * a unit or a low and high range, each bound with its own unit. A valid flag is set only on a
 * recognised form. Helpers convert an amount to seconds, choose the largest unit that fits, step
 * units up or down, and give how many of a unit make the next one. Each text parse starts from
 * Clear, so unrecognised text leaves the record invalid with all amounts -1. The stored form
 * writes the base value part and then this class's version, which loading reads and discards.
 */
#include "terminology/CqPEDCodeValueTemporalConceptDuration.h"

#include <limits>
#include <vector>

#include "platform/CArchive.h"
#include "terminology/CqPEDCodeProperty.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqPEDCodeValueTemporalConceptDuration, CqPEDCodeValue, CqPEDCodeValueTemporalConceptDuration::kVersion)

namespace {

// Empty text gives false, and signs, spaces or any other non-digit character also give false.
bool IsAllDigits(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Digit strings beyond 32 bits saturate rather than wrap.
int32_t DigitsToInt(const std::string& s)
{
    int64_t v = 0;
    for (char c : s) {
        // For example, "99999999999" passes the 32-bit maximum partway through and returns
        // 2147483647.
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(v);
}

}  // namespace

// Copies only the parsed fields. The base value's id, OID and text are left unchanged.
void CqPEDCodeValueTemporalConceptDuration::CopyParsed(const CqPEDCodeValueTemporalConceptDuration& other)
{
    m_bValid = other.m_bValid;
    m_nExactAmount = other.m_nExactAmount;
    m_nExactUnit = other.m_nExactUnit;
    m_nLowAmount = other.m_nLowAmount;
    m_nHighAmount = other.m_nHighAmount;
    m_nLowUnit = other.m_nLowUnit;
    m_nHighUnit = other.m_nHighUnit;
}

// Resets only the parsed fields; the value text stays.
void CqPEDCodeValueTemporalConceptDuration::Clear()
{
    m_bValid = false;
    m_nExactAmount = -1;
    m_nExactUnit = unitNone;
    m_nLowAmount = -1;
    m_nHighAmount = -1;
    m_nLowUnit = unitNone;
    m_nHighUnit = unitNone;
}

// Accepts only exact lowercase words, singular or plural, so "Days" gives unitNone.
int32_t CqPEDCodeValueTemporalConceptDuration::UnitFromWord(const std::string& w)
{
    if (w == "minute" || w == "minutes")
        return unitMinute;
    if (w == "hour" || w == "hours")
        return unitHour;
    if (w == "day" || w == "days")
        return unitDay;
    if (w == "week" || w == "weeks")
        return unitWeek;
    if (w == "month" || w == "months")
        return unitMonth;
    if (w == "year" || w == "years")
        return unitYear;
    return unitNone;
}

int64_t CqPEDCodeValueTemporalConceptDuration::ToSeconds(int64_t amount, int32_t unit)
{
    // Seconds per unit, indexed by unit code. A month counts as four weeks, or 2419200 seconds,
    // and a year as twelve such months. Codes outside 2..7 multiply by 1, so ToSeconds(3, week) is
    // 1814400.
    static const int64_t kSeconds[] = {1, 1, 60, 3600, 86400, 604800, 2419200, 29030400};
    const int64_t s = (unit >= 2 && unit <= 7) ? kSeconds[unit] : 1;
    return amount * s;
}

int32_t CqPEDCodeValueTemporalConceptDuration::UnitForSeconds(int64_t seconds)
{
    // Picks the largest unit of which at least one whole unit fits. For example, 864000 seconds
    // divides once by the week length, so the result is week. Zero or negative input gives
    // unitSecond.
    if (seconds / 29030400 > 0)
        return unitYear;
    if (seconds / 2419200 > 0)
        return unitMonth;
    if (seconds / 604800 > 0)
        return unitWeek;
    if (seconds / 86400 > 0)
        return unitDay;
    if (seconds / 3600 > 0)
        return unitHour;
    if (seconds / 60 > 0)
        return unitMinute;
    return unitSecond;
}

int32_t CqPEDCodeValueTemporalConceptDuration::SmallerUnit(int32_t unit)
{
    // Both minute and second step down to second. Codes outside the known range give unitNone.
    if (unit == 1 || unit == 2)
        return unitSecond;
    if (unit >= 3 && unit <= 7)
        return unit - 1;
    return unitNone;
}

int32_t CqPEDCodeValueTemporalConceptDuration::LargerUnit(int32_t unit)
{
    if (unit >= 1 && unit <= 6)
        return unit + 1;
    // Year is the top unit, so stepping up from year stays at year.
    if (unit == 7)
        return unitYear;
    return unitNone;
}

int32_t CqPEDCodeValueTemporalConceptDuration::UnitsPerLargerUnit(int32_t unit)
{
    // The year entry of 20 is the open-ended ceiling that duration ranges use.
    static const int32_t kPer[] = {0, 60, 60, 24, 7, 4, 12, 20};
    return (unit >= 0 && unit <= 7) ? kPer[unit] : 0;
}

void CqPEDCodeValueTemporalConceptDuration::CompleteRange()
{
    // A missing low bound takes MinimumAmount of the high unit. When the high amount is below 2,
    // as in "less than 1 week", the low bound's unit drops one step.
    if (m_nLowAmount == -1 && m_nHighAmount != -1) {
        m_nLowAmount = MinimumAmount(m_nHighUnit);
        m_nLowUnit = m_nHighAmount < 2 ? SmallerUnit(m_nHighUnit) : m_nHighUnit;
    }
    if (m_nLowAmount != -1 && m_nHighAmount == -1) {
        const int64_t lowSeconds = ToSeconds(m_nLowAmount, m_nLowUnit);
        // A missing high bound becomes one of the unit above the largest unit fitting the low
        // bound. For example, "more than 10 days" is 864000 seconds, which fits in weeks, so the
        // high bound becomes 1 month.
        m_nHighAmount = 1;
        m_nHighUnit = LargerUnit(UnitForSeconds(lowSeconds));
        // A low bound already in years, such as "more than 5 years", ends at the 20-year ceiling
        // rather than at 1 year.
        if (m_nLowUnit == unitYear && m_nHighUnit == unitYear)
            m_nHighAmount = 20;
        // "more than 13 months" would otherwise end a year in, below where it
        // starts: the next step above the year is the open-ended ceiling.
        if (ToSeconds(m_nHighAmount, m_nHighUnit) <= lowSeconds) {
            m_nHighAmount = UnitsPerLargerUnit(unitYear);
            m_nHighUnit = unitYear;
        }
    }
}

void CqPEDCodeValueTemporalConceptDuration::SetFromText(const std::string& text)
{
    // Clearing first means every early return leaves the record invalid.
    Clear();
    const std::vector<std::string> w = vexa::Tokenize(text, " ");
    // The text is split on spaces, and the first word must be "duration".
    if (w.size() < 2 || w[0] != "duration")
        return;
    // A bare unit, as in "duration weeks", spans from MinimumAmount of that unit up to one larger
    // unit's worth; for weeks the upper bound is 4.
    if (w.size() == 2) {
        const int32_t u = UnitFromWord(w[1]);
        if (u == unitNone)
            return;
        m_nLowAmount = MinimumAmount(u);
        m_nHighAmount = UnitsPerLargerUnit(u);
        m_nLowUnit = m_nHighUnit = u;
        m_bValid = true;
        return;
    }
    // "duration 3 days" gives an exact amount of 3 in days.
    if (w.size() == 3) {
        const int32_t u = UnitFromWord(w[2]);
        if (!IsAllDigits(w[1]) || u == unitNone)
            return;
        m_nExactAmount = DigitsToInt(w[1]);
        m_nExactUnit = u;
        m_bValid = true;
        return;
    }
    // Any word count other than 2, 3 or 5 is rejected.
    if (w.size() != 5)
        return;
    const int32_t u = UnitFromWord(w[4]);
    if (u == unitNone)
        return;
    // "duration 2 to 5 days" sets a range of 2 to 5, both in days, and the order of the bounds is
    // not checked.
    if (IsAllDigits(w[1]) && IsAllDigits(w[3]) && w[2] == "to") {
        m_nLowAmount = DigitsToInt(w[1]);
        m_nHighAmount = DigitsToInt(w[3]);
        m_nLowUnit = m_nHighUnit = u;
        m_bValid = true;
    } else if (IsAllDigits(w[3]) && w[1] == "less" && w[2] == "than") {
        m_nLowAmount = -1;
        m_nHighAmount = DigitsToInt(w[3]);
        m_nLowUnit = m_nHighUnit = u;
        CompleteRange();
        m_bValid = true;
    } else if (IsAllDigits(w[3]) && w[1] == "more" && w[2] == "than") {
        m_nLowAmount = DigitsToInt(w[3]);
        m_nHighAmount = -1;
        m_nLowUnit = m_nHighUnit = u;
        CompleteRange();
        // A low bound of 20 years or more collapses to an exact 20 years, the ceiling.
        if (m_nLowUnit == unitYear && m_nLowAmount >= 20) {
            m_nExactAmount = 20;
            m_nExactUnit = unitYear;
            m_nLowAmount = m_nHighAmount = -1;
            m_nLowUnit = m_nHighUnit = unitNone;
        } else if (HasRange() && ToSeconds(m_nHighAmount, m_nHighUnit) <= ToSeconds(m_nLowAmount, m_nLowUnit)) {
            // A bound at or beyond the ceiling in smaller units ends as the ceiling.
            m_nExactAmount = UnitsPerLargerUnit(unitYear);
            m_nExactUnit = unitYear;
            m_nLowAmount = m_nHighAmount = -1;
            m_nLowUnit = m_nHighUnit = unitNone;
        }
        m_bValid = true;
    }
}

void CqPEDCodeValueTemporalConceptDuration::SetFromProperty(const CqPEDCodeProperty* pProperty)
{
    // A null property or value returns before Clear, so whatever was parsed earlier stays in
    // place.
    if (pProperty != nullptr && pProperty->GetValue() != nullptr)
        SetFromText(pProperty->GetValue()->GetText());
}

void CqPEDCodeValueTemporalConceptDuration::Serialize(CArchive& ar)
{
    // The base value part is handled first in both directions, and this class's version follows
    // it.
    SerializeValue(ar);
    if (ar.IsStoring()) {
        ar << kVersion;
        return;
    }
    uint32_t ignored = 0;
    ar >> ignored;
}
