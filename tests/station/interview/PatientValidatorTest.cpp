// The patient-information checks, in order, with their messages.
#include <gtest/gtest.h>

#include "../support/StationTestSupport.h"
#include "station/app/CxOptions.h"
#include "station/interview/CxPatientValidator.h"

namespace {

// An input that passes every check. Each case below changes one part of it. Gender choice 1 is
// stored on the patient as gender 2.
CxPatientInput Valid()
{
    CxPatientInput in;
    in.strFirst = "Ann";
    in.strLast = "Lee";
    in.strMonth = "3";
    in.strDay = "4";
    in.strYear = "1950";
    in.nGender = 1;
    return in;
}

TEST(PatientValidatorTest, ChecksInOrder)
{
    // A fixed "now" of noon on 2026-05-06 makes the future and today cases give the same result on
    // every run.
    const COleDateTime now(2026, 5, 6, 12, 0, 0);
    CxOptions options;
    struct Case {
        const char* what;
        void (*change)(CxPatientInput&);
        CxPatientCheck::Field field;
        const char* messageStart;
    } const cases[] = {
        {"valid", [](CxPatientInput&) {}, CxPatientCheck::fieldNone, ""},
        {"no name", [](CxPatientInput& i) { i.strFirst = i.strLast = "  "; }, CxPatientCheck::fieldFirstName,
         "Please enter a name."},
        {"month 13", [](CxPatientInput& i) { i.strMonth = "13"; }, CxPatientCheck::fieldMonth, "The Month"},
        {"month 0", [](CxPatientInput& i) { i.strMonth = "0"; }, CxPatientCheck::fieldMonth, "The Month"},
        {"month empty", [](CxPatientInput& i) { i.strMonth = ""; }, CxPatientCheck::fieldMonth, "The Month"},
        {"month name", [](CxPatientInput& i) { i.strMonth = "March"; }, CxPatientCheck::fieldNone, ""},
        {"month short name", [](CxPatientInput& i) { i.strMonth = "Mar"; }, CxPatientCheck::fieldNone, ""},
        {"day empty", [](CxPatientInput& i) { i.strDay = ""; }, CxPatientCheck::fieldDay, "The Day"},
        {"day 32", [](CxPatientInput& i) { i.strDay = "32"; }, CxPatientCheck::fieldDay, "The Day"},
        {"year 1869", [](CxPatientInput& i) { i.strYear = "1869"; }, CxPatientCheck::fieldYear, "The Year"},
        {"31 April",
         [](CxPatientInput& i) {
             // April has 30 days, so day 31 passes the day-range check but fails the whole-date
             // check, which is reported on the year field.
             i.strMonth = "4";
             i.strDay = "31";
         },
         CxPatientCheck::fieldYear, "The date of birth is not valid."},
        {"future", [](CxPatientInput& i) { i.strYear = "2027"; }, CxPatientCheck::fieldYear,
         "The date of birth is in the future."},
        {"today",
         [](CxPatientInput& i) {
             // A birth date equal to the fixed "now" date does not count as in the future.
             i.strYear = "2026";
             i.strMonth = "5";
             i.strDay = "6";
         },
         CxPatientCheck::fieldNone, ""},
        {"no gender", [](CxPatientInput& i) { i.nGender = -1; }, CxPatientCheck::fieldGender,
         "Please select a gender."},
        {"ssn hyphens", [](CxPatientInput& i) { i.strSSN = "123-45-6789"; }, CxPatientCheck::fieldNone, ""},
        {"ssn blanks", [](CxPatientInput& i) { i.strSSN = "123 45 6789"; }, CxPatientCheck::fieldNone, ""},
        {"ssn letter after 9", [](CxPatientInput& i) { i.strSSN = "123456789x"; }, CxPatientCheck::fieldNone, ""},
        {"ssn 8 digits", [](CxPatientInput& i) { i.strSSN = "12345678"; }, CxPatientCheck::fieldSSN,
         "The social security number"},
        {"ssn 10 digits", [](CxPatientInput& i) { i.strSSN = "1234567890"; }, CxPatientCheck::fieldSSN,
         "The social security number"},
    };
    // Each case starts from Valid() and applies its one change. bOk must be true only when no
    // field is flagged. The message must start with messageStart; an empty start matches any
    // message, including the empty one of a valid input.
    for (const Case& c : cases) {
        CxPatientInput in = Valid();
        c.change(in);
        const CxPatientCheck check = ValidatePatientInput(in, options, now);
        EXPECT_EQ(check.bOk, c.field == CxPatientCheck::fieldNone) << c.what;
        EXPECT_EQ(check.field, c.field) << c.what;
        EXPECT_EQ(check.strMessage.rfind(c.messageStart, 0), 0u) << c.what << ": " << check.strMessage;
    }
    // The stored patient takes a month name as its number (March → 3), keeps only the SSN digits
    // ("123456789") and stores gender choice 1 as 2.
    CxPatientInput in = Valid();
    in.strMonth = "March";
    in.strSSN = "123-45-6789";
    const CxPatientCheck check = ValidatePatientInput(in, options, now);
    EXPECT_EQ(check.patient.GetBirthMonth(), 3);
    EXPECT_EQ(check.patient.GetSSN(), "123456789");
    EXPECT_EQ(check.patient.GetGender(), 2);
}

TEST(PatientValidatorTest, RequiredFieldsFollowTheOptions)
{
    const COleDateTime now(2026, 5, 6, 12, 0, 0);
    CxOptions options;
    // SSNRequired alone does not make the SSN required while the field is hidden; once it is
    // visible, the blank SSN flags fieldSSN.
    options.SetSSNRequired(1);
    EXPECT_TRUE(ValidatePatientInput(Valid(), options, now).bOk) << "a hidden SSN field is never required";
    options.SetSSNVisible(1);
    EXPECT_EQ(ValidatePatientInput(Valid(), options, now).field, CxPatientCheck::fieldSSN);
    CxOptions idOptions;
    CxReportFilenameOptions naming;
    // Filename type 1 makes the patient ID required until PatientIDRequired is set to 0. The
    // naming settings are set on the options again after each change so the check sees them.
    naming.SetFilenameType(1);
    idOptions.SetReportEMRFilenameOptions(naming);
    EXPECT_EQ(ValidatePatientInput(Valid(), idOptions, now).field, CxPatientCheck::fieldPatientID);
    naming.SetPatientIDRequired(0);
    idOptions.SetReportEMRFilenameOptions(naming);
    EXPECT_TRUE(ValidatePatientInput(Valid(), idOptions, now).bOk);
}

}  // namespace
