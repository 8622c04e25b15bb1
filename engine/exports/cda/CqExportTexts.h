#pragma once
// The fixed texts the export documents carry that are ours to choose: the
// vendor's identifiers, its postal address and telephone number, and the
// namespace URIs of the risk-assessment service. Kept here alone so that a
// change is made in one place.
#include <string_view>

namespace CqExportTexts {

// Root of our own identifiers and code system of our own codes.
inline constexpr std::string_view kVendorOid = "1.3.6.1.4.1.32473";
inline constexpr std::string_view kVendorCodeSystemName = "ZAZORO";
inline constexpr std::string_view kLoincOid = "2.16.840.1.113883.6.1";
inline constexpr std::string_view kIcd9CmOid = "2.16.840.1.113883.6.2";
inline constexpr std::string_view kMedcinOid = "2.16.840.1.113883.6.26";

// The software author of a clinical document.
inline constexpr std::string_view kVendorStreet = "400 Harbor View Road";
inline constexpr std::string_view kVendorCity = "Portland";
inline constexpr std::string_view kVendorState = "ME";
inline constexpr std::string_view kVendorPostalCode = "04101";
inline constexpr std::string_view kVendorCountry = "USA";
inline constexpr std::string_view kVendorTelephone = "tel:+1-207-555-0140";
inline constexpr std::string_view kSoftwareName = "Halvern Corvalis";

// The risk-assessment web service.
inline constexpr std::string_view kSoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr std::string_view kSoapEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr std::string_view kXmlSchemaNs = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view kXmlSchemaInstanceNs = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kRiskServiceLogonNs = "urn:halvern:corvalis:hra:logon";
inline constexpr std::string_view kRiskServiceNs = "urn:halvern:corvalis:hra:service";

}  // namespace CqExportTexts
