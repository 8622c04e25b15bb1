// The Kelvara chief-complaint, comment, vendor-object, group-visit and SWYC
// sections on one in-memory knowledge base: vendor findings, encounter
// informations and a SWYC definition held by the fixture, answered items
// built by hand. Every vendor object is read back by jq and Python's
// strict json module (a repeated key is refused).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "JsonReader.h"
#include "exports/CqExportEnvironment.h"
#include "exports/ehr/CqKelvaraComments.h"
#include "exports/ehr/CqKelvaraDhpi.h"
#include "exports/ehr/CqKelvaraJsonData.h"
#include "exports/ehr/CqKelvaraSwyc.h"
#include "exports/ehr/CqKelvaraVendorFindings.h"
#include "exports/ehr/CqKelvaraVendorObjects.h"
#include "exports/ehr/CqReportKelvaraJson.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "kelvara/CqKelvaraFinding.h"
#include "kelvara/CqKelvaraRows.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "scales/CqScaleDefinition.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"

namespace {

using nlohmann::ordered_json;

// All three coding-update findings share this table. Their values are the complaint names they are
// matched against: "knee pain" and "KNEE PAIN" differ from "Knee pain" only in letter case, and
// "Ankle pain" is exact.
const char* const kUpdateTable = "[KVProd].[dbo].[kvtpl_hpi_em_codng_updt_hopi]";
// Four parameters, each checked by the tests. An empty "hpi_id" receives the row's seq_no. A later
// "HPI_ID" must keep "keep". A "row" parameter carries {cc_number} in its VariableName and Value,
// which become the row number. A numeric "count" must stay 5.
const char* const kCommands =
    R"({"Commands":[{"Name":"open_hpi","Parameters":[{"Name":"hpi_id","Value":""},)"
    R"({"Name":"HPI_ID","Value":"keep"},{"Name":"row","VariableName":"cc_{cc_number}","Value":"row {cc_number}"},)"
    R"({"Name":"count","Value":5}]}]})";

// The knowledge base of every case: findings, encounter informations and
// the SWYC definition, owned here.
struct KelvaraSectionsKb {
    // knee and ankle hold plain values. comment holds "{0}", which the DHPI comment test fills
    // from an item's form variable. The three update findings use kUpdateTable with the commands
    // their complaint should receive.
    CqKelvaraFinding knee, ankle, comment, updateKnee, updateKneeAgain, updateAnkle;
    // Seven informations, "hpi_1"/"Complaint 1" through "hpi_7"/"Complaint 7"; the third argument
    // is true only for the second. The comments test reads that one's row as "follow up of
    // Complaint 2 (comments)".
    std::vector<CqKelvaraEncounterInfo> infos;
    CqScaleDefinition swyc;

