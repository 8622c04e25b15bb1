/*
 * Checks how fixed Windows-style paths are rebuilt under the root directory, and where that root
 * comes from when its variable is unset or empty.
 */
#include "platform/RootPath.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace {

TEST(RootPath, MapsFixedWindowsPathsUnderTheRoot)
{
    ::setenv("VEXA_ROOT", "/srv/vexa", 1);
    struct Case {
        const char* in;
        const char* out;
    };
    // Drive C maps to the root itself, other drives to an upper-case letter folder; '..' cannot
    // climb above the root.
    const Case cases[] = {
        {"c:\\HVDLL\\XTRACE.INI", "/srv/vexa/HVDLL/XTRACE.INI"},
        {"C:\\HVDLL\\VEXALOG.TXT", "/srv/vexa/HVDLL/VEXALOG.TXT"},
        {"d:\\out\\report.txt", "/srv/vexa/D/out/report.txt"},
        {"c:\\..\\..\\etc\\passwd", "/srv/vexa/etc/passwd"},
        {"\\HVDLL\\", "/srv/vexa/HVDLL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vexa::MapWindowsPath(c.in), std::filesystem::path(c.out)) << c.in;
}

TEST(RootPath, FallsBackToHomeWhenUnset)
{
    ::unsetenv("VEXA_ROOT");
    ::setenv("HOME", "/home/pat", 1);
    EXPECT_EQ(vexa::GetRootPath(), std::filesystem::path("/home/pat/.vexa"));
    ::setenv("VEXA_ROOT", "", 1);
    EXPECT_EQ(vexa::GetRootPath(), std::filesystem::path("/home/pat/.vexa"));
}

}  // namespace
