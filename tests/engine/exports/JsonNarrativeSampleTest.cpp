// The JSON narrative of the sample screening through QCreateReport, read by
// jq and by Python's strict json module, with a comment full of the
// characters that break hand-made JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JsonReader.h"
#include "SampleScreening.h"

namespace {

using namespace report_test;
using json_reader::JsonRead;
using json_reader::Keys;

// The fake clock is pinned to this moment, so every report created in these tests carries the same
// screening time.
const COleDateTime kNarrativeScreeningTime(2026, 3, 9, 14, 5, 0);

class JsonNarrativeSampleTest : public ::testing::Test {
protected:
    // Engine initialisation runs once for the whole suite, and a non-zero result fails the setup
    // before any test runs.
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        // Every test hands its output to jq and python3. Without them the test is skipped before a
        // session is opened, which leaves m_h at 0 for TearDown.
        if (!json_reader::HasReaders())
            GTEST_SKIP() << "jq or python3 is not installed (scripts/install-deps)";
        // Each test gets a fresh screening session of the sample, and the handle returned here is
        // the one Narrative reports on.
        m_h = RunSampleScreening(m_patient);
    }
    void TearDown() override
    {
        int32_t erc = 0;
        // A zero handle means no session was opened, so logoff is only called on a real session.
        // Its error code is not checked.
        if (m_h != 0)
            QLogoff(m_h, &erc);
    }

    std::string Narrative(const std::string& parameters)
    {
        // The template names the JsonNarrative output type first, then the caller's parameter
        // tags, then the tag for all of the screening's data.
        const std::string tmpl =
            "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=JsonNarrative%>" + parameters + "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        // erc starts at -1, so a call that never sets it fails the expectation below instead of
        // passing by default.
        int32_t erc = -1;
        std::string text = CreateReport(m_h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        return text;
    }

    // m_clock is declared before m_scopedClock, so it is built first and destroyed last, and it
    // outlives the scope that installs it.
    vexa::FakeClock m_clock{kNarrativeScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    Patient m_patient;
    QHSESSION m_h = 0;
};

// Turns on every optional section switch these tests use at once, long scale charts included, so
// the readers must accept the largest narrative the sample gives.
const char* const kEverything =
    "<%{VEXA_PARAM_INCLUDE_CARE_PLAN}=1%><%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%>"
    "<%{VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS}=1%><%{VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS}=1%>"
    "<%{VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS}=1%><%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=1%>"
    "<%{VEXA_PARAM_SCALE_CHART}=LONG%><%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%>"
    "<%{VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES}=1%><%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%>"
    "<%{VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS}=1%>";

TEST_F(JsonNarrativeSampleTest, EveryParameterSetGivesADocumentBothReadersAccept)
{
    // The three sets are the defaults, everything on, and the chief complaint section turned off.
    // The top-level keys and the patient fields must come out the same in each.
    const std::vector<std::string> parameterSets = {"", kEverything,
                                                    "<%{VEXA_PARAM_INCLUDE_SECTION_CHIEF_COMPLAINT}=0%>"};
    for (const std::string& parameters : parameterSets) {
        const std::string text = Narrative(parameters);
        const JsonRead read(text);
        // On failure the message shows the parameter set, the readers' error and the whole text.
        ASSERT_TRUE(read.Ok()) << parameters << "\n" << read.Error() << "\n" << text;
        const auto& doc = read.Json();
        // Keys gives the top-level keys in document order, so these three checks also pin their
        // order.
        EXPECT_EQ(Keys(doc)[0], "ReportInfo");
        EXPECT_EQ(Keys(doc)[1], "EncounterInfo");
        EXPECT_EQ(Keys(doc)[2], "ReportSections");
        EXPECT_EQ(doc["EncounterInfo"]["Patient"]["LastName"], "Lindqvist");
        EXPECT_EQ(doc["EncounterInfo"]["Patient"]["Gender"], "female");
        EXPECT_EQ(doc["EncounterInfo"]["Questionnaires"].size(), 2u);
    }
}

TEST_F(JsonNarrativeSampleTest, TheSampleFillsTheSectionsItAnswers)
{
    const JsonRead read(Narrative(kEverything));
    ASSERT_TRUE(read.Ok()) << read.Error();
    std::vector<std::string> oids;
    // Each section must begin with OID, Heading and Level in that order, and any other keys follow
    // them.
    for (const auto& section : read.Json()["ReportSections"]) {
        oids.push_back(section["OID"]);
        EXPECT_EQ(Keys(section).at(0), "OID");
        EXPECT_EQ(Keys(section).at(1), "Heading");
        EXPECT_EQ(Keys(section).at(2), "Level");
    }
    const auto has = [&](const std::string& oid) { return std::find(oids.begin(), oids.end(), oid) != oids.end(); };
    EXPECT_TRUE(has("1.3.6.1.4.1.32473.9.2.3"));  // chief complaint
    EXPECT_TRUE(has("1.3.6.1.4.1.32473.9.2.7"));  // questions and responses
    EXPECT_TRUE(has("1.3.6.1.4.1.32473.9.2.5"));  // skipped questions (2213 was skipped)
    // With the three sections checked above, a size above 4 needs at least two more sections.
    EXPECT_GT(oids.size(), 4u) << "report-item sections with findings";
}

// The sample's clinic-only risk is listed, without its namespace, only for
// that clinic.
TEST_F(JsonNarrativeSampleTest, TheClinicsOwnRiskIsListedOnlyUnderItsNamespace)
{
    struct Case {
        const char* ns;
        bool bListed;
    };
    // Only the sample's own namespace lists the risk. An empty namespace and a foreign one both
    // hide it.
    const Case cases[] = {{"halvern", true}, {"", false}, {"other", false}};
    for (const Case& c : cases) {
        // Both the health risk assessment and its low-level switch are on, so the namespace is
        // what differs between the cases.
        const std::string parameters = std::string(
                                           "<%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%>"
                                           "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=1%>"
                                           "<%{VEXA_PARAM_HRA_NAMESPACE}=") +
                                       c.ns + "%>";
        const JsonRead read(Narrative(parameters));
        ASSERT_TRUE(read.Ok()) << read.Error();
        bool bListed = false;
        // Only the health risk section, found by its OID, is searched. If it is absent, bListed
        // stays false.
        for (const auto& section : read.Json()["ReportSections"])
            if (section["OID"] == "1.3.6.1.4.1.32473.9.2.2")
                for (const auto& risk : section["HealthRisks"])
                    bListed = bListed || risk["Text"] == "Type 2 diabetes";
        EXPECT_EQ(bListed, c.bListed) << c.ns;
    }
}

// Quotation mark, backslash, CR LF, tab and backslash-backslash-quote come
// back from both readers exactly as typed.
TEST_F(JsonNarrativeSampleTest, ACommentWithQuotesBackslashesAndLineBreaksReadsBackAsTyped)
{
    const std::string comment = "He said \"stop\"\r\n\tpath C:\\temp\\ and \\\\\" end \\\"";
    const JsonRead read(Narrative("<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=" + comment + "%>"));
    ASSERT_TRUE(read.Ok()) << read.Error();
    const auto& sections = read.Json()["ReportSections"];
    ASSERT_FALSE(sections.empty());
    // The additional comments section is expected to be the last section of the document.
    const auto& last = sections.back();
    EXPECT_EQ(last["OID"], "1.3.6.1.4.1.32473.9.2.6");
    EXPECT_EQ(last["Heading"], "Additional Comments");
    EXPECT_EQ(last["Text"], comment);
}

}  // namespace
