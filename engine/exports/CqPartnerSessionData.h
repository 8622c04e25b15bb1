#pragma once
// What the partner form reports read of an interview besides the PDF form
// data: the session's string properties, the screening's med words, the
// provider's medical speciality and the patient's birth date and gender;
// and the properties the report records for the session (which products it
// showed). Read once from the report; tests fill it directly.
#include <map>
#include <string>
#include <vector>

#include "interview/CqScreeningMedWord.h"
#include "model/CqGender.h"
#include "model/CqMedicalSpeciality.h"
#include "platform/OleDateTime.h"

class CqReport;

struct CqPartnerSessionData {
    std::map<std::string, std::string> properties;
    std::vector<CqScreeningMedWord> medWords;
    CqMedicalSpeciality speciality;
    COleDateTime birthDate;
    CqGender gender;
    // Set by the report; handed to the report's screening data at the end.
    std::map<std::string, std::string> recorded;

    // The property's value, or empty; a value recorded by this report wins.
    std::string GetProperty(const std::string& name) const;
    void SetProperty(const std::string& name, const std::string& value) { recorded[name] = value; }

    static CqPartnerSessionData FromReport(const CqReport& report);
    // Puts the recorded properties into the report's screening data.
    void ApplyTo(CqReport& report) const;
};
