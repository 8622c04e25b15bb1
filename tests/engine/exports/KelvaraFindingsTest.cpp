// The findings of the Kelvara export from one in-memory knowledge base:
// the "OutputIDs" errors, repeated vendor findings, joined values, the
// gestational-age rule, how rows are split into entries, the vendor
// finding operations and the five history passes on hand-built arrays.
// Every document is read back by Python's strict json module, which
// refuses a repeated key in any object.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JsonReader.h"
#include "exports/CqExportEnvironment.h"
#include "exports/ehr/CqKelvaraAnsweredItems.h"
#include "exports/ehr/CqKelvaraJsonData.h"
#include "exports/ehr/CqKelvaraHistoryMerge.h"
#include "exports/ehr/CqKelvaraVendorFindings.h"
#include "exports/ehr/CqReportKelvaraJson.h"
#include "interview/CqResultItem.h"
#include "kbfiles/CqDataFile.h"
#include "kelvara/CqKelvaraFinding.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "platform/CStringArray.h"
#include "platform/StringUtil.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"

namespace {

using nlohmann::ordered_json;

// The only question set: every code-map key and every result item the fixture builds uses it.
const int32_t kQSet = 10;
// The category that Item gives an answer unless it is told otherwise.
const int32_t kCategory = 120;
// A category whose name holds a backslash, so the test can check that the name survives JSON
// escaping and reading back.
const int32_t kBackslashCategory = 121;

// A fixed clock and counted GUIDs, so dates and sequence numbers in the output are predictable and
// the number of clock reads can be checked.
class FindingsEnvironment : public CqExportEnvironment {
public:
    // Each call is counted; the sort-position test expects one read for a whole document. The
    // fixed time gives the {DATE} placeholder its value 20260309.
    COleDateTime GetLocalTime(int32_t& nMillisecond) const override
    {
        ++m_nClockReads;
        nMillisecond = 0;
        return COleDateTime(2026, 3, 9, 23, 59, 59);
    }
    // A zero bias, so the local time is not shifted.
    int32_t GetTimeZoneBias() const override { return 0; }
    // Gives {GUID-1}, {GUID-2}, ... per environment. The entry test expects HistoriesMasterSeqNo
    // "GUID-1", so the writer uses the text without its braces.
    std::string CreateGuidText() const override { return vexa::Format("{GUID-%d}", ++m_nGuids); }

    // Mutable because the const overrides update it.
    mutable int32_t m_nClockReads = 0;

private:
    mutable int32_t m_nGuids = 0;
};

// A vendor finding of the fixture: id, table, column, value, flags.
struct VendorRow {
    // Vendor() hands out one finding per id, so two rows with the same id share the first row's
    // finding.
    int32_t id;
    const char* table;
    const char* column;
    // May hold placeholders such as {0}, {DATE} or {PHONE:2}, filled from the answer's form
    // variables and the clock.
    const char* value;
    // As the row cases show, flag 1 joins the values of one column into the first answer's row,
    // and flag 2 repeats a shared finding once per answer.
    int32_t nFlags;
};

// The knowledge base: one question set, two report categories, PED codes
// (one per question, answer "Yes"), each code's medical finding and vendor
// finding as the case needs.
class FindingsKb {
public:
    FindingsKb()
    {
        auto* pQSets = new CqQSetPtrArray;
        auto* pQSet = new CqQSet;
        pQSet->Set(kQSet, "History", "", false, 64, "", "", "");
        pQSets->Add(pQSet);
        m_kb.SetQSets(pQSets);
        auto* pCategories = new CqQSetCategoryPtrArray;
        // Category 64 "All" is the root: parent -1 and level 0. The other two hang under it at
        // level 1.
        for (const auto& [id, name] : std::vector<std::pair<int32_t, std::string>>{
                 {64, "All"}, {kCategory, "Past history"}, {kBackslashCategory, "Past\\surgical"}}) {
            auto* p = new CqQSetCategory;
            p->Set(0, id, id == 64 ? -1 : 64, 0.0f, name, "", name, name, -1, id == 64 ? 0 : 1, 0, 1, true, false,
                   false, false, true, false, "");
            pCategories->Add(p);
            // A copy is kept so that Item can point result items at a category that lives as long
            // as the fixture.
            m_categories.push_back(*p);
        }
        m_kb.SetQCategories(pCategories);
        m_pCodes = new CqPEDCodePtrArray;
        // The codes array owns the codes; the per-answer arrays in the code map only point at
        // them.
        m_pCodes->SetOwnsElements(true);
        m_kb.SetPEDCodes(m_pCodes);
        m_pCodeMap = new CqMapQQAToPEDCodePtrArray;
        m_kb.SetQQAToPEDCodeMap(m_pCodeMap);
        m_pFindingMap = new CqMapPEDCodeFindingToMedicalFindingPtr;
        m_kb.SetPEDCodeFindingToMedicalFindingMap(m_pFindingMap);
        m_pVendors = new CqKelvaraFindingPtrArray;
        m_pVendors->SetOwnsElements(true);
        m_kb.SetKelvaraFindings(m_pVendors);
        // The three code names print as "Finding=code 1000" and "Group=2.16.9" in the error texts,
        // joined by " | ".
        m_name.Set(1, CqOID("2.3.1.1"), "Finding", 1);
        m_group.Set(2, CqOID("2.3.1.2"), "Group", 1);
        m_classification.Set(3, CqOID("2.3.1.3"), "Classification", 1);
    }

    CqDataFile& Kb() { return m_kb; }

    // The vendor finding of the row, once per id.
    CqKelvaraFinding* Vendor(const VendorRow& row)
    {
        // Linear search by id: a later row with a known id gets the earlier finding back, and its
        // own table, column, value and flags are ignored.
        for (int32_t i = 0; i < m_pVendors->GetSize(); ++i)
            if (m_pVendors->GetAt(i)->GetId() == row.id)
                return m_pVendors->GetAt(i);
        auto* p = new CqKelvaraFinding;
        // The cut row case expects a joined value of exactly 40 characters (33 of the first value,
        // 2 of ", ", 5 of "and a"), the same number that is passed here.
        p->Set(row.id, row.table, row.column, row.value, row.nFlags, 40, "", "");
        m_pVendors->Add(p);
        return p;
    }

