// Report items and formatted report lines.
#include <gtest/gtest.h>

#include "ArchiveTestUtil.h"
#include "ReportTestSupport.h"
#include "report/CqFormattedReportItem.h"
#include "report/CqReportItem.h"

namespace {

using namespace report_test;

TEST(ReportItemTest, CopiesKeepCategoriesNotResultsAndHeadingsFollowTheSection)
{
    RegisterMarkerFormat();
    // A fresh item reports id -1 for both its category and its section category until either is
    // set.
    CqReportItem item;
    EXPECT_EQ(item.GetCategory().GetId(), -1);
    EXPECT_EQ(item.GetSectionCategory().GetId(), -1);
    const CqQSetCategory complaint = MakeCategory(111, 100, 2, "#%d. \"headache\"", "NEURO", "Neuro", true);
    item.SetCategory(complaint);
    std::unique_ptr<CqResultItem> p(MakeItem(1, 1, "Headache", complaint));
    item.AddResultItem(*p);
    item.AddResultItem(*p);
    EXPECT_EQ(item.GetResultItems()->GetSize(), 2);
    // Adding the same result twice gives two distinct stored pointers, so each call keeps its own
    // entry.
    EXPECT_NE(item.GetResultItems()->GetAt(0), item.GetResultItems()->GetAt(1));
    // The heading is the category title as stored: the %d and the quotes come back unchanged.
    EXPECT_EQ(item.GetHeading(CxLanguage::MakeEnGB(), nullptr), "#%d. \"headache\"");
    // The copy constructor carries the category over but starts with an empty result list.
    const CqReportItem copy(item);
    EXPECT_EQ(copy.GetCategory().GetId(), 111);
    EXPECT_EQ(copy.GetResultItems()->GetSize(), 0);
    item.SetSectionCategory(MakeCategory(101, 100, 2, "Onset", "ONSET", "Onset", true));
    // Once a section category is set, the heading comes from it instead of from the item's own
    // category.
    EXPECT_EQ(item.GetHeading(CxLanguage::MakeEnUS(), nullptr), "Onset");
    const auto bytes = archtest::Store([&](CArchive& ar) { item.Serialize(ar); });
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0}));
}

// Each type number maps to one fixed inline style attribute; types without a style, including -1,
// give an empty string.
TEST(ReportItemTest, FormattedLinesGiveTheStyleOfTheirType)
{
    const std::pair<int32_t, const char*> cases[] = {
        {0, ""},
        {1, " style=\"text-decoration:underline;font-weight:bold;color:#0000FF\""},
        {9, " style=\"font-weight:bold;color:#0000FF\""},
        {10, ""},
        {13, " style=\"color:#808080\""},
        {16, " style=\"text-decoration:underline;font-weight:bold\""},
        {20, " style=\"font-weight:bold\""},
        {21, ""},
        {26, " style=\"color:#808080\""},
        {27, " style=\"font-style:italic;color:#808080\""},
        {28, ""},
        {29, ""},
        {-1, ""},
    };
    CqFormattedReportItem line;
    for (const auto& [type, attribute] : cases) {
        line.SetType(type);
        EXPECT_EQ(line.GetStyleAttribute(), attribute) << type;
    }
    line.SetText("x");
    line.SetFlag(true);
    const CqFormattedReportItem& self = line;
    // Assigning the item to itself through a const reference must leave its text intact.
    line = self;
    EXPECT_EQ(line.GetText(), "x");
    const auto bytes = archtest::Store([&](CArchive& ar) { line.Serialize(ar); });
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0}));
}

}  // namespace
