// The encounter XML for the practice system: the mapping rules, the
// defaults, the scale findings, UTF-8 and number text under a comma locale,
// every document read back by xmllint and iconv, and the unmapped-codes
// file.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "exports/practice/CqSageIntergyWriter.h"

namespace {

namespace fs = std::filesystem;

const COleDateTime kSageGeneratedAt(2026, 3, 9, 14, 30, 15);

std::string SageTempPath(const std::string& name)
{
    return (fs::temp_directory_path() / ("vexa-sage-" + std::to_string(::getpid()) + "-" + name)).string();
}

// Exit code of a reader run on the text saved to a file.
int SageReadBack(const std::string& text, const std::string& command)
{
    const std::string file = SageTempPath("doc.xml");
    std::ofstream(file, std::ios::binary) << text;
    const int rc = std::system((command + " '" + file + "' >/dev/null 2>&1").c_str());
    fs::remove(file);
    return rc;
}

void SageExpectReadable(const std::string& xml)
{
    EXPECT_EQ(SageReadBack(xml, "xmllint --noout"), 0) << xml;
    EXPECT_EQ(SageReadBack(xml, "iconv -f UTF-8 -t UTF-8"), 0) << xml;
}

CqSageMedcinRecord SageRecord(int32_t nRecordId, int32_t nMedcinId)
{
    CqSageMedcinRecord m;
    m.nRecordId = nRecordId;
    m.nMedcinId = nMedcinId;
    return m;
}

CqSagePEDCode SagePed(int32_t nId, const std::string& text, bool bFinding, std::optional<CqSageMedcinRecord> medcin)
{
    return {nId, text, bFinding, std::move(medcin)};
}

CqSageItem SageItem(int32_t nQSetId, int32_t nQuestionId, int32_t nAnswerId, bool bRos, std::vector<CqSagePEDCode> peds,
                    bool bHasPEDCodes = true)
{
    CqSageItem item;
    item.nSequence = nQuestionId % 100;
    item.nQSetId = nQSetId;
    item.nQuestionId = nQuestionId;
    item.nAnswerId = nAnswerId;
    item.bReviewOfSystems = bRos;
    item.bHasPEDCodes = bHasPEDCodes;
    item.pedCodes = std::move(peds);
    return item;
}

CqSageIntergyData SageFixture()
{
    CqSageIntergyData d;
    d.documentSource = "Zoruduro";
    d.providerId = "DR-0042";
    d.patientId = "MRN-0045";
    d.patientGuid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    d.startTime = COleDateTime(2026, 3, 9, 14, 5, 0);
    d.bKnowledgeBase = true;
    CqSageMedcinRecord fever = SageRecord(77, 1419);
    fever.dDuration = 2.5;
    fever.durationUnit = "D";
    fever.prefix = "H";
    fever.note = "feels hot & shivery";
    CqSageMedcinRecord cough = SageRecord(78, 1462);
    cough.ros = "N";
    cough.dValue = 38.25;
    cough.valueUnit = "C";
    cough.episode = "I";
    cough.dLastFrom = 2;
    cough.lastFromUnit = "W";
    d.items = {
        SageItem(2001, 2101, 1, true, {SagePed(501, "Finding=Fever", true, fever)}),
        // Reaches the same MEDCIN record: written once.
        SageItem(2001, 2102, 41, true, {SagePed(502, "Finding=Fever | Duration=days", true, fever)}),
        SageItem(2002, 2201, 1, false, {SagePed(503, "Finding=Cough", true, cough)}),
        SageItem(2002, 2202, 2, false, {}, false),
        SageItem(
            2002, 2203, 1, false,
            {SagePed(504, "Finding=Wheeze", false, std::nullopt), SagePed(505, "Finding=Rattle", true, std::nullopt)}),
    };
    d.scales = {{"1.5.255.2.1", 14}, {"1.5.999.1", 3}};
    return d;
}

TEST(SageIntergyV2, MappingRulesAndScaleFindings)
{
    CqSageIntergyData d = SageFixture();
    CqSageIntergyWriter writer(d);
    const std::string xml = writer.WriteEncounterV2(kSageGeneratedAt);
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><document "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:ps=\"http://www.intergy.com/Intergy/encounter/XMLSchema.xsd IntergyXMLSchema.xsd\">"
        "<documentSource>Zoruduro</documentSource><!--Report version: 2--><!--Report generated: 20260309_143015-->"
        "<practices><practice><practiceCode>DR-0042</practiceCode><patients><patient patientNumber=\"MRN-0045\">"
        "<encounters><encounter sourceEncounter=\"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}\">"
        "<!--Interview start date: 20260309140500--><findings>"
        "<finding><medcinId>1419</medcinId><prefix>H</prefix><duration><unit>D</unit><value>2.5</value></duration>"
        "<ros>Y</ros><note>feels hot &amp; shivery</note></finding>"
        "<finding><medcinId>1462</medcinId><value>38.25</value><episode><occurType>I</occurType><lastFrom><unit>W</"
        "unit>"
        "<value>2</value></lastFrom></episode><ros>N</ros><unit>C</unit></finding>"
        "</findings><finding><!--Patient Health Questionnaire (PHQ-9)--><medcinId>1000004436</medcinId>"
        "<value>14</value></finding></encounter></encounters></patient></patients></practice></practices></document>";
    EXPECT_EQ(xml, expected);
    const std::vector<std::string> notes = {
        "NO PEDCODE: idQSet=2002, idQuestion=2202, idAnswer=2",
        "NO MEDICAL FINDING: idPEDCode=504, PEDCode=Finding=Wheeze, idQSet=2002, idQuestion=2203, idAnswer=1"};
    EXPECT_EQ(writer.GetUnmappedNotes(), notes);
    SageExpectReadable(xml);
}

TEST(SageIntergyV2, DefaultsIdsAndNoKnowledgeBase)
{
    CqSageIntergyData d = SageFixture();
    d.documentSource.clear();
    d.providerId.clear();
    d.patientId.clear();
    d.bOutputIds = true;
    CqSageIntergyWriter writer(d);
    std::string xml = writer.WriteEncounterV2(kSageGeneratedAt);
    EXPECT_NE(xml.find("<documentSource>CVL</documentSource>"), std::string::npos);
    EXPECT_NE(xml.find("<practiceCode>MMC</practiceCode>"), std::string::npos);
    EXPECT_NE(xml.find("patientNumber=\"10\""), std::string::npos);
    EXPECT_NE(xml.find("<note>feels hot &amp; shivery[{Seq=1}{QSetID=2001}{QuestionID=2101}{AnswerID=1}"
                       "{MedcinNumber=1419}]</note>"),
              std::string::npos);
    EXPECT_NE(xml.find("<note>[{Seq=1}{QSetID=2002}{QuestionID=2201}{AnswerID=1}{MedcinNumber=1462}]</note>"),
              std::string::npos);

    d.bKnowledgeBase = false;
    d.scales.clear();
    CqSageIntergyWriter bare(d);
    xml = bare.WriteEncounterV2(kSageGeneratedAt);
    EXPECT_NE(xml.find("<findings/></encounter>"), std::string::npos) << xml;
    EXPECT_TRUE(bare.GetUnmappedNotes().empty());
    SageExpectReadable(xml);
}

TEST(SageIntergyV2, NonAsciiAndControlCharactersGiveUtf8)
{
    CqSageIntergyData d = SageFixture();
    d.patientId = "\xC5sa-\xF6\x01";                   // Windows-1252 bytes and a control character
    d.providerId = "Dr. M\xC3\xBCller\x0B";            // already UTF-8
    d.items[0].pedCodes[0].medcin->note = "a<b>\x1F";  // markup and a control character
    const std::string xml = CqSageIntergyWriter(d).WriteEncounterV2(kSageGeneratedAt);
    EXPECT_NE(xml.find("patientNumber=\"\xC3\x85sa-\xC3\xB6\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<practiceCode>Dr. M\xC3\xBCller</practiceCode>"), std::string::npos);
    EXPECT_NE(xml.find("<note>a&lt;b&gt;</note>"), std::string::npos);
    SageExpectReadable(xml);
}

TEST(SageIntergyV2, NumbersIgnoreTheProcessLocale)
{
    // A station under a comma locale; built here when the machine lacks one.
    const std::string dir = SageTempPath("locales");
    fs::create_directories(dir);
    const char* names[] = {"de_DE.UTF-8", "sv_SE.UTF-8", "cs_CZ.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            chosen = name;
            break;
        }
    if (chosen == nullptr &&
        std::system(("localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1").c_str()) == 0) {
        ::setenv("LOCPATH", dir.c_str(), 1);
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr)
            chosen = "de_DE.UTF-8";
    }
    if (chosen == nullptr) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no comma locale could be set up";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 2.5);
    EXPECT_STREQ(probe, "2,5") << chosen;
    const std::string xml = CqSageIntergyWriter(SageFixture()).WriteEncounterV2(kSageGeneratedAt);
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
    fs::remove_all(dir);
    EXPECT_NE(xml.find("<value>2.5</value>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<value>38.25</value>"), std::string::npos);
    EXPECT_EQ(xml.find("2,5"), std::string::npos);
}

