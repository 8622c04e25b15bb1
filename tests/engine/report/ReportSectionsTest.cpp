// The report's narrative and list sections on hand-built screenings with
// the marker format (every code is its own name in brackets): the
// chief-complaint paragraph, the age text, the patient tags, the care plan,
// the health risk assessment, the scales, questions and answers and the
// ICD-9-CM list, and the health-search box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ReportSectionFixtures.h"
#include "ReportTestSupport.h"
#include "report/CqReport.h"
#include "report/CqReportStructuredLists.h"
#include "report/CqReportTemplate.h"
#include "risk/CqCarePlanRule.h"
#include "risk/CqHealthRisk.h"
#include "scales/CqScale.h"
#include "services/CqVexaConfig.h"
#include "terminology/CqOID.h"

// Declared by the report writer's patient tags.
std::string FormatAgeText(const COleDateTime& reference, const COleDateTime& birth, int32_t& years, int32_t& months);

namespace {

using namespace report_test;

// Every code empty except the ones a test names.
const std::string kNoFrame = "<%{VEXA_FMT_REPORT_BEGIN}=%><%{VEXA_FMT_REPORT_END}=%>";

// Each test writes a report from a template that begins with kNoFrame, so the result holds only
// what the tags under test expand to, and every expected string can be compared whole.
class ReportSectionsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, before any report is created; the expected
    // strings depend on the marker format being the one in force.
    static void SetUpTestSuite() { RegisterMarkerFormat(); }

    // Makes a fresh template and report on each call and returns the finished text; the data
    // defaults to the two-complaint fixture, and a test passes its own copy when it has changed
    // something.
    std::string Write(const std::string& text, const CqScreeningData& data = WomanWithTwoComplaints())
    {
        CqReportTemplate tmpl;
        // The frame codes come first so the report's begin and end expand to nothing; the tags
        // under test follow.
        tmpl.SetText(kNoFrame + text);
        // A new report per call, so no parameter or code set by an earlier Write in the same test
        // carries over; the previous report is destroyed here.
        m_report = std::make_unique<CqReport>();
        m_report->SetReportTemplate(tmpl);
        m_report->SetScreeningData(data);
        // Must run after both the template and the data are set; GetReport then returns the text
        // as it stands after the whole run.
        m_report->CreateReport();
        return m_report->GetReport();
    }

    // Owns the report of the last Write call and stays null until the first one.
    std::unique_ptr<CqReport> m_report;
};

// Builds a patient from a zeroed info record; the birth date is set only when bBirthDate is true,
// and the cases below show gender 1 written as Male and 2 as Female.
CqUser Patient(const char* first, const char* last, int32_t gender, const char* ssn, bool bBirthDate = true)
{
    QUserInfo info;
    // Zeroing leaves every unset field at zero, including the birth date when it is left out, and
    // leaves the name buffers terminated.
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    info.nGender = gender;
    info.nUserType = 2;
    if (bBirthDate) {
        info.nYearOfBirth = 1981;
        info.nMonthOfBirth = 6;
        info.nDayOfBirth = 15;
    }
    // The full name joins first and last with a space only when both are non-empty: first "A" and
    // last "" give "A", and two empty parts give "".
    std::snprintf(info.szPatientName, sizeof info.szPatientName, "%s%s%s", first, *first && *last ? " " : "", last);
    std::strcpy(info.szFirstName, first);
    std::strcpy(info.szLastName, last);
    CqUser user;
    CqStatus status;
    user.SetFromUserInfo(&info, status);
    // The SSN is stored as given; its formatting is what the report tests below check.
    user.SetSSN(ssn);
    return user;
}

// --- chief complaint and age ---------------------------------------------------------------------

TEST_F(ReportSectionsTest, ChiefComplaintParagraphOfTheWomanOf45)
{
    // The encounter start time is fixed so the age in the sentence does not depend on when the
    // test runs.
    CqScreeningData data = WomanWithTwoComplaints();
    data.Encounter().SetStartTime(COleDateTime(2026, 6, 15, 9, 0, 0));
    std::vector<CqComplaint> complaints = data.GetComplaints();
    // The expected text shows the names lower-cased and quoted in the reason and complaint lists,
    // but kept as given in the questionnaire sentence.
    complaints[0].SetName("Headache");
    complaints[1].SetName("Cough");
    data.SetComplaints(&complaints);
    // Both paragraph codes are emptied so the age form of the paragraph adds no markers around the
    // text.
    const std::string codes = "<%{VEXA_FMT_POS_PARAGRAPH_1_BEGIN}=%><%{VEXA_FMT_POS_PARAGRAPH_1_END}=%>";
    EXPECT_EQ(Write(codes + "<%{VEXA_DATA_CHIEF_COMPLAINT}=TEXT%>", data),
              "Maria Lindqvist is a 45 year old female. Reason for visit: \"headache\". Additional complaints "
              "reported are: \"cough\". The \"Headache\" and \"Cough\" questionnaires were administered. The "
              "following are the patient's responses.");
    // Option names are matched whatever their case, and TEXTSHORT renders the same as TEXT for
    // this data.
    EXPECT_EQ(Write(codes + "<%{VEXA_DATA_CHIEF_COMPLAINT}=TEXTSHORT%>", data),
              Write(codes + "<%{VEXA_DATA_CHIEF_COMPLAINT}=text%>", data));
    // Without age: no age sentence and no paragraph codes.
    EXPECT_EQ(Write("<%{VEXA_DATA_CHIEF_COMPLAINT}=A4%>", data),
              "Reason for visit: \"headache\". Additional complaints reported are: \"cough\". The \"Headache\" and "
              "\"Cough\" questionnaires were administered. The following are the patient's responses.");
    // A caller's reason for the visit is the subject; the first complaint
    // is then in no list.
    data.SetStringProperty("Patient-ChiefComplaint", "follow-up");
    // The expected text keeps the first complaint in the questionnaire sentence while the caller's
    // reason replaces it as the subject.
    EXPECT_EQ(Write("<%{VEXA_DATA_CHIEF_COMPLAINT}=A4%>", data),
              "Reason for visit: \"follow-up\". Additional complaints reported are: \"cough\". The \"Headache\" and "
              "\"Cough\" questionnaires were administered. The following are the patient's responses.");
}