    KelvaraSectionsKb()
    {
        knee.Set(4401, "[KVProd].[dbo].[hpi_knee_]", "txt_side", "left", 0, 0, "", "");
        ankle.Set(4402, "[KVProd].[dbo].[hpi_ankle_]", "txt_side", "right", 0, 0, "", "");
        comment.Set(4403, "[KVProd].[dbo].[HPI_COMMENTS_]", "txt_comments", "{0}", 0, 0, "", "");
        updateKnee.Set(4404, kUpdateTable, "knee pain", kCommands, 0, 0, "", "");
        updateKneeAgain.Set(4405, kUpdateTable, "KNEE PAIN", R"({"Commands":[{"Name":"second"}]})", 0, 0, "", "");
        updateAnkle.Set(4406, kUpdateTable, "Ankle pain", kCommands, 0, 0, "", "");
        // Seven informations, one more than the six comment positions, so the seventh can be shown
        // to be dropped.
        for (int i = 1; i <= 7; ++i)
            infos.emplace_back(vexa::Format("hpi_%d", i), vexa::Format("Complaint %d", i), i == 2, "");
        swyc.SetId(377);
        // Eight sections "Group 0" to "Group 7", each with two questions "g<n>q1" and "g<n>q2" and
        // three choices "a0" to "a2" valued "0" to "2". 150 days reads group 1 ("4 Months"). The
        // 48 Months case of the SWYC test gets no milestones from this definition.
        for (int nGroup = 0; nGroup < 8; ++nGroup) {
            CqScaleDefinitionSection section;
            section.SetHeading(vexa::Format("Group %d", nGroup));
            for (int q = 1; q <= 2; ++q) {
                CqScaleDefinitionQuestion question;
                question.SetId(vexa::Format("g%dq%d", nGroup, q));
                question.SetText(vexa::Format("Milestone %d of group %d", q, nGroup));
                for (int a = 0; a <= 2; ++a) {
                    CqScaleDefinitionAnswerChoice choice;
                    choice.SetId(vexa::Format("a%d", a));
                    choice.SetText(a == 0 ? "Not yet" : a == 1 ? "Somewhat" : "Very much");
                    choice.SetValue(vexa::Format("%d", a));
                    question.AddAnswerChoice(choice);
                }
                section.AddQuestion(question);
            }
            swyc.AddSection(section);
        }
    }
};

// A function-local static is built once, so the pointers the tests take to its findings,
// informations and definition stay valid for the whole test program.
const KelvaraSectionsKb& Kb()
{
    static const KelvaraSectionsKb kb;
    return kb;
}

// A PED code announcing the dynamic-HPI complaint (with its reason and
// specialty) in its classification, kept for the whole test program.
const CqPEDCode* DhpiCode(const std::string& complaint, const std::string& reason, const std::string& specialty)
{
    // Static deques: emplace_back on a deque never moves earlier elements, so every returned code
    // and value pointer stays valid after later calls.
    static CqPEDCodeName name, classification;
    static std::deque<CqPEDCodeValue> values;
    static std::deque<CqPEDCode> codes;
    // The two code names are filled only on the first call; an empty name marks them as not yet
    // set.
    if (name.GetName().empty()) {
        name.Set(1, CqOID("2.3.1.1"), "Finding", 1);
        classification.Set(2, CqOID("2.3.1.3"), "Classification", 1);
    }
    // Each call appends one value whose id is the deque's new size, so value ids run 1, 2, 3
    // across all calls.
    const auto value = [](const std::string& text) {
        values.emplace_back();
        values.back().Set(static_cast<int32_t>(values.size()), CqOID("4.2.9"), text);
        return &values.back();
    };
    codes.emplace_back();
    CqPEDCode& code = codes.back();
    // Code ids run 9001, 9002 and so on, one per call, so no two announced codes share an id.
    code.SetId(static_cast<int32_t>(9000 + codes.size()));
    code.Add(&name, value("code"));
    nlohmann::json dhpi;
    // The classification text is the JSON {"DHPI":{...}}. nlohmann::json orders object keys
    // alphabetically, so the dump lists CC, Reason, Specialty.
    dhpi["DHPI"] = {{"Reason", reason}, {"CC", complaint}, {"Specialty", specialty}};
    code.Add(&classification, value(dhpi.dump()));
    return &code;
}

// Without a complaint the finding gets no PED code and so announces nothing; the no-complaint test
// relies on this to leave the lists empty.
CqKelvaraCodeFinding Code(const CqKelvaraFinding& finding, const char* complaint = nullptr, const char* reason = "",
                          const char* specialty = "")
{
    CqKelvaraCodeFinding code;
    code.pFinding = &finding;
    code.pCode = complaint != nullptr ? DhpiCode(complaint, reason, specialty) : nullptr;
    return code;
}

// Bundles codes, form variables and an optional encounter information into an answered item. A
// null information means the item belongs to no information.
CqKelvaraAnsweredItem Item(std::vector<CqKelvaraCodeFinding> codes, std::vector<std::string> variables = {},
                           const CqKelvaraEncounterInfo* pInfo = nullptr)
{
    CqKelvaraAnsweredItem item;
    item.codes = std::move(codes);
    item.formVariables = std::move(variables);
    item.pEncounterInfo = pInfo;
    return item;
}

// A vendor object as the earlier sections leave it.
const char* const kVendorBefore =
    R"({"master_im_":{"chiefcomplaint1":"Headache","fu1_chief":0,"chiefcomplaint2":"Cough","fu2_chief":1,)"
    R"("historianRelation":null,"visit_type":null,"age":45},)"
    R"("HOPI_ex_":{"Complaints":[{"cc_number":1,"txt_chief_complaint":"Headache","txt_template_name":"hpi_headache"}]},)"
    R"("Findings":[)"
    R"({"Category":"x","SortOrder":"1","DisplayText":"Ankle","PatientResponse":"reported",)"
    R"("DhpiChiefComplaint":"Ankle pain","Commands":[{"Name":"open_hpi","Parameters":[{"Name":"hpi_id","Value":""},)"
    R"({"Name":"HPI_ID","Value":"keep"},{"Name":"row","VariableName":"cc_{cc_number}","Value":"row {cc_number}"},)"
    R"({"Name":"count","Value":5}]}]},)"
    R"({"Category":"x","SortOrder":"2","DisplayText":"ankle","PatientResponse":"reported",)"
    R"("DhpiChiefComplaint":"ankle pain","Commands":[{"Name":"open_hpi","Parameters":[{"Name":"hpi_id","Value":""},)"
    R"({"Name":"row","VariableName":"cc_{cc_number}","Value":"row {cc_number}"}]}]},)"
    R"({"Category":"Group visit","SortOrder":"3","DisplayText":"Activities","PatientResponse":"reported","DbValues":[)"
    R"({"TableName":"[KVProd].[dbo].[DRWK_Group_Visit_]","ColumnName":"q1_num","Value":"2"},)"
    R"({"TableName":"[kvprod].[dbo].[drwk_group_visit_]","ColumnName":"Q2_NUM","Value":3},)"
    R"({"TableName":"[KVProd].[dbo].[DRWK_Group_Visit_]","ColumnName":"q3_text","Value":"5"},)"
    R"({"TableName":"[KVProd].[dbo].[DRWK_Group_Visit_]","ColumnName":"q4_num","Value":"many"}]}]})";

// Owns a parsed vendor document. Get hands its root object to the functions under test, which
// change it in place.
class KelvaraVendor {
public:
    explicit KelvaraVendor(const char* text = kVendorBefore) { CqJsonParser().Parse(text, &m_doc); }
    CqJsonObject* Get() { return m_doc.GetRoot(); }
    // The vendor object as the strict readers take it.
    ordered_json Read()
    {
        // Without the strict readers the text falls back to nlohmann's parser, which does not
        // refuse repeated keys. Only the strict path checks for duplicates.
        const std::string text = m_doc.ToString();
        if (!json_reader::HasReaders())
            return ordered_json::parse(text);
        const json_reader::JsonRead read(text);
        // A failed strict read is recorded as a test failure together with the full text, and the
        // read result is still returned so the test can go on.
        EXPECT_TRUE(read.Ok()) << read.Error() << "\n" << text;
        return read.Json();
    }

private:
    CqJsonDocument m_doc;
};

// Fixed placeholder values. The GUID producer always returns "GUID-X", so tests that need distinct
// GUIDs pass CountedGuids instead.
CqKelvaraPlaceholderValues Placeholders()
{
    return {"ENT-1", "PR-1", "P-1", "9 year old", [] { return std::string("GUID-X"); }};
}

// Counted GUIDs without braces.
std::function<std::string()> CountedGuids()
{
    // The counter is shared through a shared_ptr, so every copy of the returned function advances
    // the same count: "guid-1", then "guid-2".
    auto n = std::make_shared<int>(0);
    return [n] { return vexa::Format("guid-%d", ++*n); };
}

struct DhpiLists {
    std::vector<std::string> complaints, reasons, specialties;
    // Hands the three vectors to the code under test, which can append to them; WriteDhpiComments
    // adds "Hip pain" this way.
    CqKelvaraDhpiLists Ref() { return {complaints, reasons, specialties}; }
    // The complaints the codes announce, as the findings mapping collects
    // them.
    void Announce(const std::vector<CqKelvaraCodeFinding>& codes)
    {
        // Each code goes through CollectDhpiComplaint in order. In the two-complaint case "KNEE
        // PAIN" follows "Knee pain" and is not added again, so the first spelling stays. The
        // reasons and specialties grow alongside the complaints.
        for (const CqKelvaraCodeFinding& code : codes) {
            std::string reason, complaint;
            // The reason and complaint outputs are discarded; only the lists filled through Ref()
            // are read.
            CqKelvaraVendorFindings::CollectDhpiComplaint(Ref(), code.pCode, code.pFinding, reason, complaint);
        }
    }
};

// Copies of the coding-update findings, as the findings mapping keeps them.
void KeepUpdates(CqKelvaraFindingPtrArray& updates, const std::vector<const CqKelvaraFinding*>& findings)
{
    // The array owns the copies and deletes them with itself. The findings pointed at stay in the
    // fixture.
    updates.SetOwnsElements(true);
    for (const CqKelvaraFinding* p : findings)
        updates.Add(new CqKelvaraFinding(*p));
}

// Keeps, in order, the entries whose DisplayText equals the given text exactly. An entry without
// DisplayText counts as an empty text.
ordered_json EntriesShown(const ordered_json& findings, const std::string& displayText)
{
    ordered_json out = ordered_json::array();
    for (const auto& e : findings)
        if (e.value("DisplayText", "") == displayText)
            out.push_back(e);
    return out;
}

}  // namespace

