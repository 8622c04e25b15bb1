#pragma once
// The checks of the patient-information page, in their order, each with
// its message and the field the focus goes back to.
#include <string>

#include "platform/OleDateTime.h"
#include "station/app/CxPatient.h"

class CxOptions;

struct CxPatientInput {
    std::string strFirst, strMiddle, strLast;
    std::string strMonth, strDay, strYear;
    int nGender = -1;  // -1 none, 0 male, 1 female
    std::string strSSN;
    std::string strPatientID;
};

struct CxPatientCheck {
    enum Field { fieldNone, fieldFirstName, fieldMonth, fieldDay, fieldYear, fieldGender, fieldPatientID, fieldSSN };
    bool bOk = false;
    Field field = fieldNone;
    std::string strMessage;
    CxPatient patient;  // built when every check passed
};

// now: the current date and time the birth date must not lie after.
CxPatientCheck ValidatePatientInput(const CxPatientInput& input, const CxOptions& options, const COleDateTime& now);

// A typed month: 1..12, or a month name the date parser knows; 0 when
// neither.
int ParseMonthText(const std::string& text);
// Blanks and "-" removed, then the leading run of digits.
std::string CleanSSN(const std::string& text);