// One extra complaint is written alone, two are joined by "and", and three or more take commas
// with ", and" before the last.
TEST_F(ReportSectionsTest, ChiefComplaintListsOfOneTwoAndThreeItems)
{
    struct Case {
        std::vector<const char*> complaints;
        const char* expected;
    } cases[] = {
        {{"a", "b"}, "Reason for visit: \"a\". Additional complaints reported are: \"b\"."},
        {{"a", "b", "c"}, "Reason for visit: \"a\". Additional complaints reported are: \"b\" and \"c\"."},
        {{"a", "b", "c", "d"}, "Reason for visit: \"a\". Additional complaints reported are: \"b\", \"c\", and \"d\"."},
    };
    // Each case starts from the fixture and replaces all its complaints; every complaint gets the
    // same id and an empty category, so only the text differs.
    for (const Case& c : cases) {
        CqScreeningData data = WomanWithTwoComplaints();
        std::vector<CqComplaint> complaints;
        for (const char* text : c.complaints)
            complaints.push_back(MakeComplaint(text, 2001, CqQSetCategory()));
        data.SetComplaints(&complaints);
        // A4 leaves out the age sentence, so only the reason and the list are compared.
        EXPECT_EQ(Write("<%{VEXA_DATA_CHIEF_COMPLAINT}=A4%>", data), c.expected);
    }
}

// The heading option writes the heading codes around the section title, while an unknown option
// such as "nothing" expands to nothing.
TEST_F(ReportSectionsTest, ChiefComplaintOptionsAndTheEmptyOption)
{
    EXPECT_EQ(Write("<%{VEXA_DATA_CHIEF_COMPLAINT}=heading%>|<%{VEXA_DATA_CHIEF_COMPLAINT}=nothing%>"),
              "[VEXA_FMT_HEADING_1_BEGIN]Chief Complaint[VEXA_FMT_HEADING_1_END]|");
    // An empty option stops the expansion; the end of the report removes
    // what is left.
    EXPECT_EQ(Write("<%{VEXA_DATA_CHIEF_COMPLAINT}=%>|<%{VEXA_DATA_CHIEF_COMPLAINT}=HEADING%>"), "|");
    // The include-section parameter set to 0 suppresses the section even for the ALL option.
    EXPECT_EQ(Write("<%{VEXA_PARAM_INCLUDE_SECTION_CHIEF_COMPLAINT}=0%><%{VEXA_DATA_CHIEF_COMPLAINT}=ALL%>"), "");
}

// Under 36 months the age is written in full months, from 36 months on in years; the unused out
// value is set to -1. One day short of the third birthday gives 35 full months, so months are
// written; exactly on it gives 3 years.
TEST(FormatAgeTextTest, AgesAroundTheBirthday)
{
    // One birth date for all cases; each reference date lies just before, on, or just after a
    // birthday.
    const COleDateTime birth(2018, 6, 15, 0, 0, 0);
    struct Case {
        COleDateTime reference;
        const char* text;
        int32_t years;
        int32_t months;
    } cases[] = {
        {COleDateTime(2021, 6, 15, 0, 0, 0), "3 year old", 3, -1},
        {COleDateTime(2021, 6, 14, 0, 0, 0), "35 month old", -1, 35},
        {COleDateTime(2020, 6, 14, 0, 0, 0), "23 month old", -1, 23},
        {COleDateTime(2020, 6, 15, 0, 0, 0), "24 month old", -1, 24},
        {COleDateTime(2019, 6, 14, 0, 0, 0), "11 month old", -1, 11},
        {COleDateTime(2018, 7, 14, 0, 0, 0), "0 month old", -1, 0},
        {COleDateTime(2018, 7, 15, 0, 0, 0), "1 month old", -1, 1},
        {COleDateTime(2018, 6, 14, 0, 0, 0), "", -1, -1},  // born a day later
        {COleDateTime(2018, 6, 15, 23, 0, 0), "0 month old", -1, 0},
    };
    // Both out values start at 0 so the test proves the function sets each of them, including the
    // -1 of the unused one.
    for (const Case& c : cases) {
        int32_t years = 0, months = 0;
        // Format is used only in the failure message, to name the failing reference date.
        EXPECT_EQ(FormatAgeText(c.reference, birth, years, months), c.text) << c.reference.Format("%Y-%m-%d");
        EXPECT_EQ(years, c.years);
        EXPECT_EQ(months, c.months);
    }
    // A birth date with invalid status gives empty text and -1 for both years and months.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    int32_t years = 0, months = 0;
    EXPECT_EQ(FormatAgeText(COleDateTime(2021, 1, 1, 0, 0, 0), invalid, years, months), "");
    EXPECT_EQ(years, -1);
    EXPECT_EQ(months, -1);
}

