// Visio XML drawings edited as text: page appending and renumbering,
// element texts, ad slots and the filling of query shapes, every edited
// drawing checked by xmllint and the untouched regions compared byte for
// byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FormsTestSupport.h"
#include "formservices/CqFormsFolder.h"
#include "formservices/CqPellmarkAd.h"
#include "formservices/CqScreeningDataQuery.h"
#include "formservices/CqVisioXMLFile.h"
#include "formservices/CqVisioXMLForm.h"

namespace {

using forms_test::TempFolder;
using forms_test::XmlLintAccepts;

// Test drawings live in the directory given by VEXA_TEST_DATA_DIR.
std::string DataPath(const char* name)
{
    return std::string(VEXA_TEST_DATA_DIR) + "/" + name;
}

// Returns the first Text element after the shape with the given ID. A missing shape gives "<no
// shape>", so it cannot be mistaken for an empty text.
std::string ShapeText(const std::string& xml, const char* shapeId)
{
    const size_t shape = xml.find(std::string("<Shape ID='") + shapeId + "'");
    if (shape == std::string::npos)
        return "<no shape>";
    const size_t open = xml.find("<Text>", shape);
    const size_t close = xml.find("</Text>", open);
    // The offset of 6 is the length of "<Text>".
    return xml.substr(open + 6, close - open - 6);
}

class VisioXMLTest : public ::testing::Test {
protected:
    TempFolder m_folder{"visio"};
};

// Shape 1's output is shorter than its placeholder and shape 2's is longer. The byte comparisons
// below therefore check that text around the edits is neither shifted nor rewritten.
TEST_F(VisioXMLTest, QueryShapesAreFilledAndTheRestStaysByteForByte)
{
    CqVisioXMLForm form;
    form.Load(DataPath("query-drawing.vdx"));
    const std::string original = form.GetXml();
    ASSERT_FALSE(original.empty());

    struct Case {
        const char* name;
        std::vector<CqScreeningDataQuery::Item> items;
        const char* triggers;  // shape 1: output shorter than its placeholder
        const char* gender;    // shape 2: output longer than its placeholder
        const char* linePattern;
        const char* circleText;  // shape 3: a false circle query writes its empty output
    };
    const Case cases[] = {
        {"every query matches",
         {{{"Condition", "Asthma"}, {"Trigger", "Dust & mites"}},
          {{"Condition", "Asthma"}, {"Trigger", "Pollen"}},
          {{"Condition", "Diabetes"}},
          {{"PatientGender", "F"}}},
         "Dust &amp; mites, Pollen",
         "Female &lt;F&gt; adult",
         "<LinePattern>1</LinePattern>",
         "Diabetes"},
        {"nothing matches", {{{"PatientGender", "M"}}}, "", "", "<LinePattern>0</LinePattern>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case fills its own copy, so the second case starts from the untouched drawing and
        // not from the first case's output.
        CqVisioXMLForm filled(form);
        filled.ApplyQueriesOnItems(c.items);
        const std::string xml = filled.GetXml();
        EXPECT_TRUE(XmlLintAccepts(xml, m_folder.Path()));
        EXPECT_EQ(ShapeText(xml, "1"), c.triggers);
        EXPECT_EQ(ShapeText(xml, "2"), c.gender);
        EXPECT_NE(xml.find(c.linePattern), std::string::npos);
        EXPECT_EQ(ShapeText(xml, "3"), c.circleText);
        // Everything before the first shape's text, and everything from the
        // ad slot shape on, is untouched.
        const size_t head = original.find("<Text>Triggers");
        // The prefix includes the "<Text>" tag of the first query shape, hence head + 6.
        EXPECT_EQ(xml.substr(0, head + 6), original.substr(0, head + 6));
        // The tail is compared as a suffix because the edits before it change the document's
        // length.
        const std::string tail = original.substr(original.find("<Shape ID='4'"));
        ASSERT_GE(xml.size(), tail.size());
        EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);
    }
}

TEST_F(VisioXMLTest, AKeywordOutsideItsPropertyStillEndsTheFilling)
{
    // The property found around the keyword closes before it; the search
    // must still move past the keyword's shape.
    CqVisioXMLForm form;
    form.SetXml(
        "<Shapes><Shape ID='1'><Prop NameU='a'><Value>v</Value></Prop></Shape>"
        "<Shape ID='2'>VEXAQUERY VEXAOUTPUT<Value>x</Value><Text>t</Text></Shape></Shapes>");
    // Only well-formedness is checked here. The filling must end and leave the XML whole when the
    // keywords lie outside any property.
    form.ApplyQueriesOnItems({{{"v", "1"}}});
    EXPECT_TRUE(XmlLintAccepts(form.GetXml(), m_folder.Path()));
}

TEST_F(VisioXMLTest, AppendedPagesAreRenumbered)
{
    CqVisioXMLFile empty;
    // Appending to an empty file gives exactly the bytes of the appended drawing.
    empty.AppendFile(DataPath("second-drawing.vdx"));
    EXPECT_EQ(empty.GetXml(), vexa_formservices::ReadFormFile(DataPath("second-drawing.vdx")));

    CqVisioXMLForm form;
    form.AppendFile(DataPath("query-drawing.vdx"));
    form.AppendFile(DataPath("second-drawing.vdx"));
    // A missing file is skipped and adds no page.
    form.AppendFile(m_folder.Path().string() + "/missing.vdx");
    const std::string xml = form.GetXml();
    EXPECT_TRUE(XmlLintAccepts(xml, m_folder.Path()));
    const char* const pages[] = {"<Page ID='1' NameU='Page 1'", "<Page ID='2' NameU='Page 2'",
                                 "<Page ID='3' NameU='Page 3'"};
    size_t at = 0;
    // Each search starts just past the previous find, so the pages must appear in the order 1, 2,
    // 3.
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        const size_t found = xml.find(page, at);
        ASSERT_NE(found, std::string::npos);
        at = found + 1;
    }
    // The document's top page and its drawing window both point at page 1 after the renumbering.
    EXPECT_NE(xml.find("TopPage='1'"), std::string::npos);
    EXPECT_NE(xml.find("WindowType='Drawing' Page='1'"), std::string::npos);
    EXPECT_LT(xml.find("Back page"), xml.find("</Pages>"));
}