    // A PED code on (question, "Yes"); with a medical finding unless told
    // otherwise, whose vendor finding is pVendor (may be null). A group
    // puts the code under that namespace; a DHPI text adds the
    // classification.
    CqPEDCode* Code(int32_t idQuestion, const CqKelvaraFinding* pVendor, bool bMedical = true,
                    const std::string& group = "", const std::string& dhpi = "")
    {
        auto* pCode = new CqPEDCode;
        // Ids count from 1000 in the order of creation: the first code is 1000 and the second
        // 1001, as the expected error texts show.
        pCode->SetId(1000 + m_pCodes->GetSize());
        pCode->Add(&m_name, Value("code " + std::to_string(pCode->GetId())));
        // The DHPI JSON goes in as the classification value; the DHPI tests read reason, complaint
        // and specialty from it.
        if (!dhpi.empty())
            pCode->Add(&m_classification, Value(dhpi));
        if (!group.empty())
            pCode->Add(&m_group, Value(group));
        m_pCodes->Add(pCode);
        // Keyed on answer 1, the answer Item gives. operator[] creates a null slot on the first
        // use of a question, which is filled below. Several codes on one question collect in one
        // array in code order.
        CqPEDCodePtrArray*& pArray = (*m_pCodeMap)[CqQSetQAIdKey(kQSet, idQuestion, 1)];
        if (pArray == nullptr) {
            pArray = new CqPEDCodePtrArray;
            pArray->SetOwnsElements(false);
        }
        pArray->Add(pCode);
        // Without a medical finding the answer reports "NO MEDICAL FINDING"; with one whose vendor
        // finding is null, it reports "NO KELVARA FINDING".
        if (bMedical) {
            auto* pMedical = new CqMedicalFinding;
            // const_cast because Set takes a non-const pointer; the fixture's vendor array still
            // owns the finding.
            pMedical->Set(nullptr, const_cast<CqKelvaraFinding*>(pVendor), nullptr, nullptr);
            (*m_pFindingMap)[CqPEDCodeFinding(pCode->GetId(), 1)] = pMedical;
        }
        return pCode;
    }

    // An answered "Yes" to the question, with the doctor text and form
    // variables given; bFormPending: the HV code has form placeholders that
    // no value filled.
    CqResultItem Item(int32_t idQuestion, const std::string& doctorText, std::vector<std::string> variables = {},
                      bool bFormPending = false, int32_t idCategory = kCategory)
    {
        auto pQuestion = std::make_unique<CqQuestion>();
        pQuestion->Set(idQuestion, "Question " + std::to_string(idQuestion) + "?", nullptr, nullptr, nullptr, false,
                       "");
        auto pEntry = std::make_unique<CqThreadedQuestion>();
        pEntry->Set(idQuestion, pQuestion.get(), nullptr, 0, 1);
        CqResultItem item;
        item.SetThreadedQuestion(pEntry.get());
        item.SetQSetId(kQSet);
        // Answer id 1, "Yes", the answer the code map is keyed on.
        CqAnswer answer;
        answer.Set(1, 1, "Yes");
        item.SetAnswer(&answer);
        // An id that matches none of the three categories leaves the item without a category.
        for (const CqQSetCategory& c : m_categories)
            if (c.GetId() == idCategory)
                item.SetCategory(&c);
        CqHVCode hv;
        // HV code id 500 + question, doctor text padded with spaces. The entry test expects the
        // DisplayText without the padding, and the typed-bar test gives its knowledge-base code
        // the same id and padding.
        hv.Set(500 + idQuestion, "  " + doctorText + " ", doctorText, doctorText);
        // Marks the code's form placeholders as unfilled; the vendor-id test uses this to have its
        // first answer's finding dropped.
        if (bFormPending)
            hv.SetFormVariableState(true, false, "");
        item.SetHVCode(hv);
        CStringArray lines;
        // The variables fill the value placeholders in order: the first fills {0}, the second
        // {PHONE:2} in the placeholder test.
        for (const std::string& v : variables)
            lines.Add(v);
        item.SetFormVariables(lines);
        // The item leaves with no threaded question; the question and the entry are still kept in
        // the fixture.
        item.SetThreadedQuestion(nullptr);
        m_questions.push_back(std::move(pQuestion));
        m_entries.push_back(std::move(pEntry));
        return item;
    }

private:
    // A deque, so the pointers handed to earlier codes stay valid as more values are added. Value
    // ids count from 1.
    CqPEDCodeValue* Value(const std::string& text)
    {
        m_values.emplace_back();
        m_values.back().Set(static_cast<int32_t>(m_values.size()), CqOID("4.2.9"), text);
        return &m_values.back();
    }

