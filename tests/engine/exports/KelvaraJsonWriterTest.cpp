// The Kelvara export written from a record: a golden document on a fixed
// clock (bias 300) with counted GUIDs and no knowledge base, the host's
// context, the template lists, the chief complaints, the embedded document
// and the re-entry guard. Every document goes through Python's strict json
// module and the project's JSON Schema.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JsonReader.h"
#include "KelvaraReaders.h"
#include "exports/CqExportEnvironment.h"
#include "exports/ehr/CqKelvaraJsonData.h"
#include "exports/ehr/CqReportJsonFindings.h"
#include "exports/ehr/CqReportKelvaraJson.h"
#include "exports/ExportsRegistration.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "services/CqStatus.h"

namespace {

using nlohmann::ordered_json;

const COleDateTime kKelvaraNow(2026, 3, 9, 14, 5, 0);

// Makes the written document repeatable. It fixes local time with zero milliseconds and a bias of
// 300, and counts GUIDs. Each call increments the counter first, and %012d pads it, so the first
// GUID ends in 000000000001.
class KelvaraFixedEnvironment : public CqExportEnvironment {
public:
    COleDateTime GetLocalTime(int32_t& nMillisecond) const override
    {
        nMillisecond = 0;
        return kKelvaraNow;
    }
    int32_t GetTimeZoneBias() const override { return 300; }
    std::string CreateGuidText() const override { return vexa::Format("{00000000-0000-0000-0000-%012d}", ++m_nGuids); }

private:
    // mutable because CreateGuidText is const. WriteKelvara builds a new environment for each
    // write, so each document's GUIDs restart at 1.
    mutable int32_t m_nGuids = 0;
};

// The patient's last name holds quotes and the middle name a non-ASCII letter, so escaping is
// exercised. Each strncpy copies at most size-1 bytes into the value-initialised info{}, so every
// field keeps a terminating zero.
CqUser KelvaraPatient(int32_t nYear = 1981)
{
    QUserInfo info{};
    info.cbSize = sizeof info;
    info.nGender = 2;
    info.nUserType = 2;
    info.nYearOfBirth = nYear;
    info.nMonthOfBirth = 6;
    info.nDayOfBirth = 15;
    std::strncpy(info.szPatientName, "Maria Lindqvist", sizeof info.szPatientName - 1);
    std::strncpy(info.szFirstName, "Maria", sizeof info.szFirstName - 1);
    std::strncpy(info.szMiddleName, "Å", sizeof info.szMiddleName - 1);
    std::strncpy(info.szLastName, "Lindqvist \"Ma\"", sizeof info.szLastName - 1);
    std::strncpy(info.szPatientId, "MRN-0045", sizeof info.szPatientId - 1);
    CqUser patient;
    CqStatus status;
    EXPECT_TRUE(patient.SetFromUserInfo(&info, status));
    return patient;
}

// The record behind the golden document. Its context has a quoted VisitType, a null NewEstablished
// and a string where AutoSendToChart might be a boolean. The complaints end with an all-empty
// pair, and the templates start with "*Intake", which the template-list test shows is left out of
// TemplateNames.
CqKelvaraJsonData KelvaraFixture()
{
    CqKelvaraJsonData d;
    d.cultureName = "en-US";
    d.customData =
        R"({"OriginalFilename":"visit-0045.json","AppointmentId":"A-17","AppointmentStartDateTime":"2026-03-09T14:00:00",)"
        R"("AutoGenerateEncounter":true,"AutoSendToChart":"yes","ProviderFirstName":"Ines","ProviderLastName":"Okafor",)"
        R"("LocationName":"North Clinic","CreatedByLoginId":"frontdesk","MasterIm":{"Age":45,"VisitType":"Office \"B\"",)"
        R"("NewEstablished":null},"FtsSoap":{"TxtBill":"99213","OptRiskFactor2":true}})";
    d.enterpriseId = "ENT-7";
    d.practiceId = "PR-2";
    d.personId = "P-99";
    d.personNumber = "N-5";
    d.ehrEncounterId = "E-31";
    d.patient = KelvaraPatient();
    d.patientGuid = "{11111111-2222-3333-4444-555555555555}";
    d.nGender = 2;
    d.birthDate = COleDateTime(1981, 6, 15, 0, 0, 0);
    d.startTime = COleDateTime(2026, 3, 9, 13, 50, 0);
    d.employerName = "Harbor Works";
    d.providerName = "Ines Okafor";
    d.providerLocation = "North Clinic";
    d.providerId = "DR-0042";
    d.specialities = {{"Family medicine", "FM", "Primary care"}};
    d.complaints = {{"headache", "Headache"}, {"", "Cough"}, {"", ""}};
    d.templateNames = {"*Intake", "hpi_headache", "hpi_cough"};
    d.chiefComplaints = {"Headache", "Cough"};
    d.followups = {false, true};
    d.historian = "Self";
    return d;
}

