// The Kelvara export's chief-complaint, comment, vendor-object and scale
// sections filled by the sample through QCreateReport: a woman with knee
// pain (a dynamic-HPI complaint with comments, a coding update and a visit
// type override) who also answers the PHQ-9, and a baby of three months
// with the SWYC milestones. Every document goes through Python's strict
// json module (no repeated key), the project's JSON Schema and jq.
#include <gtest/gtest.h>

#include <string>

#include "KelvaraReaders.h"
#include "KelvaraSampleFixture.h"
#include "SampleProvider.h"
#include "SampleScreening.h"

namespace {

using namespace report_test;

// Answer ids of the milestone questions; the milestones test expects them shown as "Very much",
// "Somewhat" and "Not yet".
constexpr int32_t NotYet = 8203, Somewhat = 8204, VeryMuch = 8205;
// Both tests export through this template: the Kelvara JSON output over all screening data with
// the DEFAULT setting.
const char* const kKelvaraTemplate =
    "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=KelvaraJson%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";

// A woman with knee pain who also answers the PHQ-9.
class KelvaraKneePainSampleTest : public kelvara_sample::KelvaraSampleFixture {
protected:
    // The patient is filled in the constructor, which gtest runs before SetUp, so the fixture's
    // set-up already sees both complaints and every answer.
    KelvaraKneePainSampleTest()
    {
        // The dynamic-HPI complaint: its answers bring the dynamic row, the comment row, the
        // coding update and the visit type that the test checks.
        m_patient.complaints.push_back({24477, "knee pain", "Knee pain"});
        // Set 3001 is the PHQ-9, which adds one scale order to the findings.
        m_patient.complaints.push_back({3001, "low mood", "Low mood"});
        m_patient.moreAnswers = {{91714, Yes}, {91715, Yes}, {91716, No}};
        // Nine PHQ-9 answers: the four even ids 3102 to 3108 take 31 and the five odd ids 3101 to
        // 3109 take 30.
        for (int32_t q = 3101; q <= 3109; ++q)
            m_patient.moreAnswers[q] = q % 2 == 0 ? 31 : 30;
    }
};

// A baby of three months with a cough and the SWYC milestones.
class KelvaraMilestonesSampleTest : public kelvara_sample::KelvaraSampleFixture {
protected:
    KelvaraMilestonesSampleTest()
    {
        m_patient.patientName = "Elin Lindqvist";
        m_patient.firstName = "Elin";
        // The birth date fixes the baby's age; the test expects that age to fall in the 2 Months
        // SWYC group.
        m_patient.nYear = 2025;
        m_patient.nMonth = 12;
        m_patient.nDay = 1;
        // Assigned rather than appended, so these two complaints replace whatever list the fixture
        // started with.
        m_patient.complaints = {{2002, "cough", "Cough"}, {24479, "milestones", "Developmental milestones"}};
        // The first three answers differ so that the order of the responses can be checked; the
        // seven questions 91724 to 91730 all answer Very much.
        m_patient.moreAnswers = {{91721, VeryMuch}, {91722, Somewhat}, {91723, NotYet}};
        for (int32_t q = 91724; q <= 91730; ++q)
            m_patient.moreAnswers[q] = VeryMuch;
    }
};

}  // namespace