TEST_F(VisioXMLTest, ElementTextsAndAttributes)
{
    struct Case {
        const char* name;
        const char* xml;
        const char* tag;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"closing tag kept", "<XForm><PinX>1.25</PinX></XForm>", "PinX", "3.5", "<XForm><PinX>3.5</PinX></XForm>"},
        {"empty element", "<a><PinY></PinY></a>", "PinY", "2", "<a><PinY>2</PinY></a>"},
        {"no such element", "<a><PinY>1</PinY></a>", "PinX", "2", "<a><PinY>1</PinY></a>"},
    };
    CqVisioXMLFile file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string xml = c.xml;
        // SetElementText is given offset 0. It replaces the contents of the tag's element and
        // keeps the closing tag; with no such element, the XML is left as it was.
        file.SetElementText(&xml, c.tag, 0, c.text);
        EXPECT_EQ(xml, c.expected);
    }
    std::string text;
    // The return here, 3, is the offset just past "<T>". The entity is decoded in the text handed
    // back.
    EXPECT_EQ(CqVisioXMLFile::GetElementText("<T>a &amp; b</T>", "T", text), 3);
    EXPECT_EQ(text, "a & b");
    // Character references read as the characters they name; one naming no
    // character XML allows, or not closed, stays as written.
    const std::pair<const char*, const char*> references[] = {
        {"<T>line&#10;two</T>", "line\ntwo"},
        {"<T>&#xC5;sa &#X2013; &#233;</T>", "\xC3\x85sa \xE2\x80\x93 \xC3\xA9"},
        {"<T>&#x1F600;</T>", "\xF0\x9F\x98\x80"},
        {"<T>&amp;#10;</T>", "&#10;"},
        {"<T>&#0; &#xD800; &#x110000; &#12 &#; &#x; &#1a;</T>", "&#0; &#xD800; &#x110000; &#12 &#; &#x; &#1a;"},
        {"<T>&#4294967297;</T>", "&#4294967297;"},
    };
    for (const auto& [xml, expected] : references) {
        ASSERT_GT(CqVisioXMLFile::GetElementText(xml, "T", text), 0) << xml;
        EXPECT_EQ(text, expected) << xml;
    }
    // An element with no text reads as -1, not as an empty string.
    EXPECT_EQ(CqVisioXMLFile::GetElementText("<T></T>", "T", text), -1);
    std::string shape = "<Shape ID='4' NameU='x'><XForm><PinY>1</PinY></XForm><Text>A</Text></Shape>";
    CqVisioXMLForm form;
    // SetShapeId rewrites the ID attribute, and SetPinY writes the float with six decimals.
    // InsertIntoText adds after the existing text, so "A" becomes "AB".
    form.SetShapeId(shape, 512);
    form.SetPinY(shape, 2.5f);
    form.InsertIntoText(shape, "B");
    EXPECT_EQ(shape, "<Shape ID='512' NameU='x'><XForm><PinY>2.500000</PinY></XForm><Text>AB</Text></Shape>");
    // The backward search starts at offset 12 and ignores case. It finds "<SHAPE" at 7 before
    // reaching "<shape" at 0; a start of -1 finds nothing.
    EXPECT_EQ(CqVisioXMLFile::ReverseFindNoCase("<shape><SHAPE", "<Shape", 12), 7);
    EXPECT_EQ(CqVisioXMLFile::ReverseFindNoCase("<shape", "<Shape", -1), -1);
}