// Announced complaints become the HOPI_ex_ rows, the master_im_ chief-complaint keys and one
// "Update HOPI_ex" entry per complaint that has an update finding.
TEST(KelvaraDhpi, ComplaintRowsUpdatesAndCommandsNameTheirOwnRow)
{
    const KelvaraSectionsKb& kb = Kb();
    struct Case {
        const char* what;
        std::vector<CqKelvaraCodeFinding> announced;
        std::vector<const CqKelvaraFinding*> updateFindings;
        std::vector<std::string> complaints;  // of the rows, in order
        std::vector<std::string> updates;     // "Update HOPI_ex" entries' complaints
        // Expected count of "chiefcomplaint" keys in master_im_. Seven complaints give six, while
        // all seven still get rows.
        size_t nMasterComplaints;
    };
    // Seven distinct complaints on one finding, each with its own PED code, so all seven are
    // collected.
    std::vector<CqKelvaraCodeFinding> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back(Code(kb.knee, vexa::Format("Pain %d", i).c_str(), "R", "S"));
    const Case cases[] = {
        {"two complaints",
         {Code(kb.knee, "Knee pain", "Twisted", "Orthopedics"), Code(kb.ankle, "Ankle pain", "Fell", "Podiatry"),
          Code(kb.knee, "KNEE PAIN", "Other", "Other")},
         {&kb.updateKnee, &kb.updateKneeAgain, &kb.updateAnkle},
         {"Knee pain", "Ankle pain"},
         {"Knee pain", "Ankle pain"},
         2},
        {"seven complaints", seven, {}, {"Pain 1", "Pain 2", "Pain 3", "Pain 4", "Pain 5", "Pain 6", "Pain 7"}, {}, 6},
    };
    for (const Case& c : cases) {
        DhpiLists lists;
        lists.Announce(c.announced);
        CqKelvaraFindingPtrArray updates;
        KeepUpdates(updates, c.updateFindings);
        ASSERT_EQ(lists.complaints, c.complaints) << c.what;
        ASSERT_EQ(lists.reasons.size(), c.complaints.size()) << c.what;
        ASSERT_EQ(lists.specialties.size(), c.complaints.size()) << c.what;
        KelvaraVendor vendor;
        // The row before the call, "Headache", is replaced: the row count afterwards equals the
        // number of complaints.
        CqKelvaraDhpi::WriteChiefComplaintCommands(vendor.Get(), lists.Ref(), updates, Placeholders(), CountedGuids());
        const ordered_json v = vendor.Read();

        const ordered_json& rows = v["HOPI_ex_"]["Complaints"];
        ASSERT_EQ(rows.size(), c.complaints.size()) << c.what;
        std::set<std::string> guids;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Checks the key order of each row, not only the keys present.
            EXPECT_EQ(json_reader::Keys(rows[i]),
                      (std::vector<std::string>{"cc_number", "txt_chief_complaint", "txt_template_name",
                                                "txt_dynamic_ind", "txt_reason", "txt_specialty", "seq_no"}));
            EXPECT_EQ(rows[i]["cc_number"], i + 1) << c.what;
            EXPECT_EQ(rows[i]["txt_chief_complaint"], c.complaints[i]) << c.what;
            // Every row gets this template name and "Y", whichever finding announced it.
            EXPECT_EQ(rows[i]["txt_template_name"], "hpi_dyn_right_left_unilat");
            EXPECT_EQ(rows[i]["txt_dynamic_ind"], "Y");
            guids.insert(rows[i]["seq_no"].get<std::string>());
        }
        // Each row takes its own seq_no from CountedGuids, so the set size equals the row count.
        EXPECT_EQ(guids.size(), rows.size()) << c.what;

        const ordered_json updateEntries = EntriesShown(v["Findings"], "Update HOPI_ex");
        // The seven-complaint case has no update findings and so expects no update entries.
        ASSERT_EQ(updateEntries.size(), c.updates.size()) << c.what;
        for (size_t i = 0; i < updateEntries.size(); ++i) {
            EXPECT_EQ(updateEntries[i]["DhpiChiefComplaint"], c.updates[i]) << c.what;
            EXPECT_EQ(updateEntries[i]["Category"], "Miscellaneous");
            EXPECT_FALSE(updateEntries[i].contains("DbValues"));
            // The first matching update finding gives the commands, completed
            // for its own row.
            const ordered_json& parameters = updateEntries[i]["Commands"][0]["Parameters"];
            // The empty hpi_id value becomes this row's seq_no. cc_{cc_number} becomes cc_1 for
            // the first row, cc_2 for the second.
            EXPECT_EQ(parameters[0]["Value"], rows[i]["seq_no"]) << c.what;
            EXPECT_EQ(parameters[2]["VariableName"], vexa::Format("cc_%d", static_cast<int>(i + 1)));
        }

        const ordered_json& master = v["master_im_"];
        const std::vector<std::string> keys = json_reader::Keys(master);
        // The two keys written earlier (Headache and Cough) are gone; only the new ones are
        // counted.
        EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                                [](const std::string& k) { return k.rfind("chiefcomplaint", 0) == 0; }),
                  static_cast<long>(c.nMasterComplaints))
            << c.what;
        // The new chief-complaint keys are appended after "age". With two complaints the keys are
        // fu1_chief, fu2_chief, historianRelation, visit_type, age, chiefcomplaint1,
        // chiefcomplaint2, and index 7 - 2 - 1 = 4 is "age".
        EXPECT_EQ(keys[keys.size() - c.nMasterComplaints - 1], "age") << c.what;
        EXPECT_EQ(master["chiefcomplaint1"], c.complaints[0]);
        EXPECT_EQ(master["fu2_chief"], 1) << "the follow-up flags stay";
    }
}

