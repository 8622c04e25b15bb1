// The tagged narrative's line kinds and the Visio XML narrative: lines laid
// into template shapes, stacked down the narrative area, new pages when it
// is full.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "formservices/CqReportTagged.h"
#include "formservices/CqReportVisioXMLForm.h"
#include "formservices/CqVisioXMLForm.h"

namespace {

using forms_test::TempFolder;

// LevelKind gives the heading kind as level + 2 for levels 1 to 10: level 5 gives 7. The positive
// and negative kinds are that value plus 10 and plus 20. Levels 0, 11 and 12 fall back to level
// 1's kinds, 3, 13 and 23.
TEST(TaggedNarrativeTest, LineKinds)
{
    struct Case {
        int32_t level;
        int32_t heading, positive, negative;
        const char* headingMarker;
    };
    const Case cases[] = {
        {0, 3, 13, 23, "VEXA_FMT_HEADING_1"},    {1, 3, 13, 23, "VEXA_FMT_HEADING_1"},
        {2, 4, 14, 24, "VEXA_FMT_HEADING_2"},    {5, 7, 17, 27, "VEXA_FMT_HEADING_5"},
        {10, 12, 22, 32, "VEXA_FMT_HEADING_10"}, {11, 3, 13, 23, "VEXA_FMT_HEADING_1"},
        {12, 3, 13, 23, "VEXA_FMT_HEADING_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CqReportTagged::LevelKind(CqReportTagged::kHeading, c.level), c.heading);
        EXPECT_EQ(CqReportTagged::LevelKind(CqReportTagged::kText, c.level), c.positive);
        EXPECT_EQ(CqReportTagged::LevelKind(CqReportTagged::kNegative, c.level), c.negative);
        EXPECT_EQ(CqReportVisioXMLNarrative::GetMarker(c.heading), c.headingMarker);
    }
    struct MarkerCase {
        int32_t kind;
        const char* marker;
    };
    // Every kind from 0 to 45 has a marker name. Kind 46 and kind -1 both give the empty string.
    const MarkerCase markers[] = {{0, "VEXA_FMT_SCREENING_DATE"},
                                  {2, "VEXA_FMT_PROVIDER_LOCATION"},
                                  {14, "VEXA_FMT_POS_NARR_2"},
                                  {32, "VEXA_FMT_NEG_NARR_10"},
                                  {35, "VEXA_FMT_CAREPLAN_ITEM"},
                                  {40, "VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION"},
                                  {45, "VEXA_FMT_SCALE_LEGEND_SCORE_LINE"},
                                  {46, ""},
                                  {-1, ""}};
    for (const MarkerCase& m : markers)
        EXPECT_EQ(CqReportVisioXMLNarrative::GetMarker(m.kind), m.marker) << m.kind;
}

// One placed narrative shape as read back from the drawing's XML text.
struct PlacedShape {
    int32_t id;
    std::string pinY;
    std::string text;
    int32_t page;  // from 1
};

// Scans for shapes whose ID starts with the digit 5, where the placed lines are numbered from 500.
// For each one it takes the first PinY and the first Text that follow the shape's opening tag. The
// page is the number of "<Page " tags before the shape, so the first page counts as 1.
std::vector<PlacedShape> PlacedShapes(const std::string& xml)
{
    std::vector<PlacedShape> shapes;
    for (size_t at = xml.find("<Shape ID='5"); at != std::string::npos; at = xml.find("<Shape ID='5", at + 1)) {
        PlacedShape s;
        // An offset of 11 skips "<Shape ID='", so atoi reads the digits and stops at the closing
        // quote.
        s.id = std::atoi(xml.c_str() + at + 11);
        // Adding 6 skips the "<PinY>" tag itself; the value runs to the next '<'.
        const size_t pin = xml.find("<PinY>", at) + 6;
        s.pinY = xml.substr(pin, xml.find('<', pin) - pin);
        const size_t text = xml.find("<Text>", at) + 6;
        s.text = xml.substr(text, xml.find("</Text>", text) - text);
        s.page = 0;
        for (size_t p = xml.find("<Page "); p != std::string::npos && p < at; p = xml.find("<Page ", p + 1))
            ++s.page;
        shapes.push_back(s);
    }
    return shapes;
}

class VisioNarrativeTest : public ::testing::Test {
protected:
    // Loads the template drawing, lays the lines into it by kind, and requires xmllint to accept
    // the result before returning the XML.
    std::string Place(const std::vector<std::string>& lines, const std::vector<int32_t>& kinds)
    {
        CqVisioXMLForm form;
        form.Load(std::string(VEXA_TEST_DATA_DIR) + "/narrative-drawing.vdx");
        CqReportVisioXMLNarrative().PlaceLines(form, lines, kinds);
        const std::string xml = form.GetXml();
        EXPECT_TRUE(forms_test::XmlLintAccepts(xml, m_folder.Path()));
        return xml;
    }
    TempFolder m_folder{"narrative"};
};

// Eleven one-line texts of kind 13 fill the area from PinY 10 down to 1 in steps of one. The
// eleventh goes to the top of a new page 2, and the ids keep counting across the page break to
// 510.
TEST_F(VisioNarrativeTest, TenLinesFillTheAreaAndTheEleventhStartsPageTwo)
{
    const std::vector<std::string> lines(11, "One line of findings.");
    const std::vector<int32_t> kinds(11, 13);
    const std::string xml = Place(lines, kinds);
    const std::vector<PlacedShape> shapes = PlacedShapes(xml);
    ASSERT_EQ(shapes.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(shapes[i].id, 500 + i);
        EXPECT_EQ(shapes[i].page, 1);
        // For example, i = 3 sits at PinY 10 - 3, written as "7.000000".
        EXPECT_EQ(shapes[i].pinY, std::to_string(10 - i) + ".000000");
    }
    EXPECT_EQ(shapes[10].id, 510);
    EXPECT_EQ(shapes[10].page, 2);
    EXPECT_EQ(shapes[10].pinY, "10.000000");
    EXPECT_NE(xml.find("<Page ID='2' NameU='Page 2'"), std::string::npos);
}

// Line height comes from the text length against the template width. The 71-character line takes
// two units, so the next shape drops from 9 to 7.
TEST_F(VisioNarrativeTest, LinesAreMeasuredEscapedAndSkipped)
{
    const std::string seventy(70, 'a');
    const std::vector<std::string> lines = {seventy, seventy + "b", "x < y & z", "", "no template", "Heading of 15 ch"};
    const std::vector<int32_t> kinds = {13, 13, 13, 13, 33, 12};
    const std::vector<PlacedShape> shapes = PlacedShapes(Place(lines, kinds));
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0].pinY, "10.000000");  // 70 characters: one line
    EXPECT_EQ(shapes[1].pinY, "9.000000");   // 71: two lines
    EXPECT_EQ(shapes[2].pinY, "7.000000");
    // The text is XML-escaped before it goes into the shape, so the edited drawing stays
    // well-formed.
    EXPECT_EQ(shapes[2].text, "x &lt; y &amp; z");
    // The empty line and the one without a template leave gaps in the ids;
    // the heading's own width of 10 gives it two lines of height 2.
    EXPECT_EQ(shapes[3].id, 505);
    EXPECT_EQ(shapes[3].pinY, "6.000000");
    EXPECT_EQ(shapes[3].text, "Heading of 15 ch");
}

}  // namespace
