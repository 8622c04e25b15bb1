#pragma once
// The base of the partner PDF form reports (CqPartnerPDFForm) and what
// they read of an interview besides the PDF form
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
#include "exports/pdfforms/CqReportPDFForm.h"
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

// A PDF form report with the partner session data: the subclass's
// CreateReport reads and records through m_pSession.
class CqPartnerPDFForm : public CqReportPDFForm {
public:
    CqPartnerPDFForm() = default;
    CqPartnerPDFForm(const CqPartnerPDFForm& other) : CqReportPDFForm(other) {}
    CqPartnerPDFForm& operator=(const CqPartnerPDFForm& other) = default;
    ~CqPartnerPDFForm() override = default;

    // The FDF text in place of the report's text; the recorded properties
    // go into the report's screening data.
    void WriteReport(CqReport& report);
    // The FDF text of the data, for the given session.
    std::string WriteForm(const CqPDFFormData& data, CqPartnerSessionData& session);

protected:
    CqPartnerSessionData* m_pSession = nullptr;  // set while a form is written
};