// With no update findings, the existing "Findings" entries whose DhpiChiefComplaint equals a
// complaint exactly still get their commands completed.
TEST(KelvaraDhpi, OnlyEntriesOfExactlyTheComplaintAreCompleted)
{
    const KelvaraSectionsKb& kb = Kb();
    DhpiLists lists;
    lists.Announce({Code(kb.knee, "Knee pain"), Code(kb.ankle, "Ankle pain")});
    CqKelvaraFindingPtrArray updates;
    KeepUpdates(updates, {});
    KelvaraVendor vendor;
    CqKelvaraDhpi::WriteChiefComplaintCommands(vendor.Get(), lists.Ref(), updates, Placeholders(), CountedGuids());
    const ordered_json v = vendor.Read();
    // Row index 1 is the second complaint, "Ankle pain", the one the first vendor entry names.
    const ordered_json& seq = v["HOPI_ex_"]["Complaints"][1]["seq_no"];
    const ordered_json& ankle = v["Findings"][0]["Commands"][0]["Parameters"];
    EXPECT_EQ(ankle[0]["Value"], seq);
    EXPECT_EQ(ankle[1]["Value"], "keep") << "a later hpi_id is not touched";
    // "Ankle pain" is the second complaint, so the placeholders become 2.
    EXPECT_EQ(ankle[2]["VariableName"], "cc_2");
    EXPECT_EQ(ankle[2]["Value"], "row 2");
    EXPECT_EQ(ankle[3]["Value"], 5) << "a number is left alone";
    const ordered_json& other = v["Findings"][1]["Commands"][0]["Parameters"];
    // "ankle pain" differs only in case, so its empty hpi_id and its {cc_number} placeholder stay
    // as written.
    EXPECT_EQ(other[0]["Value"], "") << "letter case differs: not this complaint";
    EXPECT_EQ(other[1]["VariableName"], "cc_{cc_number}");
}

TEST(KelvaraDhpi, WithoutComplaintsOrVendorNothingChanges)
{
    const KelvaraSectionsKb& kb = Kb();
    DhpiLists lists;
    // A finding without a PED code announces nothing, so the lists stay empty.
    lists.Announce({Code(kb.knee)});
    EXPECT_TRUE(lists.complaints.empty());
    CqKelvaraFindingPtrArray updates;
    KeepUpdates(updates, {&kb.updateKnee});
    KelvaraVendor vendor;
    const std::string before = vendor.Get()->ToString();
    // With no complaints nothing is written, although an update finding is present.
    CqKelvaraDhpi::WriteChiefComplaintCommands(vendor.Get(), lists.Ref(), updates, Placeholders(), CountedGuids());
    EXPECT_EQ(vendor.Get()->ToString(), before);
    // A null vendor object must be accepted; the test only requires the call to return.
    CqKelvaraDhpi::WriteChiefComplaintCommands(nullptr, lists.Ref(), updates, Placeholders(), CountedGuids());
}

// A copied command list replaces the one the target holds: one key each.
TEST(KelvaraDhpi, CopiedCommandsReplaceTheTargetsOwn)
{
    const KelvaraSectionsKb& kb = Kb();
    // "Commands" comes before "Other" here. After the copy the key order is Other, Commands: the
    // old key is removed and the new one appended, leaving a single key that the strict reader
    // accepts.
    KelvaraVendor target(R"({"Commands":[{"Name":"old"}],"Other":1})");
    CqKelvaraVendorFindings::CopyCommands(target.Get(), &kb.updateKnee);
    CqKelvaraVendorFindings::CopyCommands(target.Get(), &kb.updateKneeAgain);
    const ordered_json t = target.Read();
    EXPECT_EQ(json_reader::Keys(t), (std::vector<std::string>{"Other", "Commands"}));
    EXPECT_EQ(t["Commands"][0]["Name"], "second");
    // "left" is not a command list, so the earlier "second" commands remain.
    CqKelvaraVendorFindings::CopyCommands(target.Get(), &kb.knee);
    EXPECT_EQ(target.Read()["Commands"][0]["Name"], "second") << "a plain value copies nothing";
}

