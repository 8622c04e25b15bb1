// The RTF form report on the sample screening: the sample forms folder's
// templates chosen, merged and filled, read back by an RTF reader with
// every placeholder replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FormsTestSupport.h"
#include "RtfReader.h"
#include "SampleScreening.h"
#include "formservices/CqFormsFolder.h"
#include "formservices/CqReportRTFForm.h"
#include "formservices/CqReportTagged.h"
#include "formservices/CqReportVisioXMLForm.h"
#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "model/CqAnswer.h"
#include "report/CqSessionReporter.h"
#include "report/CqReport.h"
#include "services/CqStatus.h"

namespace {

using namespace report_test;

// The fake clock runs at the screening time, which is what sets the visit date in the sample form.
const COleDateTime kScreeningTime(2026, 3, 9, 14, 5, 0);

// The forms folder for the life of a test.
class ScopedFormsFolder {
public:
    // The forms code is pointed at a folder through VEXA_FORMS_DIR. The value is overwritten on
    // set and removed when the object goes out of scope.
    explicit ScopedFormsFolder(const std::string& folder) { setenv("VEXA_FORMS_DIR", folder.c_str(), 1); }
    ~ScopedFormsFolder() { unsetenv("VEXA_FORMS_DIR"); }
};

class RtfFormReportTest : public ::testing::Test {
protected:
    // The engine is started once for the whole suite.
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override { Screen(Patient()); }
    void Screen(const Patient& patient)
    {
        // Screening again logs off the earlier session first, so each test has at most one open
        // session.
        if (m_h != 0) {
            int32_t erc = 0;
            QLogoff(m_h, &erc);
        }
        m_h = RunSampleScreening(patient);
        QScreeningDataInfo info = interview_test::Record<QScreeningDataInfo>();
        int32_t erc = -1;
        ASSERT_TRUE(QGetScreeningData(m_h, &info, &erc)) << erc;
        CqStatus status;
        // The screening data are pulled from the session into m_data, and the reports below read
        // them from there.
        ASSERT_TRUE(m_data.FromBlob(CqScreeningData(), nullptr, &info, status)) << status.m_erc;
        // The provider is copied into a local, so the new speciality only takes effect once it is
        // set back. Family Practice is what makes the Speciality-Family Practice sections apply.
        CqProvider provider = m_data.People().GetProvider();
        CqMedicalSpeciality speciality;
        speciality.Set(1, "FP", "Family Practice", "");
        provider.SetMainSpeciality(speciality);
        m_data.People().SetProvider(provider);
    }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
    }
    std::string WriteForm()
    {
        CqReport report;
        report.SetScreeningData(m_data);
        // "left over" checks that writing the form replaces the earlier report text. The
        // missing-file case expects an empty string, not this.
        report.SetReport("left over");
        CqReportRTFForm().WriteReport(report);
        return report.GetReport();
    }
    // The tagged narrative's lines and kinds of a report of the screening
    // made from the template text.
    void WriteTagged(const std::string& templateText, std::vector<std::string>& lines, std::vector<int32_t>& kinds)
    {
        const CqDataFile* pData = CVexaEngApp::GetApp().GetEngine()->GetDataFile();
        CqSessionReporter::FillQCategoriesIfEmpty(pData, m_data);
        CqReportTemplate tmpl;
        tmpl.SetText(templateText);
        CqReport report;
        report.SetDataFile(pData);
        report.SetReportTemplate(tmpl);
        report.SetScreeningData(m_data);
        // The template must be set and the report created before the tagged writer reads it.
        report.CreateReport();
        CqReportTagged().WriteReport(report, lines, kinds);
    }

