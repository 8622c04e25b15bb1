/*
 * Checks the patient page's typed fields one at a time and stops at the first failure. The result
 * carries the message and the field to refocus. When every check passes, it builds the CxPatient
 * from the same parsed values.
 */
#include "station/interview/CxPatientValidator.h"

#include <cctype>

#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"

int ParseMonthText(const std::string& text)
{
    // A non-zero number read from the text must lie in 1..12; for example "13" gives 0.
    const int32_t n = vexa::ToInt32(text);
    if (n != 0)
        return n >= 1 && n <= 12 ? n : 0;
    const std::string trimmed = vexa::Trim(text);
    // Text that starts with a digit or a sign is refused here, so a "0" or a bad number never
    // reaches the name parser.
    if (trimmed.empty() || std::isdigit(static_cast<unsigned char>(trimmed[0])) || trimmed[0] == '-' ||
        trimmed[0] == '+')
        return 0;
    COleDateTime date;
    // The name is completed into a full date so the parser can read it; for example "March"
    // becomes "March 1, 1950" and gives 3.
    if (!date.ParseDateTime(trimmed + " 1, 1950", COleDateTime::DateValueOnly))
        return 0;
    return date.GetMonth() > 0 ? date.GetMonth() : 0;
}

std::string CleanSSN(const std::string& text)
{
    std::string digits;
    // Spaces and hyphens are skipped, and the first other non-digit ends the scan. For example
    // "123-45-6789" gives "123456789", while "12x34" gives "12".
    for (char ch : text) {
        if (ch == ' ' || ch == '-')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            break;
        digits += ch;
    }
    return digits;
}

CxPatientCheck ValidatePatientInput(const CxPatientInput& in, const CxOptions& options, const COleDateTime& now)
{
    CxPatientCheck check;
    auto fail = [&](CxPatientCheck::Field field, const char* message) {
        check.field = field;
        check.strMessage = message;
        return check;
    };
    // One non-blank part in any of the three name fields is enough.
    if (vexa::Trim(in.strFirst + in.strMiddle + in.strLast).empty())
        return fail(CxPatientCheck::fieldFirstName, "Please enter a name.");
    const int month = ParseMonthText(in.strMonth);
    if (month == 0)
        return fail(CxPatientCheck::fieldMonth,
                    "The Month is not valid or is missing. Please enter a number from 1 to 12.");
    const int32_t day = vexa::ToInt32(in.strDay);
    if (vexa::Trim(in.strDay).empty() || day < 1 || day > 31)
        return fail(CxPatientCheck::fieldDay,
                    "The Day is not valid or is missing. Please enter a number from 1 to 31.");
    const int32_t year = vexa::ToInt32(in.strYear);
    if (vexa::Trim(in.strYear).empty() || year < 1870)
        return fail(CxPatientCheck::fieldYear, "The Year is not valid or is missing. Please enter the correct year.");
    COleDateTime birth;
    // SetDate rejects impossible dates, and the day check catches any date that did not keep the
    // typed day. For example, month 2 with day 30 fails here even though 30 passed the 1..31 check
    // above.
    if (birth.SetDate(year, month, day) != 0 || birth.GetDay() != day)
        return fail(CxPatientCheck::fieldYear,
                    "The date of birth is not valid. This is usually caused by an incorrect number being entered. For "
                    "example, entering '13' for the Month would cause this error. Also, entering '2' for the Month and "
                    "'30' for the Day could cause this.");
    if (birth > now)
        return fail(CxPatientCheck::fieldYear, "The date of birth is in the future.\n\nPlease re-enter the date.");
    if (in.nGender == -1)
        return fail(CxPatientCheck::fieldGender, "Please select a gender.");
    // A patient ID is required when either report naming option has filename type 1 and asks for
    // the ID.
    for (const CxReportFilenameOptions& naming :
         {options.GetReportPreviewFilenameOptions(), options.GetReportEMRFilenameOptions()})
        if (naming.GetFilenameType() == 1 && naming.GetPatientIDRequired() == 1 && vexa::Trim(in.strPatientID).empty())
            return fail(CxPatientCheck::fieldPatientID, "Please enter a patient ID.");
    // A hidden field cannot be required: the requirement counts only while
    // the field is shown.
    if (options.GetSSNVisible() == 1 && options.GetSSNRequired() == 1 && vexa::Trim(in.strSSN).empty())
        return fail(CxPatientCheck::fieldSSN, "Please enter your social security number.");
    std::string ssn;
    // The SSN is optional, but one that is typed must clean to exactly 9 digits. For example
    // "123-45-678" gives 8 digits and is refused.
    if (!vexa::Trim(in.strSSN).empty()) {
        ssn = CleanSSN(in.strSSN);
        if (ssn.size() != 9)
            return fail(CxPatientCheck::fieldSSN, "The social security number you entered is not valid.");
    }
    check.patient.SetName(in.strFirst, in.strMiddle, in.strLast);
    check.patient.SetPatientID(in.strPatientID);
    check.patient.SetDateOfBirth(year, month, day);
    // Page gender 1 (female) is stored as 2, and 0 (male) is stored as 1.
    check.patient.SetGender(in.nGender == 1 ? 2 : 1);
    check.patient.SetSSN(ssn);
    check.bOk = true;
    return check;
}
