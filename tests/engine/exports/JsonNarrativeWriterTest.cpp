// The JSON narrative writer on fixtures filled directly: golden documents
// (their key order) of a minimal and a full screening, the pruning of report
// items without findings, the HRA namespace filter, risk-factor scores, the
// SNOMED concepts and the medication renewals. Every document is read by jq
// and Python's strict json module.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HL7Fixtures.h"
#include "JsonReader.h"
#include "exports/json/CqReportJsonNarrative.h"
#include "services/CqResourceManager.h"

namespace {

using json_reader::JsonRead;
using json_reader::Keys;
using Json = nlohmann::ordered_json;

// The resource manager is initialised once per suite. Each test is skipped when jq or python3 is
// missing, because every document here goes through both.
class JsonNarrativeWriterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CqResourceManager::Initialize(); }
    void SetUp() override
    {
        if (!json_reader::HasReaders())
            GTEST_SKIP() << "jq or python3 is not installed (scripts/install-deps)";
    }
};

std::string WriteText(const CqJsonNarrativeData& data)
{
    // Every document in this file is written with the same frozen environment, which the golden
    // comparisons rely on to produce identical text on each run.
    return CqReportJsonNarrative().Write(data, hl7_test::FrozenEnvironment());
}

Json Read(const CqJsonNarrativeData& data)
{
    // A reader failure is recorded with EXPECT rather than ASSERT, so the caller still receives
    // the readers' result and keeps checking it.
    const std::string text = WriteText(data);
    const JsonRead read(text);
    EXPECT_TRUE(read.Ok()) << read.Error() << "\n" << text;
    return read.Json();
}

