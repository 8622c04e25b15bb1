// The partner's product rotation of the XML configuration: turns of an
// item across interviews and engine restarts, the state file (read by
// xmllint, replaced whole) and the choice of the DTC and slug products.
// Turns from many threads at once are in stress/.
#include <gtest/gtest.h>

#include <vector>

#include "PartnerFormsSupport.h"
#include "exports/pdfforms/CqPMXAdManager.h"
#include "platform/Clock.h"

namespace {

using partner_test::AdItemXml;
using partner_test::PartnerFolder;
using partner_test::ProductXml;

class PartnerRotationTest : public ::testing::Test {
protected:
    // Loading with an empty name reads the pellmark.config just written to the fixture folder. The
    // config is returned by value so every case has its own.
    CqPMXPellmarkConfig Configure(const std::string& body)
    {
        m_folder.Write("pellmark.config", "<?xml version=\"1.0\"?><Configuration>" + body + "</Configuration>");
        CqPMXPellmarkConfig config;
        config.Load("");
        return config;
    }
    // An unknown name gives an empty item, so a typo in a test shows up as empty rotations.
    CqPMXAdItem Item(const CqPMXPellmarkConfig& config, const char* name) const
    {
        for (const CqPMXAdItem& item : config.GetDTCAdItems())
            if (item.GetName() == name)
                return item;
        return CqPMXAdItem();
    }

    PartnerFolder m_folder{"rotation"};
    vexa::FakeClock m_clock{COleDateTime(2026, 4, 2, 15, 5, 7), 0};
    vexa::ScopedClock m_scoped{m_clock};
};

TEST_F(PartnerRotationTest, TurnsContinueAcrossRestartsAndTheStateFileIsXml)
{
    const CqPMXPellmarkConfig config =
        Configure("<Products>" + ProductXml("A") + ProductXml("B") + ProductXml("C") + "</Products><DefaultDTCAds>" +
                  AdItemXml("Item", {"A", "B", "C"}) + AdItemXml("Broken", {"A", "Nowhere", "B"}) + "</DefaultDTCAds>");
    const CqPMXAdItem item = Item(config, "Item");
    std::vector<std::string> turns;
    // A fresh rotation starts at the item's first product.
    for (int i = 0; i < 2; ++i)
        turns.push_back(CqPMXAdManager::RotateProduct(config, item).ProductName);
    EXPECT_EQ(turns, (std::vector<std::string>{"A", "B"}));
    const std::string state = m_folder.Read(CqPMXStatsConfig::kFileName);
    // The XML state file writes month and hour without leading zeros, unlike the INI statistics
    // file.
    EXPECT_NE(state.find("<DateTimeModified>4/02/2026 3:05:07 PM</DateTimeModified>"), std::string::npos) << state;
    EXPECT_NE(state.find("<AdItemName>Item</AdItemName>"), std::string::npos) << state;
    if (partner_test::HasXmlLint()) {
        EXPECT_EQ(partner_test::XmlLintErrors(m_folder.Path() / CqPMXStatsConfig::kFileName), "");
    }

    // A new engine reads the counters from the file.
    CqPMXStatsConfig::ForgetShared();
    turns.clear();
    for (int i = 0; i < 2; ++i)
        turns.push_back(CqPMXAdManager::RotateProduct(config, item).ProductName);
    EXPECT_EQ(turns, (std::vector<std::string>{"C", "A"}));

    // A name without a product stops the item there.
    const CqPMXAdItem broken = Item(config, "Broken");
    // Broken gives A first; its next name matches no product, so that turn is empty and the item
    // stays stuck there.
    EXPECT_EQ(CqPMXAdManager::RotateProduct(config, broken).ProductName, "A");
    EXPECT_TRUE(CqPMXAdManager::RotateProduct(config, broken).IsEmpty());
    EXPECT_TRUE(CqPMXAdManager::RotateProduct(config, broken).IsEmpty());

    // Hand-edited counters: -3 never moves, text counts as 0.
    m_folder.Write(CqPMXStatsConfig::kFileName,
                   "<?xml version=\"1.0\"?><Counters><AdItemCounters>"
                   "<AdItemCounter><AdItemName>Item</AdItemName><IndexLastProductUsed>-3</IndexLastProductUsed>"
                   "</AdItemCounter><AdItemCounter><AdItemName>Broken</AdItemName>"
                   "<IndexLastProductUsed>abc</IndexLastProductUsed></AdItemCounter></AdItemCounters></Counters>");
    CqPMXStatsConfig::ForgetShared();
    // The hand-edited -3 yields no product and never advances.
    EXPECT_TRUE(CqPMXAdManager::RotateProduct(config, item).IsEmpty());
    EXPECT_TRUE(CqPMXAdManager::RotateProduct(config, broken).IsEmpty());  // index 1 is "Nowhere"
}

TEST_F(PartnerRotationTest, ChoiceOfTheTwoProducts)
{
    struct Case {
        const char* name;
        std::string products;
        std::string medWordItems;
        std::string dtcItems;
        std::string slugItems;
        const char* dtc;
        const char* slug;
    };
    const Case cases[] = {
        {"the med-word product with DTC pages and a slug takes both",
         ProductXml("M", 2) + ProductXml("D", 1) + ProductXml("S"),
         AdItemXml("MW", {"M"}, "<MedWords><w>Cough</w></MedWords>"), AdItemXml("DefaultDTC", {"D"}),
         AdItemXml("DefaultSlug", {"S"}), "M", "M"},
        {"a DTC product with a slug replaces the med-word slug",
         ProductXml("M", 0) + ProductXml("D", 1) + ProductXml("S"),
         AdItemXml("MW", {"M"}, "<MedWords><w>Cough</w></MedWords>"), AdItemXml("DefaultDTC", {"D"}),
         AdItemXml("DefaultSlug", {"S"}), "D", "D"},
        {"a DTC product without a slug leaves the slug to the slug item", ProductXml("D", 1, false) + ProductXml("S"),
         "", AdItemXml("DefaultDTC", {"D"}), AdItemXml("DefaultSlug", {"S"}), "D", "S"},
        {"nothing configured", "", "", "", "", "", ""},
    };
    // In each case the med-word item names Cough, the word set on the manager below, so the
    // med-word product is tried first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CqPMXPellmarkConfig config = Configure(
            "<Products>" + c.products + "</Products><MedWordAds>" + c.medWordItems + "</MedWordAds><DefaultDTCAds>" +
            c.dtcItems + "</DefaultDTCAds><DefaultSlugAds>" + c.slugItems + "</DefaultSlugAds>");
        CqPMXAdManager manager;
        CqScreeningMedWord cough;
        cough.Set(3, "Cough");
        manager.SetMedWords({cough});
        CqPMXProduct dtc, slug;
        // The DTC and slug products come back through the two out-parameters; an empty ProductName
        // means none was chosen.
        manager.ChooseProducts(config, dtc, slug);
        EXPECT_EQ(dtc.ProductName, c.dtc);
        EXPECT_EQ(slug.ProductName, c.slug);
        // The cached counters and the state file are both cleared, so the next case starts its
        // rotations at the first product.
        CqPMXStatsConfig::ForgetShared();
        std::filesystem::remove(m_folder.Path() / CqPMXStatsConfig::kFileName);
    }
}

}  // namespace
