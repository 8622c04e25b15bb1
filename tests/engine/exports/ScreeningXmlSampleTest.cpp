// The screening XML document of the sample screening through QCreateReport,
// for every output type that writes it: xmllint reads each, also for a
// patient whose texts are hostile to XML; every embedded RTF narrative is
// read by unrtf; an instrumented factory counts the nested reports and
// checks that they all read the one screening of the report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CDAFixtures.h"
#include "SampleProvider.h"
#include "SampleScreening.h"
#include "exports/screeningxml/CqReportXML.h"
#include "exports/screeningxml/CqSOAPWareCategoryLevels.h"
#include "exports/screeningxml/CqSubReportFactory.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportItem.h"
#include "WithoutReportWriter.h"
#include "report/CqReportRouting.h"

namespace {

using namespace report_test;

// The fixed time the fake clock gives every test, so dates and ages written in the documents do
// not depend on when the tests run.
const COleDateTime kXmlScreeningTime(2026, 3, 9, 14, 5, 0);

// The output types that write the screening XML; the first test runs each of them for the sample
// and for the hostile patient, sixteen reports in all.
const char* const kXmlTypes[] = {"XML",    "CernerXML", "AmazingCharts", "SOAPWare",
                                 "Praxis", "MediNotes", "EncounterPRO",  "InteGreatICChart"};

// Counts the nested reports and checks each reads the parent's screening.
class CountingFactory : public CqSubReportFactory {
public:
    // Keeps a reference to the parent report, so the parent must outlive the factory; here both
    // live only inside one writer call.
    explicit CountingFactory(const CqReport& parent) : CqSubReportFactory(parent), m_parent(parent) {}
    // Read by the writer after WriteReport returns; both start at zero for each new factory.
    int m_nReports = 0;
    int m_nShared = 0;

protected:
    // Called once per nested report; a report counts as sharing when its screening data compares
    // equal, by operator ==, to the parent's.
    void OnSubReport(const CqReport& sub) override
    {
        ++m_nReports;
        if (sub.GetScreeningData() == m_parent.GetScreeningData())
            ++m_nShared;
    }

private:
    const CqReport& m_parent;
};

// Held through a shared_ptr so that the writer lambda, which may be copied when it is installed,
// still fills the one object the test reads.
struct Counts {
    int nReports = 0;
    int nShared = 0;
};

class ScreeningXmlSampleTest : public ::testing::Test {
protected:
    // The engine is set up once for the whole suite; a non-zero result stops every test of it.
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }

