// The scale orders of the Kelvara export: every band of every exported
// scale on both sides of its bounds, the rows of the order entry and of the
// screening tables, the opioid risk tool's item columns and the cases that
// write nothing. Documents are read back by nlohmann's parser.
#include <gtest/gtest.h>

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "exports/ehr/CqKelvaraJsonData.h"
#include "exports/ehr/CqKelvaraScaleResults.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonValue.h"

namespace {

using nlohmann::ordered_json;

// Fixed time for every Write call in this file: 9 March 2026 at hour 0, minute 5, so the rows test
// expects completedDate "20260309" and completedTime "12:05 AM".
const COleDateTime kScaleNow(2026, 3, 9, 0, 5, 0);

// Builds a document with an object root, runs CqKelvaraScaleResults::Write on it, and reads the
// serialized text back. Write gets two callbacks: one returns kScaleNow, the other returns GUID-1,
// GUID-2 and so on in call order.
ordered_json WriteScales(const CqKelvaraJsonData& data, bool bFindings = true)
{
    CqJsonDocument doc;
    doc.SetRoot(new CqJsonObject);
    // With bFindings false the root has no Findings key at all; the empty-case test expects Write
    // not to add one.
    if (bFindings)
        doc.GetRoot()->AddArray("Findings");
    // The counter starts at zero on each call, so the first GUID in every document is GUID-1. It
    // is captured by reference so the numbers keep rising across all scales of one Write call.
    int nGuid = 0;
    CqKelvaraScaleResults::Write(
        *doc.GetRoot(), data, [] { return kScaleNow; }, [&nGuid] { return "GUID-" + std::to_string(++nGuid); });
    // ordered_json keeps members in their written order, which the rows test needs when it checks
    // the first and last keys of an order entry.
    return ordered_json::parse(doc.ToString());
}

// A data set with one scale of the given OID, score and item points. bHasDataFile is set because
// without it Write emits nothing, as the last test shows.
CqKelvaraJsonData ScaleData(const std::string& oid, int32_t nScore, std::vector<uint32_t> points = {})
{
    CqKelvaraJsonData data;
    data.bHasDataFile = true;
    data.scales.push_back({oid, nScore, std::move(points)});
    return data;
}

// Returns the Value of the first DbValues row with that ColumnName. "<absent>" tells a missing row
// apart from a row whose value is empty.
std::string Column(const ordered_json& entry, const std::string& column)
{
    for (const ordered_json& row : entry["DbValues"])
        if (row["ColumnName"] == column)
            return row["Value"].get<std::string>();
    return "<absent>";
}

// One expected result: the obsInterpretation and code_value of the order entry for a scale OID at
// one score. An empty string expects an empty column value.
struct BandCase {
    const char* oid;
    int32_t nScore;
    const char* interpretation;
    const char* code;
};

const char* const kNot = "Suggests the presence of significant behavioral or emotional problems not likely";
const char* const kPsc = "Suggests the presence of significant behavioral or emotional problems";
const char* const kDast = "428211000124100";
const char* const kPhqNo = "428171000124102";
const char* const kPhqYes = "428181000124104";

const BandCase kBandCases[] = {
    {"1.5.32.2", 0, "None reported", kDast},
    {"1.5.32.2", 1, "Low level", kDast},
    {"1.5.32.2", 5, "Low level", kDast},
    {"1.5.32.2", 6, "Moderate level", kDast},
    {"1.5.32.2", 10, "Moderate level", kDast},
    {"1.5.32.2", 11, "Substantial level", kDast},
    {"1.5.32.2", 15, "Substantial level", kDast},
    {"1.5.32.2", 16, "Severe level", kDast},
    {"1.5.32.2", 20, "Severe level", kDast},
    {"1.5.32.2", 21, "", kDast},
    {"1.5.255.2.2", 3, "None", kPhqNo},
    {"1.5.255.2.2", 4, "Mild depression", kPhqYes},
    {"1.5.255.2.2", 9, "Mild depression", kPhqYes},
    {"1.5.255.2.2", 10, "Moderate depression", kPhqYes},
    {"1.5.255.2.2", 14, "Moderate depression", kPhqYes},
    {"1.5.255.2.2", 15, "Moderately severe depression", kPhqYes},
    {"1.5.255.2.2", 19, "Moderately severe depression", kPhqYes},
    {"1.5.255.2.2", 20, "Severe depression", kPhqYes},
    {"1.5.255.2.2", 27, "Severe depression", kPhqYes},
    {"1.5.255.2.2", 28, "", kPhqYes},
    {"1.5.308.1", 0, "Further testing is not required", kPhqNo},
    {"1.5.308.1", 1, "Further testing indicated", kPhqYes},
    {"1.5.308.1", 6, "Further testing indicated", kPhqYes},
    {"1.5.308.1", 7, "", ""},
    {"1.5.294.1", 14, kNot, ""},
    {"1.5.294.1", 15, kPsc, ""},
    {"1.5.294.1", 34, kPsc, ""},
    {"1.5.294.1", 35, "", ""},
    {"1.5.295.1", 14, kNot, ""},
    {"1.5.295.1", 15, kPsc, ""},
    {"1.5.295.1", 34, kPsc, ""},
    {"1.5.295.1", 35, "", ""},
    {"1.5.359.1", 0, "Low risk", ""},
    {"1.5.359.1", 7, "Low risk", ""},
    {"1.5.359.1", 8, "Risky or hazardous level", ""},
    {"1.5.359.1", 15, "Risky or hazardous level", ""},
    {"1.5.359.1", 16, "High risk or harmful level", ""},
    {"1.5.359.1", 19, "High risk or harmful level", ""},
    {"1.5.359.1", 20, "High risk", ""},
    {"1.5.359.1", 40, "High risk", ""},
    {"1.5.359.1", 41, "", ""},
    {"1.5.56.2", 0, "None", "273347006"},
    {"1.5.56.2", 1, "Clinically significant", "273347006"},
    {"1.5.56.2", 4, "Clinically significant", "273347006"},
    {"1.5.56.2", 5, "", "273347006"},
    {"1.5.244.2", 0, "None", ""},
    {"1.5.244.2", 1, "Minimal disability", ""},
    {"1.5.244.2", 20, "Minimal disability", ""},
    {"1.5.244.2", 21, "Moderate disability", ""},
    {"1.5.244.2", 40, "Moderate disability", ""},
    {"1.5.244.2", 41, "Severe disability", ""},
    {"1.5.244.2", 60, "Severe disability", ""},
    {"1.5.244.2", 61, "Crippling back pain", ""},
    {"1.5.244.2", 80, "Crippling back pain", ""},
    {"1.5.244.2", 81, "Bed - bound or exaggerating symptoms", ""},
    {"1.5.244.2", 100, "Bed - bound or exaggerating symptoms", ""},
    {"1.5.244.2", 101, "", ""},
    {"1.5.374.1", 0, "None", ""},
    {"1.5.374.1", 1, "Low risk", ""},
    {"1.5.374.1", 3, "Low risk", ""},
    {"1.5.374.1", 4, "Moderate risk", ""},
    {"1.5.374.1", 7, "Moderate risk", ""},
    {"1.5.374.1", 8, "High risk", ""},
    {"1.5.374.1", 26, "High risk", ""},
    {"1.5.374.1", 27, "", ""},
    {"1.5.378.1", 0, "None", ""},
    {"1.5.378.1", 1, "Low susceptibility to stress", ""},
    {"1.5.378.1", 149, "Low susceptibility to stress", ""},
    {"1.5.378.1", 150, "50% chance of major stress", ""},
    {"1.5.378.1", 299, "50% chance of major stress", ""},
    {"1.5.378.1", 300, "Raises the odds to about 80%", ""},
    {"1.5.378.1", 1466, "Raises the odds to about 80%", ""},
    {"1.5.378.1", 1467, "", ""},
    {"1.5.379.1", 0, "None", ""},
    {"1.5.379.1", 1, "Slight risk of illness.", ""},
    {"1.5.379.1", 149, "Slight risk of illness.", ""},
    {"1.5.379.1", 150, "Risk of illness is moderate.", ""},
    {"1.5.379.1", 299, "Risk of illness is moderate.", ""},
    {"1.5.379.1", 300, "At risk of illness.", ""},
    {"1.5.379.1", 1467, "At risk of illness.", ""},
    {"1.5.379.1", 2318, "At risk of illness.", ""},
    {"1.5.379.1", 2319, "", ""},
    {"1.5.264.4", 0, "None", ""},
    {"1.5.264.4", 1, "Minimal anxiety", ""},
    {"1.5.264.4", 4, "Minimal anxiety", ""},
    {"1.5.264.4", 5, "Mild anxiety", ""},
    {"1.5.264.4", 9, "Mild anxiety", ""},
    {"1.5.264.4", 10, "Moderate anxiety", ""},
    {"1.5.264.4", 14, "Moderate anxiety", ""},
    {"1.5.264.4", 15, "Severe anxiety", ""},
    {"1.5.264.4", 21, "Severe anxiety", ""},
    {"1.5.264.4", 22, "", ""},
    {"1.5.380.1", 0, "None", ""},
    {"1.5.380.1", 1, "Normal", ""},
    {"1.5.380.1", 4, "Normal", ""},
    {"1.5.380.1", 5, "Mild depression", ""},
    {"1.5.380.1", 8, "Mild depression", ""},
    {"1.5.380.1", 9, "Moderate depression", ""},
    {"1.5.380.1", 11, "Moderate depression", ""},
    {"1.5.380.1", 12, "Severe depression", ""},
    {"1.5.380.1", 15, "Severe depression", ""},
    {"1.5.380.1", 16, "", ""},
};

// Each case writes its own document. The trace names the OID and score so a failure shows which
// bound broke.
TEST(KelvaraScaleResults, BandsGiveInterpretationAndCodeOnBothSidesOfEveryBound)
{
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(std::string(c.oid) + " score " + std::to_string(c.nScore));
        const ordered_json doc = WriteScales(ScaleData(c.oid, c.nScore));
        // ASSERT rather than EXPECT, so an empty Findings array stops the case before index 0 is
        // read.
        ASSERT_GE(doc["Findings"].size(), 1u);
        const ordered_json& order = doc["Findings"][0];
        EXPECT_EQ(Column(order, "obsInterpretation"), c.interpretation);
        EXPECT_EQ(Column(order, "code_value"), c.code);
        // obsValue carries the raw score as a decimal string whether or not a band matched.
        EXPECT_EQ(Column(order, "obsValue"), std::to_string(c.nScore));
    }
}

