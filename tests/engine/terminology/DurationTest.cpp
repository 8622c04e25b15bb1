/*
 * Checks the duration parser and its unit helpers. SetFromText turns lower-case text that begins
 * with duration into either an exact amount and unit or a low and a high bound. When the text does
 * not fit, the value is left invalid, with every amount -1 and every unit 0. Each parsed range is
 * also checked to rise in seconds through ToSeconds, whose conversions, neighbouring units and
 * word lookup the second test pins down. The third test shows that a copy carries the parsed
 * fields but not the id or the text.
 */
#include <gtest/gtest.h>

#include "terminology/CqPEDCodeValueTemporalConceptDuration.h"

namespace {

using D = CqPEDCodeValueTemporalConceptDuration;

TEST(DurationTest, Phrases)
{
    struct Case {
        const char* text;
        bool valid;
        int32_t exactAmount, exactUnit;
        int32_t low, lowUnit, high, highUnit;
    };
    // Less than N gives a low of 1 in the same unit when N is above 1, and 1 of the next smaller
    // unit when N is 1. More than N gives a low of N and a high one step up, capped at 20 years; a
    // low past that cap collapses into an exact 20 years. A bare unit gives a default span, e.g.
    // weeks gives 1 to 4.
    const Case cases[] = {
        {"duration 2 to 3 weeks", true, -1, 0, 2, D::unitWeek, 3, D::unitWeek},
        {"duration 5 days", true, 5, D::unitDay, -1, 0, -1, 0},
        {"duration 5 Days", false, -1, 0, -1, 0, -1, 0},
        {"Duration 5 days", false, -1, 0, -1, 0, -1, 0},
        {"duration five days", false, -1, 0, -1, 0, -1, 0},
        {"duration -5 days", false, -1, 0, -1, 0, -1, 0},
        {"duration 5  days", true, 5, D::unitDay, -1, 0, -1, 0},
        {"duration less than 1 minute", true, -1, 0, 1, D::unitSecond, 1, D::unitMinute},
        {"duration less than 2 hours", true, -1, 0, 1, D::unitHour, 2, D::unitHour},
        {"duration less than 3 days", true, -1, 0, 1, D::unitDay, 3, D::unitDay},
        {"duration less than 1 day", true, -1, 0, 1, D::unitHour, 1, D::unitDay},
        {"duration more than 3 days", true, -1, 0, 3, D::unitDay, 1, D::unitWeek},
        {"duration more than 10 days", true, -1, 0, 10, D::unitDay, 1, D::unitMonth},
        {"duration more than 30 minutes", true, -1, 0, 30, D::unitMinute, 1, D::unitHour},
        {"duration more than 5 years", true, -1, 0, 5, D::unitYear, 20, D::unitYear},
        // The upper end would be one year, below thirteen months: the next
        // step up is the open-ended ceiling.
        {"duration more than 13 months", true, -1, 0, 13, D::unitMonth, 20, D::unitYear},
        {"duration more than 60 weeks", true, -1, 0, 60, D::unitWeek, 20, D::unitYear},
        {"duration more than 25 years", true, 20, D::unitYear, -1, 0, -1, 0},
        {"duration more than 19 years", true, -1, 0, 19, D::unitYear, 20, D::unitYear},
        {"duration more than 0 minutes", true, -1, 0, 0, D::unitMinute, 1, D::unitMinute},
        // Beyond the 32-bit range of seconds: 64-bit arithmetic, and a bound
        // past the ceiling ends as the ceiling.
        {"duration more than 900 months", true, 20, D::unitYear, -1, 0, -1, 0},
        {"duration weeks", true, -1, 0, 1, D::unitWeek, 4, D::unitWeek},
        {"duration years", true, -1, 0, 1, D::unitYear, 20, D::unitYear},
        {"duration fortnights", false, -1, 0, -1, 0, -1, 0},
        {"duration about 2 weeks", false, -1, 0, -1, 0, -1, 0},
        {"duration 2 or 3 weeks", false, -1, 0, -1, 0, -1, 0},
        {"duration 2 weeks ago", false, -1, 0, -1, 0, -1, 0},
        {"duration 1 to 2 to weeks", false, -1, 0, -1, 0, -1, 0},
        {"duration", false, -1, 0, -1, 0, -1, 0},
        {"", false, -1, 0, -1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        D d;
        d.SetFromText(c.text);
        EXPECT_EQ(d.IsValid(), c.valid) << c.text;
        EXPECT_EQ(d.GetExactAmount(), c.exactAmount) << c.text;
        EXPECT_EQ(d.GetExactUnit(), c.exactUnit) << c.text;
        EXPECT_EQ(d.GetLowAmount(), c.low) << c.text;
        EXPECT_EQ(d.GetLowUnit(), c.lowUnit) << c.text;
        EXPECT_EQ(d.GetHighAmount(), c.high) << c.text;
        EXPECT_EQ(d.GetHighUnit(), c.highUnit) << c.text;
        if (d.HasRange()) {
            // Every range must rise in seconds, e.g. less than 1 day gives 1 hour, which is below
            // 1 day.
            EXPECT_GT(D::ToSeconds(d.GetHighAmount(), d.GetHighUnit()), D::ToSeconds(d.GetLowAmount(), d.GetLowUnit()))
                << c.text;
        }
    }
}

TEST(DurationTest, UnitHelpers)
{
    EXPECT_EQ(D::ToSeconds(887, D::unitMonth), 887LL * 2419200);  // past 32 bits
    // An unknown unit leaves the amount unscaled.
    EXPECT_EQ(D::ToSeconds(3, 99), 3);
    // The year threshold is inclusive: one second less falls back to month.
    EXPECT_EQ(D::UnitForSeconds(29030400), D::unitYear);
    EXPECT_EQ(D::UnitForSeconds(29030399), D::unitMonth);
    EXPECT_EQ(D::UnitForSeconds(59), D::unitSecond);
    // SmallerUnit stops at 1 and turns an unknown unit into 0; LargerUnit keeps 7 and 0 as they
    // are.
    EXPECT_EQ(D::SmallerUnit(2), 1);
    EXPECT_EQ(D::SmallerUnit(1), 1);
    EXPECT_EQ(D::SmallerUnit(9), 0);
    EXPECT_EQ(D::LargerUnit(7), 7);
    EXPECT_EQ(D::LargerUnit(0), 0);
    // Unit words are matched case-sensitively, which is also why 5 Days fails to parse; an
    // unmatched word gives 0.
    EXPECT_EQ(D::UnitFromWord("Minutes"), 0);
    EXPECT_EQ(D::UnitFromWord("minutes"), D::unitMinute);
}

TEST(DurationTest, ParsedFieldsAreNotStoredAndCopyTakesOnlyThem)
{
    D d;
    d.Set(4, CqOID("4.2.5"), "duration 5 days");
    // Parses the stored text so that the copy has parsed fields to take.
    d.SetFromText(d.GetText());
    D copy(d);
    // The parsed exact amount survives the copy, while id and text come back at their defaults.
    EXPECT_TRUE(copy.HasExact());
    EXPECT_EQ(copy.GetId(), -1);
    EXPECT_EQ(copy.GetText(), "");
}

}  // namespace