TEST(SageIntergyV2, UnmappedNotesAppendWholeLines)
{
    const std::string file = SageTempPath("unmapped.txt");
    std::ofstream(file, std::ios::binary) << "20260101000000\tearlier\n";
    EXPECT_TRUE(CqSageIntergyWriter::AppendUnmappedNotes(file, "20260309143015", {"NO PEDCODE: a", "NO PEDCODE: b"}));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "20260101000000\tearlier\n20260309143015\tNO PEDCODE: a\n20260309143015\tNO PEDCODE: b\n");
    fs::remove(file);
    EXPECT_FALSE(CqSageIntergyWriter::AppendUnmappedNotes(SageTempPath("missing-folder/x.txt"), "t", {"n"}));
}

// The fixture with what the first layout reads: the same five answers
// mapped through PED-code-to-term entries.
CqSageIntergyData SageFixtureV1()
{
    CqSageIntergyData d = SageFixture();
    d.bTermMap = true;
    auto v1 = [](CqSageItem& item, const std::string& title, bool bPositive, const std::string& ped,
                 const std::string& timing, std::vector<CqSageTerm> terms) {
        item.categoryTitle = title;
        item.bPositive = bPositive;
        item.bWorkingCopy = !ped.empty();
        item.pedText = ped;
        item.bTiming = !timing.empty();
        item.timingText = timing;
        item.terms = std::move(terms);
    };
    v1(d.items[0], "Head", true, "Finding=Fever", "", {{1419, "H", "feels hot & shivery"}});
    // The same MEDCIN code again: the first layout writes it again.
    v1(d.items[1], "Head", true, "Finding=Fever | Duration=duration 2 to 3 days", "duration 2 to 3 days",
       {{1419, "", "fever for days"}});
    // A term without a MEDCIN id keeps the previous term's prefix and note.
    v1(d.items[2], "Chest -- lungs", false, "Finding=Cough | Duration=duration 5 days", "duration 5 days",
       {{1462, "", "dry cough"}, {0, "X", "ignored"}});
    // No PED properties: the HV code's free-text term.
    v1(d.items[3], "Chest -- lungs", false, "", "", {{112344, "", "wheezing at night"}});
    // PED properties and no term: a note, no finding.
    v1(d.items[4], "Chest -- lungs", true, "Finding=Rattle", "", {});
    return d;
}