// Generic mode: no chief-complaint section runs, whatever the answers
// announce, and "Findings" holds the two generic entries alone.
TEST(KelvaraDhpi, GenericModeGivesExactlyTheTwoGenericEntries)
{
    // A fixed clock, zero time-zone bias and a fixed GUID make the writer's output the same on
    // every run.
    class FixedEnvironment : public CqExportEnvironment {
    public:
        COleDateTime GetLocalTime(int32_t& nMillisecond) const override
        {
            nMillisecond = 0;
            return COleDateTime(2026, 3, 9, 23, 59, 59);
        }
        int32_t GetTimeZoneBias() const override { return 0; }
        std::string CreateGuidText() const override { return "{00000000-0000-0000-0000-000000000001}"; }
    };
    const KelvaraSectionsKb& kb = Kb();
    CqKelvaraJsonData data;
    data.bHasDataFile = true;
    data.bHasEncounterInfoMap = true;
    data.bHasCodeMaps = true;
    // A complaint is mapped and both item lists announce "Knee pain" with a comment, so any
    // chief-complaint or comment output would be visible.
    data.complaints = {{"knee", "Knee pain"}};
    data.mappedItems = {Item({Code(kb.knee, "Knee pain", "R", "S"), Code(kb.updateKnee)}),
                        Item({Code(kb.comment, "Knee pain")}, {"It clicks"})};
    data.dhpiItems = data.mappedItems;
    FixedEnvironment environment;
    CqReportKelvaraJson writer;
    const json_reader::JsonRead read(writer.Write(data, environment));
    ASSERT_TRUE(read.Ok()) << read.Error();
    const ordered_json& vendor = read.Json()["Encounter"]["Kelvara"];
    std::vector<std::string> shown;
    for (const auto& e : vendor["Findings"])
        shown.push_back(e["DisplayText"]);
    EXPECT_EQ(shown, (std::vector<std::string>{"CVL HPI Report", "Concern"}));
    // No "hpi_dyn" text appears anywhere in the vendor object, so no dynamic complaint row was
    // written.
    EXPECT_EQ(vendor.dump().find("hpi_dyn"), std::string::npos);
}

