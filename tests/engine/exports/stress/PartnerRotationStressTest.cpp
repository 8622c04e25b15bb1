// Turns of one partner ad item from eight threads at once (run under
// ThreadSanitizer by CI): every turn gets its own product, and the state
// file holds the last turn, whole.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../PartnerFormsSupport.h"
#include "exports/pdfforms/CqPMXAdManager.h"

namespace {

using partner_test::AdItemXml;
using partner_test::PartnerFolder;

class PartnerRotationStressTest : public ::testing::Test {
protected:
    PartnerFolder m_folder{"stress"};
};

TEST_F(PartnerRotationStressTest, ParallelTurnsAreAllDistinct)
{
    // Eight threads of 100 turns use 800 products, P0 to P799, one per turn, so a pass needs every
    // product handed out exactly once.
    constexpr int kThreads = 8, kTurns = 100;
    std::string products;
    std::vector<std::string> all;
    for (int i = 0; i < kThreads * kTurns; ++i) {
        const std::string name = "P" + std::to_string(i);
        products += "<Product><ProductName>" + name + "</ProductName><SlugFilename>s</SlugFilename></Product>";
        all.push_back(name);
    }
    // All 800 products go into one DTC ad item named Many, each with the same slug, so only the
    // product name tells two turns apart.
    m_folder.Write("pellmark.config", "<?xml version=\"1.0\"?><Configuration><Products>" + products +
                                          "</Products><DefaultDTCAds>" + AdItemXml("Many", all) +
                                          "</DefaultDTCAds></Configuration>");
    CqPMXPellmarkConfig config;
    config.Load("");
    ASSERT_EQ(config.GetDTCAdItems().size(), 1u);
    // The same config and item are passed to every thread, so only the rotation inside
    // RotateProduct decides which product each turn gets.
    const CqPMXAdItem item = config.GetDTCAdItems()[0];
    std::vector<std::vector<std::string>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTurns; ++i)
                got[t].push_back(CqPMXAdManager::RotateProduct(config, item).ProductName);
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::string> distinct;
    for (const auto& list : got)
        distinct.insert(list.begin(), list.end());
    // 800 distinct names from 800 turns means no product was handed out twice; the next check also
    // rules out an empty name from a turn that got nothing.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kTurns));
    EXPECT_EQ(distinct.count(""), 0u);
    // The file holds the last turn, whole.
    CqPMXStatsConfig::ForgetShared();
    // With the shared state forgotten, this turn has to start from the state file; after all 800
    // products it must wrap round to P0.
    EXPECT_EQ(CqPMXAdManager::RotateProduct(config, item).ProductName, "P0");
    if (partner_test::HasXmlLint()) {
        EXPECT_EQ(partner_test::XmlLintErrors(m_folder.Path() / CqPMXStatsConfig::kFileName), "");
    }
}

}  // namespace