TEST(SageIntergyV1, MappingRulesAndScaleFindings)
{
    const CqSageIntergyData d = SageFixtureV1();
    CqSageIntergyWriter writer(d);
    const std::string xml = writer.WriteEncounterV1();
    const std::string cough = "<!--Chest - - lungs, Finding=Cough | Duration=duration 5 days-->";
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><document "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:ps=\"http://www.intergy.com/Intergy/encounter/XMLSchema.xsd IntergyXMLSchema.xsd\">"
        "<documentSource>Zoruduro</documentSource>"
        "<practices><practice><practiceCode>DR-0042</practiceCode><patients><patient patientNumber=\"MRN-0045\">"
        "<encounters><encounter sourceEncounter=\"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}\">"
        "<!--Interview start date: 20260309140500--><findings>"
        "<finding><!--Head, Finding=Fever--><medcinId>1419</medcinId><ros>Y</ros><prefix>H</prefix>"
        "<result>A</result><note>feels hot &amp; shivery</note></finding>"
        "<finding><!--Head, Finding=Fever | Duration=duration 2 to 3 days--><medcinId>1419</medcinId><ros>Y</ros>"
        "<result>A</result><episode><occurType>I</occurType><lastFrom><unit>D</unit><value>2</value></lastFrom>"
        "<lastTo><unit>D</unit><value>3</value></lastTo></episode><note>fever for days</note></finding>"
        "<finding>" +
        cough +
        "<medcinId>1462</medcinId><result>N</result><duration><unit>D</unit><value>5</value></duration>"
        "<note>dry cough</note></finding>"
        "<finding>" +
        cough +
        "<medcinId>Finding=Cough | Duration=duration 5 days</medcinId><result>N</result>"
        "<duration><unit>D</unit><value>5</value></duration><note>dry cough</note></finding>"
        "<finding><!--Chest - - lungs, --><medcinId>112344</medcinId><result>N</result>"
        "<note>wheezing at night</note></finding>"
        "</findings><finding><!--Patient Health Questionnaire (PHQ-9)--><medcinId>1000004436</medcinId>"
        "<value>14</value></finding></encounter></encounters></patient></patients></practice></practices></document>";
    EXPECT_EQ(xml, expected);
    EXPECT_EQ(writer.GetUnmappedNotes(), std::vector<std::string>{"Finding=Rattle"});
    SageExpectReadable(xml);
}

