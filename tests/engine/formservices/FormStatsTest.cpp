// The forms settings and the brand rotation of the forms statistics, in a
// temporary forms folder, with the written statistics read back by Python's
// configparser.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "FormsTestSupport.h"
#include "formservices/CqFormSettings.h"
#include "formservices/CqFormStats.h"
#include "platform/Clock.h"

namespace {

using forms_test::ConfigParserValue;
using forms_test::TempFolder;

// Each section sets up one case below. Family Practice names Asthma twice so duplicates can be
// checked, Gap's first brand is empty, Daily restarts its rotation by day, and only Aeris has a
// brand section with an ad file.
const char* const kFormsIni =
    "[General]\r\n"
    "DefaultForm=Intake\r\n"
    "[Form-Intake]\r\n"
    "Filename=forms\\intake.rtf\r\n"
    "[Form-Empty]\r\n"
    "[Speciality-Family Practice]\r\n"
    "UsesForm1=Intake\r\n"
    "UsesForm2=Asthma\r\n"
    "UsesForm3=Asthma\r\n"
    "[Condition-Asthma]\r\n"
    "OutputToForm1=Asthma\r\n"
    "BrandName1=Aeris\r\n"
    "BrandName2=Breva\r\n"
    "BrandName3=Calma\r\n"
    "[Condition-Daily]\r\n"
    "BrandName1=First\r\n"
    "BrandName2=Second\r\n"
    "RestartRotation=Day\r\n"
    "[Condition-Gap]\r\n"
    "BrandName1=\r\n"
    "BrandName2=Later\r\n"
    "[BrandName-Aeris]\r\n"
    "AdFile=ads\\aeris.xml\r\n";

class FormStatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from the same FORMS.INI, rewritten before each one.
        m_folder.Write("FORMS.INI", kFormsIni);
        std::filesystem::create_directories(m_folder.Path() / "ads");
        // The explicit length of 20 keeps the NUL and "tail" in the file. The tests expect the ad
        // text to end at the NUL, so only the 15 characters before it come back.
        m_folder.Write("ads/aeris.xml", std::string("<Shape ID='9'/>\0tail", 20));
    }
    std::filesystem::path StatsPath() const { return m_folder.Path() / "FORMSTATS.INI"; }

    TempFolder m_folder{"stats"};
    // The recorded stamps read back as this time, year first and digits only: 20260504102030.
    vexa::FakeClock m_clock{COleDateTime(2026, 5, 4, 10, 20, 30), 0};
    // Members are built in declaration order, so m_clock exists before m_scoped is handed a
    // reference to it.
    vexa::ScopedClock m_scoped{m_clock};
};

TEST_F(FormStatsTest, SettingsListsEndAtTheFirstEmptyValue)
{
    const CqFormSettings settings(m_folder.Path());
    std::vector<std::string> list{"kept"};
    // An empty condition leaves the list untouched, so "kept" survives.
    settings.GetBrandsForCondition("", list);
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
    // Gap's BrandName1 is empty, so the list ends before "Later". The earlier "kept" is replaced
    // by an empty list, not appended to.
    settings.GetBrandsForCondition("Gap", list);
    EXPECT_TRUE(list.empty());
    // Speciality forms come back in key order, and the duplicate Asthma is kept.
    settings.GetFormsForSpeciality("Family Practice", list);
    EXPECT_EQ(list, (std::vector<std::string>{"Intake", "Asthma", "Asthma"}));
    // Intake is dropped because no condition given outputs to it. Both Asthma entries stay while
    // the flag is false.
    settings.ChooseForms("Family Practice", {"Gout", "Asthma"}, false, list);
    EXPECT_EQ(list, (std::vector<std::string>{"Asthma", "Asthma"}));
    // With the condition given twice and the flag true, only one Asthma comes back.
    settings.ChooseForms("Family Practice", {"Asthma", "Asthma"}, true, list);
    EXPECT_EQ(list, (std::vector<std::string>{"Asthma"}));
    settings.ChooseForms("Family Practice", {}, true, list);
    EXPECT_TRUE(list.empty());
    list = {"stale"};
    // An unknown condition clears stale content rather than leaving it.
    settings.GetOutputFormsForCondition("Nothing", list);
    EXPECT_TRUE(list.empty());

    std::string path;
    // Form-Empty has no Filename, so only the folder and a trailing slash remain.
    settings.GetFormFilename("Empty", path);
    EXPECT_EQ(path, m_folder.Path().string() + "/");
    // The backslash in the INI value comes back as a forward slash.
    settings.GetFormFilename("Intake", path);
    EXPECT_EQ(path, m_folder.Path().string() + "/forms/intake.rtf");
    EXPECT_EQ(settings.GetDefaultForm(), "Intake");
    EXPECT_TRUE(settings.IsDailyRotation("Daily"));
    EXPECT_FALSE(settings.IsDailyRotation("Asthma"));

    std::string ad;
    settings.GetAdFile("Aeris", ad);
    EXPECT_EQ(ad, "<Shape ID='9'/>");
    // Breva has no BrandName section, so its ad text is empty.
    settings.GetAdFile("Breva", ad);
    EXPECT_EQ(ad, "");
}

