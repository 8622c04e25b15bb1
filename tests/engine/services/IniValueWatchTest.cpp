// An INI value kept in memory: read once, looked at again only after the
// interval, read afresh when the file changed (or went).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "services/CqIniValueWatch.h"

namespace {

namespace fs = std::filesystem;

class IniValueWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vexa-ini-watch-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_ini = m_dir / "vexa.ini";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    void Write(const std::string& text) { std::ofstream(m_ini, std::ios::binary | std::ios::trunc) << text; }

    fs::path m_dir;
    fs::path m_ini;
};

TEST_F(IniValueWatchTest, AnEditAppliesOnTheNextLookOnly)
{
    Write("[CarePlans]\r\nOutputAllCarePlans=1\r\n");
    CqIniValueWatch watch(m_ini, "CarePlans", "OutputAllCarePlans", 0, std::chrono::hours(1));
    EXPECT_EQ(watch.Get(), 1);
    // A different size, so the change shows whatever the file time's grain.
    Write("[CarePlans]\r\nOutputAllCarePlans=0 \r\n");
    EXPECT_EQ(watch.Get(), 1) << "looked again before the interval passed";
    EXPECT_EQ(watch.Refresh(), 0);
    EXPECT_EQ(watch.Get(), 0);
}

TEST_F(IniValueWatchTest, EveryLookWithoutAnInterval)
{
    struct Case {
        const char* text;  // null: no file
        int32_t nValue;
    };
    const Case cases[] = {
        {nullptr, 7},
        {"[CarePlans]\r\nOutputAllCarePlans=1\r\n", 1},
        {"[careplans]\r\noutputallcareplans = 22\r\n", 22},
        {"[Other]\r\nOutputAllCarePlans=1\r\n", 7},
        {nullptr, 7},
        {"[CarePlans]\r\nOutputAllCarePlans=0\r\n", 0},
    };
    CqIniValueWatch watch(m_ini, "CarePlans", "OutputAllCarePlans", 7, std::chrono::seconds(0));
    for (const Case& c : cases) {
        if (c.text != nullptr)
            Write(c.text);
        else
            fs::remove(m_ini);
        EXPECT_EQ(watch.Get(), c.nValue) << (c.text != nullptr ? c.text : "(no file)");
    }
}

}  // namespace
