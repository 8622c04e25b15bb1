#pragma once
// The HL7 CDA R2 clinical document ("HL7CDA"): an episode note under the
// XDS-MS template with the patient, the software and the provider around it
// and a structured body that follows the report's sections. Built with
// tinyxml2 from the export record and printed compact (no white space
// between elements).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "exports/hl7/CqHL7MessageData.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class CqReportCDA {
public:
    explicit CqReportCDA(const CqHL7MessageData& data) : m_data(data) {}

    // The whole document as text.
    std::string WriteDocument();

    // A numbered complaint title: the placeholder "#%d." takes the number;
    // every other character stays as typed (plain substitution).
    static std::string NumberComplaintTitle(const std::string& title, int32_t nComplaint);

private:
    void AddHeader(tinyxml2::XMLElement* pDocument);
    void AddRecordTarget(tinyxml2::XMLElement* pDocument);
    void AddPatientAuthor(tinyxml2::XMLElement* pDocument);
    void AddSoftwareAuthor(tinyxml2::XMLElement* pDocument);
    void AddDataEnterer(tinyxml2::XMLElement* pDocument);
    void AddCustodian(tinyxml2::XMLElement* pDocument);
    void AddInformationRecipient(tinyxml2::XMLElement* pDocument);
    void AddLegalAuthenticator(tinyxml2::XMLElement* pDocument);
    void AddStructuredBody(tinyxml2::XMLElement* pDocument);
    void AddChiefComplaintSection(tinyxml2::XMLElement* pBody);
    void AddCategorySections(tinyxml2::XMLElement* pBody);
    void AddFindingEntries(tinyxml2::XMLElement* pSection, const CqCDACategory& category);
    void AddQualifier(tinyxml2::XMLElement* pCode, const CqCDAQualifier& qualifier);
    void AddTranslations(tinyxml2::XMLElement* pCode, const CqCDAFinding& finding);
    void AddScaleSections(tinyxml2::XMLElement* pBody);
    void AddSkippedQuestionsSection(tinyxml2::XMLElement* pBody);
    void AddAdditionalCommentsSection(tinyxml2::XMLElement* pBody);

    // A new child element with attributes (values made XML-safe).
    tinyxml2::XMLElement* Add(tinyxml2::XMLElement* pParent, const char* name,
                              std::initializer_list<std::pair<const char*, std::string>> attributes = {});
    // A new child element holding one text (written even when empty).
    tinyxml2::XMLElement* AddText(tinyxml2::XMLElement* pParent, const char* name, const std::string& text,
                                  std::initializer_list<std::pair<const char*, std::string>> attributes = {});
    // component / section / code, the section's frame; returns the section.
    tinyxml2::XMLElement* AddSection(tinyxml2::XMLElement* pBody, tinyxml2::XMLElement** ppComponent,
                                     std::initializer_list<std::pair<const char*, std::string>> codeAttributes,
                                     const std::string& title);
    void AddPersonName(tinyxml2::XMLElement* pParent, const std::string& given, const std::string& family);
    void AddUnknownContact(tinyxml2::XMLElement* pParent, bool bAddressFirst);

    std::string PatientIdOrDefault() const;
    std::string ProviderIdOrDefault() const;

    const CqHL7MessageData& m_data;
    tinyxml2::XMLDocument* m_pDocument = nullptr;
};