    CqDataFile m_kb;
    CqPEDCodePtrArray* m_pCodes = nullptr;
    CqMapQQAToPEDCodePtrArray* m_pCodeMap = nullptr;
    CqMapPEDCodeFindingToMedicalFindingPtr* m_pFindingMap = nullptr;
    CqKelvaraFindingPtrArray* m_pVendors = nullptr;
    CqPEDCodeName m_name;
    CqPEDCodeName m_group;
    CqPEDCodeName m_classification;
    std::deque<CqPEDCodeValue> m_values;
    std::vector<CqQSetCategory> m_categories;
    std::vector<std::unique_ptr<CqQuestion>> m_questions;
    std::vector<std::unique_ptr<CqThreadedQuestion>> m_entries;
};

// The vendor object read back from one export, and how often that export read the clock.
struct Written {
    ordered_json vendor;
    int32_t nClockReads = 0;
};

// The vendor object of the export of the items, read back strictly.
Written WriteFindings(FindingsKb& fixture, const std::vector<CqResultItem>& items, bool bOutputIds = true,
                      const std::string& gestationalAge = "", const std::string& objectName = "Kelvara")
{
    CqKelvaraJsonData data;
    data.bHasDataFile = true;
    data.pDataFile = &fixture.Kb();
    data.pFindings = fixture.Kb().GetKelvaraFindings();
    // One template, chief complaint and follow-up flag, given as parallel lists of one element
    // each.
    data.templateNames = {"hpi_history"};
    data.chiefComplaints = {"History"};
    data.followups = {false};
    // Turns on the "Errors" list that names every answer reaching no vendor finding.
    data.bDebugOutputIds = bOutputIds;
    data.resultItems = items;
    // The comment sections read the same answers.
    data.bHasCodeMaps = CqKelvaraAnsweredItems::Read(items, &fixture.Kb(), "", data.mappedItems);
    data.dhpiItems = data.mappedItems;
    if (!gestationalAge.empty())
        data.codeProperties["PregnancyHistory.GestationalAge"] = gestationalAge;
    // A new environment per export, so GUIDs restart at GUID-1 and the clock count starts at 0.
    FindingsEnvironment environment;
    CqReportKelvaraJson writer;
    writer.SetEncounterObjectName(objectName);
    const std::string text = writer.Write(data, environment);
    // The strict reader refuses a repeated key, so a duplicate anywhere fails here, and a null
    // object is returned for the checks that follow.
    const json_reader::JsonRead read(text);
    EXPECT_TRUE(read.Ok()) << read.Error() << "\n" << text;
    return {read.Ok() ? read.Json()["Encounter"][objectName] : ordered_json(), environment.m_nClockReads};
}

// Each entry as its rows "column=value" joined by "; ".
std::vector<std::string> EntryRows(const ordered_json& vendor)
{
    // For example, an entry with the rows txt_a=a and code_medical=m gives "txt_a=a;
    // code_medical=m"; an entry without DbValues gives "".
    std::vector<std::string> out;
    // value() with an empty array, so a vendor object without Findings gives no entries rather
    // than throwing.
    for (const ordered_json& entry : vendor.value("Findings", ordered_json::array())) {
        std::string rows;
        for (const ordered_json& row : entry.value("DbValues", ordered_json::array()))
            rows += (rows.empty() ? "" : "; ") + row["ColumnName"].get<std::string>() + "=" +
                    row["Value"].get<std::string>();
        out.push_back(rows);
    }
    return out;
}

const char* const kPlain = "[KVProd].[dbo].[hpi_history_]";
// Histories_Master_ rows start an entry of their own and use the encounterID column; a plain row
// after them joins that entry.
const char* const kMaster = "[KVProd].[dbo].[Histories_Master_]";
// Each row of this table starts an entry of its own.
const char* const kHpiFindings = "[KVProd].[dbo].[patient_hpi_findings_]";
// The birth-history table whose term row the gestational-age rule keeps or drops.
const char* const kBirth = "[KVProd].[dbo].[VKM_PMH_BirthHistory_]";

}  // namespace

TEST(KelvaraFindingsTest, OutputIdsListsEveryAnswerThatReachesNoVendorFinding)
{
    FindingsKb fixture;
    // Question 1 has no code at all and reports "NO PEDCODE". Question 2 gets code 1000.
    fixture.Code(2, nullptr, false);  // no medical finding
    fixture.Code(3, nullptr, true);   // medical finding, no vendor finding
    // Has a medical finding, but its group lies outside the namespace, so the expected text
    // reports it as "NO MEDICAL FINDING".
    fixture.Code(4, fixture.Vendor({21, kPlain, "txt_a", "a", 0}), true, "2.16.9");  // outside the namespace
    fixture.Code(5, fixture.Vendor({1, kPlain, "txt_none", "x", 0}));                // id 1: no row, no error
    // Five answers but four errors, because question 5 reaches vendor id 1, which writes no row
    // and lists no error.
    const std::vector<CqResultItem> items = {fixture.Item(1, "No code"), fixture.Item(2, "Two"),
                                             fixture.Item(3, "Three"), fixture.Item(4, "Four"),
                                             fixture.Item(5, "Five")};
    const Written w = WriteFindings(fixture, items);
    EXPECT_TRUE(w.vendor["Findings"].empty()) << w.vendor.dump();
    const std::vector<std::string> expected = {
        "NO PEDCODE: idQSet=10, idQuestion=1, idAnswer=1, QSet=History, Question=Question 1?, Answer=Yes",
        "NO MEDICAL FINDING: idPEDCode=1000, PEDCode=Finding=code 1000, idQSet=10, idQuestion=2, idAnswer=1, "
        "QSet=History, Question=Question 2?, Answer=Yes",
        "NO KELVARA FINDING: idPEDCode=1001, PEDCode=Finding=code 1001, idQSet=10, idQuestion=3, idAnswer=1, "
        "QSet=History, Question=Question 3?, Answer=Yes",
        "NO MEDICAL FINDING: idPEDCode=1002, PEDCode=Finding=code 1002 | Group=2.16.9, idQSet=10, idQuestion=4, "
        "idAnswer=1, QSet=History, Question=Question 4?, Answer=Yes",
    };
    // ASSERT on the count, so the loop below never indexes past the errors.
    ASSERT_EQ(w.vendor["Errors"].size(), expected.size()) << w.vendor["Errors"].dump();
    for (size_t i = 0; i < expected.size(); ++i) {
        const ordered_json& error = w.vendor["Errors"][i];
        // Each error object has exactly one key, "Error[i]", where i is its place in the list.
        ASSERT_EQ(json_reader::Keys(error), std::vector<std::string>{"Error[" + std::to_string(i) + "]"});
        EXPECT_EQ(error.begin().value(), expected[i]);
    }
    // Without the switch the same answers list nothing.
    EXPECT_FALSE(WriteFindings(fixture, items, false).vendor.contains("Errors"));
}

struct RowCase {
    const char* name;
    std::vector<VendorRow> vendors;  // vendor finding of question 1, 2, ... (one code each)
    std::vector<std::string> entries;
};

