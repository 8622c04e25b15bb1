// The database value rows of the Kelvara export: rows added in array
// order, entries of one procedure merged into the first, command
// documents filled, findings renumbered.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kelvara/CqKelvaraFinding.h"
#include "kelvara/CqKelvaraRows.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"

namespace {

// Parses text into a new document that the caller then owns.
std::unique_ptr<CqJsonDocument> ReadRows(const std::string& text)
{
    auto doc = std::make_unique<CqJsonDocument>();
    CqJsonParser().Parse(text, doc.get());
    return doc;
}

// A surgical-history entry with its rows as (column, value) pairs.
std::string Surgery(const std::string& seq, const std::vector<std::pair<std::string, std::string>>& rows,
                    const std::string& table = "[KVProd].[dbo].[Histories_Master_]")
{
    // Every row uses the same table, by default the full three-part history table name.
    std::string out = "{\"HistoriesMasterSeqNo\":\"" + seq + "\",\"DbValues\":[";
    for (size_t i = 0; i < rows.size(); ++i)
        out += (i ? "," : "") + std::string("{\"TableName\":\"") + table + "\",\"ColumnName\":\"" + rows[i].first +
               "\",\"Value\":\"" + rows[i].second + "\"}";
    return out + "]}";
}

// Columns given to CombineWithIndex as its skip list. In the merged result, rows with these
// columns from later entries are dropped, while other rows such as date_px and comment are
// appended.
const std::vector<std::string> kSkip = {"sx_procedure", "code_system_medical", "code_surgical_management", "Med_System",
                                        "procedureSide"};

// Merges on the sequence key, with procedure and management code as keys and an optional third
// key. The short table name given here still matches the full three-part name used in the rows.
std::string Combine(const std::string& findings, const std::string& key3, const std::string& exclude)
{
    auto doc = ReadRows("{\"Findings\":" + findings + "}");
    CqKelvaraRows::CombineWithIndex(doc->GetRoot()->GetArray("Findings"), "HistoriesMasterSeqNo", "[Histories_Master_]",
                                    "sx_procedure", "code_surgical_management", key3, kSkip, exclude);
    return doc->GetRoot()->GetArray("Findings")->ToString();
}

}  // namespace

TEST(KelvaraRows, AddDbValuesAppendsOneRowPerTable)
{
    CqJsonObject entry;
    // Empty vectors add nothing, not even an empty DbValues member.
    CqKelvaraRows::AddDbValues(&entry, {}, {}, {});
    EXPECT_EQ(entry.ToString(), "{}");
    // One row per index across the three vectors. The quote in "v\"1" is escaped in the output.
    CqKelvaraRows::AddDbValues(&entry, {"[a]", "[b]"}, {"c1", "c2"}, {"v\"1", "v2"});
    EXPECT_EQ(entry.ToString(), R"({"DbValues":[{"TableName":"[a]","ColumnName":"c1","Value":"v\"1"},)"
                                R"({"TableName":"[b]","ColumnName":"c2","Value":"v2"}]})");
    // A null entry is accepted and nothing happens.
    CqKelvaraRows::AddDbValues(nullptr, {"[a]"}, {"c"}, {"v"});
    CqJsonObject shortEntry;
    // Mismatched lengths throw, but only after the first row was appended, as the next check
    // shows.
    EXPECT_THROW(CqKelvaraRows::AddDbValues(&shortEntry, {"[a]", "[b]"}, {"c1"}, {"v1", "v2"}), std::invalid_argument);
    EXPECT_EQ(shortEntry.ToString(), R"({"DbValues":[{"TableName":"[a]","ColumnName":"c1","Value":"v1"}]})");
}