struct KelvaraOutput {
    std::string text;
    ordered_json doc;
};

// With bFindings the writer is set up as the findings report: the encounter object is named "Data"
// and five optional sections are switched off through member function pointers. parse is called
// with exceptions off, so bad text yields a discarded value that the expectation prints. The
// schema check runs only when the readers are available.
KelvaraOutput WriteKelvara(const CqKelvaraJsonData& data, bool bFindings = false)
{
    KelvaraFixedEnvironment environment;
    CqReportKelvaraJson writer;
    if (bFindings) {
        writer.SetEncounterObjectName("Data");
        for (auto set : {&CqReportKelvaraJson::SetIncludeSoapTemplate, &CqReportKelvaraJson::SetIncludeDocgenHopi,
                         &CqReportKelvaraJson::SetIncludeComplaintsHopi, &CqReportKelvaraJson::SetIncludeMasterIntake,
                         &CqReportKelvaraJson::SetIncludeTemplateAudit})
            (writer.*set)(false);
    }
    KelvaraOutput out;
    out.text = writer.Write(data, environment);
    out.doc = ordered_json::parse(out.text, nullptr, false);
    EXPECT_FALSE(out.doc.is_discarded()) << out.text;
    if (kelvara_readers::HasReaders()) {
        EXPECT_EQ(kelvara_readers::KelvaraFile(out.text).SchemaCheck(), "OK") << out.text;
    }
    return out;
}

// Returns the vendor object under Encounter: "Kelvara" for the export, "Data" for the findings
// report.
const ordered_json& Vendor(const KelvaraOutput& out, const char* name = "Kelvara")
{
    return out.doc["Encounter"][name];
}

class KelvaraJsonWriterTest : public ::testing::Test {
protected:
    // Installs a fake clock with the same time and bias as the environment for each test's
    // lifetime. m_clock is declared first, so it is built before the ScopedClock that refers to it
    // and destroyed after it.
    vexa::FakeClock m_clock{kKelvaraNow, 300};
    vexa::ScopedClock m_scopedClock{m_clock};
};

}  // namespace

// VEXA_UPDATE_GOLDEN=1 writes the document anew (read it before checking it
// in): the member order is the point of this test.
TEST_F(KelvaraJsonWriterTest, FixtureMatchesTheGoldenDocumentByteForByte)
{
    const KelvaraOutput out = WriteKelvara(KelvaraFixture());
    const std::string path = std::string(VEXA_TEST_DATA_DIR) + "/golden/kelvara-fixture.json";
    // Setting VEXA_UPDATE_GOLDEN rewrites the file, and the read that follows then compares
    // against what was just written.
    if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr)
        std::ofstream(path, std::ios::binary) << out.text << "\n";
    std::ifstream in(path, std::ios::binary);
    std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The golden file is written with a trailing newline, so trailing newlines are stripped before
    // the comparison.
    while (!expected.empty() && expected.back() == '\n')
        expected.pop_back();
    EXPECT_EQ(out.text, expected);
}

