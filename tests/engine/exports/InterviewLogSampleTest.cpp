// The interview logs of the sample screening through QCreateReport: every
// "log" line has its 23 columns and every "log2" line its 18, the three
// logs count the same answered items, and the JSON log is read by jq and
// Python's strict json module with the scored scale and its items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JsonReader.h"
#include "SampleScreening.h"
#include "platform/StringUtil.h"

namespace {

using namespace report_test;
using json_reader::JsonRead;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines = vexa::Split(text, '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string Log(QHSESSION h, const char* pszType)
{
    const std::string tmpl =
        std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + pszType + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    int32_t erc = -1;
    std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
    EXPECT_EQ(erc, 0) << pszType;
    return text;
}

TEST(InterviewLogSample, EveryLogOfTheSampleScreeningKeepsItsColumnsAndCounts)
{
    if (!json_reader::HasReaders())
        GTEST_SKIP() << "jq or python3 is not installed (scripts/install-deps)";
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{COleDateTime(2026, 3, 9, 14, 5, 0), 0};
    vexa::ScopedClock scoped{clock};
    const QHSESSION h = RunSampleScreening();

    const std::vector<std::string> log = Lines(Log(h, "log"));
    ASSERT_GT(log.size(), 20u);
    const size_t nItems = log.size() - 1;
    size_t nScaleLines = 0;
    for (const std::string& line : log) {
        const std::vector<std::string> columns = vexa::Split(line, '\t');
        ASSERT_EQ(columns.size(), 23u) << line;
        nScaleLines += columns[18] == "1" ? 1 : 0;
    }
    EXPECT_EQ(nScaleLines, 2u) << "the two items of the short mood check";

    const std::vector<std::string> log2 = Lines(Log(h, "log2"));
    ASSERT_EQ(log2.size(), 4 + 1 + nItems);
    // Nine values under eight names, each followed by a TAB: the item count
    // under "Complaints", then the complaint list.
    const std::vector<std::string> values = vexa::Split(log2[1], '\t');
    ASSERT_EQ(values.size(), 10u) << log2[1];
    EXPECT_EQ(values[7], std::to_string(nItems));
    EXPECT_NE(values[8].find("headache"), std::string::npos);
    EXPECT_EQ(values[9], "");
    EXPECT_EQ(vexa::Split(log2[2], '\t').size(), vexa::Split(log2[3], '\t').size());
    for (size_t i = 4; i < log2.size(); ++i)
        EXPECT_EQ(vexa::Split(log2[i], '\t').size(), 18u) << log2[i];

    const std::string jsonText = Log(h, "JsonLog");
    const JsonRead read(jsonText);
    ASSERT_TRUE(read.Ok()) << read.Error() << "\n" << jsonText;
    const auto& doc = read.Json();
    EXPECT_EQ(doc["QuestionsDoneCount"], nItems);
    EXPECT_EQ(doc["ResultItems"].size(), nItems);
    ASSERT_EQ(doc["Scales"].size(), 1u) << jsonText;
    EXPECT_EQ(doc["Scales"][0]["ScaleTitle"], "PHQ-2");
    size_t nScaleItems = 0;
    for (const auto& item : doc["ResultItems"])
        nScaleItems += item["ScaleQuestion"].get<bool>() ? 1 : 0;
    EXPECT_EQ(nScaleItems, 2u);
    int32_t erc = 0;
    QLogoff(h, &erc);
}

}  // namespace