TEST(KelvaraRows, CombineWithIndexMergesSurgeriesIntoTheFirst)
{
    const std::string a = Surgery("g1", {{"sx_procedure", "Appendectomy"},
                                         {"code_surgical_management", "S1"},
                                         {"procedureSide", "left"},
                                         {"date_px", "2001"}});
    const std::string b = Surgery("g2", {{"sx_procedure", "Appendectomy"},
                                         {"code_surgical_management", "S1"},
                                         {"procedureSide", "left"},
                                         {"date_px", "2005"}});
    const std::string c = Surgery("g3", {{"SX_PROCEDURE", "Appendectomy"},
                                         {"code_surgical_management", "S1"},
                                         {"procedureSide", "left"},
                                         {"comment", "again"}});
    const std::string d = Surgery(
        "g4", {{"sx_procedure", "Appendectomy"}, {"code_surgical_management", "S1"}, {"procedureSide", "right"}});
    // Entry g1 keeps its own sequence number and rows. b contributes its date_px and c its
    // comment, in array order. c joins even though its procedure column is named in upper case.
    const std::string merged = Surgery("g1", {{"sx_procedure", "Appendectomy"},
                                              {"code_surgical_management", "S1"},
                                              {"procedureSide", "left"},
                                              {"date_px", "2001"},
                                              {"date_px", "2005"},
                                              {"comment", "again"}});
    struct Case {
        const char* what;
        std::string findings;
        std::string key3;
        std::string exclude;
        std::string expected;
    };
    const std::string noSide1 = Surgery("n1", {{"sx_procedure", "Knee"}, {"code_surgical_management", "K"}});
    const std::string noSide2 =
        Surgery("n2", {{"sx_procedure", "Knee"}, {"code_surgical_management", "K"}, {"date_px", "2010"}});
    const std::string knee =
        Surgery("n1", {{"sx_procedure", "Knee"}, {"code_surgical_management", "K"}, {"date_px", "2010"}});
    // d differs in procedureSide, the third key, so it stays apart. Entries that have the exclude
    // column are left alone, while those without it merge. An empty sequence key, another table,
    // or values differing in case also keep entries apart.
    const Case cases[] = {
        {"three with one side, one other side", "[" + a + "," + b + "," + c + "," + d + "]", "procedureSide", "",
         "[" + merged + "," + d + "]"},
        {"the exclude pass leaves entries with a side", "[" + a + "," + b + "]", "", "procedureSide",
         "[" + a + "," + b + "]"},
        {"the exclude pass merges entries without a side", "[" + noSide1 + "," + noSide2 + "]", "", "procedureSide",
         "[" + knee + "]"},
        {"no sequence key",
         "[" + Surgery("", {{"sx_procedure", "Knee"}, {"code_surgical_management", "K"}}) + "," + noSide1 + "]", "", "",
         "[" + Surgery("", {{"sx_procedure", "Knee"}, {"code_surgical_management", "K"}}) + "," + noSide1 + "]"},
        {"another table does not count",
         "[" + Surgery("t1", {{"sx_procedure", "Knee"}, {"code_surgical_management", "K"}}, "[other_]") + "," +
             noSide1 + "]",
         "", "",
         "[" + Surgery("t1", {{"sx_procedure", "Knee"}, {"code_surgical_management", "K"}}, "[other_]") + "," +
             noSide1 + "]"},
        {"keys compare exactly",
         "[" + noSide1 + "," + Surgery("n3", {{"sx_procedure", "KNEE"}, {"code_surgical_management", "K"}}) + "]", "",
         "", "[" + noSide1 + "," + Surgery("n3", {{"sx_procedure", "KNEE"}, {"code_surgical_management", "K"}}) + "]"},
    };
    // The expected text goes through the same parser and printer, so both sides share one
    // formatting.
    for (const Case& c : cases)
        EXPECT_EQ(Combine(c.findings, c.key3, c.exclude),
                  ReadRows("{\"x\":" + c.expected + "}")->GetRoot()->GetArray("x")->ToString())
            << c.what;
    // A null array is accepted without effect.
    CqKelvaraRows::CombineWithIndex(nullptr, "HistoriesMasterSeqNo", "[t]", "a", "", "", kSkip, "");
}

