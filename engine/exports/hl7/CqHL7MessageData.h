#pragma once
// Everything an export document carries (HL7 v2 messages, the clinical
// document, the risk-assessment request), read once from the report, its
// template parameters and its copy of the screening data. The writers work
// on this record alone, so they do not depend on how the report and the
// screening data keep their members, and tests can fill it directly.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "exports/CqExportDocumentData.h"
#include "platform/OleDateTime.h"

class CqReport;

struct CqHL7Complaint {
    std::string text;
    std::string name;
};

struct CqHL7Observation {
    std::string code;  // the term's code
    std::string name;  // the term's name
    std::string value;
    std::string units;
};

// The parts of the record FromReport reads besides the message fields.
enum CqExportReadParts : uint32_t {
    kReadMessage = 0,
    kReadClinicalDocument = 1,  // patient GUID, start stamp, body
    kReadRiskAssessment = 2,
};

struct CqHL7MessageData {
    // Patient.
    std::string patientId;
    std::string lastName;
    std::string firstName;
    std::string middleName;
    COleDateTime birthDate;  // invalid when the stored date is not a date
    int32_t nGender = 0;     // 1 male, 2 female, 3 both

    // Provider of the screening.
    std::string providerId;
    std::string providerName;
    std::string providerLocation;

    // Screening start, already corrected by the stored time-zone bias.
    COleDateTime startTime;
    std::vector<CqHL7Complaint> complaints;
    // The screening's string properties (MSH.3, MSH.4.2, PV1.3, ...).
    std::map<std::string, std::string> properties;

    // Template parameters (empty when not set).
    std::string interviewType;
    std::string pid18;
    std::string txa10;
    std::string txa15;
    std::string obx4;
    std::string obr18;
    int nCategoryVersion = 1;

    // The narrative as report creation left it.
    std::string narrative;

    // For the observations message.
    std::vector<CqHL7Observation> observations;
    std::string chiefComplaintList;
    // Section text by category tag name (only the non-empty ones).
    std::map<std::string, std::string> sectionTexts;

    // For the clinical document.
    std::string patientGuid;  // braces, upper-case hexadecimal
    std::string startStamp;   // "%Y%m%d%H%M%S-0500"
    CqCDABody body;

    // For the risk-assessment request.
    CqRiskAssessmentData riskAssessment;

    // A property's value; empty when missing.
    std::string Property(const std::string& key) const;
    // The section text of a tag name; empty when the report has none.
    std::string SectionText(const std::string& tagName) const;

    // Reads the report; the section texts are read for the given tag names.
    static CqHL7MessageData FromReport(CqReport& report, const std::vector<std::string>& sectionTags,
                                       uint32_t nParts = kReadMessage);

private:
    void ReadClinicalDocument(CqReport& report);
    void ReadRiskAssessment(CqReport& report);
};