TEST_F(VisioXMLTest, AdSlotsAreFoundAndPlaced)
{
    CqVisioXMLFile file;
    file.Load(DataPath("query-drawing.vdx"));
    const std::string original = file.GetXml();
    std::vector<CqPellmarkAdSlot> slots;
    file.FindAdSlots(slots);
    // The second slot shape has no PinY and gives no slot.
    ASSERT_EQ(slots.size(), 1u);
    // Pin values and the preferred condition come back as the text in the file, with "&amp;" still
    // escaped.
    EXPECT_EQ(slots[0].GetPinX(), "4.504000");
    EXPECT_EQ(slots[0].GetPinY(), "7.245000");
    EXPECT_EQ(slots[0].GetPreferredCondition(), "Asthma &amp; allergy");
    // The slot's insert position is just past its shape's "</Shape>", whose length is 8.
    const size_t slotEnd = original.find("</Shape>", original.find("<Shape ID='4'")) + 8;
    EXPECT_EQ(slots[0].GetInsertPos(), static_cast<int32_t>(slotEnd));

    CqPellmarkAd ad;
    ad.SetBrandName("Aeris");
    // The ad shape is written at pin 0, 0. Placing it rewrites its PinX and PinY to the slot's
    // values.
    ad.SetAdText("<Shape ID='90'><XForm><PinX>0</PinX><PinY>0</PinY></XForm><Text>Aeris</Text></Shape>");
    slots[0].SetAd(ad);
    file.PlaceAdSlot(slots[0]);
    const std::string xml = file.GetXml();
    EXPECT_TRUE(XmlLintAccepts(xml, m_folder.Path()));
    // The 58 characters cover the inserted shape through the PinY value. Everything before the
    // insert position must stay byte for byte.
    EXPECT_EQ(xml.substr(slotEnd, 58), "<Shape ID='90'><XForm><PinX>4.504000</PinX><PinY>7.245000<");
    EXPECT_EQ(xml.substr(0, slotEnd), original.substr(0, slotEnd));

    // An empty ad inserts nothing.
    CqPellmarkAdSlot empty = slots[0];
    empty.SetAd(CqPellmarkAd());
    file.PlaceAdSlot(empty);
    EXPECT_EQ(file.GetXml(), xml);
}

}  // namespace