// --- patient identity --------------------------------------------------------------------------

TEST_F(ReportSectionsTest, PatientTags)
{
    // The patient id codes wrap the SSN, the gender, and the name in the one output type checked
    // at the end.
    const std::string id = "[VEXA_FMT_PATIENT_ID_BEGIN]", idEnd = "[VEXA_FMT_PATIENT_ID_END]";
    struct Case {
        CqUser patient;
        const char* tag;
        std::string expected;
    } cases[] = {
        {Patient("Maria", "Lindqvist", 2, "123456789"), "SCREENING_PATIENT_SSN", id + "123-45-6789" + idEnd},
        {Patient("Maria", "Lindqvist", 2, "123-45-6789"), "SCREENING_PATIENT_SSN", id + "123-45-6789" + idEnd},
        {Patient("Maria", "Lindqvist", 2, "123 45 6789"), "SCREENING_PATIENT_SSN", id + "123-45-6789" + idEnd},
        {Patient("Maria", "Lindqvist", 2, "12345"), "SCREENING_PATIENT_SSN", id + "12345" + idEnd},
        {Patient("Maria", "Lindqvist", 2, "1234567890"), "SCREENING_PATIENT_SSN", id + "1234567890" + idEnd},
        {Patient("Maria", "Lindqvist", 2, "12a456789"), "SCREENING_PATIENT_SSN", id + "12a456789" + idEnd},
        {Patient("Maria", "Lindqvist", 2, ""), "SCREENING_PATIENT_SSN", ""},
        {Patient("Maria", "Lindqvist", 2, ""), "SCREENING_PATIENT_DOB", "06/15/1981"},
        {Patient("Maria", "Lindqvist", 2, "", false), "SCREENING_PATIENT_DOB", "<not available>"},
        {Patient("Maria", "Lindqvist", 1, ""), "SCREENING_PATIENT_GENDER", id + "Male" + idEnd},
        {Patient("Maria", "Lindqvist", 2, ""), "SCREENING_PATIENT_GENDER", id + "Female" + idEnd},
        {Patient("Maria", "Lindqvist", 2, ""), "SCREENING_PATIENT_NAME", "Maria Lindqvist"},
        {Patient("Maria", "", 2, ""), "SCREENING_PATIENT_NAME", "Maria"},
        {Patient("", "", 2, ""), "SCREENING_PATIENT_NAME", "'name not available'"},
    };
    // Each case puts its patient into a fresh copy of the fixture and writes the tag with the
    // DEFAULT option. A nine-digit SSN, with or without dashes or spaces, comes out as 3-2-4
    // digits; any other length or a non-digit leaves it as given; an empty SSN writes nothing, not
    // even the id codes.
    for (const Case& c : cases) {
        CqScreeningData data = WomanWithTwoComplaints();
        data.People().SetPatient(c.patient);
        EXPECT_EQ(Write(std::string("<%{VEXA_DATA_") + c.tag + "}=DEFAULT%>", data), c.expected)
            << c.tag << " " << c.patient.GetSSN();
    }
    // In last-first order a comma appears only when both parts exist, and an empty name gives ""
    // rather than the placeholder that DEFAULT writes.
    struct LastFirst {
        CqUser patient;
        const char* expected;
    } lastFirst[] = {
        {Patient("Maria", "Lindqvist", 2, ""), "Lindqvist, Maria"},
        {Patient("Maria", "", 2, ""), "Maria"},
        {Patient("", "Lindqvist", 2, ""), "Lindqvist"},
        {Patient("", "", 2, ""), ""},
    };
    for (const LastFirst& c : lastFirst) {
        CqScreeningData data = WomanWithTwoComplaints();
        data.People().SetPatient(c.patient);
        EXPECT_EQ(Write("<%{VEXA_DATA_SCREENING_PATIENT_NAME}=LASTFIRST%>", data), c.expected);
    }
    // With the output type named here, the patient name is wrapped in the id codes, which DEFAULT
    // leaves out for the plain template path.
    CqScreeningData data = WomanWithTwoComplaints();
    EXPECT_EQ(
        Write("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=CernerClinicHTML%><%{VEXA_DATA_SCREENING_PATIENT_NAME}=DEFAULT%>", data),
        id + "Maria Lindqvist" + idEnd);
}

// --- care plan ----------------------------------------------------------------------------------

