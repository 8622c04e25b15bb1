// The findings of the sample screening through QCreateReport, with the
// sample's past, family and social history and PHQ-9 answered as well: the
// history entries merged, the scale order appended to "Findings", the
// "OutputIDs" errors; every document read by Python's strict json (a
// repeated key anywhere refuses it) and the project's JSON Schema.
#include <gtest/gtest.h>

#include <string>

#include "KelvaraSampleFixture.h"

namespace {

using namespace report_test;

// The sample's history set and its questions (data/kb/kelvara-history.json).
constexpr int32_t kHistorySet = 24377;
constexpr int32_t kPhq9Set = 3001;
constexpr int32_t SeveralDays = 31;

class KelvaraFindingsSampleTest : public kelvara_sample::KelvaraSampleFixture {
protected:
    void SetUp() override
    {
        m_patient.complaints.emplace_back(kHistorySet, "medical history", "Past, family and social history");
        m_patient.complaints.emplace_back(kPhq9Set, "low mood", "PHQ-9");
        for (int32_t q = 91614; q <= 91621; ++q)
            m_patient.moreAnswers[q] = Yes;
        for (int32_t q = 3101; q <= 3109; ++q)
            m_patient.moreAnswers[q] = SeveralDays;
        KelvaraSampleFixture::SetUp();
    }

    std::string Export(const std::string& type, const std::string& debug)
    {
        std::string tmpl = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + type + "%>";
        if (!debug.empty())
            tmpl += "<%{VEXA_PARAM_DEBUG_SETTINGS}=" + debug + "%>";
        return CreateSampleReport(tmpl + "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>");
    }
};

}  // namespace

TEST_F(KelvaraFindingsSampleTest, HistoryAnswersBecomeMergedHistoryEntries)
{
    const std::string text = Export("KelvaraJson", "OutputIDs");
    const kelvara_readers::KelvaraFile file(text);
    ASSERT_EQ(file.SchemaCheck(), "OK") << text;
    const std::string findings = ".Encounter.Kelvara.Findings";
    auto entry = [&findings](const std::string& displayText) {
        return findings + " | map(select(.DisplayText == \"" + displayText + "\"))";
    };
    // The keyhole operation's entry folded into the first appendix entry.
    EXPECT_TRUE(file.Jq(entry("Appendix removed") + " | length == 1 and (.[0].DbValues | map(.ColumnName) == "
                                                    "[\"sx_procedure\",\"code_surgical_management\",\"sx_comment\"])"))
        << text;
    EXPECT_TRUE(file.Jq(entry("Appendix removed by keyhole surgery") + " | length == 0"));
    // Both blood-pressure entries carry one history number.
    EXPECT_TRUE(file.Jq("[" + findings +
                        "[] | select(any(.DbValues[]?; .ColumnName == \"code_medical\")) | .HistoriesMasterSeqNo] | "
                        "length == 2 and .[0] == .[1] and (.[0] | length) == 36"));
    // Smoking and drinking in one social-history entry.
    EXPECT_TRUE(file.Jq(entry("Smokes tobacco") +
                        " | length == 1 and (.[0].DbValues | map(.ColumnName) == [\"tobacco_use\",\"alcohol_use\"])"));
    EXPECT_TRUE(file.Jq(entry("Drinks alcohol") + " | length == 0"));
    // The mother's diabetes once, with the insulin comment.
    EXPECT_TRUE(file.Jq(entry("Mother with diabetes") +
                        " | length == 1 and (.[0].DbValues | map(.ColumnName) == "
                        "[\"code\",\"family_mbr_dtl\",\"comment_txt\"]) and .[0].EncounterIdColumnName == "
                        "\"encounterID\""));
    // The headache answer's own template row, and one order per scored scale
    // (PHQ-9 first, then the PHQ-2 of the medicines set) after the answers'
    // findings.
    EXPECT_TRUE(file.Jq(findings + " | map(.DbValues[]? | select(.ColumnName == \"txt_severity\")) | "
                                   "map(.Value) == [\"moderate\"]"));
    EXPECT_TRUE(file.Jq(findings +
                        " | map(select(any(.DbValues[]?; .TableName == \"[KVProd].[dbo].[order_]\"))) | "
                        "map(.DbValues | map(select(.ColumnName == \"actText\")) | .[0].Value) == "
                        "[\"Patient Health Questionnaire (PHQ-9)\", \"Patient Health Questionnaire (PHQ-2)\"]"))
        << text;
    // Answers without codes are listed, one key per error object.
    EXPECT_TRUE(
        file.Jq(".Encounter.Kelvara.Errors | length > 0 and "
                "(to_entries | all((.value | keys) == [\"Error[\" + (.key | tostring) + \"]\"])) and "
                "(map(to_entries[0].value) | any(startswith(\"NO PEDCODE: \")))"));
}

TEST_F(KelvaraFindingsSampleTest, EveryDocumentReadsWithoutARepeatedKey)
{
    for (const char* type : {"KelvaraJson", "JsonFindings"}) {
        for (const char* debug : {"", "OutputIDs"}) {
            const std::string text = Export(type, debug);
            const kelvara_readers::KelvaraFile file(text);
            EXPECT_EQ(file.SchemaCheck(), "OK") << type << " " << debug << "\n" << text;
            EXPECT_EQ(file.Jq(".Encounter | .. | objects | select(has(\"Errors\")) | true"),
                      std::string(debug) == "OutputIDs")
                << type << " " << debug;
        }
    }
}