// Nine members come from the host context: AppointmentId through CreatedByLoginId, after the five
// members taken from the record. They must appear in this order whatever the context holds.
TEST_F(KelvaraJsonWriterTest, TheNineContextMembersAreAlwaysThere)
{
    struct Case {
        const char* what;
        const char* custom;
        const char* appointment;
        bool bAutoGenerate;
        const char* age;  // master_im_.age as JSON text
        bool bDept;
    };
    // The malformed case keeps AppointmentId and AutoGenerateEncounter from before the cut and
    // gives a null age. A non-object gives only defaults. An array Dept removes dept. A numeric
    // AppointmentId and a string "true" come out as the defaults, while a string Age is copied as
    // text.
    const Case cases[] = {
        {"absent", "", "", false, "null", true},
        {"malformed", R"({"AppointmentId":"A-1","AutoGenerateEncounter":true,"MasterIm":{"Age":)", "A-1", true, "null",
         true},
        {"not an object", "[1,2]", "", false, "null", true},
        {"a number and an array", R"({"MasterIm":{"Age":42,"Dept":["a"]}})", "", false, "42", false},
        {"kinds copied as they are", R"({"AppointmentId":7,"AutoGenerateEncounter":"true","MasterIm":{"Age":"4\"2"}})",
         "", false, "\"4\\\"2\"", true},
    };
    for (const Case& c : cases) {
        CqKelvaraJsonData data = KelvaraFixture();
        data.customData = c.custom;
        const KelvaraOutput out = WriteKelvara(data);
        const ordered_json& vendor = Vendor(out);
        const std::vector<std::string> keys = json_reader::Keys(vendor);
        const std::vector<std::string> expected = {"EnterpriseId",
                                                   "PracticeId",
                                                   "PersonId",
                                                   "PersonNumber",
                                                   "EncounterId",
                                                   "AppointmentId",
                                                   "AppointmentStartDateTime",
                                                   "AutoGenerateEncounter",
                                                   "AutoSendToChart",
                                                   "ProviderFirstName",
                                                   "ProviderMiddleName",
                                                   "ProviderLastName",
                                                   "LocationName",
                                                   "CreatedByLoginId"};
        ASSERT_GE(keys.size(), expected.size()) << c.what;
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + expected.size()), expected) << c.what;
        EXPECT_EQ(vendor["AppointmentId"], c.appointment) << c.what;
        EXPECT_EQ(vendor["AutoGenerateEncounter"], c.bAutoGenerate) << c.what;
        // Every case replaces the fixture's context, so AutoSendToChart and ProviderLastName
        // always come out as false and empty.
        EXPECT_EQ(vendor["AutoSendToChart"], false) << c.what;
        EXPECT_EQ(vendor["ProviderLastName"], "") << c.what;
        EXPECT_EQ(vendor["master_im_"]["age"].dump(), c.age) << c.what;
        EXPECT_EQ(vendor["master_im_"].contains("dept"), c.bDept) << c.what;
        for (const char* key : {"newEstablished", "visit_type", "atxt_bmi_plan"})
            EXPECT_TRUE(vendor["master_im_"][key].is_null()) << c.what << " " << key;
        EXPECT_TRUE(vendor["fts_soap_"]["txt_bill"].is_null()) << c.what;
        // OriginalFilename also comes from the context, and no case supplies it.
        EXPECT_EQ(out.doc["ReportInfo"]["OriginalFilename"], "") << c.what;
    }
}

TEST_F(KelvaraJsonWriterTest, TemplateListsGiveNamesAuditAndPopUps)
{
    struct Case {
        std::vector<std::string> templates;
        std::vector<std::string> names;
        std::string auditParent;  // empty: "template_audit" stays empty
        std::vector<std::string> auditNames;
        int ccNumber;
        std::vector<std::string> popUps;
        std::string selected;
    };
    // A leading "*Intake" in any letter case moves the audit parent to fts_intake, leaves the
    // selected template empty and shifts the pop-ups to start at popUpName2. The same name in a
    // later place is only dropped and leaves fts_soap. Eight templates stop at cc_number 6 and six
    // pop-ups.
    const Case cases[] = {
        {{"*Intake", "Knee", "Cough"},
         {"Knee", "Cough"},
         "fts_intake",
         {"Knee", "Cough"},
         2,
         {"popUpName2", "popUpName3"},
         ""},
        {{"Knee", "*INTAKE"}, {"Knee"}, "fts_soap", {"Knee"}, 1, {"popUpName1"}, "Knee"},
        {{"a", "b", "c", "d", "e", "f", "g", "h"},
         {"a", "b", "c", "d", "e", "f", "g", "h"},
         "fts_soap",
         {"a", "b", "c", "d", "e", "f", "g", "h"},
         6,
         {"popUpName1", "popUpName2", "popUpName3", "popUpName4", "popUpName5", "popUpName6"},
         "a"},
    };
    for (const Case& c : cases) {
        CqKelvaraJsonData data = KelvaraFixture();
        data.templateNames = c.templates;
        const KelvaraOutput out = WriteKelvara(data);
        const ordered_json& vendor = Vendor(out);
        EXPECT_EQ(vendor["TemplateNames"].get<std::vector<std::string>>(), c.names);
        const ordered_json& audit = vendor["template_audit"]["Templates"];
        // One parent entry with an empty parent name, then one entry per kept name. Each child
        // names fts_soap as its parent even when the first entry is fts_intake.
        ASSERT_EQ(audit.size(), c.auditNames.size() + 1);
        EXPECT_EQ(audit[0]["TemplateName"], c.auditParent);
        EXPECT_EQ(audit[0]["TemplateParentName"], "");
        for (size_t i = 0; i < c.auditNames.size(); ++i) {
            EXPECT_EQ(audit[i + 1]["TemplateName"], c.auditNames[i]);
            EXPECT_EQ(audit[i + 1]["TemplateParentName"], "fts_soap");
        }
        const ordered_json& hopi = vendor["HOPI_"];
        EXPECT_EQ(hopi["cc_number"], c.ccNumber);
        std::vector<std::string> keys = json_reader::Keys(hopi);
        // The first two members of HOPI_ are skipped, so what remains must be exactly the pop-up
        // names in order.
        EXPECT_EQ(std::vector<std::string>(keys.begin() + 2, keys.end()), c.popUps);
        EXPECT_EQ(vendor["reason_for_visit_"]["txt_selected_rfv_template_name"], c.selected);
    }
}

