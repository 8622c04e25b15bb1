// The clinical document from export records: valid against the CDA R2
// schema whatever the patient typed, a golden header, the outline numbers
// and their pruning, numbered complaint titles and negated findings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "CDAFixtures.h"
#include "exports/cda/CqReportCDA.h"
#include "exports/CqXmlText.h"

namespace {

using namespace cda_test;

// Builds a CqReportCDA over the message data and returns the whole XML document as text.
std::string WriteCda(const CqHL7MessageData& data)
{
    return CqReportCDA(data).WriteDocument();
}

TEST(CDADocumentTest, EveryFixtureIsValidAgainstTheSchema)
{
    if (!HasXmllint())
        GTEST_SKIP() << "xmllint is not installed";
    struct Case {
        const char* name;
        std::function<CqHL7MessageData()> make;
    };
    // Each case holds a factory rather than a value, so every case starts from fresh fixture data
    // and can change it freely.
    const Case cases[] = {
        {"full", DocumentData},
        {"no complaints, no first name, no ids",
         [] {
             CqHL7MessageData d = hl7_test::NoComplaintsNoFirstName();
             // A GUID in braces, a start stamp with a zone offset and an empty provider id, all of
             // which the schema must still accept.
             d.patientGuid = "{00000000-0000-0000-0000-000000000001}";
             d.startStamp = "20240105093012+0100";
             d.providerId.clear();
             return d;
         }},
        {"invalid birth date",
         [] {
             CqHL7MessageData d = DocumentData();
             d.birthDate = hl7_test::InvalidBirthDateWithSettings().birthDate;
             return d;
         }},
        {"hostile text",
         [] {
             CqHL7MessageData d = DocumentData();
             d.firstName = "Åsa \"Ö\" O'Neil";
             // Two control bytes and a lone Windows-1252 byte, which is not valid UTF-8 on its
             // own.
             d.lastName = std::string("Berg\x01\x1F") + "\xE9";  // a control and a Windows-1252 byte
             d.providerName = "Okafor & Partners";
             d.body.chiefComplaintList = std::string("pain <b> & ]]> here\x07");
             // A title with printf directives, quotes, markup, a CDATA terminator and a vertical
             // tab; the document validates only if these are escaped or dropped and the directives
             // are never used as a format.
             d.body.categories[1].title = "#%d. \"pain <&]]>\x0B %s %n\"";
             d.body.additionalComments = "\x1B[31m]]>";
             return d;
         }},
    };
    for (const Case& c : cases) {
        int rc = -1;
        // xmllint exits with 0 only for a document that is well formed and valid against the
        // schema; its messages are printed on failure.
        const std::string messages = RunXmllint("--noout --schema '" + SchemaPath() + "'", WriteCda(c.make()), rc);
        EXPECT_EQ(rc, 0) << c.name << "\n" << messages;
    }
}

// VEXA_UPDATE_GOLDEN=1 writes the header anew (read it before checking it in).
TEST(CDADocumentTest, HeaderMatchesItsGoldenText)
{
    const std::string document = WriteCda(DocumentData());
    // The header is everything before the structured body; if that marker were missing, find
    // returns npos and the whole document would be compared.
    const std::string header = document.substr(0, document.find("<component><structuredBody>"));
    const std::string path = std::string(VEXA_TEST_DATA_DIR) + "/golden/HL7CDA-header.xml";
    // With the variable set, the header is written first and then read back, so the comparison
    // passes by construction; only a run without it checks anything.
    if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr)
        std::ofstream(path, std::ios::binary) << header;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(header, golden.str());
}

TEST(CDADocumentTest, OutlineNumbersKeepSectionsThatHoldTextOrLeadToIt)
{
    // Levels 0, 1, 1, 2, 1, 0 are numbered 1, 1.1, 1.2, 1.2.1, 1.3, 2.
    const int32_t levels[] = {0, 1, 1, 2, 1, 0};
    const char* const outlines[] = {"1", "1.1", "1.2", "1.2.1", "1.3", "2"};
    struct Case {
        std::vector<int> withText;  // indexes of the items that hold text
        std::vector<std::string> kept;
    };
    // A section stays when it holds text or is an ancestor of one that does: {3} keeps 1.2 and its
    // child 1.2.1 but not 1, and {0, 1} keeps 1.1 alone, because section 1 is never written.
    const Case cases[] = {
        {{3}, {"1.2", "1.2.1"}},
        {{3, 5}, {"1.2", "1.2.1", "2"}},
        {{0}, {}},  // the first top-level section never stays
        {{0, 1}, {"1.1"}},
        {{}, {}},
        {{4, 2}, {"1.2", "1.3"}},
    };
    for (const Case& c : cases) {
        CqHL7MessageData d = DocumentData();
        d.body.categories.clear();
        d.body.scales.clear();
        d.body.skippedQuestions.clear();
        d.body.additionalComments.clear();
        for (size_t i = 0; i < 6; ++i)
            d.body.categories.push_back(Category(levels[i], outlines[i], "1.9"));
        for (int i : c.withText)
            d.body.categories[static_cast<size_t>(i)].positive = "text";
        // The failure message shows only how many items held text.
        EXPECT_EQ(SectionTitles(WriteCda(d)), c.kept) << c.withText.size();
    }
}

