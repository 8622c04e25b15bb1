// The JSON narrative of the sample screening through QCreateReport with the
// sample's SNOMED concepts and its clinic-only risk; and, for a client that
// shows question forms, every member of the document filled by the sample.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "JsonReader.h"
#include "SampleScreening.h"

namespace {

using namespace report_test;
using json_reader::JsonRead;
using json_reader::Keys;

// Runs the default sample screening with SNOMED concepts, questions and answers, skipped questions
// and the health risk assessment in the halvern namespace with low risks included, then checks the
// document's members, its SNOMED findings and one risk in the section whose OID ends in .2.2.
TEST(JsonNarrativeSampleMembers, SnomedConceptsAndTheClinicsRisk)
{
    // The skip comes before the engine starts, so a machine without jq or python3 runs nothing of
    // the screening.
    if (!json_reader::HasReaders())
        GTEST_SKIP() << "jq or python3 is not installed (scripts/install-deps)";
    ASSERT_EQ(InitializeSampleEngine(), 0);
    // The fake clock holds the engine's time at this instant while `scoped` lives, so every dated
    // member of the report comes out the same on each run.
    vexa::FakeClock clock{COleDateTime(2026, 3, 9, 14, 5, 0), 0};
    vexa::ScopedClock scoped{clock};
    const QHSESSION h = RunSampleScreening();
    // Each <%{NAME}=value%> pair sets one report parameter; the final one picks the screening data
    // the report is written from.
    const std::string tmpl =
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=JsonNarrative%><%{VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS}=1%>"
        "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%><%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%>"
        "<%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%><%{VEXA_PARAM_HRA_NAMESPACE}=halvern%>"
        "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    // erc starts at -1, so a report call that never sets it still fails the assertion.
    int32_t erc = -1;
    const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
    ASSERT_EQ(erc, 0);
    const JsonRead read(text);
    ASSERT_TRUE(read.Ok()) << read.Error() << "\n" << text;
    const auto& doc = read.Json();
    // Keys gives the member names in document order, so the order is checked too; there is no
    // ReportData here, unlike in the form client's screening below.
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"ReportInfo", "EncounterInfo", "ReportSections", "SnomedConcepts"}))
        << text;

    // Each SNOMED finding once, in answer order, with its value when it has one.
    std::vector<std::string> names;
    // The names keep the order of the Findings array, which the expected list gives as answer
    // order with each concept once.
    for (const auto& finding : doc["SnomedConcepts"]["Findings"])
        names.push_back(finding["FullySpecifiedName"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Headache (finding)", "Photophobia (finding)", "Cough (finding)"}));
    // Index 0 is the headache only because the name order was checked just above.
    const auto& headache = doc["SnomedConcepts"]["Findings"][0];
    EXPECT_EQ(headache["ID"], "25064002");
    EXPECT_EQ(headache["Value"]["Text"], "headache at the time of the visit");
    EXPECT_EQ(headache["Type"], "positive");
    // Photophobia was answered without a value, so its finding has no Value member at all, not an
    // empty one.
    EXPECT_FALSE(doc["SnomedConcepts"]["Findings"][1].contains("Value"));

    // Any risk in any section with this OID sets the flag; the loop keeps going and never clears
    // it once set.
    bool bClinicRisk = false;
    for (const auto& section : doc["ReportSections"])
        if (section["OID"] == "1.3.6.1.4.1.32473.9.2.2")
            for (const auto& risk : section["HealthRisks"])
                bClinicRisk = bClinicRisk || risk["Text"] == "Type 2 diabetes";
    EXPECT_TRUE(bClinicRisk);
    QLogoff(h, &erc);
}

// Every member whose value is an empty text, array or object, by path.
void CollectEmpty(const nlohmann::ordered_json& value, const std::string& path, std::set<std::string>& empty)
{
    // Only empty texts, arrays and objects count; numbers, booleans and null are never recorded,
    // even when they are zero or false.
    if ((value.is_string() && value.get<std::string>().empty()) || (value.is_structured() && value.empty()))
        empty.insert(path);
    // Object members add ".key" and array elements add "[]" with no index, so every renewal shares
    // one path, for example ".ReportData.PrescriptionRenewals[].Form".
    if (value.is_object())
        for (const auto& [key, child] : value.items())
            CollectEmpty(child, path + "." + key, empty);
    else if (value.is_array())
        for (const auto& child : value)
            CollectEmpty(child, path + "[]", empty);
}

// The screening of a client that shows question forms, so the sample's
// medication review and next-appointment forms are typed into, with the
// visit data the caller gives through the C interface.
TEST(JsonNarrativeSampleMembers, AFormClientsSampleScreeningFillsEveryMember)
{
    if (!json_reader::HasReaders())
        GTEST_SKIP() << "jq or python3 is not installed (scripts/install-deps)";
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{COleDateTime(2026, 3, 9, 14, 5, 0), 0};
    vexa::ScopedClock scoped{clock};
    // bFormClient makes the sample screening type into its question forms, which is what fills
    // ReportData below.
    Patient patient;
    patient.bFormClient = true;
    const QHSESSION h = RunSampleScreening(patient);
    int32_t erc = -1;
    // The provider, SSN, employer and session properties are set after the interview and before
    // the report, so they reach EncounterInfo in this report.
    QProviderInfo2 provider = Record<QProviderInfo2>();
    std::strncpy(provider.szName, "Ines Okafor", sizeof provider.szName - 1);
    std::strncpy(provider.szId, "DR-0042", sizeof provider.szId - 1);
    std::strncpy(provider.szLocation, "North Clinic", sizeof provider.szLocation - 1);
    std::strncpy(provider.szSpeciality, "FP", sizeof provider.szSpeciality - 1);
    EXPECT_TRUE(QSetProviderInfo2(h, &provider, &erc)) << erc;
    EXPECT_TRUE(QSetPatientSSN(h, "123-45-6789", &erc)) << erc;
    EXPECT_TRUE(QSetEmployerName(h, "Norra Bruket AB", &erc)) << erc;
    EXPECT_TRUE(QSetSessionProperty(h, "Insurance.Provider", "Lansforsakringar", &erc)) << erc;
    // The property's text "1" reads back as the JSON boolean true under HealthInsurance.Enrolled.
    EXPECT_TRUE(QSetSessionProperty(h, "Insurance.Enrolled", "1", &erc)) << erc;
    // This template adds not-selected choices, the long scale chart, scale definitions and
    // responses, the care plan and a patient comment to the first test's parameters.
    const std::string tmpl =
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=JsonNarrative%><%{VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS}=1%>"
        "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%><%{VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES}=1%>"
        "<%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%><%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%>"
        "<%{VEXA_PARAM_HRA_NAMESPACE}=halvern%><%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=1%>"
        "<%{VEXA_PARAM_SCALE_CHART}=LONG%><%{VEXA_PARAM_INCLUDE_SCALE_DEFINITION}=1%>"
        "<%{VEXA_PARAM_INCLUDE_SCALE_PATIENT_RESPONSES}=1%><%{VEXA_PARAM_INCLUDE_CARE_PLAN}=1%>"
        "<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=Needs a note for work%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
    ASSERT_EQ(erc, 0);
    const JsonRead read(text);
    ASSERT_TRUE(read.Ok()) << read.Error() << "\n" << text;
    const auto& doc = read.Json();
    // ReportData now follows SnomedConcepts as the fifth and last member.
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"ReportInfo", "EncounterInfo", "ReportSections", "SnomedConcepts",
                                                   "ReportData"}))
        << text;

    // What the sample does not ask: a middle name, a historian, complaint
    // report names, and the medication form's form, prescriber and side
    // effects.
    const std::set<std::string> mayBeEmpty = {
        ".EncounterInfo.Patient.MiddleName",
        ".EncounterInfo.Historian.Name",
        ".ReportData.PrescriptionRenewals[].Form",
        ".ReportData.PrescriptionRenewals[].PrescribedBy",
        ".ReportData.PrescriptionRenewals[].SideEffects",
    };
    // The check runs one way only: every empty path must be allowed, but an allowed path is not
    // required to be empty.
    std::set<std::string> empty;
    CollectEmpty(doc, "", empty);
    for (const std::string& path : empty)
        EXPECT_TRUE(mayBeEmpty.count(path) != 0) << path << " is empty\n" << text;

    const auto& renewal = doc["ReportData"]["PrescriptionRenewals"][0];
    EXPECT_EQ(renewal["MedicationName"], "Sumatriptan");
    EXPECT_EQ(renewal["Dose"], "50 mg");
    EXPECT_EQ(renewal["Directions"], "at the start of a headache");
    // The appointment date is written as month/day/year.
    EXPECT_EQ(doc["ReportData"]["FollowupAppointment"]["AppointmentDate"], "03/23/2026");
    EXPECT_EQ(doc["ReportData"]["FollowupAppointment"]["Caregiver"], "Dr. Hallberg");
    // The "FP" given as szSpeciality comes out as the first specialty's abbreviation.
    EXPECT_EQ(doc["EncounterInfo"]["Provider"]["MedicalSpecialties"][0]["Abbreviation"], "FP");
    EXPECT_EQ(doc["EncounterInfo"]["HealthInsurance"]["Enrolled"], true);

    // Every kind of section, in the writer's order.
    std::vector<std::string> fixedSections;
    // rfind with position 0 tests whether the OID begins with the prefix; sections with other OIDs
    // are left out of the list.
    for (const auto& section : doc["ReportSections"])
        if (section["OID"].get<std::string>().rfind("1.3.6.1.4.1.32473.9.2.", 0) == 0)
            fixedSections.push_back(section["OID"]);
    // The writer puts .7 between .4 and .5, so the expected order is not numeric.
    EXPECT_EQ(fixedSections,
              (std::vector<std::string>{"1.3.6.1.4.1.32473.9.2.1", "1.3.6.1.4.1.32473.9.2.2", "1.3.6.1.4.1.32473.9.2.3",
                                        "1.3.6.1.4.1.32473.9.2.4", "1.3.6.1.4.1.32473.9.2.7", "1.3.6.1.4.1.32473.9.2.5",
                                        "1.3.6.1.4.1.32473.9.2.6"}))
        << text;

    // The short mood check with its definition and the woman's choices.
    const nlohmann::ordered_json* pScale = nullptr;
    // The pointer ends on the last PHQ-2 scale in the .4 section and points into doc, which
    // outlives its use here.
    for (const auto& section : doc["ReportSections"])
        if (section["OID"] == "1.3.6.1.4.1.32473.9.2.4")
            for (const auto& scale : section["Scales"])
                if (scale["Title"] == "PHQ-2")
                    pScale = &scale;
    ASSERT_NE(pScale, nullptr) << text;
    const auto& scale = *pScale;
    // The score is text: the two chosen values below, 1 and 0, add up to "1".
    EXPECT_EQ(scale["PatientScore"], "1");
    EXPECT_EQ(scale["ScaleDefinition"]["Sections"][0]["Questions"].size(), 2u);
    ASSERT_EQ(scale["PatientResponses"].size(), 2u);
    struct Response {
        const char* question;
        const char* choice;
        const char* text;
        const char* value;
    };
    // Every id, text and value here is compared as text, in the order the two questions were
    // answered.
    const Response responses[] = {{"3101", "31", "Several days", "1"}, {"3102", "30", "Not at all", "0"}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(scale["PatientResponses"][i]["QuestionId"], responses[i].question);
        EXPECT_EQ(scale["PatientResponses"][i]["AnswerChoiceId"], responses[i].choice);
        EXPECT_EQ(scale["PatientResponses"][i]["AnswerChoiceText"], responses[i].text);
        EXPECT_EQ(scale["PatientResponses"][i]["AnswerChoiceValue"], responses[i].value);
    }
    EXPECT_EQ(scale["ScaleCompleted"], true);
    // erc is not checked after logoff; the test's assertions are already done.
    QLogoff(h, &erc);
}

}  // namespace