// NoteText trims each comment, drops empty ones, capitalises the first letter, ends each with a
// period and joins them with a space. For example, "  one  ", "", "two" gives "One. Two.".
TEST(KelvaraComments, NotesJoinTheCommentsAsSentences)
{
    struct Case {
        std::vector<std::string> comments;
        const char* note;
    };
    const Case cases[] = {
        {{"pain is worse at night", "no fever"}, "Pain is worse at night. No fever."},
        {{"  one  ", "", "two"}, "One. Two."},
        {{"alone"}, "Alone."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqKelvaraComments::NoteText(c.comments), c.note);
}

TEST(KelvaraComments, EncounterCommentsGoToTheirInformationsFirstSixOnly)
{
    const KelvaraSectionsKb& kb = Kb();
    // Three comment findings on the HOPI comments table. noFever keeps "{0}" in its text; that
    // value is kept as written in the note.
    CqKelvaraFinding night, fever, noFever;
    night.Set(4407, CqReportKelvaraJson::kHopiCommentsTable, "txt_comments", "pain is worse at night", 0, 0, "", "");
    fever.Set(4408, CqReportKelvaraJson::kHopiCommentsTable, "txt_comments", "no fever", 0, 0, "", "");
    noFever.Set(4409, CqReportKelvaraJson::kHopiCommentsTable, "txt_comments", "No fever {0}", 0, 0, "", "");
    CqKelvaraJsonData data;
    data.bHasEncounterInfoMap = true;
    data.bHasCodeMaps = true;
    // Before any information: dropped. Then one item per information, the
    // seventh beyond the templates' six positions.
    data.mappedItems.push_back(Item({Code(night)}));
    for (size_t i = 0; i < kb.infos.size(); ++i)
        data.mappedItems.push_back(Item({Code(kb.knee)}, {}, &kb.infos[i]));
    // The reassignments leave comments on informations 1, 2, 4, 6 and 7. The seventh lies beyond
    // six positions, so four entries remain, with columns comments1, comments2, comments4 and
    // comments6.
    data.mappedItems[1].codes = {Code(night), Code(fever)};
    data.mappedItems.push_back(Item({Code(noFever)}, {"x"}, &kb.infos[6]));  // joins the seventh
    // "No fever {0}" and "no fever" differ, so both sentences appear in the second note.
    data.mappedItems[2].codes = {Code(noFever), Code(fever)};
    data.mappedItems[4].codes = {Code(fever)};
    data.mappedItems[6].codes = {Code(night)};
    data.mappedItems[7].codes = {Code(night)};

    KelvaraVendor vendor;
    CqKelvaraComments::WriteEncounterComments(vendor.Get(), data, {});
    const ordered_json v = vendor.Read();
    const ordered_json entries = EntriesShown(v["Findings"], "Comments");
    ASSERT_EQ(entries.size(), 4u);
    // The entry's table name is checked as written here, in lower case, and the column is
    // "comments" followed by the information's position.
    EXPECT_EQ(entries[0]["DbValues"][0], (ordered_json{{"TableName", "[KVProd].[dbo].[hpi_comments_]"},
                                                       {"ColumnName", "comments1"},
                                                       {"Value", "Pain is worse at night. No fever."}}));
    EXPECT_EQ(entries[1]["DbValues"][0]["Value"], "No fever {0}. No fever.") << "kept as written, both kept";
    EXPECT_EQ(entries[3]["DbValues"][0]["ColumnName"], "comments6");
    EXPECT_EQ(entries[0]["Category"], "Patient Issues");
    const ordered_json& rows = v["HOPI_ex_"]["Complaints"];
    // The "Headache" row stays, and the four commented informations add rows, making five. A row's
    // cc_number is its information's position, so the last row, for the sixth information, has
    // cc_number 6.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2]["txt_chief_complaint"], "follow up of Complaint 2 (comments)");
    EXPECT_EQ(rows[2]["txt_template_name"], "HOPI_notes");
    EXPECT_EQ(rows[4]["cc_number"], 6);

    // With the complaints HOPI section off only the entries are written;
    // with complaints of the dynamic HPI nothing.
    KelvaraVendor noHopi(R"({"Findings":[]})");
    // This vendor object has no HOPI_ex_, so only the four "Findings" entries appear.
    CqKelvaraComments::WriteEncounterComments(noHopi.Get(), data, {});
    EXPECT_EQ(noHopi.Read()["Findings"].size(), 4u);
    KelvaraVendor withDhpi(R"({"Findings":[]})");
    // The third argument lists the dynamic-HPI complaints; with "Knee pain" there nothing at all
    // is written.
    CqKelvaraComments::WriteEncounterComments(withDhpi.Get(), data, {"Knee pain"});
    EXPECT_EQ(withDhpi.Read()["Findings"].size(), 0u);
}

TEST(KelvaraComments, DhpiCommentsGoToTheirComplaintFilledAndOnce)
{
    const KelvaraSectionsKb& kb = Kb();
    CqKelvaraJsonData data;
    data.bHasCodeMaps = true;
    // The second item matches "Knee pain" despite its letter case, and its comment repeats the
    // first apart from case, so it adds nothing. The "Hip pain" item brings a new complaint. The
    // item without a complaint is dropped.
    data.dhpiItems = {Item({Code(kb.comment, "Knee pain")}, {"pain is worse at night"}),
                      Item({Code(kb.comment, "knee PAIN")}, {"PAIN IS WORSE AT NIGHT"}),
                      Item({Code(kb.comment, "Knee pain")}, {"no fever"}),
                      Item({Code(kb.comment, "Hip pain", "Fell", "Orthopedics")}, {"since the fall"}),
                      Item({Code(kb.comment)}, {"no complaint"})};
    DhpiLists lists;
    lists.complaints = {"Knee pain"};
    lists.reasons = {"R"};
    lists.specialties = {"S"};
    KelvaraVendor vendor;
    CqKelvaraComments::WriteDhpiComments(vendor.Get(), data, lists.Ref(), Placeholders(), "20260309");
    // The new complaint is appended after the existing one, and its reason and specialty join the
    // other lists.
    EXPECT_EQ(lists.complaints, (std::vector<std::string>{"Knee pain", "Hip pain"})) << "a new one is collected";
    const ordered_json v = vendor.Read();
    const ordered_json knee = EntriesShown(v["Findings"], "Comments for Knee pain");
    ASSERT_EQ(knee.size(), 1u);
    EXPECT_EQ(knee[0]["Category"], "Miscellaneous");
    // The comment finding's "{0}" is filled from each item's form variable, and the repeated
    // comment appears once.
    EXPECT_EQ(knee[0]["DbValues"][0]["Value"], "Pain is worse at night. No fever.");
    EXPECT_EQ(knee[0]["DbValues"][0]["ColumnName"], "comments1");
    const ordered_json hip = EntriesShown(v["Findings"], "Comments for Hip pain");
    ASSERT_EQ(hip.size(), 1u);
    // The column number is the complaint's position in the lists: Knee pain first, Hip pain
    // second.
    EXPECT_EQ(hip[0]["DbValues"][0]["ColumnName"], "comments2");
    const ordered_json& rows = v["HOPI_ex_"]["Complaints"];
    ASSERT_EQ(rows.size(), 3u);
    // "Headache" keeps row 0; the Knee pain and Hip pain comment rows follow, making three.
    EXPECT_EQ(rows[1]["txt_chief_complaint"], "Knee pain (comments)");
    EXPECT_EQ(rows[1]["txt_note"], "Pain is worse at night. No fever.");
}

TEST(KelvaraVendorObjects, AssignmentsReplaceAddOrLeaveAlone)
{
    struct Case {
        const char* what;
        const char* reportData;
        const char* path;      // jq filter on the vendor object
        const char* expected;  // its value as JSON
    };
    // Each case applies one KelvaraObject assignment to master_im_ and reads one key back as JSON
    // text. An existing text value is replaced, a new key is added with its quotes escaped, and a
    // number stays 45. An unknown object or unparsable report data changes nothing.
    const Case cases[] = {
        {"text replaced",
         R"({"Kelvara":{"ReportData":{"KelvaraObject":[{"ObjectName":"master_im_",)"
         R"("PropertyName":"visit_type","Value":"New patient"}]}}})",
         "visit_type", R"("New patient")"},
        {"quote kept",
         R"({"Kelvara":{"ReportData":{"KelvaraObject":[{"ObjectName":"master_im_",)"
         R"("PropertyName":"new_key","Value":"say \"hi\""}]}}})",
         "new_key", R"("say \"hi\"")"},
        {"number left alone",
         R"({"Kelvara":{"ReportData":{"KelvaraObject":[{"ObjectName":"master_im_",)"
         R"("PropertyName":"age","Value":"50"}]}}})",
         "age", "45"},
        {"missing object ignored",
         R"({"Kelvara":{"ReportData":{"KelvaraObject":[{"ObjectName":"fts_soap_",)"
         R"("PropertyName":"age","Value":"50"}]}}})",
         "age", "45"},
        {"not JSON", R"({"Kelvara":{"ReportData":{"KelvaraObject":[{"ObjectN)", "age", "45"},
    };
    for (const Case& c : cases) {
        CqKelvaraJsonData data;
        data.bHasDataFile = true;
        data.bHasEncounterInfoMap = true;
        // An empty first report text is passed before the real one and must not stop the second
        // from being applied.
        data.answeredReportData = {"", c.reportData};
        KelvaraVendor vendor;
        CqKelvaraVendorObjects::ApplyKelvaraObjects(vendor.Get(), data);
        const ordered_json master = vendor.Read()["master_im_"];
        EXPECT_EQ(master[c.path].dump(), c.expected) << c.what;
    }
    // The later set wins; the vendor object itself with an empty name.
    CqKelvaraJsonData data;
    data.bHasDataFile = true;
    data.bHasEncounterInfoMap = true;
    // Builds report data with one assignment to the vendor object's root (empty ObjectName) and
    // one to master_im_.
    auto set = [](const std::string& mode, const std::string& visit) {
        return R"({"Kelvara":{"ReportData":{"KelvaraObject":[{"ObjectName":"","PropertyName":"Mode","Value":")" + mode +
               R"("},{"ObjectName":"master_im_","PropertyName":"visit_type","Value":")" + visit + R"("}]}}})";
    };
    // The two report texts are applied in order, so the second's values remain.
    data.answeredReportData = {set("first", "First"), set("last", "Last")};
    KelvaraVendor vendor;
    CqKelvaraVendorObjects::ApplyKelvaraObjects(vendor.Get(), data);
    const ordered_json v = vendor.Read();
    EXPECT_EQ(v["Mode"], "last");
    EXPECT_EQ(v["master_im_"]["visit_type"], "Last");
    // Without the encounter-information map no assignment is applied.
    data.bHasEncounterInfoMap = false;
    KelvaraVendor untouched;
    CqKelvaraVendorObjects::ApplyKelvaraObjects(untouched.Get(), data);
    EXPECT_FALSE(untouched.Read().contains("Mode"));
}