    vexa::FakeClock m_clock{kScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    QHSESSION m_h = 0;
    CqScreeningData m_data;
};

TEST_F(RtfFormReportTest, SampleFormIsFilledFromTheSampleScreening)
{
    // The form is built from the forms folder in the source tree.
    ScopedFormsFolder folder(std::string(VEXA_SOURCE_DIR) + "/data/forms");
    const std::string rtf = WriteForm();
    ASSERT_FALSE(rtf.empty());
    // "[VEXA|" opens each placeholder, so none may be left unfilled.
    EXPECT_EQ(rtf.find("[VEXA|"), std::string::npos);
    EXPECT_EQ(rtf.front(), '{');
    EXPECT_EQ(rtf.back(), '}');
    // The text checks need unrtf, so without it the test stops after the structural checks.
    if (!rtf_reader::HasUnrtf())
        GTEST_SKIP() << "unrtf is not installed";
    const std::string text = rtf_reader::ReadWithUnrtf(rtf, "forms-sample");
    const char* const expected[] = {
        "Patient: Maria Lindqvist",
        "Sex: female",
        "Date of birth: 06/15/81",
        "Visit date: 03-09-2026",
        "Reasons for the visit: headache, Headache, cough, Cough",
        "First reason as typed: headache",
        "Positive answers recorded: yes",
        // The "Skin" condition always asks for the skin check form.
        "Skin check",
        "Checked for: Maria Lindqvist",
    };
    for (const char* line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // No placeholder keyword may survive in the text unrtf reads back.
    EXPECT_EQ(text.find("VEXA"), std::string::npos) << text;
}

TEST_F(RtfFormReportTest, FormsAreChosenBySpecialityAndCondition)
{
    forms_test::TempFolder temp("rtf-choice");
    // Every template shares this header. The expected output is this header, then each chosen
    // form's body in order, then one closing brace.
    const std::string header = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\info{\\title t}}";
    temp.Write("a.rtf", header + "A [VEXA|VEXAQUERY(PatientFullName=\"*\")|VEXAOUTPUT(Value=\"PatientFullName\")]}");
    temp.Write("b.rtf", header + "B}");
    temp.Write("d.rtf", header + "D}");
    struct Case {
        const char* name;
        const char* ini;
        const char* expectedBody;
    };
    // In the second case the speciality lists B, A, B and only B is an output form of Skin. A is
    // left out and B appears twice, giving "BB".
    const Case cases[] = {
        {"no speciality form asked for: the default", "[General]\r\nDefaultForm=D\r\n[Form-D]\r\nFilename=d.rtf\r\n",
         "D"},
        {"speciality order, a form named twice goes in twice, forms of no condition left out",
         "[General]\r\nDefaultForm=D\r\n[Form-D]\r\nFilename=d.rtf\r\n[Form-A]\r\nFilename=a.rtf\r\n"
         "[Form-B]\r\nFilename=b.rtf\r\n[Speciality-Family Practice]\r\nUsesForm1=B\r\nUsesForm2=A\r\n"
         "UsesForm3=B\r\n[Condition-Skin]\r\nOutputToForm1=B\r\n",
         "BB"},
        {"missing default file: empty text", "[General]\r\nDefaultForm=None\r\n", ""},
        {"a name with a brace is escaped", "[General]\r\nDefaultForm=A\r\n[Form-A]\r\nFilename=a.rtf\r\n",
         "A Maria \\{L\\}"},
    };
    Patient patient;
    // The braces test escaping: RTF needs "{" and "}" written as "\{" and "\}" inside text.
    patient.patientName = "Maria {L}";
    patient.lastName = "{L}";
    // The patient is screened once, and every case below reuses this screening.
    Screen(patient);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FORMS.INI is rewritten for each case while the three form files stay the same.
        temp.Write("FORMS.INI", c.ini);
        ScopedFormsFolder folder(temp.Path().string());
        const std::string rtf = WriteForm();
        // An empty expected body means the whole output is empty, with no header around it.
        if (*c.expectedBody == '\0')
            EXPECT_EQ(rtf, "");
        else
            EXPECT_EQ(rtf, header + c.expectedBody + "}");
    }
}

}  // namespace