TEST_F(KelvaraJsonWriterTest, ChiefComplaintCountsZeroOneWithFollowUpAndSeven)
{
    struct Case {
        std::vector<std::string> complaints;
        std::vector<bool> followups;
        std::string list;
        int numbered;
    };
    // The third case has seven complaints but only two follow-up flags. Numbering stops at six, so
    // c7 is missing from the list and from the numbered members.
    const Case cases[] = {
        {{}, {}, "", 0},
        {{"Back pain"}, {true}, "follow up of Back pain", 1},
        {{"c1", "c2", "c3", "c4", "c5", "c6", "c7"}, {false, true}, "c1, follow up of c2, c3, c4, c5 and c6", 6},
    };
    for (const Case& c : cases) {
        CqKelvaraJsonData data = KelvaraFixture();
        data.chiefComplaints = c.complaints;
        data.followups = c.followups;
        const KelvaraOutput out = WriteKelvara(data);
        const ordered_json& vendor = Vendor(out);
        const ordered_json& master = vendor["master_im_"];
        const ordered_json& reason = vendor["reason_for_visit_"];
        for (int n = 1; n <= 7; ++n) {
            const std::string cc = "chiefcomplaint" + std::to_string(n);
            const std::string rfv = "txt_reason_for_visit_" + std::to_string(n);
            ASSERT_EQ(master.contains(cc), n <= c.numbered) << cc;
            ASSERT_EQ(reason.contains(rfv), n <= c.numbered) << rfv;
            if (n > c.numbered)
                continue;
            // A missing follow-up flag counts as false, so c3 to c6 in the third case are plain.
            const bool bFollowup = static_cast<size_t>(n - 1) < c.followups.size() && c.followups[n - 1];
            const std::string& complaint = c.complaints[n - 1];
            EXPECT_EQ(master[cc], bFollowup ? "follow up of " + complaint : complaint);
            EXPECT_EQ(master["fu" + std::to_string(n) + "_chief"], bFollowup ? 1 : 0);
            EXPECT_EQ(reason[rfv], complaint);
            EXPECT_EQ(reason["chk_follow_up" + std::to_string(n)], bFollowup ? 1 : 0);
        }
        // opt_rfv_number counts every complaint, 7 in the third case, although numbered members
        // stop at 6.
        EXPECT_EQ(reason["opt_rfv_number"], c.complaints.size());
        EXPECT_EQ(reason["txt_reason_for_visit_list"], c.list);
        EXPECT_EQ(reason["txt_selected_reason_for_visit"], c.complaints.empty() ? "" : c.complaints[0]);
        const ordered_json& rows = vendor["HOPI_ex_"];
        ASSERT_EQ(rows.contains("Complaints"), !c.complaints.empty());
        if (c.complaints.empty())
            continue;
        ASSERT_EQ(rows["Complaints"].size(), c.complaints.size());
        for (size_t i = 0; i < c.complaints.size(); ++i) {
            EXPECT_EQ(rows["Complaints"][i]["cc_number"], i + 1);
            // Each complaint row has a 1-based cc_number. It names a template only while its index
            // is below the record's template count, which includes "*Intake" (three in the
            // fixture).
            EXPECT_EQ(rows["Complaints"][i].contains("txt_template_name"), i < data.templateNames.size());
        }
        // The description is the first complaint with " (CVL)" appended, or the fixed fallback
        // text when there are none.
        EXPECT_EQ(out.doc["Encounter"]["Kelvara"]["Document"]["Description"],
                  c.complaints.empty() ? std::string("Corvalis") : c.complaints[0] + " (CVL)");
    }
}