using report_fixtures::MakeCarePlanRule;
using report_fixtures::MakeHealthRisk;
using report_fixtures::MakeScoredScale;

// Rules are numbered by their position, so the third rule reads "3." though the second has no
// heading; a heading-less rule writes only its code list, and a rule's first heading is H1 and the
// later ones H2.
TEST_F(ReportSectionsTest, CarePlanNumbersRulesByPositionAndIdsByHeadingsWritten)
{
    CqScreeningData data = WomanWithTwoComplaints();
    // Each pair puts a code under the heading of that index: E1 is listed under the second
    // heading, Walking, as the expected text shows.
    data.Derived().SetCarePlanRules(
        {MakeCarePlanRule({"Diet"}, {{0, "D1"}}), MakeCarePlanRule({}, {{0, "X1"}}),
         MakeCarePlanRule({"Exercise", "Walking", "Strength"}, {{0, "E0"}, {1, "E1"}, {2, "E2"}})});
    // Care plan on and heading double spacing off, so no spacing codes appear between the
    // headings.
    const std::string on = "<%{VEXA_PARAM_INCLUDE_CARE_PLAN}=1%><%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=0%>";
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_CARE_PLAN}=TEXT%>", data),
              "[VEXA_FMT_CARE_PLAN_BEGIN]"
              "[VEXA_FMT_CARE_PLAN_H1_BEGIN]1. Diet[VEXA_FMT_CARE_PLAN_H1_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN][VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN]D1"
              "[VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR]Yes[VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN][VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN]X1"
              "[VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR]Yes[VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_END]"
              "[VEXA_FMT_CARE_PLAN_H1_BEGIN]3. Exercise[VEXA_FMT_CARE_PLAN_H1_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN][VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN]E0"
              "[VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR]Yes[VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_END]"
              "[VEXA_FMT_CARE_PLAN_H2_BEGIN]Walking[VEXA_FMT_CARE_PLAN_H2_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN][VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN]E1"
              "[VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR]Yes[VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_END]"
              "[VEXA_FMT_CARE_PLAN_H2_BEGIN]Strength[VEXA_FMT_CARE_PLAN_H2_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN][VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN]E2"
              "[VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR]Yes[VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END]"
              "[VEXA_FMT_CARE_PLAN_CODE_LIST_END]"
              "[VEXA_FMT_CARE_PLAN_END]");

    // HTML CSS ids: the headings written are numbered 1 and 2, the list of
    // the heading-less rule takes the number of the heading before it.
    const std::string css = on + "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HTMLCSS%>" +
                            "<%{VEXA_FMT_CARE_PLAN_H1_BEGIN}=<h id=\"H\">%>" +
                            "<%{VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN}=<l id=\"L\">%>" +
                            "<%{VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN}=<i id=\"I\">%>";
    // In the HTML CSS type each id gets a number appended: H_n counts headings written, L_n takes
    // the number of the current heading, and I_n_m numbers an item within its list.
    const std::string html = Write(css + "<%{VEXA_DATA_CARE_PLAN}=TEXT%>", data);
    // Only these pieces are searched for, since the rest of the markup is not under test here.
    for (const char* id :
         {"<h id=\"H_1\">1. Diet", "<l id=\"L_1\"><i id=\"I_1_1\">D1", "<l id=\"L_1\"><i id=\"I_1_1\">X1",
          "<h id=\"H_2\">3. Exercise", "<l id=\"L_2\"><i id=\"I_2_1\">E0"})
        EXPECT_NE(html.find(id), std::string::npos) << id << "\n" << html;

    // Switched off, every tag goes whatever its option; ALL without rules
    // gives no lone heading.
    EXPECT_EQ(Write("<%{VEXA_DATA_CARE_PLAN}=ALL%>|<%{VEXA_DATA_CARE_PLAN}=HEADING%>", data), "|");
    // Switched on but with the fixture's data, which has no rules, ALL writes nothing, while
    // HEADING alone still writes the title.
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_CARE_PLAN}=ALL%>"), "");
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_CARE_PLAN}=HEADING%>"),
              "[VEXA_FMT_HEADING_1_BEGIN]Care Plan[VEXA_FMT_HEADING_1_END]");
}

// --- health risk assessment ------------------------------------------------------------------------

std::string Hra(const std::string& name, const std::string& level, const std::string& label)
{
    // Builds one expected risk entry; the level part is added only when a level is given, its code
    // key in upper case and its label capitalized.
    std::string s = "[VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN]" + name;
    if (!level.empty())
        s += " - [VEXA_FMT_HRA_RISK_LEVEL_" + level + "_BEGIN]" + label + "[VEXA_FMT_HRA_RISK_LEVEL_" + level + "_END]";
    return s + "[VEXA_FMT_HRA_HEALTH_RISK_NAME_END]";
}

