// The HV-code lines and the A4 record of the sample screening through
// QCreateReport.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <string>

#include "SampleProvider.h"
#include "SampleScreening.h"
#include "platform/StringUtil.h"

namespace {

using namespace report_test;

class PracticeSampleScreeningTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        m_h = RunSampleScreening(m_patient);
        SetProvider();
    }
    void SetProvider() { SetSampleProvider(m_h); }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
    }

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
    EXPECT_EQ(fewer.find("\tNegative"), std::string::npos) << fewer;
    EXPECT_NE(fewer.find("\tPositive\t"), std::string::npos);
}

TEST_F(PracticeSampleScreeningTest, A4Record)
{
    const std::string text = Report("a4healthmatics");
    const std::vector<std::string> lines = Split(text, '\n');
    ASSERT_GE(lines.size(), 19u) << text;
    EXPECT_EQ(lines[0], "First name\tMaria");
    EXPECT_EQ(lines[5], "DOB year\t1981");
    EXPECT_EQ(lines[14], "Provider name\tInes Okafor");
    EXPECT_NE(text.find("\n-\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n"));
}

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
    const std::string xml = Report("ViteraIntergy");
    ASSERT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?><document ")) << xml;
    EXPECT_NE(xml.find("patientNumber=\"MRN-\xC3\x98"
                       "45\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<practiceCode>DR-0042</practiceCode>"), std::string::npos);
    EXPECT_NE(xml.find("<documentSource>CVL</documentSource>"), std::string::npos);
    const std::string file = ::testing::TempDir() + "vexa-sage-sample-" + std::to_string(::getpid()) + ".xml";
    std::ofstream(file, std::ios::binary) << xml;
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);
    EXPECT_EQ(std::system(("iconv -f UTF-8 -t UTF-8 '" + file + "' >/dev/null").c_str()), 0);
    std::remove(file.c_str());
}

}  // namespace