// The expected shape of the Findings entries for one OID. cOrderRows is the number of DbValues
// rows in the order entry. firstColumn names its first row and lastTable is the TableName of its
// last row. secondColumns lists, in order, the rows of the screening-table entry.
struct RowsCase {
    const char* oid;
    size_t cOrderRows;
    const char* firstColumn;
    const char* lastTable;
    const char* secondTable;  // empty: no screening-table entry
    std::vector<std::string> secondColumns;
};

const RowsCase kRowsCases[] = {
    {"1.5.32.2", 22, "seq_no", "[KVProd].[dbo].[order_]", "", {}},
    {"1.5.359.1", 23, "seq_no", "[KVProd].[dbo].[QLMV_AUDIT_0801_]", "", {}},
    {"1.5.374.1",
     21,
     "actClass",
     "[KVProd].[dbo].[order_]",
     "[KVProd].[dbo].[Pain_ORT_]",
     {"txt_total_score", "txt_Risk_level", "txt_date", "txt_sex"}},
    {"1.5.56.2", 22, "seq_no", "[KVProd].[dbo].[order_]", "[KVProd].[dbo].[CAGE_Alchl_screening_test_]", {"txt_score"}},
    {"1.5.378.1",
     22,
     "seq_no",
     "[KVProd].[dbo].[order_]",
     "[KVProd].[dbo].[JVL_Holmes_Rahe_Scale_]",
     {"txt_total_score"}},
    {"1.5.379.1",
     22,
     "seq_no",
     "[KVProd].[dbo].[order_]",
     "[KVProd].[dbo].[JVL_Holmes_Rahe_Scale_]",
     {"txt_total_score"}},
    {"1.5.294.1",
     22,
     "seq_no",
     "[KVProd].[dbo].[order_]",
     "[KVProd].[dbo].[TRWD_PSC17_]",
     {"txt_score", "txt_interpretation"}},
    {"1.5.295.1",
     22,
     "seq_no",
     "[KVProd].[dbo].[order_]",
     "[KVProd].[dbo].[TRWD_PSC17Y_]",
     {"txt_score", "txt_interpretation"}},
    {"1.5.264.4", 22, "seq_no", "[KVProd].[dbo].[order_]", "", {}},
};