namespace {

// The Visio XML form on the sample screening: the default drawing of the
// forms folder with the tagged narrative laid in, a well-formed drawing.
TEST_F(RtfFormReportTest, VisioFormOfTheSampleScreening)
{
    forms_test::TempFolder temp("visio-form");
    temp.Write("FORMS.INI", "[General]\r\nDefaultForm=Narrative\r\n[Form-Narrative]\r\nFilename=narrative.vdx\r\n");
    // The drawing is copied through the same file reader the forms code uses.
    temp.Write("narrative.vdx",
               vexa_formservices::ReadFormFile(std::string(VEXA_TEST_DATA_DIR) + "/narrative-drawing.vdx"));
    ScopedFormsFolder folder(temp.Path().string());
    CqReportTemplate tmpl;
    // The narrative comes from the screening data through a TXT report built from this template.
    tmpl.SetText("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>");
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(m_data);
    report.CreateReport();
    CqReportVisioXMLForm().WriteReport(report);
    const std::string xml = report.GetReport();
    // The filled drawing must still be well-formed XML.
    EXPECT_TRUE(forms_test::XmlLintAccepts(xml, temp.Path()));
    // The chief-complaint paragraph is top-level text, placed first.
    const size_t placed = xml.find("<Shape ID='5");
    ASSERT_NE(placed, std::string::npos) << xml;
    // Omitting the first letter lets either "Headache" or "headache" match.
    EXPECT_NE(xml.find("eadache", placed), std::string::npos);
}

}  // namespace

namespace {

// The tagged narrative of the woman who also has a check-up that her
// mother answers (data/kb/visit-reason.json): the lines of the report
// items with their headings, reported and denied sentences.
TEST_F(RtfFormReportTest, TaggedNarrativeOfTheSampleScreening)
{
    Patient p;
    // The extra complaint adds a check-up questionnaire to the narrative.
    p.complaints.push_back({24777, "check-up", "Check-up"});
    p.moreAnswers[92014] = 9510;  // her mother answers
    Screen(p);
    CqProvider provider = m_data.People().GetProvider();
    // The provider's name and location become the lines of kinds 1 and 2 after the date.
    provider.SetName("Ines Okafor");
    provider.SetLocation("North Clinic");
    m_data.People().SetProvider(provider);
    std::vector<std::string> lines;
    std::vector<int32_t> kinds;
    // Both switches are on here: the skipped questions give the last block, and the HPI negatives
    // give the kind-24 denied lines.
    WriteTagged(
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%>"
        "<%{VEXA_PARAM_INCLUDE_HPI_NEGATIVES}=1%>"
        "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>",
        lines, kinds);
    // From the screening date to the skipped questions, each line with its
    // kind; the report items' headings carry the plain format's codes.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {0, "Mar 9, 2026 2:05 PM"},
        {1, "Ines Okafor"},
        {2, "North Clinic"},
        {3, "Historian"},
        {13, "The historian is mother"},
        {3, "Care Plan"},
        {33, "Medicines and mood"},
        {34, "Regular medicines"},
        {35, "Go through the regular medicines at the visit"},
        {34, "Mood"},
        {35, "Ask again about mood at the next visit"},
        {3, "\n\n[Chief Complaint]"},
        {13,
         "\nMaria Lindqvist is a 44 year old female. Reason for visit: \"headache\". Additional complaints "
         "reported are: \"cough\" and \"check-up\". The \"Headache\", \"Cough\", and \"Check-up\" "
         "questionnaires were administered. The following are the patient's responses."},
        {3, "\n\n\n[History of present illness]"},
        {4, "\n[.#%d. \"headache\"] "},
        {14, "She reported: Headache. Photophobia. Fever. "},
        {24,
         "She denied: Sudden thunderclap onset. Neck stiffness. One-sided weakness or numbness. Recent head "
         "injury. Worst headache ever experienced."},
        {5, "\n[.Onset and duration] "},
        {15, "She reported: Present for one to seven days. "},
        {5, "\n[.Severity] "},
        {15, "She reported: Moderate intensity. "},
        {4, "\n[.#%d. \"cough\"] "},
        {14, "She reported: Cough. Productive cough. Sputum yellow or green. "},
        {24, "She denied: Dyspnoea. Sputum with blood."},
        {5, "\n[.Onset and duration] "},
        {15, "She reported: Present for more than a week. "},
        {3, "\n\n\n[Past, family and social history]"},
        {4, "\n[.Past history]"},
        {14, "She reported: Takes a medicine regularly. "},
    };
    ASSERT_EQ(lines.size(), kinds.size());
    // More lines than expected exist because the scales follow the checked prefix.
    ASSERT_GT(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(kinds[i], expected[i].first) << i << " " << lines[i];
        EXPECT_EQ(lines[i], expected[i].second) << i;
    }
    // The scales follow, then the skipped questions last.
    EXPECT_EQ(kinds[expected.size()], 3);
    // These last three lines are compared from the end of the output, so the scales before them
    // can vary in length.
    const std::vector<std::pair<int32_t, std::string>> last = {{3, "Skipped Questions"},
                                                               {13, "How often do you cough up mucus?"},
                                                               {13, "What is the main reason for today's visit?"}};
    for (size_t i = 0; i < last.size(); ++i) {
        EXPECT_EQ(kinds[lines.size() - last.size() + i], last[i].first);
        EXPECT_EQ(lines[lines.size() - last.size() + i], last[i].second);
    }
    // Without the switch no skipped question is listed.
    std::vector<std::string> otherLines;
    std::vector<int32_t> otherKinds;
    // Here the HPI negatives switch is left out, so the last check also covers its default.
    WriteTagged(
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=0%>"
        "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>",
        otherLines, otherKinds);
    EXPECT_EQ(std::find(otherLines.begin(), otherLines.end(), "Skipped Questions"), otherLines.end());
    // HPI negatives are off by default.
    EXPECT_EQ(std::find(otherKinds.begin(), otherKinds.end(), 24), otherKinds.end());
}