TEST(KelvaraFindingsTest, RepeatsAndJoinedValuesGiveTheRowsOfTheirFlags)
{
    // The two shared cases repeat one id, so both answers point at one vendor finding. In the
    // joined cases, two ids share one column, and the second value is appended after ", ".
    const RowCase cases[] = {
        {"shared without flag 2: first answer only",
         {{31, kPlain, "txt_shared", "first", 0}, {31, kPlain, "txt_shared", "first", 0}},
         {"txt_shared=first"}},
        {"shared with flag 2: a row per answer",
         {{32, kPlain, "txt_shared", "again", 2}, {32, kPlain, "txt_shared", "again", 2}},
         {"txt_shared=again", "txt_shared=again"}},
        {"flag 1 on one column: one row in the first answer's entry",
         {{33, kPlain, "txt_joined", "cough", 1}, {34, kPlain, "txt_joined", "fever", 1}},
         {"txt_joined=cough, fever"}},
        {"flag 1 past the maximum length: cut",
         {{35, kPlain, "txt_joined", "a fairly long first value of text", 1},
          {36, kPlain, "txt_joined", "and a second one", 1}},
         {"txt_joined=a fairly long first value of text, and a"}},
    };
    for (const RowCase& c : cases) {
        // A fresh knowledge base per case, so code ids, vendor findings and GUIDs do not carry
        // over from one case to the next.
        FindingsKb fixture;
        std::vector<CqResultItem> items;
        for (size_t i = 0; i < c.vendors.size(); ++i) {
            fixture.Code(static_cast<int32_t>(i + 1), fixture.Vendor(c.vendors[i]));
            items.push_back(fixture.Item(static_cast<int32_t>(i + 1), "Item " + std::to_string(i + 1)));
        }
        const Written w = WriteFindings(fixture, items);
        EXPECT_EQ(EntryRows(w.vendor), c.entries) << c.name;
        // Every answer here reaches a vendor finding, so with the error list on it stays empty.
        EXPECT_TRUE(w.vendor["Errors"].empty()) << c.name;
    }
}

TEST(KelvaraFindingsTest, GestationalAgeKeepsOnlyTheMatchingBirthTerm)
{
    struct Case {
        const char* value;
        const char* weeks;
        bool bWritten;
    };
    // Preterm is kept under 37 weeks and full term from 37 on. With no weeks given, the "Preterm"
    // value is kept and "full term" is dropped. A dropped row is listed as an error.
    const Case cases[] = {
        {"preterm", "36", true},    {"preterm", "37", false}, {"full term", "37", true},
        {"full term", "36", false}, {"Preterm", "", true},    {"full term", "", false},
    };
    for (const Case& c : cases) {
        FindingsKb fixture;
        fixture.Code(1, fixture.Vendor({41, kBirth, "FullPreTerm", c.value, 0}));
        const Written w = WriteFindings(fixture, {fixture.Item(1, "Born")}, true, c.weeks);
        EXPECT_EQ(w.vendor["Findings"].size(), c.bWritten ? 1u : 0u) << c.value << " " << c.weeks;
        EXPECT_EQ(w.vendor["Errors"].size(), c.bWritten ? 0u : 1u) << c.value << " " << c.weeks;
        if (!c.bWritten) {
            // rfind at position 0 checks that the error text starts with the prefix.
            EXPECT_EQ(w.vendor["Errors"][0]["Error[0]"].get<std::string>().rfind("NO KELVARA FINDING: ", 0), 0u);
        }
    }
}

TEST(KelvaraFindingsTest, HistoryTablesAndHpiFindingsStartEntriesOfTheirOwn)
{
    struct Case {
        const char* name;
        std::vector<VendorRow> codes;  // all on question 1, in code order
        std::vector<std::string> entries;
        std::vector<std::string> encounterColumns;
    };
    // "plain then history": two entries, the history one with encounterID. "history then plain":
    // the plain row joins the history entry. HPI findings: each starts its own entry, and the
    // plain row joins the last one.
    const Case cases[] = {
        {"plain then history",
         {{51, kPlain, "txt_a", "a", 0}, {52, kMaster, "code_medical", "m", 0}},
         {"txt_a=a", "code_medical=m"},
         {"enc_id", "encounterID"}},
        {"history then plain",
         {{52, kMaster, "code_medical", "m", 0}, {51, kPlain, "txt_a", "a", 0}},
         {"code_medical=m; txt_a=a"},
         {"encounterID"}},
        {"every hpi finding alone, a plain one joins the last",
         {{53, kHpiFindings, "finding", "one", 0},
          {54, kHpiFindings, "finding", "two", 0},
          {51, kPlain, "txt_a", "a", 0}},
         {"finding=one", "finding=two; txt_a=a"},
         {"enc_id", "enc_id"}},
    };
    for (const Case& c : cases) {
        FindingsKb fixture;
        // Every code is on question 1, so the single answer reaches all of them in code order.
        for (const VendorRow& row : c.codes)
            fixture.Code(1, fixture.Vendor(row));
        const Written w = WriteFindings(fixture, {fixture.Item(1, "One answer")});
        EXPECT_EQ(EntryRows(w.vendor), c.entries) << c.name;
        std::vector<std::string> columns;
        for (const ordered_json& entry : w.vendor["Findings"])
            columns.push_back(entry["EncounterIdColumnName"]);
        EXPECT_EQ(columns, c.encounterColumns) << c.name;
    }
}

TEST(KelvaraFindingsTest, EntriesCarryTheItemsTextsAndSortPosition)
{
    FindingsKb fixture;
    fixture.Code(1, fixture.Vendor({61, kMaster, "sx_procedure", "Appendectomy", 0}));
    // The error list is off and the object is named "Data", so the entry's keys and values are
    // checked under that name.
    const Written w =
        WriteFindings(fixture, {fixture.Item(1, "Appendix out", {}, false, kBackslashCategory)}, false, "", "Data");
    ASSERT_EQ(w.vendor["Findings"].size(), 1u) << w.vendor.dump();
    const ordered_json& entry = w.vendor["Findings"][0];
    // Keys in this exact order; the strict read-back keeps their order.
    EXPECT_EQ(json_reader::Keys(entry),
              (std::vector<std::string>{"Category", "SortOrder", "DisplayText", "PatientResponse",
                                        "HistoriesMasterSeqNo", "EncounterIdColumnName", "DbValues"}));
    EXPECT_EQ(entry["Category"], "Past\\surgical");
    EXPECT_EQ(entry["SortOrder"], "2");  // the category's place in the list, under "Data"
    EXPECT_EQ(entry["DisplayText"], "Appendix out");
    // The answer's response is written as "reported", not the answer text "Yes".
    EXPECT_EQ(entry["PatientResponse"], "reported");
    // The first GUID of the fresh environment, without its braces.
    EXPECT_EQ(entry["HistoriesMasterSeqNo"], "GUID-1");
    // One clock reading for the whole document.
    EXPECT_EQ(w.nClockReads, 1);
}

