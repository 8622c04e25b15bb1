// Form-field FDF data: merging of appended values, the byte layout, and the
// FDF filled into a real PDF form by pdftk and read back.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "FormsTestSupport.h"
#include "formfields/CqFormFieldTerm.h"
#include "forms/CqFormFieldFDF.h"

namespace {

// The term and the value share the id. Append is set on the term, which is what merging looks at.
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

// The name holds parentheses so that PDF string escaping is used. The dates are already written
// month-day-year. Going by the expected output, gender 3 selects the Female box and 1 selects the
// Male box.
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
    // An appended result is joined to the result before it with ", ". An empty appended value adds
    // nothing, and an empty earlier value takes the new one with no comma. Without the append flag
    // each result stays separate.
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
        // Merges the results in place, so results ends up with one entry for each merged value.
        CqFormFieldFDF::MergeResults(results);
        std::vector<std::string> values;
        for (const CqFormFieldResult& r : results)
            values.push_back(r.GetValueText());
        EXPECT_EQ(values, c.values);
    }
}

TEST(FormFieldFDFTest, ByteLayout)
{
    // In both the /F path and the field values, each backslash is doubled and each parenthesis is
    // escaped, as PDF literal strings require. The merged results come first, then the date, name,
    // birth date and gender box.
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
    // Without pdftk the fill can't be checked, so the test is skipped.
    if (std::system("command -v pdftk >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftk is not installed";
    forms_test::TempFolder folder("fdf");
    const std::string form = std::string(VEXA_TEST_DATA_DIR) + "/form-fields.pdf";
    // The appended value closes a parenthesis and holds "/V (". With escaping it stays text inside
    // the merged Allergies value and is read back whole.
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
    // The dump lists a FieldName line before each field's FieldValue line. Each value is stored
    // under the last name seen, and fields with no value never enter the map.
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
    // count is used instead of [], because [] would insert the key being checked.
    EXPECT_EQ(values.count("Patient.Gender.Female.Yes.X"), 0u);
}

}  // namespace