// Every OID is written at score 5, since this test checks the layout of the entries, not the
// bands.
TEST(KelvaraScaleResults, OrderAndScreeningTableRows)
{
    for (const RowsCase& c : kRowsCases) {
        SCOPED_TRACE(c.oid);
        const ordered_json doc = WriteScales(ScaleData(c.oid, 5));
        const ordered_json& findings = doc["Findings"];
        // One entry when the case has no screening table, otherwise two. The ASSERT guards the
        // later findings[1] access.
        ASSERT_EQ(findings.size(), std::string(c.secondTable).empty() ? 1u : 2u);
        const ordered_json& order = findings[0];
        EXPECT_EQ(order["SortOrder"], "999");
        EXPECT_EQ(order["EncounterIdColumnName"], "encounterID");
        // The order entry takes the first GUID of the document.
        EXPECT_EQ(order["HistoriesMasterSeqNo"], "GUID-1");
        // Order entries begin with Category and end with DbValues. These checks depend on
        // ordered_json keeping member order.
        EXPECT_EQ(order.items().begin().key(), "Category");
        EXPECT_EQ(std::prev(order.end()).key(), "DbValues");
        ASSERT_EQ(order["DbValues"].size(), c.cOrderRows);
        EXPECT_EQ(order["DbValues"][0]["ColumnName"], c.firstColumn);
        EXPECT_EQ(order["DbValues"].back()["TableName"], c.lastTable);
        EXPECT_EQ(Column(order, "completedDate"), "20260309");
        EXPECT_EQ(Column(order, "completedTime"), "12:05 AM");
        // The screening-table entry uses enc_id instead of encounterID and has no
        // HistoriesMasterSeqNo. Its rows all name secondTable and follow secondColumns in order.
        if (findings.size() == 2) {
            const ordered_json& table = findings[1];
            EXPECT_EQ(table["EncounterIdColumnName"], "enc_id");
            EXPECT_FALSE(table.contains("HistoriesMasterSeqNo"));
            ASSERT_EQ(table["DbValues"].size(), c.secondColumns.size());
            for (size_t i = 0; i < c.secondColumns.size(); ++i) {
                EXPECT_EQ(table["DbValues"][i]["TableName"], c.secondTable);
                EXPECT_EQ(table["DbValues"][i]["ColumnName"], c.secondColumns[i]);
            }
        }
    }
}

