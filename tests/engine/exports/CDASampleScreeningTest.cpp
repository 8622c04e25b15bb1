// The clinical document and the risk-assessment request of the sample
// screening through QCreateReport, read by xmllint against the CDA R2
// schema and by lxml, also for patients whose name or complaint text is
// hostile to XML.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CDAFixtures.h"
#include "SampleScreening.h"

namespace {

using namespace report_test;

// Runs the sample screening through the engine for a patient, asks QCreateReport for a clinical
// document or a risk-assessment request through "<%{NAME}=value%>" parameter strings, and checks
// the text. Checks are by substring search, by xmllint against the CDA schema, and by a Python
// lxml script. Each test holds a fake clock fixed at this time. Readers that are not installed
// skip their test, or only their part of it.
const COleDateTime kCdaScreeningTime(2026, 3, 9, 14, 5, 0);

class CDASampleScreeningTest : public ::testing::Test {
protected:
    // The engine is set up once for every test in the suite, and a nonzero return fails the setup.
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }

    std::string Report(const Patient& patient, const std::string& parameters)
    {
        QHSESSION h = RunSampleScreening(patient);
        int32_t erc = -1;
        // erc starts at -1, so a call that leaves it untouched still fails the check. The text is
        // returned even on failure, so later searches can show it.
        const std::string text = CreateReport(h, parameters.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        QLogoff(h, &erc);
        return text;
    }

    vexa::FakeClock m_clock{kCdaScreeningTime, 0};
    // Declared after m_clock, so it is built after the clock it wraps and destroyed before it.
    vexa::ScopedClock m_scopedClock{m_clock};
};

Patient HostilePatient()
{
    Patient p;
    p.patientName = "Åsa Öberg-Lindqvist";
    p.firstName = "Åsa";
    p.lastName = "Öberg-Lindqvist";
    // The first complaint holds markup characters, the CDATA end "]]>" and a 0x01 control byte.
    // HostileComplaintIsEscapedAndCleaned checks how each one is written.
    p.complaints = {{2001, std::string("head <pain> & ]]> \x01 worse"), "Headache"}, {2002, "cough", "Cough"}};
    return p;
}

TEST_F(CDASampleScreeningTest, DocumentIsValidAgainstTheSchema)
{
    if (!cda_test::HasXmllint())
        GTEST_SKIP() << "xmllint is not installed";
    struct Case {
        const char* name;
        Patient patient;
        std::string parameters;
    };
    // Parameters are concatenated "<%{NAME}=value%>" pieces. Later cases append more pieces to
    // this one.
    const std::string cda = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HL7CDA%>";
    const Case cases[] = {
        {"sample", Patient(), cda},
        {"lower-case type, per complaint", Patient(),
         "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=hl7cda%>"
         "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=1%>"},
        {"hostile patient", HostilePatient(),
         cda + "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=1%><%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=a < b & c%>"},
    };
    for (const Case& c : cases) {
        const std::string text = Report(c.patient, c.parameters);
        // rfind with position 0 is a starts-with check on the exact declaration, root element and
        // realm code. On failure the case name and the first 200 characters are shown.
        ASSERT_EQ(
            text.rfind("<?xml version=\"1.0\"?><ClinicalDocument xmlns=\"urn:hl7-org:v3\"><realmCode code=\"US\"/>", 0),
            0u)
            << c.name << "\n"
            << text.substr(0, 200);
        int rc = -1;
        // A zero status from xmllint means the document validated against the schema. Its messages
        // are printed otherwise.
        const std::string messages =
            cda_test::RunXmllint("--noout --schema '" + cda_test::SchemaPath() + "'", text, rc);
        EXPECT_EQ(rc, 0) << c.name << "\n" << messages;
    }
}

TEST_F(CDASampleScreeningTest, SampleShowsEveryKindOfEntry)
{
    const std::string text = Report(Patient(), "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HL7CDA%>");
    // The default patient's names must appear, along with both code systems, a negated entry and
    // the skipped-questions section.
    for (const char* expected : {"codeSystemName=\"MEDCIN\"", "codeSystemName=\"ICD9CM\"", "negationInd=\"true\"",
                                 "<title>Skipped Questions</title>", "Maria", "Lindqvist"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// The woman also answers the mood questionnaire and the heart-health
// questions: a scored scale and a health risk.
Patient MoodAndHeartPatient()
{
    Patient p;
    p.complaints.push_back({3001, "low mood", "Low mood"});
    p.complaints.push_back({7203, "heart check", "Heart health habits"});
    // Answers 3101 to 3109 alternate between 30 for odd ids and 31 for even ids. That gives five
    // 30s (3101, 3103, …, 3109) and four 31s.
    for (int32_t q = 3101; q <= 3109; ++q)
        p.moreAnswers[q] = q % 2 == 0 ? 31 : 30;
    p.moreAnswers[72031] = Yes;
    p.moreAnswers[72032] = Yes;
    p.moreAnswers[72033] = No;
    p.moreAnswers[72034] = Yes;
    return p;
}

TEST_F(CDASampleScreeningTest, ScaleAndHealthRiskReachTheDocuments)
{
    const std::string document = Report(MoodAndHeartPatient(), "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HL7CDA%>");
    EXPECT_NE(document.find("<title>Scales</title>"), std::string::npos) << document;
    EXPECT_NE(document.find("styleCode=\"ScaleScoringLegend\""), std::string::npos);
    // Unlike DocumentIsValidAgainstTheSchema, this test does not skip without xmllint. Only the
    // schema check is left out, and the text checks still run.
    if (cda_test::HasXmllint()) {
        int rc = -1;
        const std::string messages =
            cda_test::RunXmllint("--noout --schema '" + cda_test::SchemaPath() + "'", document, rc);
        EXPECT_EQ(rc, 0) << messages;
    }
    // A second screening of the same patient, written as the request type this time.
    const std::string request = Report(MoodAndHeartPatient(), "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=CernerSOAP%>");
    EXPECT_NE(request.find(">Smoking</name>"), std::string::npos) << request;
}

TEST_F(CDASampleScreeningTest, HostileComplaintIsEscapedAndCleaned)
{
    const std::string text = Report(HostilePatient(),
                                    "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HL7CDA%>"
                                    "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=1%>");
    // The control byte between the two spaces is dropped and the spaces kept, so "]]> \x01 worse"
    // comes out as "]]&gt;  worse" with two spaces.
    EXPECT_NE(text.find("head &lt;pain&gt; &amp; ]]&gt;  worse"), std::string::npos) << text;
    EXPECT_NE(text.find("<given>Åsa</given><family>Öberg-Lindqvist</family>"), std::string::npos);
    EXPECT_EQ(text.find('\x01'), std::string::npos);
    // Neither 0x01 nor 0x7F may appear anywhere in the document.
    EXPECT_EQ(text.find('\x7F'), std::string::npos);
}

TEST_F(CDASampleScreeningTest, RiskAssessmentRequestResolvesEveryHref)
{
    if (std::system("/usr/bin/python3 -c 'import lxml' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-lxml is not installed";
    const std::string text = Report(HostilePatient(),
                                    "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=CernerSOAP%>"
                                    "<%{VEXA_PARAM_SOAP_HEADER_USERNAME}=svc%>"
                                    "<%{VEXA_PARAM_SOAP_HEADER_PASSWORD}=a&b%>"
                                    "<%{VEXA_PARAM_SOAP_HEADER_DOMAIN}=k1%>");
    // The password parameter "a&b" must appear entity-escaped inside the header value.
    EXPECT_NE(text.find("<lgn:value>a&amp;b</lgn:value>"), std::string::npos) << text;
    cda_test::TempFile file("vexa-soap-sample", text);
    const std::string command =
        "/usr/bin/python3 '" + std::string(VEXA_TEST_DATA_DIR) + "/soap_hrefs.py' '" + file.Path() + "'";
    // The script gets the written request's path, and its exit status 0 is the verdict.
    EXPECT_EQ(std::system(command.c_str()), 0) << text;
}

}  // namespace
