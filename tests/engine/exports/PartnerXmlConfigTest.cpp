// The partner's XML configuration: what a file gives (ClearAll rules, a
// FileVersion failure stopping the read, AgeRange attribute order, gender
// texts, the default items), the rotation order of an item, page counts,
// template locations, the error log, the reload when the file's time
// changes, and named configurations (only plain file-name stems).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "PartnerFormsSupport.h"
#include "exports/pdfforms/CqPMXPellmarkConfig.h"
#include "platform/Clock.h"

namespace {

using partner_test::AdItemXml;
using partner_test::PartnerFolder;
using partner_test::ProductXml;

// Wraps the inner elements in an XML declaration and a Configuration root, so each case writes
// only its body; an empty body still gives a Configuration root with nothing in it.
std::string XmlConfigText(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<Configuration>" + body + "</Configuration>\n";
}

// Keeps the names in vector order, so a comparison with an expected list checks the order of the
// items as well as which items there are.
std::vector<std::string> ItemNames(const std::vector<CqPMXAdItem>& items)
{
    std::vector<std::string> names;
    for (const CqPMXAdItem& item : items)
        names.push_back(item.GetName());
    return names;
}

// Members are built in declaration order, so m_scoped is constructed from a finished m_clock and
// destroyed before it; every test therefore sees the fixed clock time in log entries and age
// calculations.
class PartnerXmlConfigTest : public ::testing::Test {
protected:
    // Writes the text as <name>.config into the test folder and loads it into a fresh config. The
    // default name maps to an empty string, so Load must read pellmark.config when given no name;
    // any other name is passed to Load unchanged.
    CqPMXPellmarkConfig LoadText(const std::string& text, const std::string& name = "pellmark")
    {
        m_folder.Write(name + ".config", text);
        CqPMXPellmarkConfig config;
        config.Load(name == "pellmark" ? std::string() : name);
        return config;
    }

