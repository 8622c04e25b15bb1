/*
 * Tests for loading the XML configuration: the dotted logging keys with their defaults, the
 * General values and the other sections, failed loads that keep the earlier values, copies that
 * drop the logging map, and the shared configuration that GetConfig reloads from a set path when
 * the file's time stamp changes. Each test works in its own temporary folder, named after the
 * process and the test. LoadXml writes the text into that folder and requires the load to succeed
 * before any value is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "services/CqVexaConfig.h"

namespace fs = std::filesystem;

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep this folder apart from other runs, and remove_all
        // first clears anything a broken earlier run left behind.
        m_folder = fs::temp_directory_path() / ("vexa-config-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_path = m_folder / "vexa.config";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Binary mode and truncation make the file hold exactly the given text, even when that text is
    // empty, as the failed-load test needs.
    void Write(const std::string& xml) { std::ofstream(m_path, std::ios::binary | std::ios::trunc) << xml; }
    CqVexaConfig LoadXml(const std::string& xml)
    {
        Write(xml);
        CqVexaConfig config;
        EXPECT_TRUE(config.LoadFromFile(m_path.string()));
        return config;
    }
    // A minimal document holding only BRCASurvey.PDFTemplateLocationPrefix, so a test can tell
    // which of several loads is in effect from that one value.
    static std::string Brca(const std::string& prefix)
    {
        return "<Configuration><BRCASurvey><PDFTemplateLocationPrefix>" + prefix +
               "</PDFTemplateLocationPrefix></BRCASurvey></Configuration>";
    }

    fs::path m_folder;
    fs::path m_path;
};

TEST_F(ConfigTest, LoggingValues)
{
    const CqVexaConfig config = LoadXml(R"(<?xml version="1.0"?>
<Configuration>
  <Logging>
    <LogLevel> 2 </LogLevel>
    <WriteFrequency/>
    <LogFilePath></LogFilePath>
    <Sessions><LogLevel>1</LogLevel><WriteFrequency>60</WriteFrequency></Sessions>
    <NLQs><WriteFrequency/></NLQs>
    <Unknown><LogLevel>5</LogLevel></Unknown>
  </Logging>
</Configuration>)");
    // Values are trimmed, so ' 2 ' gives 2. Empty WriteFrequency elements get 21600 and an empty
    // LogFilePath gets the default path. The Unknown subsection and its LogLevel are left out of
    // the map.
    const CqVexaConfig::StringMap expected = {
        {"Logging.LogLevel", "2"},
        {"Logging.WriteFrequency", "21600"},
        {"Logging.LogFilePath", "C:\\HVDLL\\Logs"},
        {"Logging.Sessions.LogLevel", "1"},
        {"Logging.Sessions.WriteFrequency", "60"},
        {"Logging.NLQs.WriteFrequency", "21600"},
    };
    EXPECT_EQ(config.GetLogging(), expected);
    EXPECT_EQ(config.GetLoggingInt("Logging.LogLevel", 9), 2);
    // A key that is not in the map yields the default passed in, here 9.
    EXPECT_EQ(config.GetLoggingInt("Logging.QSets.LogLevel", 9), 9);
    EXPECT_EQ(config.GetLoggingString("Logging.Missing", "d"), "d");
}

TEST_F(ConfigTest, SectionsAndFileVersion)
{
    const CqVexaConfig config = LoadXml(R"(<Configuration>
  <FileVersion>1.2</FileVersion>
  <General><Site>one</Site><Site>two</Site><Empty/></General>
  <BRCASurvey><PDFTemplateFilename>brca.pdf</PDFTemplateFilename></BRCASurvey>
</Configuration>)");
    // FileVersion is filed with the General values. Of the two Site elements the last one, two, is
    // kept, and the empty element is not stored.
    EXPECT_EQ(config.GetGeneral(), (CqVexaConfig::StringMap{{"FileVersion", "1.2"}, {"Site", "two"}}));
    EXPECT_EQ(config.GetSectionValue("BRCASurvey", "PDFTemplateFilename"), "brca.pdf");
    // General values are reached only through GetGeneral, so asking GetSectionValue for one gives
    // empty.
    EXPECT_EQ(config.GetSectionValue("General", "Site"), "");
    EXPECT_EQ(config.GetSectionValue("BRCASurvey", "Missing"), "");

    const CqVexaConfig copy(config);
    EXPECT_EQ(copy.GetSectionValue("BRCASurvey", "PDFTemplateFilename"), "brca.pdf");
}

TEST_F(ConfigTest, EmptyFileVersionLeavesTheOtherSectionsRead)
{
    // The empty FileVersion comes before Logging in one text and after it in the other, so neither
    // order may stop the rest from being read.
    for (const char* xml : {"<Configuration><FileVersion/><Logging><LogLevel>1</LogLevel></Logging>"
                            "<BRCASurvey><A>x</A></BRCASurvey></Configuration>",
                            "<Configuration><Logging><LogLevel>1</LogLevel></Logging><FileVersion> </FileVersion>"
                            "<BRCASurvey><A>x</A></BRCASurvey></Configuration>"}) {
        const CqVexaConfig config = LoadXml(xml);
        EXPECT_EQ(config.GetLoggingInt("Logging.LogLevel", 0), 1) << xml;
        EXPECT_EQ(config.GetSectionValue("BRCASurvey", "A"), "x") << xml;
    }
}

// Damaged or hostile texts fail the load and keep what was read before.
TEST_F(ConfigTest, MalformedTextsFailAndKeepTheValues)
{
    CqVexaConfig config = LoadXml(Brca("kept"));
    // Each text ends in the middle of a token: a character reference, an entity, an attribute, a
    // comment or a CDATA section. The last text instead adds 100000 unclosed tags after the root.
    const std::string texts[] = {
        "<Configuration><BRCASurvey><A>&#x",
        "<Configuration><BRCASurvey><A>&am",
        "<Configuration><BRCASurvey><A>&",
        "<Configuration><BRCASurvey><A x='",
        "<Configuration><!--",
        "<Configuration><![CDATA[",
        "<Configuration>" + std::string(100000, '<'),
    };
    for (const std::string& text : texts) {
        EXPECT_FALSE(config.LoadFromText(text)) << text.substr(0, 40);
        EXPECT_EQ(config.GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "kept");
    }
    // A well-formed load still succeeds after the failures, and &amp; is decoded to &.
    EXPECT_TRUE(config.LoadFromText("<Configuration><BRCASurvey><A>a &amp; b</A></BRCASurvey></Configuration>"));
    EXPECT_EQ(config.GetSectionValue("BRCASurvey", "A"), "a & b");
}

TEST_F(ConfigTest, CopiesLeaveLoggingOut)
{
    const CqVexaConfig config = LoadXml("<Configuration><Logging><LogLevel>1</LogLevel></Logging></Configuration>");
    CqVexaConfig copy;
    // Copy assignment leaves the logging map empty, even though the source holds LogLevel.
    copy = config;
    EXPECT_TRUE(copy.GetLogging().empty());
}

TEST_F(ConfigTest, FailedLoadKeepsThePreviousValues)
{
    CqVexaConfig config = LoadXml(Brca("first"));
    // An unclosed element, a root other than Configuration and an empty file each fail, and so
    // does the path with no file below.
    for (const char* bad : {"<Configuration><BRCASurvey>", "<Other/>", ""}) {
        Write(bad);
        EXPECT_FALSE(config.LoadFromFile(m_path.string())) << bad;
        EXPECT_EQ(config.GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "first") << bad;
    }
    EXPECT_FALSE(config.LoadFromFile((m_folder / "missing.config").string()));
    EXPECT_EQ(config.GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "first");
}

TEST_F(ConfigTest, GetConfigReloadsOnlyWhenTheTimeStampChanges)
{
    // Every stamp below is set explicitly from this base, so whether a reload happens depends only
    // on the times the test chooses, not on when the writes happen.
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(2);
    Write(Brca("first"));
    fs::last_write_time(m_path, stamp);
    // The path is shared by every caller of GetConfig, so it is set before the first call.
    CqVexaConfig::SetConfigFilePath(m_path.string());
    EXPECT_EQ(CqVexaConfig::GetConfigFilePath(), m_path.string());
    EXPECT_EQ(CqVexaConfig::GetConfig().GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "first");

    // New content with the old time stamp is not seen.
    Write(Brca("second"));
    fs::last_write_time(m_path, stamp);
    EXPECT_EQ(CqVexaConfig::GetConfig().GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "first");

    fs::last_write_time(m_path, stamp + std::chrono::minutes(5));
    EXPECT_EQ(CqVexaConfig::GetConfig().GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "second");

    // A broken file keeps what was loaded before.
    Write("<Configuration><BRCASurvey>");
    fs::last_write_time(m_path, stamp + std::chrono::minutes(10));
    // The copy taken from GetConfig also holds no logging values.
    const CqVexaConfig copy = CqVexaConfig::GetConfig();
    EXPECT_EQ(copy.GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "second");
    EXPECT_TRUE(copy.GetLogging().empty());

    // Two writes within one second are two times: the file is read again.
    const auto second = std::chrono::floor<std::chrono::seconds>(stamp) + std::chrono::minutes(20);
    Write(Brca("third"));
    // Stamps at 100 ms and 800 ms within one second count as different times, while 800 ms and 900
    // ms below count as the same time.
    fs::last_write_time(m_path, second + std::chrono::milliseconds(100));
    EXPECT_EQ(CqVexaConfig::GetConfig().GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "third");
    Write(Brca("fourth"));
    fs::last_write_time(m_path, second + std::chrono::milliseconds(800));
    EXPECT_EQ(CqVexaConfig::GetConfig().GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "fourth");
    // Less than half a second apart is the same time.
    Write(Brca("fifth"));
    fs::last_write_time(m_path, second + std::chrono::milliseconds(900));
    EXPECT_EQ(CqVexaConfig::GetConfig().GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "fourth");

    // With no file at the path, GetConfig yields empty values rather than the ones loaded before.
    CqVexaConfig::SetConfigFilePath((m_folder / "missing.config").string());
    EXPECT_EQ(CqVexaConfig::GetConfig().GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix"), "");
}

}  // namespace