TEST(KelvaraScaleResults, OpioidRiskItemTenGoesToColumnThirteenWithTheSexLetter)
{
    struct Case {
        int32_t nGender;
        const char* sex;
    };
    // Gender 1 expects the letter M; both 2 and 3 expect F. The letter is built into the item
    // column names checked below.
    const Case cases[] = {{1, "M"}, {2, "F"}, {3, "F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        CqKelvaraJsonData data = ScaleData("1.5.374.1", 9, {0, 1, 0, 3, 0, 0, 0, 1, 0, 0, 4});
        data.nGender = c.nGender;
        const ordered_json table = WriteScales(data)["Findings"][1];
        const std::string s = c.sex;
        EXPECT_EQ(Column(table, "txt_sex"), s);
        EXPECT_EQ(Column(table, "txt_Risk_level"), "High risk");
        // The last point lands in column 13 rather than 10, and no column 10 row exists at all.
        EXPECT_EQ(Column(table, "ort_score_" + s + "_13"), "4");
        EXPECT_EQ(Column(table, "ort_score_" + s + "_10"), "<absent>");
        EXPECT_EQ(Column(table, "ort_score_" + s + "_3"), "3");
        // Eleven points are expected to give ten item rows beside the four fixed rows.
        EXPECT_EQ(table["DbValues"].size(), 4u + 10u);
    }
    // No item answers: only the four fixed rows.
    EXPECT_EQ(WriteScales(ScaleData("1.5.374.1", 0))["Findings"][1]["DbValues"].size(), 4u);
}

// Cases that write no entries: no data file, no Findings array on the root, and an OID with no
// bands. Then a duplicate OID, which yields two entries.
TEST(KelvaraScaleResults, NothingWithoutKnowledgeBaseFindingsOrKnownScale)
{
    CqKelvaraJsonData noKb = ScaleData("1.5.32.2", 3);
    noKb.bHasDataFile = false;
    // Without a data file, Write leaves the existing Findings array empty.
    EXPECT_TRUE(WriteScales(noKb)["Findings"].empty());
    EXPECT_FALSE(WriteScales(ScaleData("1.5.32.2", 3), false).contains("Findings"));
    EXPECT_TRUE(WriteScales(ScaleData("1.5.999.1", 3))["Findings"].empty());
    // The OID is matched ignoring case; two scales of one OID get their own GUIDs.
    CqKelvaraJsonData two = ScaleData("1.5.32.2", 3);
    // The second scale is a copy of the first, so it has the same OID and score.
    two.scales.push_back(two.scales.front());
    const ordered_json doc = WriteScales(two);
    ASSERT_EQ(doc["Findings"].size(), 2u);
    // seq_no carries each entry's GUID. Both entries come from one Write call sharing one counter,
    // so they get GUID-1 and GUID-2.
    EXPECT_EQ(Column(doc["Findings"][0], "seq_no"), "GUID-1");
    EXPECT_EQ(Column(doc["Findings"][1], "seq_no"), "GUID-2");
}

}  // namespace
