// The screening XML document on records filled directly: the nesting and
// pruning of the report sections, the patient's age, the SOAPware
// narratives block, escaping and names from outside, and "]]>" in an RTF
// text. Every document is read by xmllint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDAFixtures.h"
#include "HL7Fixtures.h"
#include "exports/CqExportEnvironment.h"
#include "exports/screeningxml/CqReportXML.h"
#include "exports/screeningxml/CqScreeningXmlSections.h"
#include "exports/screeningxml/CqSubReportFactory.h"
#include "exports/CqXmlText.h"
#include "report/CqReport.h"

namespace {

// Gives canned RTF texts and counts the reports it is asked for.
class CannedFactory : public CqSubReportFactory {
public:
    // Answers every sub-report request with the same RTF and records each template text asked for,
    // so a test can count the requests and check one of them by its position.
    explicit CannedFactory(const CqReport& parent, std::string rtf) : CqSubReportFactory(parent), m_rtf(std::move(rtf))
    {
    }
    std::string CreateSubReport(const std::string& templateText) override
    {
        m_templates.push_back(templateText);
        return m_rtf;
    }
    std::vector<std::string> m_templates;

private:
    std::string m_rtf;
};

// A section whose heading is its tag plus " heading"; an empty positive text marks a section
// without findings, which pruning may remove.
CqXmlSection Section(const std::string& tag, int32_t nLevel, const std::string& positive)
{
    CqXmlSection s;
    s.tag = tag;
    s.heading = tag + " heading";
    s.nLevel = nLevel;
    s.positive = positive;
    return s;
}

// The smallest data a document needs. At the start time the birth date gives 44 full years, since
// the June birthday is still ahead in March. The code id 1 equals the none code used below, so no
// code block is written.
CqScreeningXmlData MinimalData()
{
    CqScreeningXmlData data;
    data.outputType = "XML";
    data.startTime = COleDateTime(2026, 3, 9, 14, 5, 7);
    data.firstName = "Maria";
    data.lastName = "Lindqvist";
    data.nGender = 2;
    data.birthDate = COleDateTime(1981, 6, 15, 0, 0, 0);
    data.chiefComplaintHeading = "Chief Complaint";
    data.chiefComplaintNarrative = "45 year old female: headache.";
    data.chiefComplaintCode.nId = 1;
    data.sections = {Section("History_of_Present_Illness", 1, "Headache for a week.")};
    return data;
}

// Fills the narratives through a canned factory, first the RTF narratives and then the narratives
// block, and writes the document; every test here builds in this order before WriteDocument.
std::string Write(const CqScreeningXmlData& data, const std::string& rtf = "{\\rtf1 x}")
{
    CqReport parent;
    CannedFactory factory(parent, rtf);
    CqReportXML xml;
    xml.BuildRtfNarratives(data, factory);
    xml.BuildSOAPWareNarratives(data, factory);
    return xml.WriteDocument(data);
}

void ExpectWellFormed(const std::string& text, const std::string& what)
{
    // Without xmllint the check passes silently, so the other expectations still run.
    if (!cda_test::HasXmllint())
        return;
    int rc = -1;
    const std::string messages = cda_test::RunXmllint("--noout", text, rc);
    EXPECT_EQ(rc, 0) << what << "\n" << messages << "\n" << text;
}

// Pruning drops a section without findings unless a later, deeper section with findings nests in
// it, and drops every level-0 section. The tree then nests each section inside the nearest earlier
// one of lower level. Example 1,2,2,1: B and C close inside A, and D is A's sibling.
TEST(ScreeningXmlTest, SectionsArePrunedAndNestedByLevel)
{
    struct Case {
        const char* name;
        std::vector<CqXmlSection> sections;
        std::string expected;
    };
    const Case cases[] = {
        {"1,2,2,1: two children inside the first, the last a sibling",
         {Section("A", 1, "a"), Section("B", 2, "b"), Section("C", 2, "c"), Section("D", 1, "d")},
         "<A Level=\"1\"><B Level=\"2\"></B><C Level=\"2\"></C></A><D Level=\"1\"></D>"},
        {"1,2,3,1 with empty 2 and 3: both pruned",
         {Section("A", 1, "a"), Section("B", 2, ""), Section("C", 3, ""), Section("D", 1, "d")},
         "<A Level=\"1\"></A><D Level=\"1\"></D>"},
        {"an empty 2 before a 3 with findings stays as its parent",
         {Section("A", 1, "a"), Section("B", 2, ""), Section("C", 3, "c")},
         "<A Level=\"1\"><B Level=\"2\"><C Level=\"3\"></C></B></A>"},
        {"0,1,1,2: the level-0 item goes, the last nests in the third",
         {Section("R", 0, "r"), Section("A", 1, "a"), Section("B", 1, "b"), Section("C", 2, "c")},
         "<A Level=\"1\"></A><B Level=\"1\"><C Level=\"2\"></C></B>"},
    };
    for (const Case& c : cases) {
        std::vector<CqXmlSection> sections = c.sections;
        CqScreeningXmlSections::PruneSections(sections);
        // Not per complaint, with no HPI tag and an empty last argument.
        const std::string text = CqScreeningXmlSections::WriteSectionTree(sections, false, "", {});
        // Only the start and end tags, in order.
        std::string tags;
        // Keeps only the section tags by skipping heading, narratives and positive-narrative
        // elements, start and end tags alike.
        for (size_t p = text.find('<'); p != std::string::npos; p = text.find('<', p + 1)) {
            const size_t e = text.find('>', p);
            const std::string tag = text.substr(p, e + 1 - p);
            // Strips "<" or "</" so that start and end tags are tested against the same prefixes.
            const std::string bare = tag.substr(tag[1] == '/' ? 2 : 1);
            if (bare.rfind("Heading", 0) == 0 || bare.rfind("Narratives", 0) == 0 ||
                bare.rfind("Positive_Narrative", 0) == 0)
                continue;
            tags += tag;
        }
        EXPECT_EQ(tags, c.expected) << c.name << "\n" << text;
        // Wrapped in one root, since a tree with siblings at its top level has several.
        ExpectWellFormed("<r>" + text + "</r>", c.name);
    }
}

// A tag starting with "complaint:", in either case, becomes a Complaint element whose Category is
// the rest of the tag. A %d or %D in a heading becomes the running complaint number, 1 and then 2,
// and the quotes are escaped.
TEST(ScreeningXmlTest, ComplaintSectionsAndNumberedHeadings)
{
    std::vector<CqXmlSection> sections = {Section("HPI", 1, ""), Section("complaint:Headache", 2, "a"),
                                          Section("Complaint:Cough", 2, "b")};
    sections[1].heading = "#%d. \"headache\"";
    sections[2].heading = "#%D. \"cough\"";
    const std::string plain = CqScreeningXmlSections::WriteSectionTree(sections, false, "HPI", {});
    EXPECT_NE(plain.find("<Complaint Level=\"2\" Category=\"Headache\">\n<Heading>#1. &quot;headache&quot;</Heading>"),
              std::string::npos)
        << plain;
    EXPECT_NE(plain.find("<Complaint Level=\"2\" Category=\"Cough\">\n<Heading>#2. "), std::string::npos) << plain;
    EXPECT_NE(plain.find("<HPI Level=\"1\">"), std::string::npos);
    // The HPI tag is matched in any case: given as "hpi", it still marks the HPI start tag as one
    // section per complaint.
    const std::string perComplaint = CqScreeningXmlSections::WriteSectionTree(sections, true, "hpi", {});
    EXPECT_NE(perComplaint.find("<HPI Level=\"1\" SectionPerComplaint=\"1\">"), std::string::npos) << perComplaint;
}

// Hostile values in a whole document: names escaped, the Windows-1252 byte written as &apos; and
// the control byte dropped, an empty location leaving out its element, invalid tags made valid, an
// escaped Category attribute, and an RTF text with "]]>" split across two CDATA sections.
TEST(ScreeningXmlTest, InvalidNamesAndHostileValuesStayWellFormed)
{
    CqScreeningXmlData data = MinimalData();
    data.firstName = "A&B <C> O'Neil";
    data.middleName = std::string("Jo\x92s ]]> \x01");  // typed in Windows-1252
    data.lastName = "Øberg";
    data.providerLocation = "";
    data.sections.push_back(Section("2nd Visit/Notes", 1, "x < y"));
    data.sections.push_back(Section("Complaint:Head \"ache\" & <pain>", 1, "z"));
    const std::string text = Write(data, "{\\rtf1 a ]]> b}");
    ExpectWellFormed(text, "hostile");
    EXPECT_NE(text.find("<First_Name>A&amp;B &lt;C&gt; O&apos;Neil</First_Name>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Middle_Name>Jo&apos;s ]]&gt; </Middle_Name>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Last_Name>Øberg</Last_Name>"), std::string::npos);
    EXPECT_EQ(text.find("<Location>"), std::string::npos);
    // The leading digit gets an underscore in front, and the space and the slash become
    // underscores.
    EXPECT_NE(text.find("<_2nd_Visit_Notes Level=\"1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("Category=\"Head &quot;ache&quot; &amp; &lt;pain&gt;\""), std::string::npos) << text;
    // "]]>" becomes "]]]]><![CDATA[>": the first section ends after "]]" and the next one starts
    // with ">".
    EXPECT_NE(text.find("<![CDATA[{\\rtf1 a ]]]]><![CDATA[> b}]]>"), std::string::npos) << text;
}

// Valid names pass unchanged, non-ASCII letters included. Each invalid character becomes an
// underscore, a leading digit gets one in front and an empty name becomes "_"; bChanged is set on
// any change, for example "<x>" gives "_x_".
TEST(ScreeningXmlTest, NamesFromOutsideAreMadeValid)
{
    struct Case {
        const char* in;
        const char* out;
        bool bChanged;
    };
    const Case cases[] = {
        {"Family_History", "Family_History", false},
        {"Rökning", "Rökning", false},
        {"a b:c", "a_b_c", true},
        {"9lives", "_9lives", true},
        {"", "_", true},
        {"<x>", "_x_", true},
    };
    for (const Case& c : cases) {
        bool bChanged = false;
        EXPECT_EQ(CqXmlText::ToElementName(c.in, bChanged), c.out) << c.in;
        EXPECT_EQ(bChanged, c.bChanged) << c.in;
    }
}

// The age is counted from the birth date to the start time of MinimalData. A birth 29 months
// earlier gives Years 0 and Months 29; exactly 40 years earlier gives 40 and 0; a birth after the
// start gives zeros, not a negative age. An invalid birth date writes the frozen environment's
// date as DOB and an age of zero.
TEST(ScreeningXmlTest, BirthDateGivesTheAge)
{
    struct Case {
        const char* name;
        COleDateTime birth;
        const char* age;
        const char* dob;
    };
    // A date whose status is invalid, the case of no birth date.
    const COleDateTime invalid = [] {
        COleDateTime d;
        d.SetStatus(COleDateTime::invalid);
        return d;
    }();
    const Case cases[] = {
        {"29 months", COleDateTime(2023, 10, 9, 0, 0, 0), "<Years>0</Years>\n<Months>29</Months>",
         "<Year>2023</Year>\n<Month>10</Month>\n<Day>09</Day>"},
        {"40 years", COleDateTime(1986, 3, 9, 0, 0, 0), "<Years>40</Years>\n<Months>0</Months>", "<Year>1986</Year>"},
        {"born after the start", COleDateTime(2026, 4, 1, 0, 0, 0), "<Years>0</Years>\n<Months>0</Months>",
         "<Year>2026</Year>\n<Month>04</Month>"},
        {"no birth date: today", invalid, "<Years>0</Years>\n<Months>0</Months>",
         "<Year>2024</Year>\n<Month>01</Month>\n<Day>05</Day>"},
    };
    // The frozen environment is in force for the whole loop and is restored when scoped goes out
    // of scope.
    hl7_test::FrozenEnvironment environment;
    CqScopedExportEnvironment scoped(environment);
    for (const Case& c : cases) {
        CqScreeningXmlData data = MinimalData();
        data.birthDate = c.birth;
        const std::string text = Write(data);
        EXPECT_NE(text.find(std::string("<Age>\n") + c.age + "\n</Age>"), std::string::npos) << c.name << "\n" << text;
        EXPECT_NE(text.find(std::string("<DOB>\n") + c.dob), std::string::npos) << c.name << "\n" << text;
    }
}

// With only the fixed fields set, none of the optional blocks and no code ID appear, and the chief
// complaint carries the canned RTF before its plain narrative.
TEST(ScreeningXmlTest, MinimalDocumentHoldsOnlyTheFixedParts)
{
    const std::string text = Write(MinimalData());
    ExpectWellFormed(text, "minimal");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Halvern_Screening xmlns=\"", 0), 0u);
    for (const char* absent : {"<Care_Plan>", "<Health_Risk_Assessment>", "<Historian>", "<Self_Assessment_Scales>",
                               "<Skipped_Questions>", "<Questions_Asked>", "<SOAPWare_RTF_Narratives>", "<ID>"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_NE(text.find("<Chief_Complaint>\n<Heading>Chief Complaint</Heading>\n<RTF_Narrative><![CDATA[{\\rtf1 x}]]>"
                        "</RTF_Narrative><Narrative>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<Gender>0</Gender>"), std::string::npos);
    EXPECT_NE(text.find("</Report>\n</Halvern_Screening>"), std::string::npos);
}

// Output types differ in what they ask for and write. XML asks for 16 sub-reports and writes
// RTF_Narrative elements; both spellings of the narratives-block type ask for 7 and write no
// RTF_Narrative. With the plain canned text that block stays empty, while the underlined text
// lands in Subjective as one CDATA section.
TEST(ScreeningXmlTest, NarrativesPerOutputType)
{
    struct Case {
        const char* type;
        const char* rtf;
        size_t nReports;
        const char* expected;
    };
    const Case cases[] = {
        {"XML", "{\\rtf1 x}", 16, "<RTF_Narrative>"},
        {"soapware", "{\\rtf1 plain}", 7, "\n<SOAPWare_RTF_Narratives>\n</SOAPWare_RTF_Narratives>\n</Report>"},
        {"SOAPWare", "{\\rtf1 \\ul H\\ulnone}", 7,
         "\n<Subjective>\n<![CDATA[{\\rtf1 \\ul H\\ulnone}]]>\n</Subjective>"},
    };
    for (const Case& c : cases) {
        CqScreeningXmlData data = MinimalData();
        data.outputType = c.type;
        CqReport parent;
        CannedFactory factory(parent, c.rtf);
        CqReportXML xml;
        xml.BuildRtfNarratives(data, factory);
        xml.BuildSOAPWareNarratives(data, factory);
        const std::string text = xml.WriteDocument(data);
        EXPECT_EQ(factory.m_templates.size(), c.nReports) << c.type;
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.type << "\n" << text;
        ExpectWellFormed(text, c.type);
        if (data.IsSOAPWare()) {
            EXPECT_EQ(text.find("<RTF_Narrative>"), std::string::npos);
            // The fifth request asks for the tobacco-use data in RTF form, with the screening date
            // written without its century.
            EXPECT_EQ(factory.m_templates[4],
                      "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=SOAPWareRTF%><%{VEXA_DATA_SCREENING_DATE}=DATENOCENTURY%>"
                      "<%{VEXA_DATA_TOBACCO_USE}=ALL%>");
        }
    }
}

// The optional health-risk, historian and chief-complaint code blocks, byte
// for byte: risks filtered by their level, escaped names, the score of a
// factor and the MediNotes code written unless it is the "None" code.
TEST(ScreeningXmlTest, HealthRisksHistorianAndComplaintCode)
{
    // Risks are given in this order and keep it when filtered. The second factor is not modifiable
    // and has an empty response, so its Patient_Response element is left out.
    CqXmlHealthRisk heart{
        "Heart <disease> & stroke", "high", 14, {{"Smoking", true, "Yes, daily", 8}, {"Age", false, "", 0}}};
    // A risk without factors writes only its name, level and score.
    CqXmlHealthRisk falls{"Falls", "low", 2, {}};
    CqXmlHealthRisk diabetes{"Diabetes", "average", 5, {{"Weight", true, "150 lb", 5}}};
    const std::string hraHead =
        "\n\n<Health_Risk_Assessment>\n<Heading>Health Risk Assessment</Heading>\n"
        "<RTF_Narrative><![CDATA[{\\rtf1 x}]]></RTF_Narrative>"
        "<Description>Health Risk Assessment</Description>\n<Assessment_Version>1</Assessment_Version>\n";
    const std::string heartXml =
        "<Health_Risk>\n<Name>Heart &lt;disease&gt; &amp; "
        "stroke</Name>\n<Patient_Risk_Level>high</Patient_Risk_Level>\n"
        "<Patient_Total_Score>14</Patient_Total_Score>\n"
        "<Risk_Factor>\n<Name>Smoking</Name>\n<Modifiable>yes</Modifiable>\n<Patient_Response>Yes, daily"
        "</Patient_Response>\n<Score>8</Score>\n</Risk_Factor>\n"
        "<Risk_Factor>\n<Name>Age</Name>\n<Modifiable>no</Modifiable>\n<Score>0</Score>\n</Risk_Factor>\n"
        "</Health_Risk>\n";
    const std::string fallsXml =
        "<Health_Risk>\n<Name>Falls</Name>\n<Patient_Risk_Level>low</Patient_Risk_Level>\n"
        "<Patient_Total_Score>2</Patient_Total_Score>\n</Health_Risk>\n";
    const std::string diabetesXml =
        "<Health_Risk>\n<Name>Diabetes</Name>\n<Patient_Risk_Level>average</Patient_Risk_Level>\n"
        "<Patient_Total_Score>5</Patient_Total_Score>\n<Risk_Factor>\n<Name>Weight</Name>\n"
        "<Modifiable>yes</Modifiable>\n<Patient_Response>150 lb</Patient_Response>\n<Score>5</Score>\n"
        "</Risk_Factor>\n</Health_Risk>\n";
    const std::string hraEnd = "</Health_Risk_Assessment>\n";
    struct Case {
        const char* name;
        bool bOn, bHigh, bAverage, bLow;
        std::string historian;
        CqXmlMediNotesCode code;
        std::string expected;  // from the end of Report's start tag to Chief_Complaint
    };
    const CqXmlMediNotesCode none{1, "", "", "", ""};
    // The level flags filter risks by their level text. With the block switched off, or with no
    // level chosen, nothing is written, not even an empty block; the historian follows the block
    // and is escaped.
    const Case cases[] = {
        {"all levels", true, true, true, true, "", none, hraHead + heartXml + fallsXml + diabetesXml + hraEnd},
        {"high and low", true, true, false, true, "", none, hraHead + heartXml + fallsXml + hraEnd},
        {"average only", true, false, true, false, "", none, hraHead + diabetesXml + hraEnd},
        {"no level", true, false, false, false, "", none, ""},
        {"switched off", false, true, true, true, "", none, ""},
        {"historian", false, false, false, false, "Aunt <Eva> & friend", none,
         "\n\n<Historian>\n<Heading>Historian</Heading>\n<Narrative>Aunt &lt;Eva&gt; &amp; friend</Narrative>\n"
         "</Historian>\n"},
        {"both", true, false, false, true, "mother", none,
         hraHead + fallsXml + hraEnd +
             "\n\n<Historian>\n<Heading>Historian</Heading>\n<Narrative>mother</Narrative>\n</Historian>\n"},
    };
    for (const Case& c : cases) {
        CqScreeningXmlData data = MinimalData();
        data.bHealthRisks = c.bOn;
        data.bRiskHigh = c.bHigh;
        data.bRiskAverage = c.bAverage;
        data.bRiskLow = c.bLow;
        data.healthRisks = {heart, falls, diabetes};
        data.historian = c.historian;
        data.chiefComplaintCode = c.code;
        const std::string text = Write(data);
        ExpectWellFormed(text, c.name);
        // 8 is the length of "<Report>"; the slice runs up to the blank line before
        // Chief_Complaint.
        const size_t begin = text.find("<Report>") + 8;
        const size_t end = text.find("\n\n<Chief_Complaint>");
        ASSERT_NE(end, std::string::npos) << c.name << "\n" << text;
        EXPECT_EQ(text.substr(begin, end - begin), c.expected) << c.name;
    }
    // The first complaint's MediNotes code closes the chief complaint,
    // unless it is the "None" code; a screening without complaints has an
    // empty one.
    struct CodeCase {
        CqXmlMediNotesCode code;
        std::string expected;
    };
    // A real code writes all four fields escaped; id -1, the case of no complaints, writes them
    // empty; the none code with id 1 writes no block at all.
    const CodeCase codeCases[] = {
        {{4711, "4711", "Complaint", "Head <pain> & 'ache'", "\"severe\""},
         "</Narrative>\n<MediNotes_Code>\n<ObjectID>4711</ObjectID>\n<ObjectType>Complaint</ObjectType>\n"
         "<ObjectText>Head &lt;pain&gt; &amp; &apos;ache&apos;</ObjectText>\n"
         "<ObjectChoice>&quot;severe&quot;</ObjectChoice>\n</MediNotes_Code>\n</Chief_Complaint>"},
        {{-1, "", "", "", ""},
         "</Narrative>\n<MediNotes_Code>\n<ObjectID></ObjectID>\n<ObjectType></ObjectType>\n"
         "<ObjectText></ObjectText>\n<ObjectChoice></ObjectChoice>\n</MediNotes_Code>\n</Chief_Complaint>"},
        {none, "</Narrative>\n</Chief_Complaint>"},
    };
    for (const CodeCase& c : codeCases) {
        CqScreeningXmlData data = MinimalData();
        data.chiefComplaintCode = c.code;
        const std::string text = Write(data);
        ExpectWellFormed(text, c.code.objectId);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.code.nId << "\n" << text;
    }
}

}  // namespace
