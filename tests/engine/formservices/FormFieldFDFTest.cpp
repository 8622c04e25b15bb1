// Form-field FDF data: merging of appended values, the byte layout, and the
// FDF filled into a real PDF form by pdftk and read back.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "FormsTestSupport.h"
#include "SampleScreening.h"
#include "formfields/CqFormFieldTerm.h"
#include "formservices/CqFormFieldFDF.h"
#include "WithoutReportWriter.h"
#include "report/CqReportRouting.h"

namespace {

// The term and the value share the id, and the append flag is set on the term.
CqFormFieldResult MakeResult(int32_t id, const std::string& name, const std::string& value, bool bAppend)
{
    CqFormFieldTerm term;
    term.Set(id, name);
    term.SetAppend(bAppend);
    CqFormFieldValue v;
    v.Set(id, value);
    CqFormFieldResult result;
    result.Set(term, v);
    return result;
}

// The parentheses in the name test escaping. The dates are written month-day-year. The expected
// output shows 3 giving the Female box and 1 the Male box.
CqFormFieldFDF::Patient SamplePatient(int32_t gender)
{
    CqFormFieldFDF::Patient p;
    p.fullName = "Maria (M.) Lindqvist";
    p.startDate = "03-09-2026";
    p.birthDate = "06-15-1981";
    p.nGender = gender;
    return p;
}

TEST(FormFieldFDFTest, AppendedValuesAreJoined)
{
    struct Case {
        const char* name;
        std::vector<CqFormFieldResult> results;
        std::vector<std::string> values;
    };
    // Appended results join the one before them with ", ". Empty appended values are skipped, an
    // empty first value takes the next one with no comma, and results without append stay apart.
    const Case cases[] = {
        {"a, b, c",
         {MakeResult(7, "Allergies", "a", false), MakeResult(7, "Allergies", "b", true),
          MakeResult(7, "Allergies", "c", true)},
         {"a, b, c"}},
        {"an empty appended value adds nothing",
         {MakeResult(7, "Allergies", "a", false), MakeResult(7, "Allergies", "", true)},
         {"a"}},
        {"onto an empty value without a comma",
         {MakeResult(7, "Allergies", "", false), MakeResult(7, "Allergies", "b", true)},
         {"b"}},
        {"without the append flag both stay",
         {MakeResult(7, "Allergies", "a", false), MakeResult(7, "Allergies", "b", false)},
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CqFormFieldResult> results = c.results;
        // MergeResults changes the vector in place.
        CqFormFieldFDF::MergeResults(results);
        std::vector<std::string> values;
        for (const CqFormFieldResult& r : results)
            values.push_back(r.GetValueText());
        EXPECT_EQ(values, c.values);
    }
}

TEST(FormFieldFDFTest, ByteLayout)
{
    // Backslashes are doubled and parentheses escaped in the /F path and the values. The fields
    // follow in the order results, date, name, birth date, gender box.
    const std::string fdf = CqFormFieldFDF::BuildFdf({MakeResult(3, "Allergies", "dust (mild) \\ pollen", false)},
                                                     "C:\\Forms\\intake.pdf", SamplePatient(3));
    const std::string expected =
        "%FDF-1.2\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< \n"
        "/FDF << /Fields 2 0 R /F (C:\\\\Forms\\\\intake.pdf)>> \n>> \nendobj\n2 0 obj\n[ \n"
        "<< /T (Allergies)/V (dust \\(mild\\) \\\\ pollen)/ClrF 2 /SetFf 1>>\n"
        "<< /T (Screening.Date)/V (03-09-2026)/ClrF 2 /SetFf 1>>\n"
        "<< /T (Patient.Name)/V (Maria \\(M.\\) Lindqvist)/ClrF 2 /SetFf 1>>\n"
        "<< /T (Patient.DOB)/V (06-15-1981)/ClrF 2 /SetFf 1>>\n"
        "<< /T (Patient.Gender.Female.Yes.X)/V (X)/ClrF 2 /SetFf 1>>\n"
        "]\nendobj\ntrailer\n<<\n/Root 1 0 R \n>>\n%%EOF";
    EXPECT_EQ(fdf, expected);
}

TEST(FormFieldFDFTest, PdftkFillsARealForm)
{
    // Skipped when pdftk can't be found on the path.
    if (std::system("command -v pdftk >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftk is not installed";
    forms_test::TempFolder folder("fdf");
    const std::string form = std::string(VEXA_TEST_DATA_DIR) + "/form-fields.pdf";
    // Escaping keeps the appended value's ") /V (" inside the merged Allergies string, which is
    // read back as "cats, dust) /V (injected".
    const std::string fdf = CqFormFieldFDF::BuildFdf(
        {MakeResult(2, "Medicines (current)", "none", false), MakeResult(1, "Allergies", "cats", false),
         MakeResult(1, "Allergies", "dust) /V (injected", true)},
        form, SamplePatient(1));
    folder.Write("data.fdf", fdf);
    const std::string filled = (folder.Path() / "filled.pdf").string();
    ASSERT_EQ(std::system(("pdftk '" + form + "' fill_form '" + (folder.Path() / "data.fdf").string() + "' output '" +
                           filled + "' 2>/dev/null")
                              .c_str()),
              0);
    // Each FieldValue line is stored under the FieldName just before it. Fields with no value are
    // missing from the map.
    const std::string dump = forms_test::RunCommand("pdftk '" + filled + "' dump_data_fields_utf8");
    std::map<std::string, std::string> values;
    std::string name;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("FieldName: ", 0) == 0)
            name = line.substr(11);
        else if (line.rfind("FieldValue: ", 0) == 0)
            values[name] = line.substr(12);
    }
    EXPECT_EQ(values["Allergies"], "cats, dust) /V (injected");
    EXPECT_EQ(values["Medicines (current)"], "none");
    EXPECT_EQ(values["Patient.Name"], "Maria (M.) Lindqvist");
    EXPECT_EQ(values["Screening.Date"], "03-09-2026");
    EXPECT_EQ(values["Patient.Gender.Male.Yes.X"], "X");
    // count keeps the lookup from inserting the Female box.
    EXPECT_EQ(values.count("Patient.Gender.Female.Yes.X"), 0u);
}

}  // namespace

namespace {

// No output type selects the form-field FDF; the test lends it the route of
// one that does run after the layout, for as long as it runs.
class FormFieldFDFSampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(report_test::InitializeSampleEngine(), 0); }