TEST_F(FormStatsTest, RotationScenarios)
{
    struct Case {
        const char* name;
        const char* stats;  // FORMSTATS.INI before the choice; null for none
        const char* condition;
        int32_t expectedIndex;
        const char* expectedBrand;
    };
    // The cases trace the rotation. Last index 0 gives 1. Index 2 of three brands wraps to 0. A
    // daily stamp from the day before the clock's day restarts at 0, one from earlier the same day
    // continues to 1, and a stamp in another format counts as not today.
    const Case cases[] = {
        {"no stats file", nullptr, "Asthma", 0, "Aeris"},
        {"next brand", "[Condition-Asthma]\r\nBrandLastUsed=0\r\n", "Asthma", 1, "Breva"},
        {"wrap after the last", "[Condition-Asthma]\r\nBrandLastUsed=2\r\n", "Asthma", 0, "Aeris"},
        {"daily, yesterday", "[Condition-Daily]\r\nBrandLastUsed=0\r\nDateTimeLastUsed=20260503235959\r\n", "Daily", 0,
         "First"},
        {"daily, today", "[Condition-Daily]\r\nBrandLastUsed=0\r\nDateTimeLastUsed=20260504080000\r\n", "Daily", 1,
         "Second"},
        {"daily, stamp not in the written form",
         "[Condition-Daily]\r\nBrandLastUsed=0\r\nDateTimeLastUsed=2026-05-04\r\n", "Daily", 0, "First"},
        {"empty first brand name", nullptr, "Gap", 0, ""},
        {"hand-edited index below -1", "[Condition-Asthma]\r\nBrandLastUsed=-7\r\n", "Asthma", 0, "Aeris"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this removal, the file one case writes would be seen by the next case, including
        // the cases that expect no file.
        std::filesystem::remove(StatsPath());
        if (c.stats != nullptr)
            m_folder.Write("FORMSTATS.INI", c.stats);
        // A fresh stats object for each case, so nothing is kept between cases.
        const CqFormStats stats(m_folder.Path());
        const CqPellmarkAd ad = stats.ChooseAd(c.condition);
        EXPECT_EQ(ad.GetBrandIndex(), c.expectedIndex);
        EXPECT_EQ(ad.GetBrandName(), c.expectedBrand);
        EXPECT_EQ(ad.GetCondition(), c.condition);
        // Choosing writes nothing.
        EXPECT_EQ(stats.ChooseAd(c.condition).GetBrandIndex(), c.expectedIndex);
    }
}

TEST_F(FormStatsTest, RecordingIsReadBackByConfigParser)
{
    const CqFormStats stats(m_folder.Path());
    // With no stats file the first choice is Aeris. Aeris is the one brand with an ad file, read
    // up to its NUL.
    CqPellmarkAd ad = stats.ChooseAd("Asthma");
    EXPECT_EQ(ad.GetAdText(), "<Shape ID='9'/>");
    // ASSERT because every read below needs the file this call writes.
    ASSERT_TRUE(stats.RecordAdUsed(ad));
    EXPECT_EQ(ConfigParserValue(StatsPath(), "Condition-Asthma", "BrandLastUsed"), "0");
    EXPECT_EQ(ConfigParserValue(StatsPath(), "Condition-Asthma", "DateTimeLastUsed"), "20260504102030");
    EXPECT_EQ(ConfigParserValue(StatsPath(), "BrandName-Aeris", "TimesUsed"), "1");
    EXPECT_EQ(ConfigParserValue(StatsPath(), "BrandName-Aeris", "DateTimeLastUsed"), "20260504102030");

    // Three more uses walk the rotation round to the first brand again.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stats.RecordAdUsed(stats.ChooseAd("Asthma")));
    // Tracing the three uses: Breva (1), Calma (2), then wrap to Aeris (0). That leaves
    // BrandLastUsed at 0, Aeris used twice and Calma once.
    EXPECT_EQ(ConfigParserValue(StatsPath(), "Condition-Asthma", "BrandLastUsed"), "0");
    EXPECT_EQ(ConfigParserValue(StatsPath(), "BrandName-Aeris", "TimesUsed"), "2");
    EXPECT_EQ(ConfigParserValue(StatsPath(), "BrandName-Calma", "TimesUsed"), "1");

    // A new day restarts a daily rotation.
    ASSERT_TRUE(stats.RecordAdUsed(stats.ChooseAd("Daily")));
    // After index 0 is recorded today, the next daily choice moves on to 1.
    EXPECT_EQ(stats.ChooseAd("Daily").GetBrandIndex(), 1);
    // A full day later the stored stamp is no longer today, so the daily rotation restarts at 0.
    m_clock.AdvanceSeconds(24 * 3600);
    EXPECT_EQ(stats.ChooseAd("Daily").GetBrandIndex(), 0);
}

TEST_F(FormStatsTest, NamesThatCannotBeSectionsAreRefused)
{
    const CqFormStats stats(m_folder.Path());
    // A ']' or a line break in a name would break the "[Condition-...]" or "[BrandName-...]"
    // header line once written.
    const char* const names[] = {"Bad]Name", "Two\r\nLines", "Line\nBreak"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CqPellmarkAd ad;
        ad.SetCondition(name);
        ad.SetBrandName("Aeris");
        ad.SetBrandIndex(0);
        // A bad condition is refused even with a valid brand and index.
        EXPECT_FALSE(stats.RecordAdUsed(ad));
        CqPellmarkAd brand;
        brand.SetCondition("Asthma");
        brand.SetBrandName(name);
        // The same bad names used as a brand name are refused too.
        EXPECT_FALSE(stats.RecordAdUsed(brand));
    }
    // Each refusal must happen before anything is written, so no stats file exists.
    EXPECT_FALSE(std::filesystem::exists(StatsPath()));
    CqPellmarkAd none;
    // A default ad with no condition or brand is refused as well.
    EXPECT_FALSE(stats.RecordAdUsed(none));
}

TEST_F(FormStatsTest, ParallelRecordingsLoseNoIncrement)
{
    const CqFormStats stats(m_folder.Path());
    constexpr int kThreads = 4;
    constexpr int kEach = 10;
    std::vector<std::thread> threads;
    // Four threads share one stats object and each records Breva ten times.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&stats] {
            CqPellmarkAd ad;
            ad.SetCondition("Asthma");
            ad.SetBrandName("Breva");
            ad.SetBrandIndex(1);
            for (int i = 0; i < kEach; ++i)
                stats.RecordAdUsed(ad);
        });
    for (std::thread& t : threads)
        t.join();
    // Exactly 40 means no thread's read-increment-write of TimesUsed overwrote another's.
    EXPECT_EQ(ConfigParserValue(StatsPath(), "BrandName-Breva", "TimesUsed"), std::to_string(kThreads * kEach));
}

}  // namespace