TEST(KelvaraVendorObjects, GroupVisitTotal)
{
    struct Case {
        const char* what;
        std::vector<std::string> templates;
        const char* vendor;
        int nEntries;  // "Total" entries
        int nTotal;
    };
    // In kVendorBefore, q1_num "2" and Q2_NUM 3 count; the table name's letter case does not
    // matter, and a text "2" counts like a number. q3_text is excluded as a _text column, and
    // "many" is not a number, so the total is 5. The template names also match whatever their
    // letter case.
    const Case cases[] = {
        {"\"2\" + 3 + 5 as text of a _text column",
         {"fts_soap", "drwk_group_visit", "DRWK_Group_Visit"},
         kVendorBefore,
         1,
         5},
        {"no template, no entry", {"fts_soap"}, kVendorBefore, 0, 0},
        {"no rows, total 0", {"DRWK_Group_Visit"}, R"({"Findings":[]})", 1, 0},
        {"no Findings", {"DRWK_Group_Visit"}, R"({"master_im_":{}})", 0, 0},
    };
    for (const Case& c : cases) {
        KelvaraVendor vendor(c.vendor);
        CqKelvaraVendorObjects::WriteGroupVisitTotal(vendor.Get(), c.templates);
        const ordered_json v = vendor.Read();
        const ordered_json totals =
            v.contains("Findings") ? EntriesShown(v["Findings"], "Total") : ordered_json::array();
        ASSERT_EQ(static_cast<int>(totals.size()), c.nEntries) << c.what;
        if (c.nEntries == 1) {
            EXPECT_EQ(totals[0]["Category"], "Activities for Daily Living");
            EXPECT_EQ(totals[0]["DbValues"][0], (ordered_json{{"TableName", "[KVProd].[dbo].[DRWK_Group_Visit_]"},
                                                              {"ColumnName", "activity_total"},
                                                              {"Value", c.nTotal}}))
                << c.what;
        }
    }
}