TEST_F(KelvaraKneePainSampleTest, KneePainWritesItsDynamicRowCommandsCommentsOverrideAndPhq9)
{
    const std::string text = CreateSampleReport(kKelvaraTemplate);
    const kelvara_readers::KelvaraFile file(text);
    // ASSERT stops the test on a schema failure, so none of the jq checks runs on a document that
    // does not validate.
    ASSERT_EQ(file.SchemaCheck(), "OK") << text;
    const std::string k = ".Encounter.Kelvara";
    EXPECT_TRUE(file.Jq(k + ".HOPI_ex_.Complaints | map(.txt_template_name) == "
                            "[\"hpi_dyn_right_left_unilat\",\"HOPI_notes\"]"))
        << text;
    // seq_no must be 36 characters of hex digits and dashes, the shape of a GUID text.
    EXPECT_TRUE(file.Jq(k + ".HOPI_ex_.Complaints[0] | .cc_number == 1 and .txt_chief_complaint == \"Knee pain\" "
                            "and .txt_reason == \"Knee pain after a twist\" and .txt_specialty == \"Orthopedics\" "
                            "and (.seq_no | test(\"^[0-9A-Fa-f-]{36}$\"))"));
    EXPECT_TRUE(file.Jq(k + ".HOPI_ex_.Complaints[1] | .txt_chief_complaint == \"Knee pain (comments)\" and "
                            ".txt_note == \"Pain is worse at night. No fever.\""));
    // Binds the dynamic row's seq_no to $seq, so the single update entry's first command parameter
    // must be that same number, and its second parameter must name the row cc_1 with the value 1.
    EXPECT_TRUE(file.Jq(k + " | .HOPI_ex_.Complaints[0].seq_no as $seq | [.Findings[] | "
                            "select(.DisplayText == \"Update HOPI_ex\")] | length == 1 and "
                            ".[0].DhpiChiefComplaint == \"Knee pain\" and .[0].Commands[0].Parameters[0].Value == $seq "
                            "and .[0].Commands[0].Parameters[1].VariableName == \"cc_1\" and "
                            ".[0].Commands[0].Parameters[1].Value == \"1\""))
        << text;
    // The answer's own row comes from the findings mapping, which names the
    // complaint its code announced.
    EXPECT_TRUE(file.Jq(k + ".Findings | map(select(.DhpiChiefComplaint == \"Knee pain\" and .DhpiReason == "
                            "\"Knee pain after a twist\" and (.DbValues // [] | any(.TableName == "
                            "\"[KVProd].[dbo].[hpi_knee_]\" and .Value == \"knee\")))) | length == 1"))
        << text;
    EXPECT_TRUE(file.Jq(k + ".Findings | map(select(.DisplayText == \"Comments for Knee pain\")) | length == 1 and "
                            ".[0].DbValues == [{\"TableName\":\"[KVProd].[dbo].[hpi_comments_]\",\"ColumnName\":"
                            "\"comments1\",\"Value\":\"Pain is worse at night. No fever.\"}]"));
    // master_im_ must hold the knee complaint and no chiefcomplaint2 key, although the patient has
    // a second complaint.
    EXPECT_TRUE(file.Jq(k + ".master_im_ | .visit_type == \"New patient\" and .chiefcomplaint1 == \"Knee pain\" "
                            "and has(\"chiefcomplaint2\") == false"))
        << text;
    EXPECT_TRUE(file.Jq(k + ".Findings | map(select(.DbValues // [] | any(.ColumnName == \"actText\" and "
                            ".Value == \"Patient Health Questionnaire (PHQ-9)\"))) | length == 1"))
        << text;
    // SortOrder must run "1", "2", ... in the order of the findings: three findings give
    // ["1","2","3"].
    EXPECT_TRUE(file.Jq(k + ".Findings | map(.SortOrder) == [range(1; length + 1) | tostring]"));
}

TEST_F(KelvaraMilestonesSampleTest, TheBabysMilestonesGoToTheTwoMonthGroup)
{
    const std::string text = CreateSampleReport(kKelvaraTemplate);
    const kelvara_readers::KelvaraFile file(text);
    ASSERT_EQ(file.SchemaCheck(), "OK") << text;
    const std::string swyc = ".Encounter.Kelvara.Findings | map(select(.Category == \"pediatric history\"))";
    // Entries 1 to 3 carry the answered responses; the first and the last entry both hold the
    // score 17.
    EXPECT_TRUE(file.Jq(swyc + " | length == 5")) << text;
    EXPECT_TRUE(file.Jq(swyc + " | .[0].DbValues | map(.Value) | .[1] == \"\" and .[4] == \"2 Months - SWYC\" and "
                               ".[7] == \"17\""))
        << text;
    EXPECT_TRUE(file.Jq(swyc + " | .[1:4] | map(.PatientResponse) == [\"Very much\",\"Somewhat\",\"Not yet\"]"))
        << text;
    EXPECT_TRUE(file.Jq(swyc + " | .[1].DbValues | map(select(.ColumnName == \"txt_age_group\" or "
                               ".ColumnName == \"swyc_pts\" or .ColumnName == \"txt_question_num\") | .Value) == "
                               "[\"2 Months\",\"2\",\"91721\"]"))
        << text;
    // 17 matches Very much scoring 2, Somewhat 1 and Not yet 0 over the ten answers: eight times
    // 2, plus 1, plus 0.
    EXPECT_TRUE(file.Jq(swyc + " | .[4].DbValues[2] == {\"TableName\":\"[KVProd].[dbo].[PEDS_SWYC_MS_Provider_]\","
                               "\"ColumnName\":\"score_2mo\",\"Value\":\"17\"}"))
        << text;
}