std::string Golden(const std::string& name)
{
    // The file is read in binary so its bytes, CR included, match the writer's text exactly. A
    // missing file reads as empty and fails the comparison.
    std::ifstream in(std::string(VEXA_TEST_DATA_DIR) + "/golden/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    // Any number of trailing newlines in the golden file is removed, so an editor's final newline
    // does not break the match.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// A man born 2 June 1970, seen 5 March 2024; parameters as the defaults give them.
CqJsonNarrativeData MinimalData()
{
    CqJsonNarrativeData d;
    d.parameters = {{"VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH", "1"},
                    {"VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE", "1"},
                    {"VEXA_PARAM_SCALE_CHART", "default"}};
    // Seen on 5 March 2024, the birthday on 2 June has not yet come, so the age is 53 years. That
    // matches the chief complaint text and the age test's expected 53.
    d.startTime = COleDateTime(2024, 3, 5, 14, 7, 9);
    d.encounterId = "{0F8FAD5B-D9CB-469F-A165-70867728950E}";
    d.firstName = "Tomas";
    d.lastName = "Brandt";
    d.fullName = "Tomas Brandt";
    // The age test maps gender 1 to "male" and every other value to "female".
    d.nGender = 1;
    d.birthDate = COleDateTime(1970, 6, 2, 0, 0, 0);
    d.chiefComplaint = "Tomas Brandt is a 53 year old male. He reports back pain.";
    CqJsonNarrativeItem item;
    item.title = "Review of Systems";
    item.oid = {3, 1};
    item.nLevel = 1;
    item.positive = {"back pain"};
    d.items.push_back(item);
    return d;
}

CqJsonNarrativeData FullData()
{
    // The full data starts from the minimal data, so both golden files share its patient, visit
    // time and Review of Systems item.
    CqJsonNarrativeData d = MinimalData();
    d.cultureName = "en-US";
    d.middleName = "J";
    d.patientId = "MRN-7";
    d.ssn = "000-12-3456";
    d.employerName = "Harbor Works";
    d.providerName = "Ines Okafor";
    d.providerLocation = "North Clinic";
    d.providerId = "DR-0042";
    d.specialities = {{"Family Medicine", "FM", "Primary care"}};
    d.questionnaires = {{"back pain", "Back pain"}, {"Cough", ""}};
    d.historian = "Patient";
    d.insuranceProvider = "KORVAT";
    d.bInsuranceEnrolled = true;
    // Each of these include switches is set to "1" on top of the minimal defaults, and the
    // additional comments parameter gives the document a comments section.
    for (const char* key : {"VEXA_PARAM_INCLUDE_CARE_PLAN", "VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT",
                            "VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS", "VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS",
                            "VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES", "VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS",
                            "VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS"})
        d.parameters[key] = "1";
    d.parameters["VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS"] = "Prefers mornings.";
    d.carePlans = {{"Back care", {"Exercise"}, {{{"Stretch daily", "Yes"}}, {{"Walk 30 minutes", "No"}}}}};
    using State = CqJsonNarrativeRiskFactor::State;
    // The risk factor is modifiable and positive with value 4. In the risk test, that combination
    // shows the PatientScore " - 4".
    d.risks = {{"Back injury", "high", {{"Lifting", true, State::Positive, 4}}}};
    CqJsonNarrativeScale scale;
    scale.oid = "1.31";
    scale.title = "Pain scale";
    scale.description = "How much it hurts";
    scale.reference = "Clinic handout";
    scale.scoreText = "6";
    scale.interpretation = "moderate";
    scale.bandTexts = {"none", "mild"};
    scale.lower = {0, 4};
    scale.upper = {3, 10};
    d.scales = {scale};
    // The score is keyed by the same "1.31" the scale object carries in its oid.
    d.scaleScores["1.31"] = {"6", "moderate"};
    d.questions = {{"Do you have back pain?", true, {" Yes "}, true, {"No"}}};
    d.skippedQuestions = {"Do you smoke?"};
    d.bHasSnomedLookups = true;
    d.bHasPEDCodeMap = true;
    d.snomed = {{501, "", {}, true, 161891005, "Backache (finding)"}};
    d.codedAnswers = {{34542, "MedicationName", "Ibuprofen"}, {42387, "", "2024-03-19"}};
    return d;
}

TEST_F(JsonNarrativeWriterTest, MinimalAndFullDocumentsMatchTheirGoldenFiles)
{
    struct Case {
        const char* golden;
        CqJsonNarrativeData data;
    };
    // Each case first compares the exact text, key order and spacing included, and then checks
    // that both readers accept it.
    const Case cases[] = {{"jsonnarrative-minimal.json", MinimalData()}, {"jsonnarrative-full.json", FullData()}};
    for (const Case& c : cases) {
        const std::string text = WriteText(c.data);
        EXPECT_EQ(text, Golden(c.golden)) << c.golden;
        const JsonRead read(text);
        EXPECT_TRUE(read.Ok()) << c.golden << " " << read.Error();
    }
}

TEST_F(JsonNarrativeWriterTest, ItemsWithoutFindingsArePrunedUnlessADeeperItemHasSome)
{
    struct Item {
        int level;
        bool bFindings;
    };
    struct Case {
        std::vector<Item> items;
        std::vector<std::string> kept;  // headings
    };
    // An item without findings stays only when a deeper item after it, before the next item at its
    // own level or higher, has some. In the fourth case, item2 at level 3 keeps item0 and item1,
    // and item4 at level 2 keeps item3. In the third case, item1 and item2 have nothing below them
    // and go. In the last case, the level-0 item is left out even though it has findings.
    const Case cases[] = {
        {{{1, false}, {2, true}}, {"item0", "item1"}},
        {{{1, false}, {2, false}, {2, false}}, {}},
        {{{1, true}, {2, false}, {1, false}}, {"item0"}},
        {{{1, false}, {2, false}, {3, true}, {1, false}, {2, true}}, {"item0", "item1", "item2", "item3", "item4"}},
        {{{0, true}, {1, true}}, {"item1"}},
    };
    for (const Case& c : cases) {
        CqJsonNarrativeData d = MinimalData();
        d.items.clear();
        for (size_t i = 0; i < c.items.size(); ++i) {
            CqJsonNarrativeItem item;
            item.title = "item" + std::to_string(i);
            // The index makes each item's OID distinct.
            item.oid = {3, static_cast<uint32_t>(i)};
            item.nLevel = c.items[i].level;
            // A denied finding counts as a finding, just as the minimal item's positive one does.
            if (c.items[i].bFindings)
                item.denied = {"fever"};
            d.items.push_back(item);
        }
        const Json doc = Read(d);
        std::vector<std::string> kept;
        for (const auto& section : doc["ReportSections"]) {
            // No section may carry a "GC" key, whichever items are kept.
            EXPECT_FALSE(section.contains("GC"));
            // The chief complaint section is written in every case, so it is left out of the
            // comparison.
            if (section["OID"] != CqReportJsonNarrative::kOidChiefComplaint)
                kept.push_back(section["Heading"]);
        }
        EXPECT_EQ(kept, c.kept) << c.items.size();
    }
}

TEST_F(JsonNarrativeWriterTest, NumberedCategoriesNumberTheirTitlesAndOids)
{
    CqJsonNarrativeData d = MinimalData();
    d.items.clear();
    for (int i = 0; i < 2; ++i)
        d.items.push_back({"Complaint #%d. 100%% sure %s", true, {2, 999, 4}, 1, {"pain"}, {}, {}});
    const Json doc = Read(d);
    // The three sections are the chief complaint and the two numbered items.
    ASSERT_EQ(doc["ReportSections"].size(), 3u);
    EXPECT_EQ(doc["ReportSections"][1]["Heading"], "Complaint #1. 100%% sure %s");
    EXPECT_EQ(doc["ReportSections"][1]["OID"], "1.3.6.1.4.1.32473.9.2.1.4");
    EXPECT_EQ(doc["ReportSections"][2]["Heading"], "Complaint #2. 100%% sure %s");
    EXPECT_EQ(doc["ReportSections"][2]["OID"], "1.3.6.1.4.1.32473.9.2.2.4");
}

TEST_F(JsonNarrativeWriterTest, TheHraNamespaceFilterListsOnlyTheClinicsRisks)
{
    struct Case {
        const char* ns;
        const char* name;
        const char* shown;  // null: not listed
    };
    // With the namespace "clinic", only a name that starts with exactly "{clinic}" is listed, and
    // its prefix is removed. "{Clinic}" shows that the match is case-sensitive. With no namespace,
    // only unprefixed names are listed. An empty name is never listed, but "{clinic}" alone is
    // listed with empty text.
    const Case cases[] = {
        {"clinic", "{clinic}Diabetes", "Diabetes"},
        {"clinic", "{other}Diabetes", nullptr},
        {"clinic", "Diabetes", nullptr},
        {"clinic", "{Clinic}Diabetes", nullptr},
        {"", "{clinic}Diabetes", nullptr},
        {"", "Diabetes", "Diabetes"},
        {"", "", nullptr},
        {"clinic", "{clinic}", ""},
    };
    for (const Case& c : cases) {
        CqJsonNarrativeData d = MinimalData();
        d.parameters["VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT"] = "1";
        d.parameters["VEXA_PARAM_HRA_NAMESPACE"] = c.ns;
        // The level "high" passes, because the minimal parameters turn the high switch on.
        d.risks = {{c.name, "high", {}}};
        const Json doc = Read(d);
        const auto& first = doc["ReportSections"][0];
        if (c.shown == nullptr) {
            // The section without risks is removed again.
            EXPECT_EQ(first["OID"], CqReportJsonNarrative::kOidChiefComplaint) << c.ns << " " << c.name;
        } else {
            ASSERT_EQ(first["OID"], CqReportJsonNarrative::kOidHealthRisk) << c.ns << " " << c.name;
            EXPECT_EQ(first["HealthRisks"][0]["Text"], c.shown);
            EXPECT_EQ(first["HealthRisks"][0]["PatientRiskLevel"], "high");
        }
    }
}

TEST_F(JsonNarrativeWriterTest, RiskLevelsAndFactorsFollowTheirSwitches)
{
    using State = CqJsonNarrativeRiskFactor::State;
    struct Case {
        State state;
        int value;
        const char* score;  // null: not listed
        bool bNegative, bNotAsked;
    };
    // A positive factor shows " - value" only when its value is above zero, and shows an empty
    // score for 0 or -2. A negative factor shows "0" and a not-asked factor shows "n/a", each only
    // when its own switch is on. A factor in the Other state is not listed even with both switches
    // on.
    const Case cases[] = {
        {State::Positive, 4, " - 4", false, false},  {State::Positive, 0, "", false, false},
        {State::Positive, -2, "", false, false},     {State::Negative, 3, "0", true, false},
        {State::Negative, 3, nullptr, false, false}, {State::NotAsked, 0, "n/a", false, true},
        {State::NotAsked, 0, nullptr, false, false}, {State::Other, 1, nullptr, true, true},
    };
    for (const Case& c : cases) {
        CqJsonNarrativeData d = MinimalData();
        d.parameters["VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT"] = "1";
        d.parameters["VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS"] = "1";
        d.parameters["VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS"] = c.bNegative ? "1" : "0";
        d.parameters["VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS"] = c.bNotAsked ? "1" : "0";
        // The level "average" is on in the minimal parameters, so the risk itself is always listed
        // and index 0 exists.
        d.risks = {{"Stroke", "average", {{"Smoking", true, c.state, c.value}}}};
        const Json risk = Read(d)["ReportSections"][0]["HealthRisks"][0];
        if (c.score == nullptr) {
            EXPECT_FALSE(risk.contains("RiskFactors")) << c.value;
        } else {
            ASSERT_TRUE(risk.contains("RiskFactors")) << c.value;
            EXPECT_EQ(risk["RiskFactors"][0]["PatientScore"], c.score);
            EXPECT_EQ(risk["RiskFactors"][0]["Modifiable"], true);
        }
    }
    // Level switches: low is off by default, a risk without a level passes.
    CqJsonNarrativeData d = MinimalData();
    d.parameters["VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT"] = "1";
    // With high and average on and low never set: A (low) is dropped, B (no level) passes, C (an
    // unknown level) is dropped and D (high) is kept. B and D stay in their input order.
    d.risks = {{"A", "low", {}}, {"B", "", {}}, {"C", "severe", {}}, {"D", "high", {}}};
    const Json risks = Read(d)["ReportSections"][0]["HealthRisks"];
    ASSERT_EQ(risks.size(), 2u);
    EXPECT_EQ(risks[0]["Text"], "B");
    EXPECT_EQ(risks[1]["Text"], "D");
}

TEST_F(JsonNarrativeWriterTest, SnomedConceptsAreDeduplicatedAndAMissingScaleDropsOne)
{
    CqJsonNarrativeData d = MinimalData();
    d.parameters["VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS"] = "1";
    d.bHasSnomedLookups = true;
    d.scaleScores["1.31"] = {"12", "moderate \"pain\""};
    // Expected findings traced: the first 501 fills {0} from its value list, giving "3 \"cups\"
    // per day". The second 501 repeats the concept and is dropped. 502 takes {Score} and
    // {Interpretation} from scaleScores["1.31"]. The first 503 names an unscored scale and is
    // written without a Value, and the later 503 is not used. The entry with 1, the one without a
    // term and the one whose value is not JSON leave no finding. The last entry keeps the full
    // int64 id.
    d.snomed = {
        {501, R"({"Value":{"Text":"{0} per day"}})", {"3 \"cups\""}, true, 161891005, "Backache (finding)"},
        {501, R"({"Value":{"Text":"again"}})", {}, true, 161891005, "Backache (finding)"},  // seen: left out
        {502, R"({"Value":{"Text":"Score {Score}: {Interpretation}"},"Scale":"1.31"})", {}, true, 1001, "Pain score"},
        {503, R"({"Value":{"Text":"Score {Score}"},"Scale":"9.99"})", {}, true, 1002, "Mood score"},  // not scored
        {503, R"({"Value":{"Text":"x"}})", {}, true, 1002, "Mood score"},  // the first one decided
        {1, "", {}, true, 1, "None"},
        {504, "", {}, false, 0, ""},  // no term
        {505, "not json", {}, true, 1003, "Cough (finding)"},
        {506, "", {}, true, 9223372036854775807LL, "Long id"},
    };
    const Json findings = Read(d)["SnomedConcepts"]["Findings"];
    ASSERT_EQ(findings.size(), 4u) << findings.dump();
    EXPECT_EQ(Keys(findings[0]), (std::vector<std::string>{"ID", "FullySpecifiedName", "Value", "Type"}));
    // IDs are written as strings, which is how the int64 maximum below survives a reader that
    // would round a large number.
    EXPECT_EQ(findings[0]["ID"], "161891005");
    EXPECT_EQ(findings[0]["Value"]["Text"], "3 \"cups\" per day");
    EXPECT_EQ(findings[0]["Type"], "positive");
    // The interpretation's quotes are escaped inside the filled text, and both readers return them
    // as typed.
    EXPECT_EQ(findings[1]["Value"]["Text"], "Score 12: moderate \"pain\"");
    EXPECT_EQ(Keys(findings[2]), (std::vector<std::string>{"ID", "FullySpecifiedName", "Type"}));
    EXPECT_EQ(findings[3]["ID"], "9223372036854775807");

    // Without the lookups or the switch there is no SnomedConcepts key.
    d.bHasSnomedLookups = false;
    EXPECT_FALSE(Read(d).contains("SnomedConcepts"));
    d.bHasSnomedLookups = true;
    d.parameters["VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS"] = "0";
    EXPECT_FALSE(Read(d).contains("SnomedConcepts"));
}

TEST_F(JsonNarrativeWriterTest, MedicationAnswersFillTheirSlotsAndNamelessSlotsAreLeftOut)
{
    CqJsonNarrativeData d = MinimalData();
    d.bHasPEDCodeMap = true;
    // Per the expectations below: the renewals follow slot order, and every slot lists its six
    // fields in a fixed order, with unanswered ones as "". Values are trimmed, field names match
    // regardless of case ("dose" fills Dose), a later answer for a field replaces the earlier one,
    // and a slot without a medication name is not written.
    d.codedAnswers = {
        {34550, "dose", " 200 mg "},              // slot 1, dose
        {34542, "MedicationName", "Lisinopril"},  // slot 0
        {34545, "Directions", "once daily"},      // slot 0
        {34548, "MedicationName", "Ibuprofen"},   // slot 1
        {34548, "MedicationName", "Naproxen"},    // slot 1 again: replaces
        {34601, "SideEffects", "none"},           // slot 9 without a name
        {34602, "MedicationName", "Outside"},     // no slot
        {34543, "Colour", "blue"},                // no such field
    };
    const Json doc = Read(d);
    // No follow-up answers are given, so ReportData holds only the renewals.
    EXPECT_EQ(Keys(doc["ReportData"]), std::vector<std::string>{"PrescriptionRenewals"});
    const Json renewals = doc["ReportData"]["PrescriptionRenewals"];
    ASSERT_EQ(renewals.size(), 2u);
    EXPECT_EQ(Keys(renewals[0]), (std::vector<std::string>{"MedicationName", "Dose", "Form", "Directions",
                                                           "PrescribedBy", "SideEffects"}));
    EXPECT_EQ(renewals[0]["MedicationName"], "Lisinopril");
    EXPECT_EQ(renewals[0]["Directions"], "once daily");
    EXPECT_EQ(renewals[0]["Dose"], "");
    EXPECT_EQ(renewals[1]["MedicationName"], "Naproxen");
    EXPECT_EQ(renewals[1]["Dose"], "200 mg");

    // A dose alone names no medication: nothing is written.
    d.codedAnswers = {{34550, "Dose", "200 mg"}};
    // With no renewal and no follow-up, the whole ReportData key is omitted.
    EXPECT_FALSE(Read(d).contains("ReportData"));
}

TEST_F(JsonNarrativeWriterTest, AFollowUpWithoutMedicationsGivesTheAppointmentOnly)
{
    struct Case {
        std::vector<CqJsonNarrativeCodedAnswer> answers;
        std::vector<std::string> keys;
    };
    // Only the answered keys appear, always in the order AppointmentDate then Caregiver, whatever
    // order the answers come in. The first case's padded date still yields its key.
    const Case cases[] = {
        {{{42387, "", " 2024-03-19 "}}, {"AppointmentDate"}},
        {{{42388, "", "Dr Okafor"}}, {"Caregiver"}},
        {{{42388, "", "Dr Okafor"}, {42387, "", "2024-03-19"}}, {"AppointmentDate", "Caregiver"}},
    };
    for (const Case& c : cases) {
        CqJsonNarrativeData d = MinimalData();
        d.bHasPEDCodeMap = true;
        d.codedAnswers = c.answers;
        const Json doc = Read(d);
        EXPECT_EQ(Keys(doc["ReportData"]), std::vector<std::string>{"FollowupAppointment"});
        EXPECT_EQ(Keys(doc["ReportData"]["FollowupAppointment"]), c.keys);
    }
    CqJsonNarrativeData d = MinimalData();
    d.bHasPEDCodeMap = true;
    d.codedAnswers = {{42387, "", "2024-03-19"}};
    // An unpadded date comes back unchanged as the AppointmentDate value.
    EXPECT_EQ(Read(d)["ReportData"]["FollowupAppointment"]["AppointmentDate"], "2024-03-19");
}

TEST_F(JsonNarrativeWriterTest, PatientAgeBirthDateAndDescription)
{
    struct Case {
        COleDateTime birth;
        int32_t gender;
        int years, months, year;
        const char* description;
    };
    const COleDateTime invalid = COleDateTime();
    // Against the 5 March 2024 visit, a birth on 5 September 2021 gives 0 years and 30 months, and
    // the description then counts months. Genders 3 and 0 both read as female. An invalid birth
    // date gives an age of 0 and 0 and the birth year 2024, the visit's year; its description is
    // not checked.
    const Case cases[] = {
        {COleDateTime(2021, 9, 5, 0, 0, 0), 1, 0, 30, 2021, "Tomas Brandt is a 30 month old male."},
        {COleDateTime(1970, 6, 2, 0, 0, 0), 3, 53, 0, 1970, "Tomas Brandt is a 53 year old female."},
        {COleDateTime(1970, 6, 2, 0, 0, 0), 0, 53, 0, 1970, "Tomas Brandt is a 53 year old female."},
        {invalid, 1, 0, 0, 2024, nullptr},
    };
    for (const Case& c : cases) {
        CqJsonNarrativeData d = MinimalData();
        d.birthDate = c.birth;
        d.nGender = c.gender;
        if (c.description == nullptr)
            d.birthDate.SetStatus(COleDateTime::invalid);
        const Json patient = Read(d)["EncounterInfo"]["Patient"];
        EXPECT_EQ(patient["Age"]["Years"], c.years) << c.year;
        EXPECT_EQ(patient["Age"]["Months"], c.months) << c.year;
        EXPECT_EQ(patient["DateOfBirth"]["Year"], c.year);
        EXPECT_EQ(patient["Gender"], c.gender == 1 ? "male" : "female");
        if (c.description != nullptr) {
            EXPECT_EQ(patient["Description"], c.description);
        }
    }
}

// A two-question definition of the pain scale; the patient answered the
// first question only.
void AddPainDefinition(CqJsonNarrativeScale& scale)
{
    scale.bHasDefinition = true;
    scale.definition.SetId(31);
    scale.definition.SetInstructions("Think of the last week.");
    CqScaleDefinitionSection section;
    section.SetHeading("Pain");
    for (const char* id : {"P1", "P2"}) {
        CqScaleDefinitionQuestion q;
        q.SetId(id);
        q.SetText(std::string("Question ") + id);
        CqScaleDefinitionAnswerChoice choice;
        choice.SetId("A");
        // The quote and the trailing backslash test escaping in the response's AnswerChoiceText.
        choice.SetText("Some \"pain\"\\");
        choice.SetValue("2");
        q.AddAnswerChoice(choice);
        section.AddQuestion(q);
    }
    scale.definition.AddSection(section);
    std::vector<CqScaleDefinitionQuestion> questions;
    // Both questions, P1 and P2, become response questions. P2 is paired with a default answer
    // choice, which is why the second response's AnswerChoiceId is "".
    scale.definition.GetAllQuestions(questions);
    scale.responseQuestions = questions;
    scale.responseChoices = {section.GetQuestions()[0].GetAnswerChoices()[0], CqScaleDefinitionAnswerChoice()};
    // Because P2 was not answered, the scale is marked incomplete, and ScaleCompleted is expected
    // to be false.
    scale.bScaleCompleted = false;
}

TEST_F(JsonNarrativeWriterTest, ScaleDefinitionResponsesAndCompletenessFollowTheirSwitches)
{
    struct Case {
        const char* definition;
        const char* responses;
        bool bHasDefinition;
        std::vector<std::string> tail;  // the scale object's keys after Reference
    };
    // The definition and responses switches each add their own key after Reference. ScaleCompleted
    // follows whenever the scale has a definition, and without one nothing follows Reference, even
    // with both switches on.
    const Case cases[] = {
        {"1", "1", true, {"ScaleDefinition", "PatientResponses", "ScaleCompleted"}},
        {"0", "1", true, {"PatientResponses", "ScaleCompleted"}},
        {"1", "0", true, {"ScaleDefinition", "ScaleCompleted"}},
        {"0", "0", true, {"ScaleCompleted"}},
        {"1", "1", false, {}},
    };
    for (const Case& c : cases) {
        // FullData supplies the pain scale that the definition is added to.
        CqJsonNarrativeData d = FullData();
        d.parameters["VEXA_PARAM_INCLUDE_SCALE_DEFINITION"] = c.definition;
        d.parameters["VEXA_PARAM_INCLUDE_SCALE_PATIENT_RESPONSES"] = c.responses;
        if (c.bHasDefinition)
            AddPainDefinition(d.scales[0]);
        const Json doc = Read(d);
        Json scale;
        // If several sections have Scales, the last one's first scale is checked. If none has
        // them, scale stays null, Keys returns nothing, and the Reference assertion fails.
        for (const Json& section : doc["ReportSections"])
            if (section.contains("Scales"))
                scale = section["Scales"][0];
        const std::vector<std::string> keys = Keys(scale);
        const auto reference = std::find(keys.begin(), keys.end(), "Reference");
        ASSERT_NE(reference, keys.end());
        EXPECT_EQ(std::vector<std::string>(reference + 1, keys.end()), c.tail) << c.definition << c.responses;
        if (scale.contains("PatientResponses")) {
            const Json& responses = scale["PatientResponses"];
            ASSERT_EQ(responses.size(), 2u);
            EXPECT_EQ(Keys(responses[0]),
                      (std::vector<std::string>{"QuestionId", "QuestionText", "ResponseRequiredForCompleteScore",
                                                "AnswerChoiceId", "AnswerChoiceText", "AnswerChoiceValue"}));
            EXPECT_EQ(responses[0]["QuestionId"], "P1");
            EXPECT_EQ(responses[0]["ResponseRequiredForCompleteScore"], true);
            EXPECT_EQ(responses[0]["AnswerChoiceText"], "Some \"pain\"\\");
            EXPECT_EQ(responses[0]["AnswerChoiceValue"], "2");
            EXPECT_EQ(responses[1]["AnswerChoiceId"], "");
        }
        if (scale.contains("ScaleCompleted")) {
            EXPECT_EQ(scale["ScaleCompleted"], false);
        }
        if (scale.contains("ScaleDefinition")) {
            EXPECT_EQ(scale["ScaleDefinition"].dump().find("Think of the last week.") != std::string::npos, true);
        }
    }
}

}  // namespace
