// The HV-code lines and the A4 record of the sample screening through
// QCreateReport.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "SampleProvider.h"
#include "exports/practice/CqSageIntergyWriter.h"
#include "SampleScreening.h"
#include "platform/StringUtil.h"

namespace {

using namespace report_test;

// The engine is initialised once for the whole suite. Each test then runs the sample screening
// into a new session and sets the provider, and TearDown logs that session off.
class PracticeSampleScreeningTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        m_h = RunSampleScreening(m_patient);
        SetProvider();
    }
    // Kept apart from SetUp so a test that replaces m_h with a new screening can set the provider
    // on it again.
    void SetProvider() { SetSampleProvider(m_h); }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
    }

    // The template is a parameter tag choosing the output type, followed by any extra tags. erc
    // starts at -1, so the expectation only passes if CreateReport sets it to 0.
    std::string Report(const std::string& type, const std::string& more = "")
    {
        const std::string tmpl = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + type + "%>" + more;
        int32_t erc = -1;
        std::string text = CreateReport(m_h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0) << type;
        return text;
    }

    Patient m_patient;
    QHSESSION m_h = 0;
};

// Unlike Lines in the practice export test, the last piece is always added, so a trailing
// separator gives an empty last element: "a\n" gives {a, ""}.
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

TEST_F(PracticeSampleScreeningTest, Demographics)
{
    const std::string line = Report("HVCodesDemographics");
    const std::vector<std::string> fields = Split(line, '\t');
    ASSERT_EQ(fields.size(), 11u) << line;
    // 38 characters is the length of a GUID written with braces and hyphens.
    EXPECT_EQ(fields[0].size(), 38u);
    EXPECT_EQ(fields[1], "Maria");
    EXPECT_EQ(fields[3], "Lindqvist");
    EXPECT_EQ(fields[4], "06/15/1981");
    EXPECT_EQ(fields[6], "MRN-0045");
    EXPECT_EQ(fields[8], "Ines Okafor");
    EXPECT_EQ(fields[10], "North Clinic");
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(PracticeSampleScreeningTest, ResultsFollowTheNegativesSwitch)
{
    const std::string all = Report("HVCodesResults", "<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%>");
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(all.ends_with("\n"));
    size_t positives = 0, negatives = 0;
    // The final line end is removed before splitting, so no empty last line fails the five-field
    // check.
    for (const std::string& line : Split(all.substr(0, all.size() - 1), '\n')) {
        const std::vector<std::string> fields = Split(line, '\t');
        ASSERT_EQ(fields.size(), 5u) << line;
        EXPECT_FALSE(fields[2].empty());
        positives += fields[3] == "Positive";
        negatives += fields[3].starts_with("Negative");
    }
    EXPECT_GT(positives, 0u);
    EXPECT_GT(negatives, 0u);

    const std::string fewer = Report("HVCodesResults",
                                     "<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=0%><%{VEXA_PARAM_INCLUDE_HPI_NEGATIVES}=0%>"
                                     "<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=0%>"
                                     "<%{VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES}=0%>");
    // "\tNegative" matches both NegativeDenied and NegativeReported, so with all four switches at
    // 0 neither status is written, while positives still are.
    EXPECT_EQ(fewer.find("\tNegative"), std::string::npos) << fewer;
    EXPECT_NE(fewer.find("\tPositive\t"), std::string::npos);
}

// An interview without a reportable finding has an empty results list: it
// is saved as an empty file, and the call succeeds. The demographics line of
// the same interview is never empty.
TEST_F(PracticeSampleScreeningTest, AnEmptyResultsListIsSavedAsAnEmptyFile)
{
    QHSESSION h = 0;
    int32_t erc = -1;
    // A separate session is used, because the fixture's session holds the sample screening, which
    // does have findings.
    ASSERT_TRUE(QLogonEx("no-findings", &h, &erc)) << erc;
    QUserInfo user = interview_test::PatientInfo(2);
    ASSERT_TRUE(QSetUserInfo(h, &user, &erc)) << erc;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexa-hvcodes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string results = (folder / "results.pc2").string();
    // The older content proves that the file is overwritten with nothing rather than left as it
    // was.
    std::ofstream(results) << "an older list";
    const std::string text =
        CreateReport(h, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HVCodesResults%>", 3, erc, results.c_str());
    EXPECT_EQ(erc, 0);
    EXPECT_EQ(text, "");
    ASSERT_TRUE(std::filesystem::exists(results));
    EXPECT_EQ(std::filesystem::file_size(results), 0u);
    const std::string demographics = (folder / "demographics.pc1").string();
    CreateReport(h, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HVCodesDemographics%>", 3, erc, demographics.c_str());
    EXPECT_EQ(erc, 0);
    EXPECT_GT(std::filesystem::file_size(demographics), 0u);
    // This session is logged off here; the fixture's TearDown logs off only m_h.
    QLogoff(h, &erc);
    std::filesystem::remove_all(folder);
}

TEST_F(PracticeSampleScreeningTest, A4Record)
{
    const std::string text = Report("a4healthmatics");
    const std::vector<std::string> lines = Split(text, '\n');
    // The minimum is the 17 header lines plus the "-" separator, plus the empty piece that Split
    // adds after the final line end: 19.
    ASSERT_GE(lines.size(), 19u) << text;
    EXPECT_EQ(lines[0], "First name\tMaria");
    EXPECT_EQ(lines[5], "DOB year\t1981");
    EXPECT_EQ(lines[14], "Provider name\tInes Okafor");
    EXPECT_NE(text.find("\n-\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n"));
}

// The fixture's session is logged off first and replaced with a screening of this patient. The
// literals are split after the escape because "b", "e" and digits are hex digits and would
// otherwise become part of the \x escape.
TEST_F(PracticeSampleScreeningTest, EncounterXmlWithNonAsciiPatient)
{
    QLogoff(m_h, nullptr);
    Patient patient;
    patient.lastName =
        "\xC3\x98"
        "berg";
    patient.patientName =
        "Maria \xC3\x98"
        "berg";
    patient.patientId =
        "MRN-\xC3\x98"
        "45";
    m_h = RunSampleScreening(patient);
    SetProvider();
    // The same checks run for each of the three type names. Only ViteraIntergy is expected to
    // carry the "Report version" text.
    for (const char* type : {"ViteraIntergy", "Sage", "Intergy"}) {
        const std::string xml = Report(type);
        ASSERT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?><document ")) << type << xml;
        EXPECT_NE(xml.find("patientNumber=\"MRN-\xC3\x98"
                           "45\""),
                  std::string::npos)
            << xml;
        EXPECT_NE(xml.find("<practiceCode>DR-0042</practiceCode>"), std::string::npos);
        EXPECT_NE(xml.find("<documentSource>CVL</documentSource>"), std::string::npos);
        EXPECT_EQ(xml.find("Report version") == std::string::npos, std::string(type) != "ViteraIntergy") << type;
        const std::string file = ::testing::TempDir() + "vexa-sage-sample-" + std::to_string(::getpid()) + ".xml";
        std::ofstream(file, std::ios::binary) << xml;
        // xmllint checks that the output is well-formed XML, and iconv fails on any byte sequence
        // that is not valid UTF-8.
        EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0) << type;
        EXPECT_EQ(std::system(("iconv -f UTF-8 -t UTF-8 '" + file + "' >/dev/null").c_str()), 0) << type;
        std::remove(file.c_str());
    }
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // Searching again from at + 1 means overlapping matches are also counted.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The sample's MEDCIN findings (data/kb/practice-codes.json): the headache
// and light-sensitivity answers share one, written once by the second
// layout; the first layout writes one finding per answer's term.
TEST_F(PracticeSampleScreeningTest, EncounterXmlMapsTheSampleAnswers)
{
    // The second layout writes the shared finding 5431 once, with prefix, result, review flag,
    // note and status, and writes the cough finding with a duration of 2.5 days.
    const std::string v2 = Report("ViteraIntergy");
    EXPECT_EQ(CountOf(v2, "<medcinId>5431</medcinId>"), 1u) << v2;
    EXPECT_NE(v2.find("<finding><medcinId>5431</medcinId><prefix>C</prefix><result>A</result><ros>Y</ros>"
                      "<note>headache reported by the patient</note><status>C</status></finding>"),
              std::string::npos)
        << v2;
    EXPECT_NE(v2.find("<finding><medcinId>1462</medcinId><result>A</result><duration><unit>D</unit>"
                      "<value>2.5</value></duration><ros>Y</ros><note>cough</note></finding>"),
              std::string::npos)
        << v2;
    EXPECT_NE(v2.find("<medcinId>5983</medcinId>"), std::string::npos);

    const std::string v1 = Report("Sage");
    EXPECT_EQ(v1.find("<!--Report version"), std::string::npos);
    // The first layout writes 5431 once per answer, each time after a comment holding the PED
    // code, and it has no report-version comment.
    EXPECT_EQ(CountOf(v1, "<medcinId>5431</medcinId>"), 2u) << v1;
    EXPECT_NE(v1.find("<!--Neurological, 2.3.1.1=headache--><medcinId>5431</medcinId><ros>Y</ros><result>A</result>"
                      "<note>headache now</note>"),
              std::string::npos)
        << v1;
    EXPECT_NE(v1.find("<!--Neurological, 2.3.1.1=thunderclap onset--><medcinId>5431</medcinId><ros>Y</ros>"
                      "<prefix>R</prefix><result>N</result><note>sudden thunderclap onset</note>"),
              std::string::npos)
        << v1;
    // Answers without PED properties: the free-text term with the HV code's text.
    EXPECT_GT(CountOf(v1, "<medcinId>112344</medcinId>"), 0u);
    // Each 112344 finding, from its id up to the next </finding>, must carry a note.
    for (size_t at = v1.find("<medcinId>112344</medcinId>"); at != std::string::npos;
         at = v1.find("<medcinId>112344</medcinId>", at + 1)) {
        const std::string finding = v1.substr(at, v1.find("</finding>", at) - at);
        EXPECT_NE(finding.find("<note>"), std::string::npos) << finding;
    }
    // The Intergy type is expected to give exactly the output of Sage.
    EXPECT_EQ(Report("Intergy"), v1);
}

TEST_F(PracticeSampleScreeningTest, A4ItemLinesOfTheMappedAnswers)
{
    // The type name is given here with different letter case from the A4Record test, and the same
    // record is expected.
    const std::string text = Report("A4Healthmatics");
    const std::vector<std::string> lines = Split(text.substr(text.find("\n-\n") + 3), '\n');
    std::vector<std::string> items;
    // The empty pieces, including the one after the final line end, are removed before the items
    // are counted.
    for (const std::string& line : lines)
        if (!line.empty())
            items.push_back(line);
    ASSERT_EQ(items.size(), 4u) << text;
    for (const std::string& line : items)
        EXPECT_EQ(Split(line, '\t').size(), 8u) << line;
    // The sample's complaint codes carry second and third numbers (0), so
    // the lines lead with those; then the detail and the answer's HV text.
    EXPECT_EQ(items[0], "0\t\t0\t\t1\tpresent now\tHeadache\t");
    EXPECT_EQ(items[3], "0\t\t0\t\t3\tcoloured sputum\tSputum yellow or green\t");
}

// With the folder beside the engine, both layouts append their unmapped
// answers: answers without PED codes, and the sample's one PED code without
// a medical finding (coloured sputum's second code).
TEST_F(PracticeSampleScreeningTest, UnmappedCodesFileOfTheSample)
{
    const std::filesystem::path file = CqSageIntergyWriter::GetUnmappedCodesPath();
    const bool bHadFolder = std::filesystem::exists(file.parent_path());
    if (std::filesystem::exists(file))
        GTEST_SKIP() << "an unmapped-codes file is there already: " << file;
    std::filesystem::create_directories(file.parent_path());
    Report("ViteraIntergy");
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    // The file, and the folder if this test made it, are removed before the checks, so they do not
    // stay behind when an expectation fails.
    std::filesystem::remove(file, ec);
    if (!bHadFolder)
        std::filesystem::remove(file.parent_path(), ec);
    EXPECT_NE(text.find("\tNO PEDCODE: idQSet=2001, idQuestion=2102, idAnswer=41\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tNO MEDICAL FINDING: idPEDCode=34700, PEDCode=2.3.1.1=change in sputum colour, "
                        "idQSet=2020, idQuestion=2211, idAnswer=1\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("idPEDCode=34696"), std::string::npos);
    // The final line end is removed before splitting, and every entry's first tab must come after
    // a 14-character prefix.
    for (const std::string& line : Split(text.substr(0, text.size() - 1), '\n'))
        EXPECT_EQ(line.find('\t'), 14u) << line;
}

}  // namespace