// The display text splits at the code's own "|" only: one the patient typed
// into the code stays (the knowledge base holds the code as worded).
TEST(KelvaraFindingsTest, DisplayTextKeepsATypedBar)
{
    struct Case {
        const char* unfilled;  // null: the knowledge base lacks the code
        const char* filled;
        const char* shown;
    };
    // A bar in the knowledge-base code, as in "Rash | {1}", becomes a space, while bars the
    // patient typed stay. Without the code in the knowledge base every bar becomes a space.
    const Case cases[] = {
        {"Takes {1} daily", "Takes Suma|tan daily", "Takes Suma|tan daily"},
        {"Rash | {1}", "Rash | arm|leg", "Rash arm|leg"},
        {nullptr, "Takes Suma|tan daily", "Takes Suma tan daily"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled);
        FindingsKb fixture;
        // A vendor finding, so the answer writes an entry whose DisplayText can be checked.
        fixture.Code(1, fixture.Vendor({61, kMaster, "sx_procedure", "Appendectomy", 0}));
        auto* pCodes = new CqHVCodePtrArray;
        if (c.unfilled != nullptr) {
            auto* p = new CqHVCode;
            // As the fixture's items carry their doctor texts.
            p->Set(501, "  " + std::string(c.unfilled) + " ", "~DT", "~DT");
            pCodes->Add(p);
        }
        // When unfilled is null the array stays empty, so the knowledge base has no HV code for
        // the answer.
        fixture.Kb().SetHVCodes(CxLanguage::MakeEnUS(), pCodes);
        const Written w = WriteFindings(fixture, {fixture.Item(1, c.filled)}, false);
        ASSERT_EQ(w.vendor["Findings"].size(), 1u) << w.vendor.dump();
        EXPECT_EQ(w.vendor["Findings"][0]["DisplayText"], c.shown);
    }
}

TEST(KelvaraFindingsTest, AVendorIdIsTakenOnlyByAKeptFinding)
{
    FindingsKb fixture;
    // Both questions share finding 71 without flag 2, so only one answer can write its row.
    CqKelvaraFinding* pShared = fixture.Vendor({71, kPlain, "txt_phone", "{0}", 0});
    fixture.Code(1, pShared);
    fixture.Code(2, pShared);
    // The first answer's form left its placeholder empty; the second filled it.
    const Written w =
        WriteFindings(fixture, {fixture.Item(1, "Phone", {}, true), fixture.Item(2, "Phone", {"555 0100"}, false)});
    EXPECT_EQ(EntryRows(w.vendor), std::vector<std::string>{"txt_phone=555 0100"});
}

TEST(KelvaraFindingsTest, ValuePlaceholdersDhpiAndCommandsReachTheEntry)
{
    FindingsKb fixture;
    // {0} takes the first variable, {DATE} the fixed clock date, and {PHONE:2} the digits of the
    // second variable: "(555) 010-0199" becomes "5550100199".
    fixture.Code(1, fixture.Vendor({81, kPlain, "txt_visit", "{0} on {DATE} call {PHONE:2}", 0}), true, "",
                 R"({"DHPI":{"Reason":"Pain","CC":"Knee pain","Specialty":"Orthopedics"}})");
    // A value that is a Commands object: the entry gets its Commands with {0} filled, and no
    // DbValues.
    fixture.Code(2, fixture.Vendor({82, kPlain, "cmd",
                                    R"({"Commands":[{"Name":"AddCC","Parameters":[{"Name":"caption",)"
                                    R"("Value":"{0}"}]}]})",
                                    0}));
    const Written w = WriteFindings(
        fixture, {fixture.Item(1, "Visit", {"Follow-up", "(555) 010-0199"}), fixture.Item(2, "Command", {"Knee"})});
    ASSERT_EQ(w.vendor["Findings"].size(), 2u) << w.vendor.dump();
    const ordered_json& first = w.vendor["Findings"][0];
    EXPECT_EQ(first["DbValues"][0]["Value"], "Follow-up on 20260309 call 5550100199");
    EXPECT_EQ(first["DhpiReason"], "Pain");
    EXPECT_EQ(first["DhpiChiefComplaint"], "Knee pain");
    const ordered_json& second = w.vendor["Findings"][1];
    EXPECT_FALSE(second.contains("DbValues"));
    EXPECT_EQ(second["Commands"][0]["Parameters"][0]["Value"], "Knee");
}

// One answer announces a complaint and carries its coding update, a second
// one a comment on it: the complaint is collected once and gets one dynamic
// row, one "Update HOPI_ex" entry completed for that row, and one comment.
TEST(KelvaraFindingsTest, ADhpiComplaintGetsOneRowUpdateAndComment)
{
    FindingsKb fixture;
    const std::string dhpi = R"({"DHPI":{"Reason":"Twisted","CC":"Knee pain","Specialty":"Orthopedics"}})";
    // Two codes on question 1: the DHPI complaint's plain row, and the coding update that the
    // writer completes with the dynamic row's seq_no.
    fixture.Code(1, fixture.Vendor({71, kPlain, "txt_side", "left", 0}), true, "", dhpi);
    fixture.Code(1,
                 fixture.Vendor({72, "[KVProd].[dbo].[kvtpl_hpi_em_codng_updt_hopi]", "knee pain",
                                 R"({"Commands":[{"Name":"open","Parameters":[{"Name":"hpi_id","Value":""}]}]})", 0}));
    // The comment answer names the same complaint, so it is collected once, not twice.
    fixture.Code(2, fixture.Vendor({73, "[KVProd].[dbo].[hpi_comments_]", "txt_comments", "{0}", 0}), true, "", dhpi);
    const Written w =
        WriteFindings(fixture, {fixture.Item(1, "Knee", {}), fixture.Item(2, "Comment", {"worse on stairs"})});
    std::vector<std::string> shown;
    for (const ordered_json& e : w.vendor["Findings"])
        shown.push_back(e["DisplayText"]);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Update HOPI_ex"), 1) << w.vendor.dump();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Comments for Knee pain"), 1) << w.vendor.dump();
    EXPECT_EQ(w.vendor["Findings"][0]["DhpiChiefComplaint"], "Knee pain");
    ordered_json dynamicRows = ordered_json::array(), notes = ordered_json::array();
    for (const ordered_json& row : w.vendor["HOPI_ex_"]["Complaints"])
        (row["txt_template_name"] == "HOPI_notes" ? notes : dynamicRows).push_back(row);
    ASSERT_EQ(dynamicRows.size(), 1u) << w.vendor.dump();
    EXPECT_EQ(dynamicRows[0]["txt_chief_complaint"], "Knee pain");
    EXPECT_EQ(dynamicRows[0]["txt_reason"], "Twisted");
    ASSERT_EQ(notes.size(), 1u);
    // The typed comment is written as a note starting with a capital letter and ending with a full
    // stop.
    EXPECT_EQ(notes[0]["txt_note"], "Worse on stairs.");
    for (const ordered_json& e : w.vendor["Findings"])
        if (e["DisplayText"] == "Update HOPI_ex") {
            EXPECT_EQ(e["Commands"][0]["Parameters"][0]["Value"], dynamicRows[0]["seq_no"]);
        }
}