TEST(CDADocumentTest, NumberedComplaintTitlesAndCodes)
{
    CqHL7MessageData d = DocumentData();
    // Keeps the fixture's first two categories and clears every other section, so the numbered
    // complaints are the only titled sections.
    d.body.categories.resize(2);
    d.body.scales.clear();
    d.body.skippedQuestions.clear();
    d.body.additionalComments.clear();
    CqCDACategory second = d.body.categories[1];
    // Only the leading #%d is numbered; the "100% %s %d" inside the quotes must come out as
    // literal text.
    second.title = "#%d. \"cough 100% %s %d\"";
    d.body.categories.push_back(second);
    // A numbered complaint without text of its own still takes its number.
    CqCDACategory silent = second;
    silent.title = "#%d. \"fever\"";
    silent.positive.clear();
    silent.findings.clear();
    d.body.categories.push_back(silent);
    d.body.categories.push_back(second);
    // Numbers follow each complaint's position: headache 1, cough 2, the silent fever 3, the last
    // cough 4; fever is left out of the titles for lack of text, yet 3 is still used up, so the
    // codes 1.1.1, 1.1.2 and 1.1.4 skip 1.1.3.
    const std::string document = WriteCda(d);
    EXPECT_EQ(SectionTitles(document),
              (std::vector<std::string>{"#1. \"headache\"", "#2. \"cough 100% %s %d\"", "#4. \"cough 100% %s %d\""}));
    for (const char* code : {"code=\"1.1.1\"", "code=\"1.1.2\"", "code=\"1.1.4\""})
        EXPECT_NE(document.find(code), std::string::npos) << code;
    EXPECT_EQ(document.find("999"), std::string::npos);
}

TEST(CDADocumentTest, NegationOnlyForDeniedFindings)
{
    tinyxml2::XMLDocument doc;
    // Parses the fixture's document with tinyxml2; the three observations appear in document order
    // as positive, denied and reported, and only the denied one carries negationInd true.
    ASSERT_EQ(doc.Parse(WriteCda(DocumentData()).c_str()), tinyxml2::XML_SUCCESS);
    std::vector<const tinyxml2::XMLElement*> observations;
    FindAll(doc.RootElement(), "observation", observations);
    ASSERT_EQ(observations.size(), 3u);
    const char* const expected[] = {"false", "true", "false"};  // positive, denied, reported
    for (size_t i = 0; i < 3; ++i)
        EXPECT_STREQ(observations[i]->Attribute("negationInd"), expected[i]) << i;
    // The complaint's finding: its own qualifier, the HPI one, MEDCIN, ICD-9-CM.
    const tinyxml2::XMLElement* pCode = observations[0]->FirstChildElement("code");
    std::vector<std::string> children;
    // A qualifier is named by its value's displayName, a translation by its codeSystemName.
    for (const tinyxml2::XMLElement* p = pCode->FirstChildElement(); p != nullptr; p = p->NextSiblingElement())
        children.push_back(std::string(p->Name()) + ":" +
                           (p->FirstChildElement("value") != nullptr
                                ? p->FirstChildElement("value")->Attribute("displayName")
                                : p->Attribute("codeSystemName")));
    EXPECT_EQ(children, (std::vector<std::string>{"qualifier:headache", "qualifier:history of present illness",
                                                  "translation:MEDCIN", "translation:ICD9CM"}));
    // The review-of-systems findings carry the ROS qualifier and no translation.
    std::vector<const tinyxml2::XMLElement*> translations;
    // The search starts at the second observation's first child element.
    FindAll(observations[1]->FirstChildElement(), "translation", translations);
    EXPECT_TRUE(translations.empty());
}

TEST(CDADocumentTest, ScaleBandsAndParagraphBlanks)
{
    CqHL7MessageData d = DocumentData();
    // With bPercentOfMaximum set, the first scale's score is written as a percentage (">3%").
    d.body.scales[0].bPercentOfMaximum = true;
    d.body.categories[1].positive = "Ends in a blank. ";
    const std::string document = WriteCda(d);
    // Band lines are padded to fixed widths ("  0 -   2 : Minimal"), a paragraph's trailing blank
    // is kept, and a < in the comment text is escaped.
    for (const char* expected :
         {"  0 -   2 : Minimal", "  5 -   6 : Marked", ">3%</content>", ">Ends in a blank. </content>",
          ">She denied: shortness of breath. </content>", "Prefers mornings &lt;before 10&gt;"})
        EXPECT_NE(document.find(expected), std::string::npos) << expected;
}

TEST(CDADocumentTest, XmlTextIsUtf8WithoutForbiddenCharacters)
{
    struct Case {
        std::string in;
        std::string text;
        std::string escaped;
    };
    // ToXml drops every control byte but TAB, LF and CR, reads a string that is not valid UTF-8 as
    // Windows-1252, and drops the noncharacter U+FFFE (bytes EF BF BE); Escape does the same and
    // also escapes the five XML specials.
    const Case cases[] = {
        {"plain", "plain", "plain"},
        {"a\tb\nc\rd", "a\tb\nc\rd", "a\tb\nc\rd"},
        {std::string("a\x01\x08\x0B\x0C\x1F"
                     "b"),
         "ab", "ab"},
        {"Åsa Öberg", "Åsa Öberg", "Åsa Öberg"},
        {"caf\xE9", "café", "café"},  // not UTF-8: read as Windows-1252
        {"x\xEF\xBF\xBEy", "xy", "xy"},
        {"<&]]>'\"", "<&]]>'\"", "&lt;&amp;]]&gt;&apos;&quot;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CqXmlText::ToXml(c.in), c.text) << c.in;
        EXPECT_EQ(CqXmlText::Escape(c.in), c.escaped) << c.in;
    }
}

}  // namespace