    // Runs one full screening in a fresh session, adds the provider, creates the report text from
    // the parameters and logs off. The session is logged off even when the report failed, so a
    // failing case does not leave it open for the next one; the text is returned as it came,
    // possibly empty.
    std::string Report(const Patient& patient, const std::string& parameters)
    {
        QHSESSION h = RunSampleScreening(patient);
        SetSampleProvider(h);
        int32_t erc = -1;
        const std::string text = CreateReport(h, parameters.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        QLogoff(h, &erc);
        return text;
    }

    // Declared before the scoped clock that holds it: members are destroyed in reverse order, so
    // the scoped clock is undone before the fake clock goes away.
    vexa::FakeClock m_clock{kXmlScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
};

// A patient whose texts hold the characters XML treats specially, a CDATA end "]]>", a byte
// outside UTF-8 and a control character, so the writers' escaping and cleaning are exercised in
// element text and in narratives alike.
Patient HostilePatient()
{
    Patient p;
    p.firstName = "Åsa & <Bo> O'Neil";
    p.lastName = std::string("Jo\x92s ]]> Berg");  // the apostrophe as typed in Windows-1252
    p.patientName = p.firstName + " " + p.lastName;
    p.patientId = "ID<&>'\"";
    // The hostile text sits in the first complaint, whose narrative the RTF test looks for after
    // unrtf reads it back.
    p.complaints = {{2001, std::string("head <pain> & ]]> \x01 worse"), "Headache"}, {2002, "cough", "Cough"}};
    return p;
}

std::string Parameters(const std::string& type)
{
    // Every report asks for the skipped and the asked questions, so those optional blocks are
    // written and checked too.
    return "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + type +
           "%><%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%><%{VEXA_PARAM_INCLUDE_QUESTIONS_ASKED}=1%>";
}

// The contents of every CDATA section of the element, joined where "]]>"
// split one.
std::vector<std::string> CDataOf(const std::string& text, const std::string& element)
{
    std::vector<std::string> out;
    const std::string open = "<" + element + ">";
    // Only start tags written exactly as "<element>" are taken, so a tag with attributes is not
    // matched; the search resumes one past the last hit.
    for (size_t p = text.find(open); p != std::string::npos; p = text.find(open, p + 1)) {
        // With no end tag, end is npos and substr takes the rest of the text.
        const size_t end = text.find("</" + element + ">", p);
        std::string inner = text.substr(p + open.size(), end - p - open.size());
        // A writer splits "]]>" across two sections as "]]]]><![CDATA[>"; joining them first lets
        // the first "<![CDATA[" and the last "]]>" bound one whole text. Example: "<![CDATA[a
        // ]]]]><![CDATA[> b]]>" becomes "<![CDATA[a ]]> b]]>", which gives "a ]]> b".
        vexa::Replace(inner, "]]]]><![CDATA[>", "]]>");
        const size_t s = inner.find("<![CDATA[");
        const size_t e = inner.rfind("]]>");
        // The 9 is the length of "<![CDATA["; an element without any CDATA adds nothing.
        if (s != std::string::npos && e != std::string::npos)
            out.push_back(inner.substr(s + 9, e - s - 9));
    }
    return out;
}

// unrtf's exit code and text of an RTF document.
int ReadRtf(const std::string& rtf, std::string& text)
{
    // The RTF goes to a temporary file and unrtf's text to a file next to it, which is read and
    // then removed; unrtf's error output is dropped. The return value is std::system's raw status,
    // so only 0 means success.
    cda_test::TempFile file("vexa-xml-rtf", rtf);
    const std::string out = file.Path() + ".txt";
    const int rc = std::system(("unrtf --text '" + file.Path() + "' >'" + out + "' 2>/dev/null").c_str());
    text = ReadFile(out);
    std::remove(out.c_str());
    return rc;
}

// Each of the eight types, for the sample and for the hostile patient, must start with the same
// declaration and root, be valid UTF-8 and pass xmllint. For the hostile patient the names must be
// escaped, the byte typed in Windows-1252 must arrive as &apos;, "]]>" in element text must become
// "]]&gt;" and the control character must be gone.
TEST_F(ScreeningXmlSampleTest, EveryTypeIsWellFormedAlsoForAHostilePatient)
{
    if (!cda_test::HasXmllint())
        GTEST_SKIP() << "xmllint is not installed";
    for (const char* type : kXmlTypes)
        for (const bool bHostile : {false, true}) {
            const std::string text = Report(bHostile ? HostilePatient() : Patient(), Parameters(type));
            const std::string what = std::string(type) + (bHostile ? " hostile" : " sample");
            // rfind at position 0 is a starts-with test; ASSERT ends the whole test at the first
            // type that fails it.
            ASSERT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Halvern_Screening", 0), 0u) << what;
            EXPECT_TRUE(vexa::IsValidUtf8(text)) << what;
            int rc = -1;
            const std::string messages = cda_test::RunXmllint("--noout", text, rc);
            EXPECT_EQ(rc, 0) << what << "\n" << messages;
            if (bHostile) {
                EXPECT_NE(text.find("<First_Name>Åsa &amp; &lt;Bo&gt; O&apos;Neil</First_Name>"), std::string::npos)
                    << what << "\n"
                    << text.substr(0, 2000);
                EXPECT_NE(text.find("<Last_Name>Jo&apos;s ]]&gt; Berg</Last_Name>"), std::string::npos) << what;
                EXPECT_EQ(text.find('\x01'), std::string::npos) << what;
            }
        }
}

TEST_F(ScreeningXmlSampleTest, SampleCarriesItsSectionsAndQuestions)
{
    // The sample report in plain XML must hold the provider that SetSampleProvider set, the age
    // against the fixed clock and each optional block asked for, among them the per-complaint
    // marker and an embedded RTF narrative.
    const std::string text = Report(Patient(), Parameters("XML"));
    for (const char* expected :
         {"<First_Name>Maria</First_Name>", "<Name>Ines Okafor</Name>", "<Location>North Clinic</Location>",
          "<Years>44</Years>", "<Chief_Complaint>", "SectionPerComplaint", "<Skipped_Questions>", "<Questions_Asked>",
          "<Positive_Narrative>", "<Medical_Codes>", "<RTF_Narrative><![CDATA[{\\rtf1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// The woman also tells of early heart disease in her family
// (data/kb/screening-xml.json).
Patient FamilyHistoryPatient()
{
    Patient p;
    // A second complaint and one more answer, given by their ids as the knowledge base file names
    // them.
    p.complaints.push_back({22875, "family history", "Family history"});
    p.moreAnswers[90103] = Yes;
    return p;
}

TEST_F(ScreeningXmlSampleTest, FamilyHistorySectionCarriesItsRtfNarrative)
{
    // Not per complaint, so the findings of the second complaint stay in
    // their own section.
    const std::string notPerComplaint = "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=0%>";
    const std::string xml = Report(FamilyHistoryPatient(), Parameters("XML") + notPerComplaint);
    // The level-2 section must exist and come after the level-1 HISTORY start tag that holds it.
    const size_t section = xml.find("<Family_History Level=\"2\">");
    ASSERT_NE(section, std::string::npos) << xml;
    EXPECT_LT(xml.find("<HISTORY Level=\"1\">"), section);
    // The section's RTF narrative must start before the section ends, so it belongs to this
    // section and not to a later one.
    const size_t rtf = xml.find("<RTF_Narrative><![CDATA[{\\rtf", section);
    EXPECT_LT(rtf, xml.find("</Family_History>", section)) << xml;
    EXPECT_NE(xml.find("<ID>642</ID>", section), std::string::npos);
    // The same patient written in the type with a narratives block must give exactly one CDATA
    // text for Family_History, and unrtf must read it; matching "eart disease" leaves the case of
    // the first letter open.
    const std::string soapware = Report(FamilyHistoryPatient(), Parameters("SOAPWare") + notPerComplaint);
    const std::vector<std::string> blocks = CDataOf(soapware, "Family_History");
    ASSERT_EQ(blocks.size(), 1u) << soapware;
    std::string plain;
    EXPECT_EQ(ReadRtf(blocks.front(), plain), 0);
    EXPECT_NE(plain.find("eart disease"), std::string::npos) << plain;
}

// For the two types with embedded RTF, every narrative of the hostile patient, the RTF_Narrative
// texts and the named blocks alike, must start as RTF and be read by unrtf. At least one of them
// must give back the hostile complaint text, so both the RTF escaping and the CDATA split come
// undone to the original.
TEST_F(ScreeningXmlSampleTest, EveryEmbeddedNarrativeIsReadableRtf)
{
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unrtf is not installed";
    for (const char* type : {"XML", "SOAPWare"}) {
        const std::string text = Report(HostilePatient(), Parameters(type));
        std::vector<std::string> blocks = CDataOf(text, "RTF_Narrative");
        for (const char* name : {"Subjective", "Inactive_Problems", "Family_History", "Social_History", "Tobacco",
                                 "Alcohol", "Surgical_History"})
            for (std::string& b : CDataOf(text, name))
                blocks.push_back(std::move(b));
        // An empty list would let the loop below pass without checking anything.
        EXPECT_FALSE(blocks.empty()) << type << "\n" << text;
        bool bComplaintSeen = false;
        for (const std::string& rtf : blocks) {
            EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << type << "\n" << rtf.substr(0, 200);
            std::string plain;
            EXPECT_EQ(ReadRtf(rtf, plain), 0) << type << "\n" << rtf;
            bComplaintSeen = bComplaintSeen || plain.find("head <pain> & ]]>") != std::string::npos;
        }
        EXPECT_TRUE(bComplaintSeen) << type;
    }
}

// The woman also answers the health risk appraisal
// (data/kb/health-risk-appraisal.json) and the check-up's question of who
// answers, with her mother (data/kb/visit-reason.json).
Patient AppraisalWithMotherPatient()
{
    Patient p;
    // Each answer is keyed by its question id; the trailing comments give what the chosen answer
    // means.
    p.complaints.push_back({24277, "health check", "Health risk appraisal"});
    p.complaints.push_back({24777, "check-up", "Check-up"});
    p.moreAnswers[91514] = 8011;  // 5 ft 6
    p.moreAnswers[91515] = 8027;  // 150 lb
    p.moreAnswers[91516] = 8040;  // three or four visits
    p.moreAnswers[91517] = Yes;   // smokes
    p.moreAnswers[91518] = No;
    p.moreAnswers[91520] = Yes;  // no seat belt
    p.moreAnswers[91521] = No;
    p.moreAnswers[91522] = Yes;  // stress
    p.moreAnswers[91523] = No;
    p.moreAnswers[92014] = 9510;  // her mother answers
    return p;
}

// Three filter settings with the health-risk block on. All levels give the whole block with its
// RTF narrative and the listed risks; high only leaves just the seat-belt risk, which then
// directly follows the version and closes the block; no level drops the block while the historian
// stays.
TEST_F(ScreeningXmlSampleTest, HealthRisksAndHistorianOfTheSample)
{
    const std::string hra = "<%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%>";
    struct Case {
        std::string parameters;
        std::vector<std::string> present, absent;
    };
    // Ends with the block's end tag, so wherever it is found the seat-belt risk is the last one
    // written.
    const std::string seatBelt =
        "<Health_Risk>\n<Name>{ZENTA}Vehicle Safety</Name>\n<Patient_Risk_Level>high</Patient_Risk_Level>\n"
        "<Patient_Total_Score>8</Patient_Total_Score>\n<Risk_Factor>\n<Name>Rides without a seat belt</Name>\n"
        "<Modifiable>yes</Modifiable>\n<Patient_Response>yes</Patient_Response>\n<Score>8</Score>\n"
        "</Risk_Factor>\n</Health_Risk>\n</Health_Risk_Assessment>\n";
    const std::string smoking =
        "<Health_Risk>\n<Name>{ZENTA}Risk Associated with Smoking</Name>\n"
        "<Patient_Risk_Level>average</Patient_Risk_Level>\n<Patient_Total_Score>6</Patient_Total_Score>\n"
        "<Risk_Factor>\n<Name>Smokes cigarettes</Name>\n<Modifiable>yes</Modifiable>\n"
        "<Patient_Response>yes</Patient_Response>\n<Score>6</Score>\n</Risk_Factor>\n</Health_Risk>\n";
    const std::string lowHeart =
        "<Health_Risk>\n<Name>Heart disease</Name>\n<Patient_Risk_Level>low</Patient_Risk_Level>\n";
    const Case cases[] = {
        {hra + "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH}=1%><%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE}=1%>"
               "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=1%>",
         {"\n\n<Health_Risk_Assessment>\n<Heading>Health Risk Assessment</Heading>\n<RTF_Narrative><![CDATA[{\\rtf",
          "<Description>Health Risk "
          "Assessment</Description>\n<Assessment_Version>1</Assessment_Version>\n<Health_Risk>",
          smoking, seatBelt, lowHeart,
          "\n\n<Historian>\n<Heading>Historian</Heading>\n<Narrative>mother</Narrative>\n</Historian>\n"},
         {}},
        {hra + "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH}=1%><%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE}=0%>"
               "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=0%>",
         {"<Assessment_Version>1</Assessment_Version>\n" + seatBelt},
         {"<Patient_Risk_Level>low</Patient_Risk_Level>", "<Patient_Risk_Level>average</Patient_Risk_Level>"}},
        {hra + "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH}=0%><%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE}=0%>"
               "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=0%>",
         {"<Narrative>mother</Narrative>"},
         {"<Health_Risk_Assessment>"}},
    };
    for (const Case& c : cases) {
        const std::string text = Report(AppraisalWithMotherPatient(), Parameters("XML") + c.parameters);
        // xmllint is optional here; the content checks run either way.
        if (cda_test::HasXmllint()) {
            int rc = -1;
            const std::string messages = cda_test::RunXmllint("--noout", text, rc);
            EXPECT_EQ(rc, 0) << messages;
        }
        for (const std::string& s : c.present)
            EXPECT_NE(text.find(s), std::string::npos) << c.parameters << "\n" << s << "\n" << text;
        for (const std::string& s : c.absent)
            EXPECT_EQ(text.find(s), std::string::npos) << c.parameters << "\n" << s;
        // The blocks stand between the report's start and the chief complaint.
        EXPECT_LT(text.find("<Narrative>mother</Narrative>"), text.find("<Chief_Complaint>"));
    }
    // The embedded narrative of the assessment is readable RTF.
    const std::string text = Report(AppraisalWithMotherPatient(), Parameters("XML") + cases[0].parameters);
    // The CDATA text of the block is its RTF narrative; exactly one is expected, and it is read
    // only when unrtf is installed.
    const std::vector<std::string> blocks = CDataOf(text, "Health_Risk_Assessment");
    ASSERT_EQ(blocks.size(), 1u);
    std::string plain;
    if (std::system("command -v unrtf >/dev/null 2>&1") == 0) {
        EXPECT_EQ(ReadRtf(blocks.front(), plain), 0);
    }
}

TEST_F(ScreeningXmlSampleTest, NestedReportsShareTheOneScreening)
{
    // Shared with the writer lambda, which fills it after each report.
    auto counts = std::make_shared<Counts>();
    const CqReportWriter counting = [counts](CqReport& r) {
        CountingFactory factory(r);
        // The usual XML writer runs with the counting factory, so every nested report it asks for
        // passes OnSubReport.
        CqReportXML().WriteReport(r, factory);
        counts->nReports = factory.m_nReports;
        counts->nShared = factory.m_nShared;
    };
    struct Case {
        const char* type;
        int nReports;
    };
    // Types that write per-section RTF ask for 16 nested reports and the narratives-block type
    // asks for 7, in either spelling; every one of them must share the screening.
    const Case cases[] = {{"XML", 16}, {"CernerXML", 16}, {"SOAPWare", 7}, {"soapware", 7}, {"InteGreatICChart", 16}};
    for (const Case& c : cases) {
        // Routes this type to the counting writer only for the life of one iteration; the counts
        // are reset before each report.
        const ScopedReportWriter writer(c.type, counting);
        *counts = Counts();
        Report(Patient(), Parameters(c.type));
        EXPECT_EQ(counts->nReports, c.nReports) << c.type;
        EXPECT_EQ(counts->nShared, c.nReports) << c.type;
    }
}

// Each short name's level and title after SetSOAPWareCategoryLevels: named categories move to
// fixed levels and keep their own titles, "history" in either case keeps its level and is titled
// "Past History", and family_history and Review_of_Systems stay as they were.
TEST(SOAPWareCategoryLevelsTest, LevelsAndTitleByShortName)
{
    struct Case {
        const char* shortName;
        int32_t nLevelBefore;
        int32_t nLevelAfter;
        const char* titleAfter;
    };
    const Case cases[] = {
        {"Tobacco_Use", 2, 1, "Tobacco_Use title"},
        {"Father", 3, 2, "Father title"},
        {"Bedroom_Environment", 5, 3, "Bedroom_Environment title"},
        {"history", 1, 1, "Past History"},
        {"HISTORY", 4, 4, "Past History"},
        {"family_history", 4, 4, "family_history title"},
        {"Review_of_Systems", 1, 1, "Review_of_Systems title"},
    };
    std::vector<std::unique_ptr<CqReportItem>> items;
    for (const Case& c : cases) {
        CqQSetCategory category;
        category.SetShortName(c.shortName);
        category.SetLevel(c.nLevelBefore);
        category.SetTitle(std::string(c.shortName) + " title");
        items.push_back(std::make_unique<CqReportItem>());
        items.back()->SetCategory(category);
    }
    SetSOAPWareCategoryLevels(items);
    // Items keep their order, so each one is compared with the case at its index.
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetCategory().GetLevel(), cases[i].nLevelAfter) << cases[i].shortName;
        EXPECT_EQ(items[i]->GetCategory().GetTitle(), cases[i].titleAfter) << cases[i].shortName;
    }
    // An empty list must be accepted as well.
    items.clear();
    SetSOAPWareCategoryLevels(items);
}

}  // namespace
