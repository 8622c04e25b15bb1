// The interview log's session properties through QCreateReport: listed in
// the order each name was first set, whatever their names sort to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SampleScreening.h"

namespace {

using namespace report_test;

TEST(JsonLogPropertyOrder, FirstInsertionOrder)
{
    ASSERT_EQ(InitializeSampleEngine(), 0);
    const QHSESSION h = RunSampleScreening();
    int32_t erc = 0;
    // Set again, a name keeps its first place; removed and set again, it
    // goes last.
    const std::pair<const char*, const char*> sets[] = {
        {"Zeta.Visit", "1"}, {"Alpha.Visit", "2"}, {"Mid.Visit", "3"}, {"Zeta.Visit", "4"}};
    for (const auto& [name, value] : sets)
        ASSERT_TRUE(QSetSessionProperty(h, name, value, &erc)) << erc;
    ASSERT_TRUE(QDeleteSessionProperty(h, "Alpha.Visit", &erc)) << erc;
    ASSERT_TRUE(QSetSessionProperty(h, "Alpha.Visit", "5", &erc)) << erc;

    const std::string text = CreateReport(h, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=JsonLog%>", 3, erc);
    ASSERT_EQ(erc, 0);
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    std::vector<std::pair<std::string, std::string>> ours;
    for (const auto& entry : doc.at("SessionProperties")) {
        const std::string key = entry.at("Key").get<std::string>();
        if (key.ends_with(".Visit"))
            ours.emplace_back(key, entry.at("Value").get<std::string>());
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Zeta.Visit", "4"}, {"Mid.Visit", "3"}, {"Alpha.Visit", "5"}};
    EXPECT_EQ(ours, expected) << text;
    QLogoff(h, &erc);
}

}  // namespace