// A finding the patient answered "Not that I know" has its own line after
// the denied ones, in the same sentence form; without the section's
// negatives switch neither line is written.
TEST_F(RtfFormReportTest, TaggedNarrativeLinesOfReportedNegatives)
{
    // Only the Dyspnoea item gets the negative-reported answer, which moves it out of the denied
    // line into its own line.
    for (CqResultItem* pItem : m_data.Results().GetResultItems().GetElements()) {
        if (pItem == nullptr || pItem->GetHVCode().GetDoctorText() != "Dyspnoea")
            continue;
        CqAnswer notKnown;
        notKnown.Set(3, CqAnswer::catNegativeReported, "Not that I know");
        pItem->SetAnswer(&notKnown);
    }
    // The lambda collects the cough heading and the lines after it. It stops at the first later
    // line whose kind is below 10, which is the next heading. If the heading is missing, the
    // result is empty.
    auto cough = [&](const char* switches) {
        std::vector<std::string> lines;
        std::vector<int32_t> kinds;
        WriteTagged(
            std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%>") + switches + "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>",
            lines, kinds);
        // The cough's own lines, up to the next heading.
        std::vector<std::pair<int32_t, std::string>> out;
        const auto heading = std::find(lines.begin(), lines.end(), "\n[.#%d. \"cough\"] ");
        for (auto it = heading; it != lines.end(); ++it) {
            const size_t i = static_cast<size_t>(it - lines.begin());
            if (it != heading && kinds[i] < 10)
                break;
            out.emplace_back(kinds[i], *it);
        }
        return out;
    };
    const std::vector<std::pair<int32_t, std::string>> withNegatives = {
        {4, "\n[.#%d. \"cough\"] "},
        {14, "She reported: Cough. Productive cough. Sputum yellow or green. "},
        {24, "She denied: Sputum with blood."},
        {24, "She reported: Dyspnoea."},
    };
    // Dyspnoea's own line, of kind 24, follows the denied line and reuses the "She reported:"
    // form.
    EXPECT_EQ(cough("<%{VEXA_PARAM_INCLUDE_HPI_NEGATIVES}=1%>"), withNegatives);
    // Without the negatives switch only the heading and the reported line remain.
    const std::vector<std::pair<int32_t, std::string>> positivesOnly(withNegatives.begin(), withNegatives.begin() + 2);
    EXPECT_EQ(cough("<%{VEXA_PARAM_INCLUDE_HPI_NEGATIVES}=0%>"), positivesOnly);
}

}  // namespace