// A braced name is written only when the namespace matches it exactly, "clinic" failing where
// "Clinic" passes, and once a namespace is set the unbraced names are left out. The empty-named
// risk appears in no case; the unrated one appears whenever no namespace is set.
TEST_F(ReportSectionsTest, HealthRisksFilteredByLevelAndNamespace)
{
    struct Case {
        const char* params;
        std::string expected;
    } cases[] = {
        // Defaults: high and average taken, low not; a braced name needs a namespace.
        {"", Hra("Heart disease", "HIGH", "High") + Hra("Falls", "AVERAGE", "Average") + Hra("Unrated", "", "")},
        {"<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH}=0%><%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=1%>",
         Hra("Falls", "AVERAGE", "Average") + Hra("Stroke", "LOW", "Low") + Hra("Unrated", "", "")},
        {"<%{VEXA_PARAM_HRA_NAMESPACE}=Clinic%>", Hra("Diabetes", "HIGH", "High")},
        {"<%{VEXA_PARAM_HRA_NAMESPACE}=clinic%>", ""},
    };
    CqScreeningData data = WomanWithTwoComplaints();
    CqHealthRiskPtrArray risks;
    risks.Add(MakeHealthRisk("Heart disease", "high"));
    risks.Add(MakeHealthRisk("Falls", "average"));
    risks.Add(MakeHealthRisk("Stroke", "low"));
    risks.Add(MakeHealthRisk("{Clinic}Diabetes", "high"));
    risks.Add(MakeHealthRisk("", "high"));
    risks.Add(MakeHealthRisk("Unrated", ""));
    data.Derived().SetHealthRisks(risks);
    for (const Case& c : cases) {
        const std::string text = Write(std::string("<%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%>") + c.params +
                                           "<%{VEXA_DATA_HEALTH_RISK_ASSESSMENT}=TEXT%>",
                                       data);
        // An empty expected string means not even the assessment's begin and end codes are
        // written.
        EXPECT_EQ(text, c.expected.empty() ? "" : "[VEXA_FMT_HRA_BEGIN]" + c.expected + "[VEXA_FMT_HRA_END]")
            << c.params;
    }
    // Without the include parameter the ALL option writes nothing.
    EXPECT_EQ(Write("<%{VEXA_DATA_HEALTH_RISK_ASSESSMENT}=ALL%>", data), "");
}

// A modifiable factor gets "(modifiable)"; a positive factor shows its value after " - ", except
// that "Family history", neither modifiable nor valued, shows its name alone; a denied factor
// shows 0 and a not-asked one "n/a", whatever value they carry.
TEST_F(ReportSectionsTest, RiskFactorLines)
{
    CqScreeningData data = WomanWithTwoComplaints();
    CqHealthRiskPtrArray risks;
    risks.Add(MakeHealthRisk("Heart disease", "high",
                             {{"Smoking", true, 3, CqRiskFactor::kStatePositive},
                              {"Family history", false, 0, CqRiskFactor::kStatePositive},
                              {"Diet \\ salt", false, 2, CqRiskFactor::kStateDenied},
                              {"Exercise", true, 1, CqRiskFactor::kStateNotAsked}}));
    data.Derived().SetHealthRisks(risks);
    // The assessment and risk-level codes are emptied so the lines stand bare; with only these
    // parameters just the positive factors are listed.
    const std::string on =
        "<%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%><%{VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS}=1%>"
        "<%{VEXA_FMT_HRA_BEGIN}=%><%{VEXA_FMT_HRA_END}=%><%{VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN}=%>"
        "<%{VEXA_FMT_HRA_HEALTH_RISK_NAME_END}=%><%{VEXA_FMT_HRA_RISK_LEVEL_HIGH_BEGIN}=%>"
        "<%{VEXA_FMT_HRA_RISK_LEVEL_HIGH_END}=%>";
    const std::string pos = "[VEXA_FMT_HRA_RISK_FACTOR_POS_BEGIN]", posEnd = "[VEXA_FMT_HRA_RISK_FACTOR_POS_END]";
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_HEALTH_RISK_ASSESSMENT}=TEXT%>", data),
              "Heart disease - High" + pos + "Smoking (modifiable) - 3" + posEnd + pos + "Family history" + posEnd);
    // Negative and not-asked factors are added when their parameters are on, and each kind keeps
    // its own begin and end codes, here all ending in "|".
    EXPECT_EQ(Write(on + "<%{VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS}=1%>"
                         "<%{VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS}=1%>"
                         "<%{VEXA_FMT_HRA_RISK_FACTOR_POS_BEGIN}=%><%{VEXA_FMT_HRA_RISK_FACTOR_POS_END}=|%>"
                         "<%{VEXA_FMT_HRA_RISK_FACTOR_NEG_BEGIN}=%><%{VEXA_FMT_HRA_RISK_FACTOR_NEG_END}=|%>"
                         "<%{VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_BEGIN}=%><%{VEXA_FMT_HRA_RISK_FACTOR_NOTASKED_END}=|%>"
                         "<%{VEXA_DATA_HEALTH_RISK_ASSESSMENT}=TEXT%>",
                    data),
              "Heart disease - HighSmoking (modifiable) - 3|Family history|Diet \\ salt - 0|"
              "Exercise (modifiable) - n/a|");
}

// --- scales ----------------------------------------------------------------------------------------