TEST(KelvaraFindingsTest, CopiedCommandsReplaceTheTargetsOwn)
{
    CqKelvaraFinding finding;
    // The first call replaces the target's empty Commands with the finding's own; the second has
    // no Commands in its value and leaves the target as it was.
    finding.Set(5, kPlain, "cmd", R"({"Commands":[{"Name":"New"}]})", 0, 0, "", "");
    CqJsonObject target;
    target.AddString("Category", "x");
    target.AddArray("Commands");
    CqKelvaraVendorFindings::CopyCommands(&target, &finding);
    EXPECT_EQ(target.ToString(), R"({"Category":"x","Commands":[{"Name":"New"}]})");
    CqKelvaraFinding plain;
    plain.Set(6, kPlain, "cmd", R"({"Other":[]})", 0, 0, "", "");
    CqKelvaraVendorFindings::CopyCommands(&target, &plain);
    EXPECT_EQ(target.ToString(), R"({"Category":"x","Commands":[{"Name":"New"}]})");
    CqKelvaraFinding broken;
    broken.Set(7, kPlain, "cmd", R"({"Commands":[{"Name":)", 0, 0, "", "");
    CqKelvaraVendorFindings::CopyCommands(&target, &broken);
    // The lenient reader keeps what it read of a cut text; still one key.
    const std::string text = target.ToString();
    EXPECT_EQ(text.find("\"Commands\""), text.rfind("\"Commands\"")) << text;
}

// Generic mode: no templates are given, so only the narrative and the concern are written.
TEST(KelvaraFindingsTest, GenericModeWritesExactlyTheNarrativeAndConcern)
{
    FindingsKb fixture;
    CqKelvaraJsonData data;
    data.bHasDataFile = true;
    data.pDataFile = &fixture.Kb();
    data.complaints = {{"cough", "Cough"}};
    // The nested report is asked for with type "txt2", as the expected value shows.
    data.createNestedReport = [](const std::string& type) { return type + " line 1\nline 2"; };
    FindingsEnvironment environment;
    CqReportKelvaraJson writer;
    const json_reader::JsonRead read(writer.Write(data, environment));
    ASSERT_TRUE(read.Ok()) << read.Error();
    const ordered_json& findings = read.Json()["Encounter"]["Kelvara"]["Findings"];
    ASSERT_EQ(findings.size(), 2u) << findings.dump();
    EXPECT_EQ(findings[0]["DisplayText"], "CVL HPI Report");
    // The line break reaches the value as the four characters \r\n.
    EXPECT_EQ(findings[0]["DbValues"][0]["Value"], "txt2 line 1\\r\\nline 2");
    EXPECT_EQ(findings[1]["DisplayText"], "Concern");
    EXPECT_EQ(findings[1]["DbValues"][0]["Value"], "cough");
}

// The strict reader the tests rely on refuses a repeated key.
TEST(KelvaraFindingsTest, TheStrictReaderRefusesARepeatedKey)
{
    // "Commands" appears twice in one object.
    const json_reader::JsonRead read(R"({"a":{"Commands":[],"Commands":[]}})");
    EXPECT_FALSE(read.Ok());
    EXPECT_NE(read.Error().find("repeated key"), std::string::npos) << read.Error();
}

namespace {

// Runs the pass on the entries (compact JSON) and gives them back.
std::string AfterPass(const std::string& entries, void (*pass)(CqJsonArray*))
{
    // The entries are wrapped in an object, so the parser's root holds them under "Findings".
    CqJsonDocument doc;
    CqJsonParser().Parse(R"({"Findings":)" + entries + "}", &doc);
    CqJsonArray* pFindings = doc.GetRoot()->GetArray("Findings");
    pass(pFindings);
    const std::string text = pFindings->ToString();
    // Each pass's output must also read back without a repeated key.
    EXPECT_TRUE(json_reader::JsonRead(text).Ok()) << text;
    return text;
}

void SocialPass(CqJsonArray* p)
{
    int n = 0;
    // A counter local to each call, so every pass run numbers from NEW-1.
    CqKelvaraHistoryMerge::CombineSocialHistoryRows(p, [&n] { return "NEW-" + std::to_string(++n); });
}

std::string Row(const std::string& table, const std::string& column, const std::string& value)
{
    // The values go in without escaping, so they must hold no quote or backslash.
    return R"({"TableName":")" + table + R"(","ColumnName":")" + column + R"(","Value":")" + value + R"("})";
}

const std::string kM = "[KVProd].[dbo].[Histories_Master_]";
const std::string kS = "[KVProd].[dbo].[SHx_environment_pop_]";
const std::string kF = "[KVProd].[dbo].[Family_Hx_Dtl_]";
const std::string kO = "[KVProd].[dbo].[OB_postpartPregHx_extended_]";

}  // namespace