    // The route lives only for this call. It is set up before the screening and the report, so a
    // template asking for the Sage type runs the FDF writer.
    std::string Report(const report_test::Patient& patient, const std::string& parameters)
    {
        const ScopedReportWriter route("Sage", [](CqReport& r) { CqFormFieldFDF::WriteFormFieldResultsFDF(r); });
        // Each call runs its own screening and logs it off before returning, so the three reports
        // do not share a session.
        QHSESSION h = report_test::RunSampleScreening(patient);
        int32_t erc = -1;
        const std::string text =
            report_test::CreateReport(h, ("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=Sage%>" + parameters).c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        QLogoff(h, &erc);
        return text;
    }

    // The fake clock gives the screening start date 03-09-2026 in the expected fields.
    vexa::FakeClock m_clock{COleDateTime(2026, 3, 9, 14, 5, 0), 0};
    vexa::ScopedClock m_scopedClock{m_clock};
};

// The woman's headache sets the sample's form field (data/kb/scales.json);
// her start time and birth date are written month-day-year.
TEST_F(FormFieldFDFSampleTest, SampleScreeningThroughCreateReport)
{
    const std::string fields =
        "<< /T (Headache)/V (Present)/ClrF 2 /SetFf 1>>\n"
        "<< /T (Screening.Date)/V (03-09-2026)/ClrF 2 /SetFf 1>>\n"
        "<< /T (Patient.Name)/V (Maria Lindqvist)/ClrF 2 /SetFf 1>>\n"
        "<< /T (Patient.DOB)/V (06-15-1981)/ClrF 2 /SetFf 1>>\n"
        "<< /T (Patient.Gender.Female.Yes.X)/V (X)/ClrF 2 /SetFf 1>>\n"
        "]\nendobj\ntrailer\n<<\n/Root 1 0 R \n>>\n%%EOF";
    // Both the backslashes and the parentheses in the form's path are escaped in /F. The sample
    // patient's name has no parentheses, so the name field is written plainly.
    EXPECT_EQ(Report(report_test::Patient(), "<%{VEXA_PARAM_PDFFORM_FILENAME}=C:\\Forms\\intake (1).pdf%>"),
              "%FDF-1.2\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< \n"
              "/FDF << /Fields 2 0 R /F (C:\\\\Forms\\\\intake \\(1\\).pdf)>> \n>> \nendobj\n2 0 obj\n[ \n" +
                  fields);
    // Without the form's name the parentheses stay empty.
    const std::string unnamed = Report(report_test::Patient(), "");
    // With no form file name parameter, /F holds an empty string.
    EXPECT_NE(unnamed.find("/FDF << /Fields 2 0 R /F ()>> \n"), std::string::npos) << unnamed;
    // A screening without form-field results leaves the report as it was.
    report_test::Patient noHeadache;
    // Answering No to the headache question leaves the screening without a form-field result.
    noHeadache.changedAnswers[2101] = report_test::No;
    const std::string other = Report(noHeadache, "");
    // No FDF header is written, so the output is not an FDF document.
    EXPECT_EQ(other.find("%FDF-1.2"), std::string::npos) << other.substr(0, 200);
}

}  // namespace
