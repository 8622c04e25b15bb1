/*
 * Builds FDF text from an interview's filled form fields and patient details and puts it into a
 * report in place of its text. WriteFormFieldResultsFDF gathers the data from the report's
 * screening; BuildFdf sorts and merges a copy of the results through MergeResults, writes one
 * field line per remaining result, then four fixed patient lines, and closes the file.
 */
#include "formservices/CqFormFieldFDF.h"

#include <algorithm>

#include "common/TextEscape.h"
#include "formfields/CqFormFieldTerm.h"
#include "platform/OleDateTime.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "interview/CqScreeningData.h"

namespace {

std::string FdfFieldLine(std::string_view name, std::string_view value)
{
    // Every field line carries the same /ClrF and /SetFf entries after the escaped name and value.
    return "<< /T (" + vexa::EscapePdfString(name) + ")/V (" + vexa::EscapePdfString(value) + ")/ClrF 2 /SetFf 1>>\n";
}

std::string FdfDate(const COleDateTime& t)
{
    // An invalid date yields an empty field value.
    if (t.GetStatus() != COleDateTime::valid)
        return std::string();
    // Month, day and year zero-padded to two, two and four digits.
    return vexa::Format("%02d-%02d-%04d", t.GetMonth(), t.GetDay(), t.GetYear());
}

}  // namespace

void CqFormFieldFDF::MergeResults(std::vector<CqFormFieldResult>& results)
{
    // stable_sort keeps equally comparing results in input order, which decides which result of a
    // run the later values join into.
    std::stable_sort(results.begin(), results.end(),
                     [](const CqFormFieldResult& a, const CqFormFieldResult& b) { return a.Compare(b) < 0; });
    for (size_t i = 1; i < results.size();) {
        CqFormFieldResult& previous = results[i - 1];
        const CqFormFieldResult& current = results[i];
        // Only adjacent results after sorting merge, and sorting is by term text and flags, so
        // results of one id with different texts need not meet. Example: [A id 7 "x", B id 7
        // append "y", C id 7 append ""] leaves A as "x, y" and erases B and C.
        if (current.GetFormFieldId() != previous.GetFormFieldId() || !current.IsAppend()) {
            ++i;
            continue;
        }
        // An empty appended value is dropped without adding a separator.
        if (!current.GetValueText().empty()) {
            std::string joined = previous.GetValueText();
            if (!joined.empty())
                joined += ", ";
            joined += current.GetValueText();
            previous.SetValueText(joined);
        }
        // i stays put after the erase, so the next result is compared with the same previous one.
        results.erase(results.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::string CqFormFieldFDF::BuildFdf(std::vector<CqFormFieldResult> results, const std::string& formFile,
                                     const Patient& patient)
{
    std::string fdf = "%FDF-1.2\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< \n/FDF << /Fields 2 0 R /F (" +
                      vexa::EscapePdfString(formFile) + ")>> \n>> \nendobj\n2 0 obj\n[ \n";
    // results is a by-value copy, so merging leaves the caller's vector untouched.
    MergeResults(results);
    for (const CqFormFieldResult& result : results)
        fdf += FdfFieldLine(result.GetTermText(), result.GetValueText());
    fdf += FdfFieldLine("Screening.Date", patient.startDate);
    fdf += FdfFieldLine("Patient.Name", patient.fullName);
    fdf += FdfFieldLine("Patient.DOB", patient.birthDate);
    // Exactly one gender line is written, set to "X": nGender 1 picks the male field, every other
    // value, 0 included, the female one.
    fdf += FdfFieldLine(patient.nGender == 1 ? "Patient.Gender.Male.Yes.X" : "Patient.Gender.Female.Yes.X", "X");
    fdf += "]\nendobj\ntrailer\n<<\n/Root 1 0 R \n>>\n%%EOF";
    return fdf;
}

void CqFormFieldFDF::WriteFormFieldResultsFDF(CqReport& report)
{
    const CqScreeningData& data = report.GetReportScreeningData();
    // With no form-field results the report text is left as it was.
    if (data.Derived().GetFormFieldResults().empty())
        return;
    Patient patient;
    patient.fullName = data.People().GetPatientFullName(false);
    patient.startDate = FdfDate(data.Encounter().GetStartTime());
    patient.birthDate = FdfDate(data.People().GetPatientBirthDate());
    patient.nGender = data.People().GetPatientGender().GetGender();
    // The form file named in the FDF comes from the template value "VEXA_PARAM_PDFFORM_FILENAME".
    report.SetReport(BuildFdf(data.Derived().GetFormFieldResults(),
                              report.GetTemplate().GetValue("VEXA_PARAM_PDFFORM_FILENAME"), patient));
}