    PartnerFolder m_folder{"xmlconfig"};
    vexa::FakeClock m_clock{COleDateTime(2026, 4, 2, 9, 5, 7), 0};
    vexa::ScopedClock m_scoped{m_clock};
};

TEST_F(PartnerXmlConfigTest, ParsingTable)
{
    // Products holds the expected product names in the order GetProducts yields them; the two item
    // lists are compared name by name through ItemNames.
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> products;
        std::vector<std::string> medWordItems;
        std::vector<std::string> dtcItems;
        std::string defaultSlug;
        std::string log;  // a text the error log holds; empty: no log
    };
    // Worked cases: in the first, A is cleared by ClearAll, B is added, the lower-case clearall is
    // not recognised and C is added, giving {B, C}; an ad list instead accepts CLEARALL, so X goes
    // and only Y stays. A FileVersion ends the read where it stands, so whatever comes after it is
    // lost. In the med-word case all three items stay in order, and only the lower-case
    // defaultslug item becomes the default slug item.
    const Case cases[] = {
        {"ClearAll in Products empties the map in exact case only",
         "<Products>" + ProductXml("A") + "<ClearAll/>" + ProductXml("B") + "<clearall/>" + ProductXml("C") +
             "</Products>",
         {"B", "C"},
         {},
         {},
         "",
         ""},
        {"ClearAll in an ad list works in any case",
         "<DefaultDTCAds>" + AdItemXml("X", {"A"}) + "<CLEARALL/>" + AdItemXml("Y", {"A"}) + "</DefaultDTCAds>",
         {},
         {},
         {"Y"},
         "",
         ""},
        {"an empty FileVersion stops the read",
         "<FileVersion/><Products>" + ProductXml("A") + "</Products>",
         {},
         {},
         {},
         "",
         "Invalid <FileVersion> tag"},
        {"a FileVersion without text stops the read after what came before",
         "<Products>" + ProductXml("A") + "</Products><FileVersion><x/></FileVersion><Products>" + ProductXml("B") +
             "</Products>",
         {"A"},
         {},
         {},
         "",
         "Missing value for <FileVersion>"},
        {"a later product of the same name wins, one without a name is dropped",
         "<Products>" + ProductXml("A") + "<Product><ProductName>A</ProductName><SlugLink>l</SlugLink></Product>" +
             "<Product><SlugFilename>s.pdf</SlugFilename></Product></Products>",
         {"A"},
         {},
         {},
         "",
         ""},
        {"DefaultSlug in lower case in the med-word list becomes the default slug item",
         "<MedWordAds>" + AdItemXml("defaultslug", {"A"}) + AdItemXml("", {"A"}) + AdItemXml("NoProducts", {}) +
             "</MedWordAds>",
         {},
         {"defaultslug", "", ""},
         {},
         "defaultslug",
         ""},
        {"no Configuration element", "", {}, {}, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is removed before each case, because a leftover entry from an earlier case would
        // fail the empty-log check or wrongly satisfy a find.
        std::filesystem::remove(m_folder.Path() / CqPMXPellmarkConfig::kLogFileName);
        // The case without a Configuration element gets a document whose root is Settings; its
        // body field is not used.
        const std::string text = std::string(c.name) == "no Configuration element"
                                     ? std::string("<?xml version=\"1.0\"?>\n<Settings/>\n")
                                     : XmlConfigText(c.body);
        const CqPMXPellmarkConfig config = LoadText(text);
        std::vector<std::string> products;
        for (const auto& [name, product] : config.GetProducts())
            products.push_back(name);
        EXPECT_EQ(products, c.products);
        EXPECT_EQ(ItemNames(config.GetMedWordAdItems()), c.medWordItems);
        EXPECT_EQ(ItemNames(config.GetDTCAdItems()), c.dtcItems);
        EXPECT_EQ(config.GetDefaultSlugItem().GetName(), c.defaultSlug);
        // For the cases that expect no log, the read is expected to give an empty string when no
        // log file was written.
        const std::string log = m_folder.Read(CqPMXPellmarkConfig::kLogFileName);
        // The case without a Configuration element is checked against its own fixed message,
        // because its log field in the table is empty.
        if (std::string(c.name) == "no Configuration element")
            EXPECT_NE(log.find("Expected tag <Configuration> not found as first element."), std::string::npos);
        else if (c.log.empty())
            EXPECT_EQ(log, "");
        else
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
}

TEST_F(PartnerXmlConfigTest, AgeRangeAndGenderOfAnItem)
{
    struct Case {
        std::string extra;
        int32_t nMin;
        int32_t nMax;
        int32_t nGender;
    };
    // Cases with no AgeRange, or with an empty one, keep the default range 0..65534. MaxAge placed
    // before MinAge is ignored along with MinAge, so the whole element is dropped. In the 900x
    // case the number is read as 900 and the trailing letter is dropped. Gender female or F gives
    // 2 and Male gives 1; Both, X, U and empty all give 3.
    const Case cases[] = {
        {"", 0, 65534, 3},
        {"<AgeRange/>", 0, 65534, 3},
        {"<AgeRange MaxAge='900' MinAge='30'/>", 0, 65534, 3},
        {"<AgeRange MinAge='30'/>", 30, 65534, 3},
        {"<AgeRange MinAge='30' MaxAge='900x'/>", 30, 900, 3},
        {"<Gender>female</Gender>", 0, 65534, 2},
        {"<Gender>F</Gender>", 0, 65534, 2},
        {"<Gender>Male</Gender>", 0, 65534, 1},
        {"<Gender>Both</Gender>", 0, 65534, 3},
        {"<Gender>X</Gender>", 0, 65534, 3},
        {"<Gender>U</Gender>", 0, 65534, 3},
        {"<Gender></Gender>", 0, 65534, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        const CqPMXPellmarkConfig config =
            LoadText(XmlConfigText("<DefaultDTCAds>" + AdItemXml("Item", {"A"}, c.extra) + "</DefaultDTCAds>"));
        // ASSERT rather than EXPECT, so the [0] below is never reached on an empty list.
        ASSERT_EQ(config.GetDTCAdItems().size(), 1u);
        const CqPMXAdItem& item = config.GetDTCAdItems()[0];
        EXPECT_EQ(item.GetAgeRange().GetMinDays(), c.nMin);
        EXPECT_EQ(item.GetAgeRange().GetMaxDays(), c.nMax);
        EXPECT_EQ(item.GetGender().GetGender(), c.nGender);
    }
}

TEST_F(PartnerXmlConfigTest, MatchingItemsByAgeGenderAndMedWord)
{
    // DefaultDTC has no limits, Women requires female gender and 6570..36500 days, and Children
    // covers 0..6569 days. The med-word item lists " headache " with spaces and "Cough" in mixed
    // case.
    const CqPMXPellmarkConfig config = LoadText(
        XmlConfigText("<MedWordAds>" + AdItemXml("Head", {"A"}, "<MedWords><w> headache </w><w>Cough</w></MedWords>") +
                      "</MedWordAds><DefaultDTCAds>" + AdItemXml("DefaultDTC", {"D"}) +
                      AdItemXml("Women", {"W"}, "<Gender>F</Gender><AgeRange MinAge='6570' MaxAge='36500'/>") +
                      AdItemXml("Children", {"C"}, "<AgeRange MinAge='0' MaxAge='6569'/>") + "</DefaultDTCAds>"));
    CqGender female, male;
    female.SetFemale();
    male.SetMale();
    struct Case {
        COleDateTime birth;
        const CqGender* gender;
        const char* item;
    };
    // Ages are measured at the fixed clock time of 2026-04-02. A 1981 birth is about 16,000 days,
    // so a female gets Women; a male gets neither Women (wrong gender) nor Children (too old) and
    // falls back to DefaultDTC. A 2020 birth is about 2,280 days, which gives Children. DefaultDTC
    // comes first in the list, yet it is not returned while a restricted item matches.
    const Case cases[] = {
        {COleDateTime(1981, 6, 15, 0, 0, 0), &female, "Women"},
        {COleDateTime(1981, 6, 15, 0, 0, 0), &male, "DefaultDTC"},
        {COleDateTime(2020, 1, 1, 0, 0, 0), &male, "Children"},
        // No birth date: taken as 30 years old.
        {COleDateTime(), &female, "Women"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(config.FindDTCAdItem(c.birth, *c.gender).GetName(), c.item);

    CqScreeningMedWord fever, cough;
    fever.Set(10, "Fever");
    cough.Set(3, "COUGH");
    // Matching is case-insensitive: the screening word COUGH matches the configured Cough, so Head
    // is found. Fever alone matches nothing, and the result is an empty item rather than a
    // failure.
    EXPECT_EQ(config.FindMedWordAdItem({fever, cough}).GetName(), "Head");
    EXPECT_TRUE(config.FindMedWordAdItem({fever}).IsEmpty());
}

TEST_F(PartnerXmlConfigTest, NextProductPageCountAndLocation)
{
    CqPMXAdItem item;
    item.SetProductNames({"A", "B", "C"});
    struct Next {
        int32_t nLast;
        const char* name;
        int32_t nIndex;
    };
    // NextProduct takes the index used last and gives the next name and its index. After -1 it
    // gives A at 0. After 1 it gives C at 2. After 2 it wraps to A at 0, and 7 is out of range and
    // also gives A at 0. -2 and -3 give an empty name and index -1.
    const Next nexts[] = {{-1, "A", 0}, {1, "C", 2}, {2, "A", 0}, {7, "A", 0}, {-2, "", -1}, {-3, "", -1}};
    for (const Next& n : nexts) {
        std::string name;
        // nIndex starts at 9, so the -1 results prove that NextProduct writes the index and does
        // not just leave it alone.
        int32_t nIndex = 9;
        item.NextProduct(n.nLast, name, nIndex);
        EXPECT_EQ(name, n.name) << n.nLast;
        EXPECT_EQ(nIndex, n.nIndex) << n.nLast;
    }

    const CqPMXPellmarkConfig config = LoadText(
        XmlConfigText("<General><MaxPagesReport>3</MaxPagesReport><MaxLinesReportPage1>40</MaxLinesReportPage1>"
                      "<MaxLinesReportPage2>50</MaxLinesReportPage2><MaxLinesReportPage3>50</MaxLinesReportPage3>"
                      "<DTC2ReportFilename3Page>big.pdf</DTC2ReportFilename3Page>"
                      "<ReportFilenameLocationPrefix>forms/</ReportFilenameLocationPrefix></General>"));
    // The pages hold 40, 50 and 50 lines, with at most 3 pages. Up to 40 lines fit on 1 page,
    // 41..90 need 2, 91 and above need 3, and 500 lines are capped at the maximum of 3.
    const std::pair<int32_t, int32_t> pages[] = {{0, 1}, {40, 1}, {41, 2}, {90, 2}, {91, 3}, {500, 3}};
    for (const auto& [nLines, nPages] : pages)
        EXPECT_EQ(config.GetReportPageCount(nLines), nPages) << nLines;
    // A config that has not been loaded reports -1 pages and 0 characters per line instead of
    // using the General values.
    EXPECT_EQ(CqPMXPellmarkConfig().GetReportPageCount(10), -1);
    EXPECT_EQ(CqPMXPellmarkConfig().GetMaxCharPerReportLine(), 0);

    // Appending an empty path element gives the folder with a trailing separator, which is the
    // base that relative locations are joined to.
    const std::string folder = (m_folder.Path() / "").string();
    // Arguments (3, 2) choose the three-page DTC2 file name; the location prefix goes in front of
    // it and the result is made absolute against the folder.
    EXPECT_EQ(config.GetReportTemplateLocation(3, 2), folder + "forms/big.pdf");
    const std::pair<const char*, std::string> locations[] = {
        {"http://forms.example/a.pdf", "http://forms.example/a.pdf"},
        {"HTTP://forms.example/a.pdf", "HTTP://forms.example/a.pdf"},
        {"https://forms.example/a.pdf", folder + "https://forms.example/a.pdf"},
        {"a.pdf", folder + "a.pdf"},
        {"http", folder + "http"},
        {"", folder},
    };
    for (const auto& [location, expected] : locations)
        EXPECT_EQ(CqPMXPellmarkConfig::MakeAbsoluteLocation(location), expected) << location;
}

TEST_F(PartnerXmlConfigTest, ErrorEntriesAreSpacePaddedLines)
{
    // The fake clock's milliseconds are set so the millisecond field of each entry has a value to
    // check.
    m_clock.SetMillisecond(42);
    CqPMXPellmarkConfig::LogError("first");
    CqPMXPellmarkConfig::LogError("second");
    // Each entry starts with a line end and has no line end of its own, so the second entry is
    // appended after the first. The date and time fields are padded with spaces, not zeros:
    // 09:05:07.042 is written as " 9: 5: 7:  42".
    EXPECT_EQ(m_folder.Read(CqPMXPellmarkConfig::kLogFileName),
              "\n2026- 4- 2  9: 5: 7:  42 - first\n2026- 4- 2  9: 5: 7:  42 - second");
}

TEST_F(PartnerXmlConfigTest, SharedCopyIsReadAgainWhenTheFileChanges)
{
    m_folder.Write("pellmark.config", XmlConfigText("<Products>" + ProductXml("First") + "</Products>"));
    // GetConfig is expected to read pellmark.config from the test folder for the shared copy.
    EXPECT_FALSE(CqPMXPellmarkConfig::GetConfig().GetProduct("First").IsEmpty());
    m_folder.Write("pellmark.config", XmlConfigText("<Products>" + ProductXml("Second") + "</Products>"));
    const auto path = m_folder.Path() / "pellmark.config";
    // The write time is moved 5 seconds ahead, so the change is seen even when both writes fall in
    // the same timestamp tick; the reload depends on the time changing.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    const CqPMXPellmarkConfig config = CqPMXPellmarkConfig::GetConfig();
    EXPECT_TRUE(config.GetProduct("First").IsEmpty());
    EXPECT_FALSE(config.GetProduct("Second").IsEmpty());
}

TEST_F(PartnerXmlConfigTest, NamedConfigurationsLoadOnTopOfACopyAndOnlyPlainNames)
{
    m_folder.Write("pellmark.config", XmlConfigText("<Products>" + ProductXml("A") + "</Products><DefaultDTCAds>" +
                                                    AdItemXml("X", {"A"}) + "</DefaultDTCAds>"));
    m_folder.Write("clinic-b.config", XmlConfigText("<Products>" + ProductXml("B") + "</Products><DefaultDTCAds>" +
                                                    "<ClearAll/>" + AdItemXml("Y", {"B"}) + "</DefaultDTCAds>"));
    std::filesystem::create_directories(m_folder.Path() / "sub");
    m_folder.Write("sub/evil.config", XmlConfigText("<Products>" + ProductXml("Evil") + "</Products>"));

    // LoadIfNamed works on a copy. The named file's ClearAll replaces the DTC list with Y, its
    // product B is added, and product A from the default file stays.
    CqPMXPellmarkConfig copy = CqPMXPellmarkConfig::GetConfig();
    copy.LoadIfNamed("clinic-b");
    EXPECT_EQ(ItemNames(copy.GetDTCAdItems()), std::vector<std::string>{"Y"});
    EXPECT_FALSE(copy.GetProduct("A").IsEmpty());
    // The shared configuration still lists X, so loading a name into the copy never changes the
    // shared copy.
    EXPECT_EQ(ItemNames(CqPMXPellmarkConfig::GetConfig().GetDTCAdItems()), std::vector<std::string>{"X"});

    // Each refused name contains a path separator, a double dot, a space, a line end or a leading
    // slash. Each one leaves the config unchanged and writes one log entry.
    const char* refused[] = {"sub/evil",  "../vexa-partner/evil", "..",         "a..b", "/etc/passwd",
                             "sub\\evil", "name with space",      "line\nbreak"};
    for (const char* name : refused) {
        std::filesystem::remove(m_folder.Path() / CqPMXPellmarkConfig::kLogFileName);
        CqPMXPellmarkConfig config = CqPMXPellmarkConfig::GetConfig();
        config.LoadIfNamed(name);
        EXPECT_TRUE(config.GetProduct("Evil").IsEmpty()) << name;
        EXPECT_EQ(ItemNames(config.GetDTCAdItems()), std::vector<std::string>{"X"}) << name;
        const std::string log = m_folder.Read(CqPMXPellmarkConfig::kLogFileName);
        EXPECT_NE(log.find("not a plain file name"), std::string::npos) << name;
        // The search starts at position 1 to skip the entry's leading line end. Finding no further
        // line end shows there is one entry and that the name, which may itself hold a line end,
        // is not copied into it.
        EXPECT_EQ(log.find('\n', 1), std::string::npos) << "one entry, nothing of the name: " << log;
    }
    // Hyphens, underscores, digits, capital letters and single dots between characters are all
    // accepted in a stem.
    for (const char* name : {"clinic-b", "Clinic_2.v1", "a.b"})
        EXPECT_TRUE(vexa_partner::IsPlainFileStem(name)) << name;

    // A missing named file is one error entry; the default stays.
    std::filesystem::remove(m_folder.Path() / CqPMXPellmarkConfig::kLogFileName);
    CqPMXPellmarkConfig config = CqPMXPellmarkConfig::GetConfig();
    config.LoadIfNamed("missing");
    EXPECT_EQ(ItemNames(config.GetDTCAdItems()), std::vector<std::string>{"X"});
    EXPECT_NE(m_folder.Read(CqPMXPellmarkConfig::kLogFileName).find("Unable to load file. "), std::string::npos);
}

}  // namespace
