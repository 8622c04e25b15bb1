// The partner's INI-configured forms: rotation lists (hand-edited starts
// clamped), the start-of-day product, time stamps in exactly one form, the
// weighted draw with an injected source, the product choice scenarios and
// the statistics file read back by Python's configparser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartnerFormsSupport.h"
#include "exports/pdfforms/CqPellmarkAdManager.h"
#include "exports/pdfforms/CqPellmarkSettings.h"
#include "platform/Clock.h"

namespace {

using partner_test::PartnerFolder;

// Turns each entry into its name plus /dtc and /slug for how it is shown, so one product shown
// both ways reads "Duo/dtc/slug".
std::vector<std::string> ShownNames(const std::vector<CqPellmarkProduct>& list)
{
    std::vector<std::string> names;
    for (const CqPellmarkProduct& p : list)
        names.push_back(p.GetName() + (p.IsShownAsDTC() ? "/dtc" : "") + (p.IsShownAsSlug() ? "/slug" : ""));
    return names;
}

// A med-word with a count of one and no complaint flags unless asked; the count weighs it in the
// weighted draw.
CqScreeningMedWord IniMedWord(int32_t id, const char* text, int32_t nCount = 1, bool bChief = false,
                              bool bOther = false)
{
    CqScreeningMedWord word;
    word.Set(id, text);
    word.SetCount(nCount);
    word.SetChiefComplaint(bChief);
    word.SetOtherComplaint(bOther);
    return word;
}

class PartnerIniSettingsTest : public ::testing::Test {
protected:
    std::filesystem::path Stats() const { return m_folder.Path() / CqPellmarkSettings::kStatsFileName; }