TEST_F(ReportSectionsTest, ScalesByChart)
{
    // The two scales differ in the last argument; the expected text shows the second one's score
    // written with a percent sign.
    CqScreeningData data = WomanWithTwoComplaints();
    data.Derived().SetScales(
        {MakeScoredScale("1.5.1.1", "Mood questionnaire", "7"), MakeScoredScale("1.5.2.1", "Sleep", "50", true)});
    const std::string codes = "<%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=0%>";
    // Writes only the scales section with the given chart parameter, always from the same data.
    auto scaleText = [&](const std::string& chart) {
        return Write(codes + "<%{VEXA_PARAM_SCALE_CHART}=" + chart + "%><%{VEXA_DATA_SCALES}=ALL%>", data);
    };
    // The default chart starts with the section heading, then the first scale's title, and
    // includes the score with its description, the scoring key, the description and the reference.
    const std::string all = scaleText("default");
    EXPECT_EQ(all.find("[VEXA_FMT_SCALES_HEADING_BEGIN]Self-assessment Scales[VEXA_FMT_SCALES_HEADING_END]"
                       "[VEXA_FMT_SCALE_BEGIN][VEXA_FMT_SCALE_TITLE_LABEL_BEGIN]Title:[VEXA_FMT_SCALE_TITLE_LABEL_END]"
                       " [VEXA_FMT_SCALE_TITLE_BEGIN]Mood questionnaire[VEXA_FMT_SCALE_TITLE_END]"),
              0u)
        << all;
    for (const char* piece :
         {"[VEXA_FMT_SCALE_PATIENT_SCORE_BEGIN]7[VEXA_FMT_SCALE_PATIENT_SCORE_END]"
          "[VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_BEGIN] - Mild[VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION_END]",
          "[VEXA_FMT_SCALE_SCORING_KEY_ITEM_BEGIN]  0 -   4 : None[VEXA_FMT_SCALE_SCORING_KEY_ITEM_END]",
          "[VEXA_FMT_SCALE_PATIENT_SCORE_BEGIN]50%[VEXA_FMT_SCALE_PATIENT_SCORE_END]", "Description:", "Reference:"})
        EXPECT_NE(all.find(piece), std::string::npos) << piece;
    // The medium chart drops the description and the reference but keeps the scoring key.
    const std::string medium = scaleText("MEDIUM");
    EXPECT_EQ(medium.find("Description:"), std::string::npos);
    EXPECT_EQ(medium.find("Reference:"), std::string::npos);
    EXPECT_NE(medium.find("Scoring Key and Interpretation:"), std::string::npos);
    // The short chart also drops the scoring key, keeping the patient score; an empty chart equals
    // short and "none" gives nothing.
    const std::string shortChart = scaleText("short");
    EXPECT_EQ(shortChart.find("Scoring Key"), std::string::npos);
    EXPECT_NE(shortChart.find("Patient Score:"), std::string::npos);
    EXPECT_EQ(scaleText(""), shortChart);
    EXPECT_EQ(scaleText("none"), "");
    // TEXT writes nothing for scales, HEADING writes the title even without scale data, and ALL
    // without scales writes nothing.
    EXPECT_EQ(Write("<%{VEXA_DATA_SCALES}=TEXT%>", data), "");
    EXPECT_EQ(Write(codes + "<%{VEXA_DATA_SCALES}=heading%>"),
              "[VEXA_FMT_SCALES_HEADING_BEGIN]Self-assessment Scales[VEXA_FMT_SCALES_HEADING_END]");
    EXPECT_EQ(Write("<%{VEXA_DATA_SCALES}=ALL%>"), "");

    // In the HTML CSS type each scale's id gets S_n, and each scoring-key item K_n_m by scale and
    // item position; the second scale has at least two key items.
    const std::string css = Write(codes +
                                      "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HTMLCSS%><%{VEXA_FMT_SCALE_BEGIN}=<s id=\"S\">%>"
                                      "<%{VEXA_FMT_SCALE_SCORING_KEY_ITEM_BEGIN}=<k id=\"K\">%>"
                                      "<%{VEXA_DATA_SCALES}=ALL%>",
                                  data);
    for (const char* id : {"<s id=\"S_1\">", "<s id=\"S_2\">", "<k id=\"K_2_1\">", "<k id=\"K_2_2\">"})
        EXPECT_NE(css.find(id), std::string::npos) << id;
}

// --- questions and answers, ICD-9-CM --------------------------------------------------------------

