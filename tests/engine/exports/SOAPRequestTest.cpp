// The risk-assessment request: read by lxml (well-formed, every href has
// its multiRef), BMI bands, the namespace filter, the question order and
// the object numbering.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CDAFixtures.h"
#include "exports/cda/CqReportCernerSOAP.h"

namespace {

using namespace cda_test;

CqHL7MessageData RequestData()
{
    CqHL7MessageData d = hl7_test::FullData();
    CqRiskAssessmentData& ra = d.riskAssessment;
    ra.employerName = "Harbor & Sons";
    ra.patientFullName = "Maria O'Lindqvist";
    ra.nHeightInches = 65;
    ra.nWeightPounds = 150;
    ra.userName = "svc&user";
    ra.password = "p<ss\"word";
    ra.domain = "k3086";
    ra.risks = {{"Heart disease", "high", {{"Smoking", true, false}, {"Exercise", false, true}}},
                {"Diabetes", "average", {{"Weight", true, false}, {"Smoking", false, true}, {"Diet", false, false}}},
                {"Stroke", "", {{"Blood pressure", true, false}}}};
    return d;
}

std::string WriteSoap(const CqHL7MessageData& data)
{
    const hl7_test::FrozenEnvironment environment(42);
    return CqReportCernerSOAP(data, environment).WriteReport();
}

TEST(SOAPRequestTest, EveryHrefHasItsMultiRef)
{
    if (std::system("/usr/bin/python3 -c 'import lxml' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-lxml is not installed";
    struct Case {
        const char* name;
        std::string ns;
        bool bBmi;
    };
    const Case cases[] = {{"no namespace", "", true}, {"namespace", "Cerner Clinic", true}, {"no BMI", "", false}};
    for (const Case& c : cases) {
        CqHL7MessageData d = RequestData();
        d.riskAssessment.hraNamespace = c.ns;
        if (!c.bBmi)
            d.riskAssessment.nHeightInches = 0;
        TempFile file("vexa-soap", WriteSoap(d));
        const std::string command =
            "/usr/bin/python3 '" + std::string(VEXA_TEST_DATA_DIR) + "/soap_hrefs.py' '" + file.Path() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << c.name;
    }
}

TEST(SOAPRequestTest, ValuesAndCredentialsAreEscaped)
{
    const std::string text = WriteSoap(RequestData());
    for (const char* expected : {"<lgn:value>svc&amp;user</lgn:value>\n", "<lgn:value>p&lt;ss&quot;word</lgn:value>\n",
                                 "<name xsi:type=\"xsd:string\">Harbor &amp; Sons</name>\n",
                                 "<name xsi:type=\"xsd:string\">Maria O&apos;Lindqvist</name>\n",
                                 "<date xsi:type=\"xsd:dateTime\">2024-01-05T09:30:12.42</date>\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    CqHL7MessageData d = RequestData();
    d.riskAssessment.employerName.clear();
    d.riskAssessment.patientFullName.clear();
    const std::string fallback = WriteSoap(d);
    EXPECT_NE(fallback.find(">None</name>"), std::string::npos);
    EXPECT_NE(fallback.find(">&apos;name not available&apos;</name>"), std::string::npos);
}

TEST(SOAPRequestTest, BmiBands)
{
    struct Case {
        float fBmi;
        const char* level;
        const char* text;
    };
    const Case cases[] = {
        {18.4f, "low", "18.4"},     {18.5f, "low", "18.5"},     {18.51f, "low", "18.5"},
        {18.6f, "average", "18.6"}, {24.9f, "average", "24.9"}, {24.94f, "average", "24.9"},
        {24.96f, "high", "25.0"},   {25.0f, "high", "25.0"},    {40.0f, "high", "40.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CqReportCernerSOAP::GetBmiLevel(c.fBmi), c.level) << c.fBmi;
        EXPECT_EQ(CqReportCernerSOAP::FormatBmi(c.fBmi), c.text) << c.fBmi;
    }
}

// The names of the Risk objects written, in order.
std::vector<std::string> RiskNames(const std::string& text)
{
    std::vector<std::string> names;
    for (size_t pos = text.find(":Risk\""); pos != std::string::npos; pos = text.find(":Risk\"", pos + 1)) {
        const size_t open = text.find("\">", text.find("<name", pos)) + 2;
        names.push_back(text.substr(open, text.find("</name>", open) - open));
    }
    return names;
}

TEST(SOAPRequestTest, NamespaceFilter)
{
    struct Case {
        std::string ns;
        std::vector<std::string> names;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"", {"Heart disease", "{Cerner Clinic}Diabetes", ""}, {"Heart disease", "Body Mass Index (BMI)"}},
        {"Cerner Clinic",
         {"Heart disease", "{Cerner Clinic}Diabetes", "{Other}Stroke"},
         {"Diabetes", "Body Mass Index (BMI)"}},
        {"Other", {"{Other}Stroke & more"}, {"Stroke &amp; more", "Body Mass Index (BMI)"}},
    };
    for (const Case& c : cases) {
        CqHL7MessageData d = RequestData();
        d.riskAssessment.hraNamespace = c.ns;
        d.riskAssessment.risks.clear();
        for (const std::string& name : c.names)
            d.riskAssessment.risks.push_back({name, "low", {}});
        const std::string text = WriteSoap(d);
        EXPECT_EQ(RiskNames(text), c.written) << c.ns;
        // The array lists exactly the risks written.
        EXPECT_NE(text.find(":Risk[" + std::to_string(c.written.size()) + "]"), std::string::npos) << c.ns;
    }
}

TEST(SOAPRequestTest, QuestionsInFirstAppearanceOrderWithTheLastAnswer)
{
    const std::string text = WriteSoap(RequestData());
    std::vector<std::string> names;
    for (size_t pos = text.find(":QuestionInstance\""); pos != std::string::npos;
         pos = text.find(":QuestionInstance\"", pos + 1)) {
        const size_t open = text.find("\">", text.find("<name", pos)) + 2;
        names.push_back(text.substr(open, text.find("</name>", open) - open));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Smoking", "Exercise", "Weight", "Blood pressure", "Height", "Weight", "BMI"}));
    std::vector<std::string> answers;
    for (size_t pos = text.find(":ResponseInstance\""); pos != std::string::npos;
         pos = text.find(":ResponseInstance\"", pos + 1)) {
        const size_t open = text.find("\">", text.find("<name", pos)) + 2;
        answers.push_back(text.substr(open, text.find("</name>", open) - open));
    }
    // Smoking: positive, then negative in a later risk.
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "no", "yes", "yes", "65", "150", "25.0"}));
}

TEST(SOAPRequestTest, ObjectNumbering)
{
    CqHL7MessageData d = RequestData();
    d.riskAssessment.nHeightInches = 0;
    d.riskAssessment.risks = {{"A", "high", {{"x", true, false}, {"y", true, false}, {"z", false, true}}},
                              {"B", "low", {}}};
    const std::string text = WriteSoap(d);
    for (const char* expected :
         {"<item href=\"#id5\" />\n<item href=\"#id6\" />\n</risks>", "<multiRef id=\"id7\"",
          "<item href=\"#id10\"/>\n</responses>", "<multiRef id=\"id12\"", "</soapenv:Body>\n</soapenv:Envelope>\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("id13"), std::string::npos);
}

}  // namespace