    PartnerFolder m_folder{"ini"};
    vexa::FakeClock m_clock{COleDateTime(2026, 4, 2, 15, 5, 7), 0};
    vexa::ScopedClock m_scoped{m_clock};
    // A single settings object serves every case even though the files change between them, so it
    // must read the folder's files on each call.
    const CqPellmarkSettings m_settings{};
};

TEST_F(PartnerIniSettingsTest, RotationListsAndClampedStarts)
{
    struct Case {
        const char* next;  // nullptr: no statistics
        std::vector<int> configured;
        std::vector<std::string> expected;
    };
    // NextProduct names a product number, not a position: with products 2 to 5 and next 3 the list
    // starts at P3 and wraps back to P2. Starts that are unknown, zero, negative or overflowing
    // fall back to the first product, and Product0 is never listed.
    const Case cases[] = {
        {"3", {1, 2, 3, 4, 5}, {"P3", "P4", "P5", "P1", "P2"}},
        {"3", {2, 3, 4, 5}, {"P3", "P4", "P5", "P2"}},
        {"9", {1, 2, 3, 4, 5}, {"P1", "P2", "P3", "P4", "P5"}},
        {nullptr, {1, 2, 3}, {"P1", "P2", "P3"}},
        {"0", {1, 2, 3}, {"P1", "P2", "P3"}},
        {"-7", {1, 2, 3}, {"P1", "P2", "P3"}},
        {"2147483647", {1, 2, 3}, {"P1", "P2", "P3"}},
        {"99999999999", {1, 2, 3}, {"P1", "P2", "P3"}},
        {"2", {0, 1, 2}, {"P2", "P1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next != nullptr ? c.next : "none");
        std::string ini = "[MedWord-Headache]\r\n";
        std::string products;
        for (int n : c.configured) {
            ini += "Product" + std::to_string(n) + "=P" + std::to_string(n) + "\r\n";
            products += "[Product-P" + std::to_string(n) + "]\r\nSlugAdFilename=p" + std::to_string(n) + ".pdf\r\n";
        }
        m_folder.Write(CqPellmarkSettings::kConfigFileName, ini + products);
        // An empty statistics file stands for a med-word with no rotation state at all.
        m_folder.Write(CqPellmarkSettings::kStatsFileName,
                       c.next != nullptr ? std::string("[MedWord-Headache]\r\nNextProduct=") + c.next + "\r\n" : "");
        std::vector<CqPellmarkProduct> list;
        m_settings.ReadProductList(IniMedWord(2, "Headache"), "MedWord-Headache", list);
        std::vector<std::string> names;
        for (const CqPellmarkProduct& p : list)
            names.push_back(p.GetName());
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(PartnerIniSettingsTest, RecordingMovesTheRotationAndWrapsToOne)
{
    m_folder.Write(CqPellmarkSettings::kConfigFileName,
                   "[MedWord-Cough]\r\nProduct1=A\r\nProduct2=B\r\n[Product-A]\r\nSlugAdFilename=a.pdf\r\n"
                   "[Product-B]\r\nDTCFilename-Page-1=b1.pdf\r\nDTCFilename-Page-2=b2.pdf\r\n");
    const CqScreeningMedWord cough = IniMedWord(3, "Cough");
    std::vector<std::string> chosen, next;
    // A has only a slug file and B only DTC pages. Each choice is recorded, which moves
    // NextProduct on: 2 after A, 1 after B (wrapping past the last product), then 2 again.
    for (int i = 0; i < 3; ++i) {
        CqPellmarkProduct p = m_settings.ChooseProduct(cough, CqMedicalSpeciality());
        p.SetShownAsSlug(true);
        chosen.push_back(p.GetName());
        m_settings.RecordProductUse(p, true, true);
        next.push_back(partner_test::ConfigParserValue(Stats(), "MedWord-Cough", "NextProduct"));
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(next, (std::vector<std::string>{"2", "1", "2"}));
    EXPECT_EQ(partner_test::ConfigParserValue(Stats(), "Product-A", "SlugAdHits"), "2");
    EXPECT_EQ(partner_test::ConfigParserValue(Stats(), "Product-A", "DTCHits"), "<missing>");
    // The last-use time is written in the US form with a two-digit month and a 12-hour clock.
    EXPECT_EQ(partner_test::ConfigParserValue(Stats(), "Product-A", "DateTimeLastUsed"), "04/02/2026 03:05:07 PM");
}

TEST_F(PartnerIniSettingsTest, StartOfDayProductOncePerDay)
{
    // StartOfDayProduct=2 puts B first until B has been used today by the fake clock; after that,
    // the plain rotation gives A.
    m_folder.Write(CqPellmarkSettings::kConfigFileName,
                   "[MedWord-Fever]\r\nProduct1=A\r\nProduct2=B\r\nStartOfDayProduct=2\r\n"
                   "[Product-A]\r\nSlugAdFilename=a.pdf\r\n[Product-B]\r\nSlugAdFilename=b.pdf\r\n");
    const CqScreeningMedWord fever = IniMedWord(10, "Fever");
    struct Case {
        const char* lastUsed;  // of B; nullptr: never
        const char* expected;
    };
    // Only a last use written exactly in the written form and falling on today counts. The
    // previous day, a month without its leading zero, an ISO stamp and hour 13 with PM all read as
    // not today, so B is shown first again.
    const Case cases[] = {
        {nullptr, "B"},
        {"04/02/2026 08:00:00 AM", "A"},
        {"04/01/2026 11:59:59 PM", "B"},
        {"4/02/2026 08:00:00 AM", "B"},  // not the written form: not today
        {"2026-04-02 08:00:00", "B"},
        {"04/02/2026 13:00:00 PM", "B"},
    };
    for (const Case& c : cases) {
        m_folder.Write(
            CqPellmarkSettings::kStatsFileName,
            c.lastUsed != nullptr ? std::string("[Product-B]\r\nDateTimeLastUsed=") + c.lastUsed + "\r\n" : "");
        EXPECT_EQ(m_settings.ChooseProduct(fever, CqMedicalSpeciality()).GetName(), c.expected)
            << (c.lastUsed != nullptr ? c.lastUsed : "never");
    }
    // Hour 0 is written as 12 AM, and the parse takes that back to hour 0.
    EXPECT_EQ(vexa_partner::FormatUsDateTime(COleDateTime(2026, 12, 31, 0, 9, 5)), "12/31/2026 12:09:05 AM");
    EXPECT_EQ(vexa_partner::ParseUsDateTime("12/31/2026 12:09:05 AM"), COleDateTime(2026, 12, 31, 0, 9, 5));
}

TEST_F(PartnerIniSettingsTest, WeightedDrawByCount)
{
    const std::vector<CqScreeningMedWord> pool = {IniMedWord(4, "Chest Pain", 3), IniMedWord(9, "Nausea", 1)};
    // The counts 3 and 1 make cumulative ranges: t 0 to 2 falls on the first word and t 3 on the
    // second. An empty pool gives -1.
    const int32_t expected[] = {0, 0, 0, 1};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(CqPellmarkAdManager::PickWeighted(pool, t), expected[t]) << t;
    EXPECT_EQ(CqPellmarkAdManager::PickWeighted({}, 0), -1);

    // Through the choice, with the source injected; the "None" med-word
    // joins the pool, so t = r * 5 / 32768: 19660 gives 2, 19661 gives 3.
    m_folder.Write(CqPellmarkSettings::kConfigFileName,
                   "[MedWord-Chest Pain]\r\nProduct1=C\r\n[MedWord-Nausea]\r\nProduct1=N\r\n"
                   "[Product-C]\r\nSlugAdFilename=c.pdf\r\n[Product-N]\r\nSlugAdFilename=n.pdf\r\n");
    // With the None word's weight added, t 2 still falls in Chest Pain's range and t 3 in
    // Nausea's, so the first slug product switches from C to N.
    for (const auto& [r, first] : {std::pair<int32_t, const char*>{19660, "C"}, {19661, "N"}}) {
        CqPellmarkAdManager manager;
        manager.SetMedWords(pool);
        // A structured binding cannot be captured directly before C++20, so r is copied into an
        // init capture.
        manager.SetRandomSource([r = r] { return r; });
        std::vector<CqPellmarkProduct> slugs;
        manager.FillSlugProducts(2, slugs);
        ASSERT_EQ(slugs.size(), 2u);
        EXPECT_EQ(slugs[0].GetName(), first) << r;
    }
}

TEST_F(PartnerIniSettingsTest, ChoiceScenarios)
{
    // Duo has two DTC pages and a slug, Solo only a slug, Vit one DTC page and Sun only a slug.
    // The cases mix these to exercise each choice path.
    const std::string products =
        "[Product-Duo]\r\nDTCFilename-Page-1=d1.pdf\r\nDTCFilename-Page-2=d2.pdf\r\n"
        "SlugAdFilename=ds.pdf\r\n[Product-Solo]\r\nSlugAdFilename=s.pdf\r\n"
        "[Product-Vit]\r\nDTCFilename-Page-1=v1.pdf\r\n[Product-Sun]\r\nSlugAdFilename=u.pdf\r\n";
    struct Case {
        const char* name;
        std::string sections;
        std::vector<CqScreeningMedWord> words;
        int32_t nSlugs;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a two-page product of the chief complaint fills both DTC and the first two slugs",
         "[MedWord-Headache]\r\nProduct1=Duo\r\n",
         {IniMedWord(2, "Headache", 1, true)},
         2,
         {"Duo/dtc", "Duo/dtc", "Duo/slug", "Duo/slug"}},
        {"one slug position cuts the list",
         "[MedWord-Headache]\r\nProduct1=Duo\r\n",
         {IniMedWord(2, "Headache", 1, true)},
         1,
         {"Duo/dtc", "Duo/dtc", "Duo/slug"}},
        {"the chief complaint's slug-only product takes two slugs, then the None rotation",
         "[MedWord-Cough]\r\nProduct1=Solo\r\n[MedWord-None]\r\nProduct1=Vit\r\nProduct2=Sun\r\n",
         {IniMedWord(3, "Cough", 1, true)},
         3,
         {"Vit/dtc", "Solo/slug", "Solo/slug", "Sun/slug"}},
        {"without med-words the None rotation fills everything, repeating",
         "[MedWord-None]\r\nProduct1=Vit\r\nProduct2=Sun\r\n",
         {},
         3,
         {"Vit/dtc", "Sun/slug", "Vit/slug", "Sun/slug"}},
        {"the same brand on every slug",
         "[General]\r\nUseSameBrandForAllSlugs=1\r\n[MedWord-None]\r\nProduct1=Vit\r\nProduct2=Sun\r\n",
         {},
         3,
         {"Vit/dtc", "Sun/slug", "Sun/slug", "Sun/slug"}},
        {"no slug position at all", "[MedWord-None]\r\nProduct1=Sun\r\n", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_folder.Write(CqPellmarkSettings::kConfigFileName, c.sections + products);
        // Removing the statistics file resets the rotations, so each case starts from its first
        // product.
        std::filesystem::remove(Stats());
        CqPellmarkAdManager manager;
        manager.SetMedWords(c.words);
        // A random source that always returns 0 makes the weighted draw take the first word in the
        // pool.
        manager.SetRandomSource([] { return 0; });
        std::vector<CqPellmarkProduct> list;
        // DTC entries come first, one per DTC page, followed by up to nSlugs slug entries.
        manager.ChooseProducts(c.nSlugs, list);
        EXPECT_EQ(ShownNames(list), c.expected);
        if (c.sections.find("UseSameBrandForAllSlugs") != std::string::npos) {
            // Vit, Sun, Vit and Sun recorded, as configparser reads them.
            EXPECT_EQ(partner_test::ConfigParserValue(Stats(), "MedWord-None", "NextProduct"), "1");
            EXPECT_EQ(partner_test::ConfigParserValue(Stats(), "Product-Sun", "SlugAdHits"), "2");
            EXPECT_EQ(partner_test::ConfigParserValue(Stats(), "Product-Vit", "DTCHits"), "1");
        }
    }
}

TEST_F(PartnerIniSettingsTest, PageCountAndFormFile)
{
    m_folder.Write(
        CqPellmarkSettings::kConfigFileName,
        "[Forms-General]\r\nMaxPagesReport=2\r\nMaxLines1PageReport=40\r\nMaxLines2PageReport=60\r\n"
        "[PDFForm-Default]\r\n2PageReport=two.pdf\r\n[PDFForm-DTC]\r\n1PageReport=http://forms.example/d.pdf\r\n");
    // Up to forty lines fit one page and anything more takes two. Past sixty lines the count stays
    // at two, because MaxPagesReport caps it.
    const std::pair<int32_t, int32_t> pages[] = {{40, 1}, {41, 2}, {100, 2}, {150, 2}};
    for (const auto& [nLines, nPages] : pages)
        EXPECT_EQ(m_settings.GetPageCount(nLines), nPages) << nLines;
    // The trailing separator makes the expected value the folder path followed by a file name.
    const std::string folder = (m_folder.Path() / "").string();
    CqPellmarkProduct dtc;
    dtc.SetName("D");
    dtc.SetDTCPage1File("d.pdf");
    // With no DTC product, a two-page report uses the default section's form, resolved inside the
    // partner folder.
    EXPECT_EQ(m_settings.GetPDFFormFile({}, 2), folder + "two.pdf");
    // A DTC product on one page takes the DTC section's form; a URL is kept as written.
    EXPECT_EQ(m_settings.GetPDFFormFile({dtc}, 1), "http://forms.example/d.pdf");
    // The URL test is case-sensitive, so an upper-case scheme is treated as a relative file name.
    EXPECT_EQ(m_settings.MakeAbsolutePath("HTTP://x"), folder + "HTTP://x");
    m_folder.Write(CqPellmarkSettings::kConfigFileName, "[Forms-General]\r\nMaxPagesReport=0\r\n");
    // A maximum of zero pages gives -1 pages, whatever the line count.
    EXPECT_EQ(m_settings.GetPageCount(5), -1);
}

}  // namespace