TEST_F(ReportSectionsTest, IcdListKeepsRepeatsAndLeavesOutNegativesAndNonCodes)
{
    // A bare screening without the fixture, so the ICD-9-CM list holds only the items built here.
    CqScreeningData data;
    const CqQSetCategory cat = SampleCategories()[4];
    struct Item {
        int32_t question;
        int32_t category;
        int32_t codeId;
        const char* code;
        const char* text;
    } items[] = {
        {1, 1, 20, "784.0", "Headache"}, {2, 1, 20, "784.0", "Headache"}, {3, 2, 21, "786.2", "Cough"},
        {4, 1, 1, "000", "No code"},     {5, 1, 22, "780.6", ""},
    };
    // The same code given twice is kept twice, the item with code id 1 is left out as no code, and
    // a code with empty text is written as the code alone. Category 2 gives a "No" answer, as the
    // structured lists test shows, so its code is left out as negative.
    for (const Item& i : items) {
        CqResultItem* p = MakeItem(i.question, i.category, "finding", cat);
        CqICD9CMCode code;
        code.Set(i.codeId, i.code, i.text);
        p->SetICD9CMCode(code);
        data.Results().AddResultItem(p);
    }
    const std::string on =
        "<%{VEXA_PARAM_INCLUDE_ICD9CM_CODES}=1%><%{VEXA_FMT_ICD9CM_ITEM_BEGIN}=<%>"
        "<%{VEXA_FMT_ICD9CM_ITEM_END}=>%><%{VEXA_FMT_ICD9CM_BEGIN}=[%><%{VEXA_FMT_ICD9CM_END}=]%>";
    // Code and description are separated by a space; the description-only option drops the entry
    // whose text is empty.
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_ICD9CM}=POSITIVE_CODES_AND_DESCRIPTIONS%>", data),
              "[<784.0 Headache><784.0 Headache><780.6>]");
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_ICD9CM}=POSITIVE_DESCRIPTIONS%>", data), "[<Headache><Headache>]");
    // Without the include parameter the ALL option writes nothing.
    EXPECT_EQ(Write("<%{VEXA_DATA_ICD9CM}=ALL%>", data), "");
}

// Two questions: "Do you have headaches?" answered Yes, "How often?"
// skipped.
CqScreeningData AnsweredAndSkippedQuestion()
{
    // Fresh data holding only the two questions, both in the same sample category.
    CqScreeningData data;
    const CqQSetCategory cat = SampleCategories()[4];
    data.Results().AddResultItem(MakeItem(1, 1, "finding", cat, -1, 1, "Do you have headaches?"));
    CqResultItem* skipped = MakeItem(2, 1, "finding", cat, -1, 2, "How often?");
    CqAnswer skip;
    // An answer set this way is reported as "Skipped" in both the questions-and-answers section
    // and the structured lists.
    skip.Set(-2, 0, "");
    skipped->SetAnswer(&skip);
    data.Results().AddResultItem(skipped);
    return data;
}

// A form item whose text holds a JSON object is shown by its "Text" value, and its answer by the
// form label followed by "(no answer)".
TEST_F(ReportSectionsTest, QuestionsAndAnswersBlocks)
{
    CqScreeningData data = AnsweredAndSkippedQuestion();
    const CqQSetCategory cat = SampleCategories()[4];
    CqResultItem* form = MakeItem(3, 1, "finding", cat, -1, 3, "{\"Text\":\"Your measures\"}");
    form->SetFormLabel("Weight");
    data.Results().AddResultItem(form);
    // The section frame is emptied and each question and answer gets a short prefix and a "|" end,
    // so the whole block reads as one line.
    const std::string on =
        "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%>"
        "<%{VEXA_FMT_QUESTIONS_ANSWERS_BEGIN}=%><%{VEXA_FMT_QUESTIONS_ANSWERS_END}=%>"
        "<%{VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN}=Q:%>"
        "<%{VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_END}=|%>"
        "<%{VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN}=A:%>"
        "<%{VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_END}=|%>";
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_QUESTIONS_ANSWERS}=TEXT%>", data),
              "Q:Do you have headaches?|A:Yes|Q:How often?|A:Skipped|Q:Your measures|A:Weight: (no answer)|");
}

// --- the health-search box ------------------------------------------------------------------------

class SearchFormTest : public ReportSectionsTest {
protected:
    // A directory unique to the run's random seed and the test's name keeps tests from sharing
    // config files; the config path in force is saved so TearDown can restore it.
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("vexa-search-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        m_previous = CqVexaConfig::GetConfigFilePath();
    }
    // The path is restored before the directory is removed, so no later test is left pointing at a
    // deleted file.
    void TearDown() override
    {
        CqVexaConfig::SetConfigFilePath(m_previous);
        std::filesystem::remove_all(m_dir);
    }
    // Writes a minimal config holding just the host and points the configuration at it; the host
    // goes into the XML as given.
    void ConfigureHost(const std::string& host)
    {
        const std::string path = (m_dir / "vexa.config").string();
        // The temporary stream is flushed and closed at the end of this statement, before the
        // configuration is pointed at the file.
        std::ofstream(path) << "<?xml version=\"1.0\"?><Configuration><General><HealthSearchHost>" << host
                            << "</HealthSearchHost></General></Configuration>";
        CqVexaConfig::SetConfigFilePath(path);
    }
    std::filesystem::path m_dir;
    std::string m_previous;
};