TEST(KelvaraSwyc, AgeGroupsMilestonesAndProviderScore)
{
    const KelvaraSectionsKb& kb = Kb();
    struct Case {
        const char* what;
        int32_t nDays;
        int32_t nForcedBand;
        bool bDefinition;
        const char* form;
        const char* column;
        const char* ageGroup;
        const char* results;
        size_t nMilestones;
    };
    // 121 and 122 days both pass 4 as months (nDays / 30), yet fall in different age groups. The
    // forced band gives the results text: 0 "Further evaluation necessary", 1 "Meets
    // expectations", 2 "Outside age range". 2160 days and band -1 give no form and no milestones.
    // The 48 Months case and the missing definition give no milestones.
    const Case cases[] = {
        {"121 days", 121, 0, true, "2 Months - SWYC", "score_2mo", "2 Months", "Further evaluation necessary", 2},
        {"122 days", 122, 1, true, "4 Months - SWYC", "score_4mo", "4 Months", "Meets expectations", 2},
        {"700 days", 700, 2, true, "24 Months - SWYC", "score_24mo", "24 Months", "Outside age range", 2},
        {"2160 days", 2160, -1, true, "", "score_60mo", "", "", 0},
        {"too few sections", 1500, 1, true, "48 Months - SWYC", "score_48mo", "48 Months", "Meets expectations", 0},
        {"no definition", 700, 1, false, "24 Months - SWYC", "score_24mo", "", "Meets expectations", 0},
    };
    for (const Case& c : cases) {
        CqKelvaraScale scale;
        scale.oid = CqKelvaraSwyc::kOid;
        scale.nScore = 14;
        scale.nForcedBand = c.nForcedBand;
        scale.pDefinition = c.bDefinition ? &kb.swyc : nullptr;
        // Answers for g0q1, g1q1, g1q2 and g7q2 only. Each age group's two questions give two
        // milestone records whether or not they were answered.
        scale.responseQuestionIds = {"g0q1", "g1q1", "g1q2", "g7q2"};
        scale.responseAnswerIds = {"a2", "a1", "a0", "a2"};
        KelvaraVendor vendor(R"({"Findings":[]})");
        // One moment for date and time, a second before midnight.
        CqKelvaraSwyc::WriteSwycResult(vendor.Get(), true, scale, c.nDays, c.nDays / 30,
                                       COleDateTime(2026, 3, 9, 23, 59, 59), CountedGuids());
        const ordered_json findings = vendor.Read()["Findings"];
        // A screening record, one record per milestone question, then a provider record.
        ASSERT_EQ(findings.size(), c.nMilestones + 2) << c.what;
        const ordered_json& screening = findings[0];
        EXPECT_EQ(screening["EncounterIdColumnName"], "txt_enc_id");
        EXPECT_FALSE(screening.contains("HistoriesMasterSeqNo"));
        std::vector<std::string> columns;
        for (const auto& row : screening["DbValues"]) {
            columns.push_back(row["ColumnName"]);
            EXPECT_EQ(row["TableName"], "[KVProd].[dbo].[peds_other_dev_screens_]");
        }
        // The column order is part of the contract and is checked in full.
        EXPECT_EQ(columns,
                  (std::vector<std::string>{"seq_no", "txt_additioanl_comments", "txt_date_of_test", "txt_results",
                                            "txt_screening_name", "txt_user_name", "txt_scanned", "txt_score"}));
        // The screening record takes the first GUID, so each milestone's HistoriesMasterSeqNo must
        // differ from it and from the others.
        EXPECT_EQ(screening["DbValues"][0]["Value"], "guid-1");
        EXPECT_EQ(screening["DbValues"][2]["Value"], "20260309");
        EXPECT_EQ(screening["DbValues"][3]["Value"], c.results) << c.what;
        EXPECT_EQ(screening["DbValues"][4]["Value"], c.form) << c.what;
        EXPECT_EQ(screening["DbValues"][7]["Value"], "14");

        std::set<std::string> guids = {"guid-1"};
        for (size_t m = 1; m <= c.nMilestones; ++m) {
            const ordered_json& milestone = findings[m];
            guids.insert(milestone["HistoriesMasterSeqNo"].get<std::string>());
            EXPECT_EQ(milestone["DbValues"].size(), 18u);
            EXPECT_EQ(milestone["DbValues"][1]["Value"], c.ageGroup) << c.what;
            EXPECT_EQ(milestone["DbValues"][3]["Value"], c.results) << c.what;
            EXPECT_EQ(milestone["DbValues"][9]["Value"], "20260309");
            // The time is written on a 12-hour clock, so a second before midnight reads "11:59
            // PM".
            EXPECT_EQ(milestone["DbValues"][10]["Value"], "11:59 PM");
        }
        EXPECT_EQ(guids.size(), c.nMilestones + 1) << c.what;

        const ordered_json& provider = findings.back();
        // The provider record uses "enc_id", not the screening record's "txt_enc_id". Its score
        // column is named after the age in months, such as score_24mo.
        EXPECT_EQ(provider["EncounterIdColumnName"], "enc_id");
        EXPECT_EQ(provider["DbValues"][2], (ordered_json{{"TableName", "[KVProd].[dbo].[PEDS_SWYC_MS_Provider_]"},
                                                         {"ColumnName", c.column},
                                                         {"Value", "14"}}))
            << c.what;
        // The missing-definition case still writes the provider record, with an empty age group.
        EXPECT_EQ(provider["DbValues"][4]["Value"], c.ageGroup) << c.what;
    }
}

TEST(KelvaraSwyc, MilestoneAnswersOfTheAgeGroup)
{
    const KelvaraSectionsKb& kb = Kb();
    CqKelvaraScale scale;
    scale.oid = CqKelvaraSwyc::kOid;
    scale.nScore = 3;
    scale.nForcedBand = 0;
    scale.pDefinition = &kb.swyc;
    scale.responseQuestionIds = {"g1q1"};
    scale.responseAnswerIds = {"a2"};
    KelvaraVendor vendor(R"({"Findings":[]})");
    // 150 days falls in "4 Months", the age group of definition group 1, so the milestones are
    // g1q1 and g1q2.
    CqKelvaraSwyc::WriteSwycResult(vendor.Get(), true, scale, 150, 4, COleDateTime(2026, 3, 9, 0, 5, 0),
                                   CountedGuids());
    const ordered_json findings = vendor.Read()["Findings"];
    ASSERT_EQ(findings.size(), 4u);
    EXPECT_EQ(findings[1]["DisplayText"], "Milestone 1 of group 1");
    // Answer "a2" gives the choice text "Very much" and, at index 13, its value "2". Index 14
    // holds the question id.
    EXPECT_EQ(findings[1]["PatientResponse"], "Very much");
    const ordered_json& rows = findings[1]["DbValues"];
    EXPECT_EQ(rows[0]["Value"], "4 Months");
    EXPECT_EQ(rows[5]["Value"], "Very much");
    // Five past midnight reads "12:05 AM" on the 12-hour clock.
    EXPECT_EQ(rows[10]["Value"], "12:05 AM");
    EXPECT_EQ(rows[13]["Value"], "2");
    EXPECT_EQ(rows[14]["Value"], "g1q1");
    // A question without an answer still gives its record, empty.
    EXPECT_EQ(findings[2]["PatientResponse"], "");
    EXPECT_EQ(findings[2]["DbValues"][13]["Value"], "");
    // Nothing without a knowledge base or "Findings".
    KelvaraVendor none(R"({"Findings":[]})");
    // The second argument is false here, so no record is written.
    CqKelvaraSwyc::WriteSwycResult(none.Get(), false, scale, 150, 4, COleDateTime(2026, 3, 9, 0, 5, 0), CountedGuids());
    EXPECT_EQ(none.Read()["Findings"].size(), 0u);
}
