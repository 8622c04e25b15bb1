#pragma once
// Form-field FDF data: the form fields an interview filled (answers that
// set PDF form fields), with the screening date and the patient's name,
// birth date and gender, as an FDF 1.2 file naming the PDF form of
// "VEXA_PARAM_PDFFORM_FILENAME". Results of one field whose later terms
// carry the append flag are joined with ", ". Every name and value goes
// through the engine's one PDF string escaper. No output type selects it:
// hosts reach it through the report writer
// "CqReport::WriteFormFieldResultsFDF".
#include <string>
#include <vector>

class COleDateTime;
class CqFormFieldResult;
class CqReport;

class CqFormFieldFDF {
public:
    struct Patient {
        std::string fullName;
        std::string startDate;  // "%m-%d-%Y"
        std::string birthDate;  // "%m-%d-%Y"; empty when unknown
        int32_t nGender = 0;    // 1 male; anything else gets the female field
    };

    // Replaces the report's text with the FDF data; a screening without
    // form-field results leaves the text as it was.
    static void WriteFormFieldResultsFDF(CqReport& report);
    // The FDF text for sorted and merged results.
    static std::string BuildFdf(std::vector<CqFormFieldResult> results, const std::string& formFile,
                                const Patient& patient);
    // Sorted by field name (ignoring case) and flags, appended values
    // joined into the first result of their field.
    static void MergeResults(std::vector<CqFormFieldResult>& results);
};