// The form needs both the include parameter and a configured host: a missing config file gives
// nothing even when switched on, and a host without the parameter gives nothing too.
TEST_F(SearchFormTest, WrittenOnlyWhenSwitchedOnAndAHostIsConfigured)
{
    const std::string on = "<%{VEXA_PARAM_INCLUDE_HTML_SEARCH_FORM}=1%>";
    CqVexaConfig::SetConfigFilePath((m_dir / "missing.config").string());
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_HTML_SEARCH_FORM}=ALL%>"), "");
    ConfigureHost("search.example.org");
    EXPECT_EQ(Write("<%{VEXA_DATA_HTML_SEARCH_FORM}=ALL%>"), "");
    // The option is matched whatever its case, so "all" writes the same block as ALL.
    const std::string block = Write(on + "<%{VEXA_DATA_HTML_SEARCH_FORM}=all%>");
    EXPECT_NE(block.find("action=\"https://search.example.org/IMOHealthSearchPortal.asp\""), std::string::npos)
        << block;
    EXPECT_NE(block.find("name=\"PROFESSION\" value=\"2\""), std::string::npos);
    // A selection is looked up on a click only, never on a mouse-up.
    EXPECT_EQ(block.find("onmouseup"), std::string::npos);
    EXPECT_EQ(block.find("captureEvents"), std::string::npos);
    EXPECT_NE(block.find("onclick=\"display()\""), std::string::npos);
    // TEXT writes nothing, while two ALL tags give two identical copies of the block.
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_HTML_SEARCH_FORM}=TEXT%>"), "");
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_HTML_SEARCH_FORM}=ALL%><%{VEXA_DATA_HTML_SEARCH_FORM}=ALL%>"), block + block);
    // The patient terminology switches the profession value from 2 to 1, both in the hidden field
    // and in the search query string.
    const std::string patient =
        Write(on + "<%{VEXA_PARAM_TERMINOLOGY}=hvpatient%><%{VEXA_DATA_HTML_SEARCH_FORM}=ALL%>");
    EXPECT_NE(patient.find("name=\"PROFESSION\" value=\"1\""), std::string::npos);
    EXPECT_NE(patient.find("PROFESSION=1&SearchString="), std::string::npos);
    // Well-formed XML, so the XHTML report types can carry it.
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        const std::filesystem::path path = m_dir / "form.xml";
        std::ofstream(path) << "<div>" << block << "</div>";
        EXPECT_EQ(std::system(("xmllint --noout '" + path.string() + "'").c_str()), 0) << block;
    }
    // A host that could leave the attribute is refused.
    ConfigureHost("evil.example&quot; onload=&quot;x");
    // The whole block is left out, not just the host.
    EXPECT_EQ(Write(on + "<%{VEXA_DATA_HTML_SEARCH_FORM}=ALL%>"), "");
}

}  // namespace

namespace {

using namespace report_test;

// --- lists for the structured writers -----------------------------------------------------------

TEST(StructuredListsTest, QuestionsAnswersSkippedQuestionsAndProperties)
{
    // Registered here because this suite has no fixture to do it; the call is repeated across
    // suites.
    RegisterMarkerFormat();
    CqScreeningData data = AnsweredAndSkippedQuestion();
    const CqQSetCategory cat = SampleCategories()[4];
    // Category 2 gives the third question a "No" answer.
    data.Results().AddResultItem(MakeItem(3, 2, "finding", cat, -1, 3, "Any fever?"));
    data.SetStringProperty("Insurance.Enrolled", "true");
    data.SetStringProperty("Insurance.Provider", "Acme Health");
    data.SetStringProperty("Patient-ChiefComplaint", "check-up");
    CqReportTemplate tmpl;
    // The template holds only this parameter, yet the not-selected list comes back empty for these
    // questions.
    tmpl.SetText("<%{VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES}=1%>");
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(data);
    report.CreateReport();

    std::vector<std::string> questions;
    std::map<int, std::vector<std::string>> answers, notSelected;
    // The prefilled entry is gone afterwards, so the call replaces the map's contents; answers are
    // keyed by the question's zero-based position.
    answers[7] = {"left over"};
    report.StructuredLists().GetQuestionsAndAnswers(questions, answers, notSelected);
    EXPECT_EQ(questions, (std::vector<std::string>{"Do you have headaches?", "How often?", "Any fever?"}));
    EXPECT_EQ(answers, (std::map<int, std::vector<std::string>>{{0, {"Yes"}}, {1, {"Skipped"}}, {2, {"No"}}}));
    EXPECT_TRUE(notSelected.empty());

    // Appended, not replaced.
    std::vector<std::string> texts;
    // A second call appends the same skipped text again instead of replacing the vector.
    report.StructuredLists().GetSkippedQuestionTexts(texts);
    report.StructuredLists().GetSkippedQuestionTexts(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"How often?", "How often?"}));

    EXPECT_FALSE(report.StructuredLists().GetInsuranceEnrolled());  // only "1" is enrolled
    EXPECT_EQ(report.StructuredLists().GetInsuranceProvider(), "Acme Health");
    EXPECT_EQ(report.StructuredLists().GetPatientChiefComplaint(), "check-up");
    data.SetStringProperty("Insurance.Enrolled", "1");
    // The same report reads the new data without another CreateReport, so the lists read the
    // screening data as it stands at the call.
    report.SetScreeningData(data);
    EXPECT_TRUE(report.StructuredLists().GetInsuranceEnrolled());
    // Only the end of the path is checked, so the test does not depend on the directory it sits
    // in.
    EXPECT_TRUE(CqReportStructuredLists::GetEngineIniPath().ends_with("/vexa.ini"));
}

}  // namespace