TEST_F(KelvaraJsonWriterTest, WithoutTemplatesTheGenericTemplateTakesTheTypedComplaints)
{
    struct Case {
        std::vector<CqKelvaraComplaint> complaints;
        std::string joined;
    };
    // Typed complaints are trimmed and all-empty pairs are skipped; the rest are joined with
    // "and". With no typed complaints the fixed questionnaire text is used.
    const Case cases[] = {
        {{{" Cough ", "Cough"}, {"", "Fever"}, {"", ""}}, "Cough and Fever"},
        {{}, "CVL questionnaire"},
    };
    for (const Case& c : cases) {
        CqKelvaraJsonData data = KelvaraFixture();
        data.templateNames.clear();
        // A leftover chief complaint with a follow-up must be ignored: chiefcomplaint1 takes the
        // joined text, and fu1_chief stays 0.
        data.chiefComplaints = {"left over"};
        data.followups = {true};
        data.complaints = c.complaints;
        const KelvaraOutput out = WriteKelvara(data);
        const ordered_json& vendor = Vendor(out);
        EXPECT_EQ(vendor["TemplateNames"], ordered_json::array({"hpi_generic_free_3"}));
        EXPECT_EQ(vendor["HOPI_"]["popUpName1"], "hpi_generic_free_3");
        EXPECT_EQ(vendor["HOPI_ex_"]["Complaints"].size(), 1u);
        EXPECT_EQ(vendor["HOPI_ex_"]["Complaints"][0]["txt_chief_complaint"], c.joined);
        EXPECT_EQ(vendor["master_im_"]["chiefcomplaint1"], c.joined);
        EXPECT_EQ(vendor["master_im_"]["fu1_chief"], 0);
        EXPECT_EQ(vendor["reason_for_visit_"]["txt_selected_rfv_template_name"], "hpi_generic_free_3");
    }
}

TEST_F(KelvaraJsonWriterTest, PatientDefaultsTheFormatPrescribes)
{
    struct Case {
        int32_t nGender;
        bool bBirthDate;
        const char* gender;
        int year, month, day, years, months;
    };
    // Only gender 1 gives "male"; 2, 3 and 0 give "female". An invalid birth date falls back to
    // the clock's date, with an age of 0 years. The valid date gives 44 years because the clock
    // falls before that year's birthday.
    const Case cases[] = {
        {1, true, "male", 1981, 6, 15, 44, -1},
        {2, true, "female", 1981, 6, 15, 44, -1},
        {3, true, "female", 1981, 6, 15, 44, -1},
        {0, false, "female", 2026, 3, 9, 0, 0},
    };
    for (const Case& c : cases) {
        CqKelvaraJsonData data = KelvaraFixture();
        data.nGender = c.nGender;
        if (!c.bBirthDate)
            data.birthDate.SetStatus(COleDateTime::invalid);
        const KelvaraOutput out = WriteKelvara(data);
        const ordered_json& patient = out.doc["Patient"];
        EXPECT_EQ(patient["Gender"], c.gender);
        EXPECT_EQ(patient["DateOfBirth"]["Year"], c.year);
        EXPECT_EQ(patient["DateOfBirth"]["Month"], c.month);
        EXPECT_EQ(patient["DateOfBirth"]["Day"], c.day);
        EXPECT_EQ(patient["Age"]["Years"], c.years);
        EXPECT_EQ(patient["Age"]["Months"], c.months < 0 ? 0 : c.months);
    }
}