TEST(SageIntergyV1, SharedMedcinRecordOnceInV2TwiceInV1)
{
    const CqSageIntergyData d = SageFixtureV1();
    auto count = [](const std::string& xml, const std::string& what) {
        size_t n = 0;
        for (size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(CqSageIntergyWriter(d).WriteEncounterV2(kSageGeneratedAt), "<medcinId>1419</medcinId>"), 1u);
    EXPECT_EQ(count(CqSageIntergyWriter(d).WriteEncounterV1(), "<medcinId>1419</medcinId>"), 2u);
}

TEST(SageIntergyV1, DefaultsIdsAndNoTermMap)
{
    CqSageIntergyData d = SageFixtureV1();
    d.documentSource.clear();
    d.providerId.clear();
    d.patientId.clear();
    d.bOutputIds = true;
    std::string xml = CqSageIntergyWriter(d).WriteEncounterV1();
    EXPECT_NE(xml.find("<documentSource>CVL</documentSource><practices>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<practiceCode>MMC</practiceCode>"), std::string::npos);
    EXPECT_NE(xml.find("patientNumber=\"10\""), std::string::npos);
    EXPECT_NE(xml.find("<note>dry cough[{Seq=1}{QSetID=2002}{QuestionID=2201}{AnswerID=1}"
                       "{MedcinNumber=Finding=Cough | Duration=duration 5 days}]</note>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("Report version"), std::string::npos);

    d.bTermMap = false;
    CqSageIntergyWriter bare(d);
    xml = bare.WriteEncounterV1();
    EXPECT_NE(xml.find("<findings/><finding><!--Patient Health"), std::string::npos) << xml;
    EXPECT_TRUE(bare.GetUnmappedNotes().empty());
    SageExpectReadable(xml);
}

TEST(SageIntergyV1, Timing)
{
    struct Case {
        const char* text;
        const char* expected;  // the timing elements, "" for none
    };
    const Case cases[] = {
        {"duration 3 hours", "<duration><unit>H</unit><value>3</value></duration>"},
        {"duration 1 to 2 years",
         "<episode><occurType>I</occurType><lastFrom><unit>Y</unit><value>1</value></lastFrom>"
         "<lastTo><unit>Y</unit><value>2</value></lastTo></episode>"},
        {"duration weeks",
         "<episode><occurType>I</occurType><lastFrom><unit>W</unit><value>1</value></lastFrom>"
         "<lastTo><unit>W</unit><value>4</value></lastTo></episode>"},
        {"duration 10 minutes", "<duration><unit>N</unit><value>10</value></duration>"},
        {"under 40 years old", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        CqSageIntergyData d = SageFixtureV1();
        d.items.resize(1);
        d.items[0].bTiming = true;
        d.items[0].timingText = c.text;
        const std::string xml = CqSageIntergyWriter(d).WriteEncounterV1();
        EXPECT_NE(xml.find(std::string("<result>A</result>") + c.expected + "<note>"), std::string::npos)
            << c.text << "\n"
            << xml;
    }
}

TEST(SageIntergyV1, UnitLettersAndCommentText)
{
    const char* letters[] = {"", "N", "N", "H", "D", "W", "M", "Y", ""};
    for (int32_t unit = 0; unit <= 8; ++unit)
        EXPECT_EQ(CqSageIntergyWriter::UnitLetter(unit), letters[unit]) << unit;
    EXPECT_EQ(CqSageIntergyWriter::XmlComment("a--b---c-"), "a- -b- - -c- ");
    EXPECT_EQ(CqSageIntergyWriter::XmlComment("plain"), "plain");
}

}  // namespace
