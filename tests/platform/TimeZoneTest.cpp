// The process time zone is read once and again only when told to: a zone
// change takes effect with ReloadTimeZone, never behind a conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/TimeZone.h"

namespace {

TEST(TimeZone, AChangedZoneIsReadOnReloadOnly)
{
    const char* pOld = std::getenv("TZ");
    const std::string old = pOld != nullptr ? pOld : "";
    const time_t january = 1767225600;  // 2026-01-01 00:00 UTC

    ::setenv("TZ", "AAA0", 1);
    vexa::ReloadTimeZone();
    EXPECT_EQ(vexa::GetTimeZoneBias(january), 0);
    ::setenv("TZ", "BBB5", 1);
    EXPECT_EQ(vexa::GetTimeZoneBias(january), 0) << "not reloaded yet";
    vexa::ReloadTimeZone();
    EXPECT_EQ(vexa::GetTimeZoneBias(january), 300);
    struct tm local {};
    ASSERT_TRUE(vexa::ToLocalTime(january, local));
    EXPECT_EQ(local.tm_hour, 19);
    EXPECT_EQ(local.tm_mday, 31);

    if (pOld != nullptr)
        ::setenv("TZ", old.c_str(), 1);
    else
        ::unsetenv("TZ");
    vexa::ReloadTimeZone();
}

}  // namespace