TEST_F(KelvaraJsonWriterTest, DocumentEmbedsTheNestedRtfForRtfTypesOnly)
{
    // An RTF text with the characters JSON must escape; it must come back
    // byte for byte.
    const std::string rtf = std::string("{\\rtf1\\ansi {\\b \"Head\" ache}\\par\r\nTab\there \xC3\x85 \x01}");
    struct Case {
        const char* outputType;
        const char* nested;  // null: no nested report
    };
    // RTF and RTFColumn in any letter case ask for one nested report with the canonical spelling.
    // Any other type, including an empty one, asks for nothing and reports PDF with empty data.
    const Case cases[] = {{"RTF", "rtf"},   {"rtf", "rtf"}, {"RTFColumn", "RTFColumn"}, {"rtfcolumn", "RTFColumn"},
                          {"PDF", nullptr}, {"", nullptr},  {"txt2", nullptr}};
    for (const Case& c : cases) {
        CqKelvaraJsonData data = KelvaraFixture();
        data.customData = std::string(R"({"Document1":{"OutputFileType":")") + c.outputType + "\"}}";
        std::vector<std::string> asked;
        // Records each type the writer asks for, so the test can check how many nested reports
        // were requested and which.
        data.createNestedReport = [&](const std::string& type) {
            asked.push_back(type);
            return rtf;
        };
        const KelvaraOutput out = WriteKelvara(data);
        const ordered_json& document = Vendor(out)["Document"];
        // All five document members are present in this order whether or not anything was
        // embedded.
        EXPECT_EQ(json_reader::Keys(document),
                  (std::vector<std::string>{"AppCreatedBy", "Description", "FileFormat", "FileExtension", "Data"}));
        if (c.nested != nullptr) {
            EXPECT_EQ(asked, std::vector<std::string>{c.nested}) << c.outputType;
            EXPECT_EQ(document["FileFormat"], "RTF");
            EXPECT_EQ(document["FileExtension"], "doc");
            EXPECT_EQ(document["Data"].get<std::string>(), rtf) << c.outputType;
        } else {
            EXPECT_TRUE(asked.empty()) << c.outputType;
            EXPECT_EQ(document["FileFormat"], "PDF");
            EXPECT_EQ(document["FileExtension"], "pdf");
            EXPECT_EQ(document["Data"], "");
        }
    }
    CqKelvaraJsonData data = KelvaraFixture();
    // A 50-character complaint is cut to 34 characters before " (CVL)" is appended.
    data.chiefComplaints = {std::string(50, 'x')};
    const KelvaraOutput out = WriteKelvara(data);
    EXPECT_EQ(Vendor(out)["Document"]["Description"], std::string(34, 'x') + " (CVL)");
}

TEST_F(KelvaraJsonWriterTest, QuestionSetGenericHpiWritesNarrativeAndConcern)
{
    struct Case {
        const char* objectName;
        std::vector<std::string> reportData;
        bool bEntries;
        const char* concern;
        const char* sortOrders[2];
    };
    const Case cases[] = {
        {"Kelvara",
         {R"({"Kelvara":{"TemplateName":"x"}})", R"({"Kelvara":{"GenericTemplate":{"Concern":"Tired \"a lot\""}}})",
          R"({"Kelvara":{"GenericTemplate":{"Concern":"second"}}})"},
         true,
         "Tired \"a lot\"",
         {"1", "2"}},
        {"Kelvara", {R"({"Kelvara":{"GenericTemplate":{}}})"}, true, "", {"1", "2"}},
        {"Kelvara", {R"({"Kelvara":{"TemplateName":"x"}})", "not json"}, false, "", {}},
        {"Data",
         {R"({"Kelvara":{"GenericTemplate":{"Concern":"k"}},"Data":{"GenericTemplate":{"Concern":"d"}}})"},
         true,
         "d",
         {"9999", "1"}},
    };
    for (const Case& c : cases) {
        CqKelvaraJsonData data = KelvaraFixture();
        data.bHasEncounterInfoMap = true;
        data.answeredReportData = c.reportData;
        // Only the "txt2" request returns text. That text becomes the narrative.
        data.createNestedReport = [](const std::string& type) {
            return type == "txt2" ? std::string("alpha\nbeta") : std::string();
        };
        const bool bData = std::string(c.objectName) == "Data";
        const KelvaraOutput out = WriteKelvara(data, bData);
        const ordered_json& vendor = Vendor(out, c.objectName);
        ASSERT_EQ(vendor.contains("Findings"), c.bEntries) << c.objectName;
        if (!c.bEntries)
            continue;
        const ordered_json& findings = vendor["Findings"];
        ASSERT_EQ(findings.size(), 2u);
        EXPECT_EQ(findings[0]["DisplayText"], "CVL HPI Report");
        EXPECT_EQ(findings[0]["SortOrder"], c.sortOrders[0]);
        // The newline in the nested text is written as the four characters backslash r backslash
        // n, not as control characters.
        EXPECT_EQ(findings[0]["DbValues"][0]["Value"], "alpha\\r\\nbeta");
        EXPECT_EQ(findings[1]["DisplayText"], "Concern");
        EXPECT_EQ(findings[1]["SortOrder"], c.sortOrders[1]);
        EXPECT_EQ(findings[1]["DbValues"][0]["Value"], c.concern);
        EXPECT_EQ(json_reader::Keys(findings[1]),
                  (std::vector<std::string>{"Category", "SortOrder", "DisplayText", "PatientResponse", "DbValues"}));
        // After the sections: before "Document".
        const std::vector<std::string> keys = json_reader::Keys(vendor);
        // Findings is placed right after the sections and right before Document.
        EXPECT_EQ(*(std::find(keys.begin(), keys.end(), "Findings") + 1), "Document");
    }
}