TEST(KelvaraRows, ReplacePlaceholdersFillsTheCommandParameters)
{
    int guids = 0;
    // Empty practice and person ids leave their placeholders untouched. Each GUID request calls
    // the generator again, giving GUID-1, then GUID-2.
    CqKelvaraPlaceholderValues values{"ENT-7", "", "", "45 year old",
                                      [&guids] { return "GUID-" + std::to_string(++guids); }};
    // Index placeholders {0} to {4} map to these; {5} is out of range and is left as written.
    const std::vector<std::string> args = {"Migraine", "09/04/2021", "2021-09-04", "9/2021", "x"};
    struct Case {
        const char* name;
        const char* value;
        const char* type;
        const char* expected;
    };
    // Named placeholders match ignoring case. A DATE type, in any case, turns 09/04/2021 or
    // 2021-09-04 into 20210904 but leaves 9/2021. TEXT keeps the date. Placeholders inside longer
    // text are replaced for the Finding parameter, while "other" keeps "text {0}".
    const Case cases[] = {
        {"e", "{enterprise_id}", "", "ENT-7"},
        {"e", "{Enterprise_ID}", "", "ENT-7"},
        {"p", "{practice_id}", "", "{practice_id}"},
        {"p", "{person_id}", "", "{person_id}"},
        {"a", "{age}", "", "45 year old"},
        {"g", "{GUID}", "", "GUID-1"},
        {"g", "{guid}", "", "GUID-2"},
        {"n", "{0}", "", "Migraine"},
        {"d", "{1}", "DATE", "20210904"},
        {"d", "{2}", "date", "20210904"},
        {"d", "{3}", "DATE", "9/2021"},
        {"d", "{1}", "TEXT", "09/04/2021"},
        {"n", "{5}", "", "{5}"},
        {"Finding", "{5} of {0}", "", "{5} of Migraine"},
        {"caption", "{0}", "", "Migraine"},
        {"other", "text {0}", "", "text {0}"},
    };
    for (const Case& c : cases) {
        CqKelvaraFinding f;
        // One Add command with one parameter built from the case's name, value and type.
        f.Set(7, "[t]", "c",
              std::string(R"({"Commands":[{"Name":"Add","Parameters":[{"Name":")") + c.name + R"(","Value":")" +
                  c.value + R"(","Type":")" + c.type + R"("}]}]})",
              0, 0, "", "");
        CqKelvaraRows::ReplacePlaceholders(f, args, values);
        auto doc = ReadRows(f.GetValue());
        const CqJsonObject* p =
            doc->GetRoot()->GetArray("Commands")->GetObjectAt(0)->GetArray("Parameters")->GetObjectAt(0);
        EXPECT_EQ(p->GetString("Value"), c.expected) << c.name << " " << c.value;
    }
    CqKelvaraFinding plain;
    plain.Set(8, "[t]", "c", "not json", 0, 0, "", "");
    // A value that is not JSON is replaced by an empty object.
    CqKelvaraRows::ReplacePlaceholders(plain, args, values);
    EXPECT_EQ(plain.GetValue(), "{}");
    CqKelvaraFinding noValue;
    noValue.Set(9, "[t]", "c", R"({"Commands":[{"Parameters":[{"Name":"finding"}]}]})", 0, 0, "", "");
    // A parameter with no Value member is left as it was.
    CqKelvaraRows::ReplacePlaceholders(noValue, args, values);
    EXPECT_EQ(noValue.GetValue(), R"({"Commands":[{"Parameters":[{"Name":"finding"}]}]})");
}

TEST(KelvaraRows, RenumberFindingsOnlyUnderTheKelvaraObject)
{
    const std::string findings =
        R"({"Findings":[{"SortOrder":"9999","DbValues":[]},{"Category":"x","SortOrder":"1","DbValues":[{"TableName":"[t]","ColumnName":"c","Value":"v"}]},{"DisplayText":"none"}]})";
    auto kelvara = ReadRows(R"({"Encounter":{"Kelvara":)" + findings + "}}");
    CqKelvaraRows::RenumberFindings(kelvara->GetRoot());
    // The entry with empty DbValues loses that member. SortOrder values are rewritten 1 and 2 in
    // array order, and the entry without a SortOrder gets none.
    EXPECT_EQ(
        kelvara->ToString(),
        R"({"Encounter":{"Kelvara":{"Findings":[{"SortOrder":"1"},{"Category":"x","SortOrder":"2","DbValues":[{"TableName":"[t]","ColumnName":"c","Value":"v"}]},{"DisplayText":"none"}]}}})");
    auto data = ReadRows(R"({"Encounter":{"Data":)" + findings + "}}");
    const std::string before = data->ToString();
    // The same findings under "Data" instead of "Kelvara" are not touched.
    CqKelvaraRows::RenumberFindings(data->GetRoot());
    EXPECT_EQ(data->ToString(), before);
    // A null root is accepted without effect.
    CqKelvaraRows::RenumberFindings(nullptr);
}