TEST(KelvaraHistoryMergeTest, TheFivePassesOnHandBuiltEntries)
{
    struct Case {
        const char* name;
        void (*pass)(CqJsonArray*);
        std::string before;
        std::string after;
    };
    // Case "A, B, A": the third entry takes the first A's number "1". An entry without a number is
    // left alone. A table name in another letter case is not recognised.
    const Case cases[] = {
        {"medical codes A, B, A share the first number", CqKelvaraHistoryMerge::ShareMedicalHistorySeqNo,
         R"([{"HistoriesMasterSeqNo":"1","DbValues":[)" + Row(kM, "code_medical", "A") +
             R"(]},{"HistoriesMasterSeqNo":"2","DbValues":[)" + Row(kM, "code_medical", "B") +
             R"(]},{"HistoriesMasterSeqNo":"3","DbValues":[)" + Row(kM, "code_medical", "A") + "]}]",
         R"([{"HistoriesMasterSeqNo":"1","DbValues":[)" + Row(kM, "code_medical", "A") +
             R"(]},{"HistoriesMasterSeqNo":"2","DbValues":[)" + Row(kM, "code_medical", "B") +
             R"(]},{"HistoriesMasterSeqNo":"1","DbValues":[)" + Row(kM, "code_medical", "A") + "]}]"},
        {"an entry without a number neither registers nor shares", CqKelvaraHistoryMerge::ShareMedicalHistorySeqNo,
         R"([{"DbValues":[)" + Row(kM, "code_medical", "A") + R"(]},{"HistoriesMasterSeqNo":"2","DbValues":[)" +
             Row(kM, "code_medical", "A") + "]}]",
         R"([{"DbValues":[)" + Row(kM, "code_medical", "A") + R"(]},{"HistoriesMasterSeqNo":"2","DbValues":[)" +
             Row(kM, "code_medical", "A") + "]}]"},
        {"another letter case of the table is not recognised", CqKelvaraHistoryMerge::ShareMedicalHistorySeqNo,
         R"([{"HistoriesMasterSeqNo":"1","DbValues":[)" + Row("[histories_master_]", "code_medical", "A") +
             R"(]},{"HistoriesMasterSeqNo":"2","DbValues":[)" + Row("[histories_master_]", "code_medical", "A") + "]}]",
         R"([{"HistoriesMasterSeqNo":"1","DbValues":[)" + Row("[histories_master_]", "code_medical", "A") +
             R"(]},{"HistoriesMasterSeqNo":"2","DbValues":[)" + Row("[histories_master_]", "code_medical", "A") +
             "]}]"},
        {"social rows move into the first entry, which gets one new number", SocialPass,
         R"([{"HistoriesMasterSeqNo":"old","DbValues":[)" + Row(kS, "tobacco", "yes") + R"(]},{"DbValues":[)" +
             Row(kS, "alcohol", "no") + R"(]},{"DbValues":[)" + Row(kS, "drugs", "no") + "]}]",
         R"([{"HistoriesMasterSeqNo":"NEW-1","DbValues":[)" + Row(kS, "tobacco", "yes") + "," +
             Row(kS, "alcohol", "no") + "," + Row(kS, "drugs", "no") + "]}]"},
        {"only the last social row of a later entry moves", SocialPass,
         R"([{"DbValues":[)" + Row(kS, "tobacco", "yes") + R"(]},{"DbValues":[)" + Row(kS, "alcohol", "no") + "," +
             Row(kS, "drugs", "no") + "]}]",
         R"([{"DbValues":[)" + Row(kS, "tobacco", "yes") + "," + Row(kS, "drugs", "no") +
             R"(],"HistoriesMasterSeqNo":"NEW-1"}])"},
        {"OB disease numbers share the first number", CqKelvaraHistoryMerge::ShareObHistorySeqNo,
         R"([{"ObPostPartPregHxExtendedSeqNo":"p1","DbValues":[)" + Row(kO, "diseaseNum", "7") +
             R"(]},{"ObPostPartPregHxExtendedSeqNo":"p2","DbValues":[)" + Row(kO, "DISEASENUM", "7") + "]}]",
         R"([{"ObPostPartPregHxExtendedSeqNo":"p1","DbValues":[)" + Row(kO, "diseaseNum", "7") +
             R"(]},{"ObPostPartPregHxExtendedSeqNo":"p1","DbValues":[)" + Row(kO, "DISEASENUM", "7") + "]}]"},
        {"family entries of one code and member merge, key rows dropped",
         CqKelvaraHistoryMerge::CombineFamilyHistoryRows,
         R"([{"FamilyHxDtlSeqNo":"f1","DbValues":[)" + Row(kF, "code", "DM") + "," +
             Row(kF, "family_mbr_dtl", "mother") + R"(]},{"FamilyHxDtlSeqNo":"f2","DbValues":[)" +
             Row(kF, "dx_dtl", "diabetes") + "," + Row(kF, "code_system", "SNOMED") + "," + Row(kF, "code", "DM") +
             "," + Row(kF, "family_mbr_dtl", "mother") + "," + Row(kF, "comment_txt", "insulin") + "]}]",
         R"([{"FamilyHxDtlSeqNo":"f1","DbValues":[)" + Row(kF, "code", "DM") + "," +
             Row(kF, "family_mbr_dtl", "mother") + "," + Row(kF, "comment_txt", "insulin") + "]}]"},
        {"one code, two family members: no merge", CqKelvaraHistoryMerge::CombineFamilyHistoryRows,
         R"([{"FamilyHxDtlSeqNo":"f1","DbValues":[)" + Row(kF, "code", "DM") + "," +
             Row(kF, "family_mbr_dtl", "mother") + R"(]},{"FamilyHxDtlSeqNo":"f2","DbValues":[)" +
             Row(kF, "code", "DM") + "," + Row(kF, "family_mbr_dtl", "father") + "]}]",
         R"([{"FamilyHxDtlSeqNo":"f1","DbValues":[)" + Row(kF, "code", "DM") + "," +
             Row(kF, "family_mbr_dtl", "mother") + R"(]},{"FamilyHxDtlSeqNo":"f2","DbValues":[)" +
             Row(kF, "code", "DM") + "," + Row(kF, "family_mbr_dtl", "father") + "]}]"},
        {"surgeries: same side merges in the first pass, no side in the second",
         CqKelvaraHistoryMerge::CombineSurgicalHistoryRows,
         R"([{"HistoriesMasterSeqNo":"s1","DbValues":[)" + Row(kM, "sx_procedure", "Knee") + "," +
             Row(kM, "code_surgical_management", "K1") + "," + Row(kM, "procedureSide", "left") +
             R"(]},{"HistoriesMasterSeqNo":"s2","DbValues":[)" + Row(kM, "sx_procedure", "Knee") + "," +
             Row(kM, "code_surgical_management", "K1") + "," + Row(kM, "procedureSide", "left") + "," +
             Row(kM, "sx_year", "2019") + R"(]},{"HistoriesMasterSeqNo":"s3","DbValues":[)" +
             Row(kM, "sx_procedure", "Appendix") + "," + Row(kM, "code_surgical_management", "A1") +
             R"(]},{"HistoriesMasterSeqNo":"s4","DbValues":[)" + Row(kM, "sx_procedure", "Appendix") + "," +
             Row(kM, "code_surgical_management", "A1") + "," + Row(kM, "sx_comment", "keyhole") + "]}]",
         R"([{"HistoriesMasterSeqNo":"s1","DbValues":[)" + Row(kM, "sx_procedure", "Knee") + "," +
             Row(kM, "code_surgical_management", "K1") + "," + Row(kM, "procedureSide", "left") + "," +
             Row(kM, "sx_year", "2019") + R"(]},{"HistoriesMasterSeqNo":"s3","DbValues":[)" +
             Row(kM, "sx_procedure", "Appendix") + "," + Row(kM, "code_surgical_management", "A1") + "," +
             Row(kM, "sx_comment", "keyhole") + "]}]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfterPass(c.before, c.pass), c.after) << c.name;
}

TEST(KelvaraVendorFindingsTest, TheCommentsTemplateIsAuditedOnceUnderKelvaraOnly)
{
    struct Case {
        const char* name;
        const char* document;
        std::vector<std::string> tables;
        size_t nTemplates;
    };
    const std::string audit = R"({"Encounter":{"Kelvara":{"template_audit":{"Templates":[)"
                              R"({"TemplateName":"fts_soap","TemplateParentName":""}]}}}})";
    // Registering the comments table twice adds one HOPI_Notes with the first template as parent.
    // A name already listed in another letter case adds nothing. Without a Templates array, or
    // under another object name, nothing is written.
    const Case cases[] = {
        {"twice gives one",
         audit.c_str(),
         {CqReportKelvaraJson::kHopiCommentsTable, "[KVProd].[dbo].[hpi_comments_]"},
         2},
        {"another table adds nothing", audit.c_str(), {"[KVProd].[dbo].[hpi_headache_]"}, 1},
        {"listed in another letter case",
         R"({"Encounter":{"Kelvara":{"template_audit":{"Templates":[{"TemplateName":"hopi_notes"}]}}}})",
         {CqReportKelvaraJson::kHopiCommentsTable},
         1},
        {"no audit list",
         R"({"Encounter":{"Kelvara":{"template_audit":{}}}})",
         {CqReportKelvaraJson::kHopiCommentsTable},
         0},
        {"another object name",
         R"({"Encounter":{"Data":{"template_audit":{"Templates":[]}}}})",
         {CqReportKelvaraJson::kHopiCommentsTable},
         0},
    };
    for (const Case& c : cases) {
        CqReportKelvaraJson writer;
        // Parsed straight into the writer's own document, which RegisterTemplateForTable then
        // edits.
        CqJsonParser().Parse(c.document, &writer.Document());
        CqKelvaraVendorFindings operations(writer);
        for (const std::string& table : c.tables)
            operations.RegisterTemplateForTable(table);
        const ordered_json doc = ordered_json::parse(writer.Document().ToString());
        const ordered_json* pTemplates = nullptr;
        for (const char* name : {"Kelvara", "Data"})
            if (doc["Encounter"].contains(name) && doc["Encounter"][name]["template_audit"].contains("Templates"))
                pTemplates = &doc["Encounter"][name]["template_audit"]["Templates"];
        EXPECT_EQ(pTemplates == nullptr ? 0u : pTemplates->size(), c.nTemplates) << c.name;
        if (c.nTemplates == 2) {
            EXPECT_EQ((*pTemplates)[1],
                      ordered_json::parse(R"({"TemplateName":"HOPI_Notes","TemplateParentName":"fts_soap"})"));
        }
    }
}

TEST(KelvaraVendorFindingsTest, ADhpiComplaintIsListedOnceInAnyLetterCase)
{
    FindingsKb fixture;
    CqKelvaraFinding* pVendor = fixture.Vendor({91, kPlain, "txt_a", "a", 0});
    const CqPEDCode* pKnee =
        fixture.Code(1, pVendor, true, "", R"({"DHPI":{"Reason":"Pain","CC":"Knee pain","Specialty":"Ortho"}})");
    const CqPEDCode* pKneeAgain =
        fixture.Code(2, pVendor, true, "", R"({"DHPI":{"Reason":"Swelling","CC":"KNEE PAIN","Specialty":"Rheum"}})");
    const CqPEDCode* pPlain = fixture.Code(3, pVendor);
    CqReportKelvaraJson writer;
    CqKelvaraVendorFindings operations(writer);
    std::string reason = "stale", complaint = "kept";
    // With no vendor finding the call fails, clears the reason and leaves the complaint as it was.
    EXPECT_FALSE(operations.CollectDhpiComplaint(pKnee, nullptr, reason, complaint));
    EXPECT_EQ(reason, "");
    EXPECT_EQ(complaint, "kept");
    // A code without DHPI classification is not a DHPI complaint.
    EXPECT_FALSE(operations.CollectDhpiComplaint(pPlain, pVendor, reason, complaint));
    EXPECT_TRUE(operations.CollectDhpiComplaint(pKnee, pVendor, reason, complaint));
    // The call still succeeds and gives back this code's own reason and complaint, but the
    // writer's lists keep only the first spelling, reason and specialty.
    EXPECT_TRUE(operations.CollectDhpiComplaint(pKneeAgain, pVendor, reason, complaint));
    EXPECT_EQ(reason, "Swelling");
    EXPECT_EQ(complaint, "KNEE PAIN");
    EXPECT_EQ(writer.DhpiComplaints(), std::vector<std::string>{"Knee pain"});
    EXPECT_EQ(writer.DhpiReasons(), std::vector<std::string>{"Pain"});
    EXPECT_EQ(writer.DhpiSpecialties(), std::vector<std::string>{"Ortho"});
}