TEST_F(KelvaraJsonWriterTest, TheFindingsReportLeavesOutTheOptionalSections)
{
    const KelvaraOutput out = WriteKelvara(KelvaraFixture(), true);
    ASSERT_TRUE(out.doc["Encounter"].contains("Data"));
    EXPECT_FALSE(out.doc["Encounter"].contains("Kelvara"));
    const std::vector<std::string> keys = json_reader::Keys(Vendor(out, "Data"));
    // After the fourteen identity and context members the findings report keeps only these three
    // sections.
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 14, keys.end()),
              (std::vector<std::string>{"TemplateNames", "reason_for_visit_", "Document"}));
}

// A nested report that reaches the export again (on the same thread) ends
// with an empty text instead of recursing.
TEST_F(KelvaraJsonWriterTest, ANestedReportNeverReentersTheExport)
{
    // Registers the export classes, so the nested CqReport can resolve the export type names to
    // writers.
    RegisterExportsClasses();
    CqKelvaraJsonData data = KelvaraFixture();
    data.customData = R"({"Document1":{"OutputFileType":"RTF"}})";
    bool bWritingInside = false;
    // Runs inside Write. Each nested report, whether of the export or of the findings report in
    // any letter case, must come back empty, which gives "[][][][]".
    data.createNestedReport = [&](const std::string&) {
        bWritingInside = CqReportKelvaraJson::IsWriting();
        std::string texts;
        for (const char* type : {"KelvaraJson", "kelvarajson", "JsonFindings", "JSONFINDINGS"}) {
            CqReportTemplate tmpl;
            tmpl.SetText(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + type + "%>");
            CqReport nested;
            nested.SetReportTemplate(tmpl);
            nested.CreateReport();
            texts += "[" + nested.GetReport() + "]";
        }
        return texts;
    };
    KelvaraFixedEnvironment environment;
    const std::string text = CqReportKelvaraJson().Write(data, environment);
    const ordered_json doc = ordered_json::parse(text);
    EXPECT_TRUE(bWritingInside);
    EXPECT_EQ(doc["Encounter"]["Kelvara"]["Document"]["Data"], "[][][][]");
    // After Write returns the guard is clear again, so a later export on this thread is not
    // blocked.
    EXPECT_FALSE(CqReportKelvaraJson::IsWriting());
}

TEST(KelvaraJsonData, TheNestedOutputTypeIsSetDirectly)
{
    struct Case {
        const char* text;
        const char* type;
        const char* expected;
    };
    // Only the first output type tag has its value replaced, and text outside it is kept. Without
    // a complete tag, including one left unclosed, a new tag is put in front of the unchanged
    // text.
    const Case cases[] = {
        {"<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=KelvaraJson%>x", "rtf", "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%>x"},
        {"a<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=kelvarajson%>b KelvaraJson", "txt2",
         "a<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=txt2%>b KelvaraJson"},
        {"<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=JsonFindings%><%{VEXA_PARAM_OUTPUT_FILE_TYPE}=x%>", "RTFColumn",
         "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=RTFColumn%><%{VEXA_PARAM_OUTPUT_FILE_TYPE}=x%>"},
        {"no tag", "rtf", "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%>no tag"},
        {"<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=open", "rtf",
         "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%><%{VEXA_PARAM_OUTPUT_FILE_TYPE}=open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqKelvaraJsonData::WithOutputType(c.text, c.type), c.expected) << c.text;
}
