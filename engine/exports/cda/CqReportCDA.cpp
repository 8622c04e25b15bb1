/*
 * Builds an HL7 v3 clinical document from CqHL7MessageData with tinyxml2 and returns it as one
 * compact XML string. WriteDocument points m_pDocument at a local document for the length of one
 * call. Every Add helper allocates through that pointer, so the helpers can only run inside
 * WriteDocument. AddHeader writes the header participants in a fixed order and then the structured
 * body: chief complaint, category sections, scales, skipped questions and additional comments.
 * Category sections are all written first and pruned afterwards, so a section without text
 * survives only if a section below it has text.
 */
#include "exports/cda/CqReportCDA.h"

#include <tinyxml2.h>

#include <string_view>

#include "exports/cda/CqExportTexts.h"
#include "exports/CqXmlText.h"
#include "platform/StringUtil.h"

namespace {

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;
namespace T = CqExportTexts;

// These are std::string copies because the Attributes pairs hold std::string values.
const std::string kVendorOid(T::kVendorOid);
const std::string kLoinc(T::kLoincOid);

// The qualifiers every HPI or review-of-systems finding carries.
const CqCDAQualifier kHpiQualifier{true, "2.2.2.2", "Finding", true, "4.2.2221", "history of present illness"};
const CqCDAQualifier kRosQualifier{true, "2.2.2.2", "Finding", true, "4.2.2222", "review of systems"};

// A paragraph text followed by one blank.
std::string WithTrailingBlank(std::string text)
{
    // Empty text stays empty, so callers can test it for emptiness; text that already ends in a
    // blank is unchanged. For example, "Cough" becomes "Cough ".
    if (!text.empty() && text.back() != ' ')
        text += ' ';
    return text;
}

// Pads the number with leading blanks to at least three characters, so digits "7" become "  7",
// "12" becomes " 12", and "150" stays as it is.
std::string FormatBound(int32_t n)
{
    std::string digits = vexa::FormatInt(n);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), ' ');
    return digits;
}

}  // namespace

std::string CqReportCDA::NumberComplaintTitle(const std::string& title, int32_t nComplaint)
{
    // Only the first occurrence of the placeholder is replaced. For example, "Complaint #%d." with
    // complaint 2 becomes "Complaint #2.", and a title without the placeholder comes back
    // unchanged.
    static const std::string kPlaceholder = "#%d.";
    const size_t pos = title.find(kPlaceholder);
    if (pos == std::string::npos)
        return title;
    std::string out = title;
    out.replace(pos, kPlaceholder.size(), "#" + vexa::FormatInt(nComplaint) + ".");
    return out;
}

tinyxml2::XMLElement* CqReportCDA::Add(tinyxml2::XMLElement* pParent, const char* name, Attributes attributes)
{
    // The element is created from m_pDocument, which is set only while WriteDocument runs.
    tinyxml2::XMLElement* pElement = m_pDocument->NewElement(name);
    // Attributes are set in list order. Empty values of other keys, such as displayName, are still
    // written, as empty attributes.
    for (const auto& [key, value] : attributes) {
        // A code the data lacks is unknown, which a reader can tell from an
        // empty code.
        if (value.empty() && std::string_view(key) == "code")
            pElement->SetAttribute("nullFlavor", "UNK");
        else if (value.empty() && std::string_view(key) == "extension")
            continue;  // an identifier without extension is its root alone
        else
            pElement->SetAttribute(key, CqXmlText::ToXml(value).c_str());
    }
    // Appending last keeps the children in the order the calls are made.
    pParent->InsertEndChild(pElement);
    return pElement;
}

tinyxml2::XMLElement* CqReportCDA::AddText(tinyxml2::XMLElement* pParent, const char* name, const std::string& text,
                                           Attributes attributes)
{
    tinyxml2::XMLElement* pElement = Add(pParent, name, attributes);
    pElement->InsertEndChild(m_pDocument->NewText(CqXmlText::ToXml(text).c_str()));
    return pElement;
}

tinyxml2::XMLElement* CqReportCDA::AddSection(tinyxml2::XMLElement* pBody, tinyxml2::XMLElement** ppComponent,
                                              Attributes codeAttributes, const std::string& title)
{
    // The component wrapper is returned through ppComponent, so category pruning can later delete
    // the whole component. The section always gets its code before its title.
    tinyxml2::XMLElement* pComponent = Add(pBody, "component");
    if (ppComponent != nullptr)
        *ppComponent = pComponent;
    tinyxml2::XMLElement* pSection = Add(pComponent, "section");
    Add(pSection, "code", codeAttributes);
    AddText(pSection, "title", title);
    return pSection;
}

void CqReportCDA::AddPersonName(tinyxml2::XMLElement* pParent, const std::string& given, const std::string& family)
{
    tinyxml2::XMLElement* pName = Add(pParent, "name");
    AddText(pName, "given", given);
    AddText(pName, "family", family);
}

// Both addr and telecom are unknown, and bAddressFirst only decides which of the two comes first.
void CqReportCDA::AddUnknownContact(tinyxml2::XMLElement* pParent, bool bAddressFirst)
{
    if (bAddressFirst)
        Add(pParent, "addr", {{"nullFlavor", "UNK"}});
    Add(pParent, "telecom", {{"nullFlavor", "UNK"}, {"use", "WP"}});
    if (!bAddressFirst)
        Add(pParent, "addr", {{"nullFlavor", "UNK"}});
}

// Falls back to "1" for an empty id. The patient author and data enterer use the raw patientId
// instead, so an empty id there leaves their ids with the root only.
std::string CqReportCDA::PatientIdOrDefault() const
{
    return m_data.patientId.empty() ? std::string("1") : m_data.patientId;
}

std::string CqReportCDA::ProviderIdOrDefault() const
{
    return m_data.providerId.empty() ? std::string("1") : m_data.providerId;
}

// The header and body are built under ClinicalDocument. m_pDocument is cleared before returning
// because the document is destroyed on return.
std::string CqReportCDA::WriteDocument()
{
    tinyxml2::XMLDocument document;
    m_pDocument = &document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\""));
    tinyxml2::XMLElement* pRoot = document.NewElement("ClinicalDocument");
    document.InsertEndChild(pRoot);
    AddHeader(pRoot);
    // The second argument makes the printer compact, with no indentation or newlines.
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    m_pDocument = nullptr;
    // CStrSize counts the terminating null, so one character is dropped.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

void CqReportCDA::AddHeader(tinyxml2::XMLElement* pDocument)
{
    pDocument->SetAttribute("xmlns", "urn:hl7-org:v3");
    Add(pDocument, "realmCode", {{"code", "US"}});
    Add(pDocument, "typeId", {{"extension", "POCD_HD000040"}, {"root", "2.16.840.1.113883.1.3"}});
    Add(pDocument, "templateId", {{"extension", "XDS-MS-2005"}, {"root", "1.3.6.1.4.1.19376.1.5.3.1"}});
    // An empty patientGuid drops the extension in Add, which leaves the document id with the root
    // only.
    Add(pDocument, "id", {{"extension", m_data.patientGuid}, {"root", kVendorOid}});
    Add(pDocument, "code",
        {{"code", "34133-9"},
         {"codeSystem", kLoinc},
         {"codeSystemName", "LOINC"},
         {"displayName", "SUMMARIZATION OF EPISODE NOTE"}});
    AddText(pDocument, "title", "Corvalis Interview");
    Add(pDocument, "effectiveTime", {{"value", m_data.startStamp}});
    Add(pDocument, "confidentialityCode", {{"code", "N"}, {"codeSystem", "2.16.840.1.113883.5.25"}});
    // Always US English: the document's fixed texts are.
    Add(pDocument, "languageCode", {{"code", "en-US"}});
    // The order of these calls fixes the order of the header elements.
    AddRecordTarget(pDocument);
    AddPatientAuthor(pDocument);
    AddSoftwareAuthor(pDocument);
    AddDataEnterer(pDocument);
    AddCustodian(pDocument);
    AddInformationRecipient(pDocument);
    AddLegalAuthenticator(pDocument);
    AddStructuredBody(pDocument);
}

void CqReportCDA::AddRecordTarget(tinyxml2::XMLElement* pDocument)
{
    tinyxml2::XMLElement* pRole = Add(Add(pDocument, "recordTarget"), "patientRole");
    Add(pRole, "id", {{"extension", PatientIdOrDefault()}, {"root", kVendorOid}});
    AddUnknownContact(pRole, true);
    tinyxml2::XMLElement* pPatient = Add(pRole, "patient");
    AddPersonName(pPatient, m_data.firstName, m_data.lastName);
    // Only nGender 2 gives "F"; any other value, unknown ones included, gives "M".
    Add(pPatient, "administrativeGenderCode",
        {{"code", m_data.nGender == 2 ? "F" : "M"}, {"codeSystem", "2.16.840.1.113883.5.1"}});
    // A birth date that is not a date is unknown rather than an empty time.
    if (m_data.birthDate.GetStatus() == COleDateTime::valid)
        Add(pPatient, "birthTime", {{"value", m_data.birthDate.Format("%Y%m%d")}});
    else
        Add(pPatient, "birthTime", {{"nullFlavor", "UNK"}});
    // The organization id falls back to "1" like the patient id, and an empty providerName gives
    // an empty name element.
    tinyxml2::XMLElement* pOrganization = Add(pRole, "providerOrganization");
    Add(pOrganization, "id", {{"extension", ProviderIdOrDefault()}, {"root", kVendorOid}});
    AddText(pOrganization, "name", m_data.providerName);
    AddUnknownContact(pOrganization, false);
}

void CqReportCDA::AddPatientAuthor(tinyxml2::XMLElement* pDocument)
{
    tinyxml2::XMLElement* pAuthor = Add(pDocument, "author");
    Add(pAuthor, "time", {{"value", m_data.startStamp}});
    tinyxml2::XMLElement* pAssigned = Add(pAuthor, "assignedAuthor");
    // This uses the raw patientId, not PatientIdOrDefault.
    Add(pAssigned, "id", {{"extension", m_data.patientId}, {"root", kVendorOid}});
    AddUnknownContact(pAssigned, true);
    AddPersonName(Add(pAssigned, "assignedPerson"), m_data.firstName, m_data.lastName);
}

void CqReportCDA::AddSoftwareAuthor(tinyxml2::XMLElement* pDocument)
{
    tinyxml2::XMLElement* pAuthor = Add(pDocument, "author");
    Add(pAuthor, "time", {{"value", m_data.startStamp}});
    tinyxml2::XMLElement* pAssigned = Add(pAuthor, "assignedAuthor");
    // The software author's id has a fixed extension under the vendor root.
    Add(pAssigned, "id", {{"extension", "0001"}, {"root", kVendorOid}});
    tinyxml2::XMLElement* pAddress = Add(pAssigned, "addr");
    AddText(pAddress, "streetAddressLine", std::string(T::kVendorStreet));
    AddText(pAddress, "city", std::string(T::kVendorCity));
    AddText(pAddress, "state", std::string(T::kVendorState));
    AddText(pAddress, "postalCode", std::string(T::kVendorPostalCode));
    AddText(pAddress, "country", std::string(T::kVendorCountry));
    Add(pAssigned, "telecom", {{"value", std::string(T::kVendorTelephone)}, {"use", "WP"}});
    AddText(Add(pAssigned, "assignedAuthoringDevice"), "softwareName", std::string(T::kSoftwareName));
}

void CqReportCDA::AddDataEnterer(tinyxml2::XMLElement* pDocument)
{
    tinyxml2::XMLElement* pEnterer = Add(pDocument, "dataEnterer");
    Add(pEnterer, "time", {{"value", m_data.startStamp}});
    tinyxml2::XMLElement* pEntity = Add(pEnterer, "assignedEntity");
    // The raw patientId is used here under a root different from the vendor root used by the other
    // ids.
    Add(pEntity, "id", {{"extension", m_data.patientId}, {"root", "2.16.840.1.113883.3.933"}});
    AddPersonName(Add(pEntity, "assignedPerson"), m_data.firstName, m_data.lastName);
}

void CqReportCDA::AddCustodian(tinyxml2::XMLElement* pDocument)
{
    tinyxml2::XMLElement* pOrganization =
        Add(Add(Add(pDocument, "custodian"), "assignedCustodian"), "representedCustodianOrganization");
    Add(pOrganization, "id", {{"extension", ProviderIdOrDefault()}, {"root", kVendorOid}});
    AddText(pOrganization, "name", m_data.providerName);
    AddUnknownContact(pOrganization, false);
}

void CqReportCDA::AddInformationRecipient(tinyxml2::XMLElement* pDocument)
{
    tinyxml2::XMLElement* pIntended = Add(Add(pDocument, "informationRecipient"), "intendedRecipient");
    // The id here is fixed. The name gets an empty given element and the provider name as family.
    Add(pIntended, "id", {{"extension", "4"}, {"root", "1.3.6.4.1.4.1.2835.2"}});
    AddUnknownContact(pIntended, true);
    AddPersonName(Add(pIntended, "informationRecipient"), std::string(), m_data.providerName);
}

void CqReportCDA::AddLegalAuthenticator(tinyxml2::XMLElement* pDocument)
{
    tinyxml2::XMLElement* pAuthenticator = Add(pDocument, "legalAuthenticator");
    Add(pAuthenticator, "time", {{"value", m_data.startStamp}});
    // The signature code is fixed at "X".
    Add(pAuthenticator, "signatureCode", {{"code", "X"}});
    tinyxml2::XMLElement* pEntity = Add(pAuthenticator, "assignedEntity");
    // The provider id, with its "1" fallback, sits under a root of its own.
    Add(pEntity, "id", {{"extension", ProviderIdOrDefault()}, {"root", "1.3.6.4.1.4.1.2835.1"}});
    AddUnknownContact(pEntity, true);
    AddPersonName(Add(pEntity, "assignedPerson"), std::string(), m_data.providerName);
}

void CqReportCDA::AddStructuredBody(tinyxml2::XMLElement* pDocument)
{
    // Sections are appended in this order. Later pruning removes only category components.
    tinyxml2::XMLElement* pBody = Add(Add(pDocument, "component"), "structuredBody");
    AddChiefComplaintSection(pBody);
    AddCategorySections(pBody);
    AddScaleSections(pBody);
    AddSkippedQuestionsSection(pBody);
    AddAdditionalCommentsSection(pBody);
}

void CqReportCDA::AddChiefComplaintSection(tinyxml2::XMLElement* pBody)
{
    tinyxml2::XMLElement* pSection =
        AddSection(pBody, nullptr, {{"code", "X-RFVCC"}, {"codeSystem", kLoinc}}, "Reason for Visit/Chief Complaint");
    // This section is always written, even when the complaint list is empty.
    AddText(pSection, "text", m_data.body.chiefComplaintList);
}

void CqReportCDA::AddCategorySections(tinyxml2::XMLElement* pBody)
{
    // Records each category section for pruning once the loop ends.
    struct Written {
        tinyxml2::XMLElement* pComponent;
        CqOID outline;
        bool bKeep;  // the section or one below it holds text
    };
    std::vector<Written> written;
    // The latest section at each depth: the only earlier sections whose
    // outline number can be a prefix of the current one, as outline numbers
    // only grow.
    std::vector<size_t> latestAtDepth;
    // The outline counter numbers sections by depth. Levels 0, 1, 1, 0 number as 1, 1.1, 1.2 and
    // 2.
    CqOID outline;
    int32_t nComplaint = 0;
    for (const CqCDACategory& category : m_data.body.categories) {
        // A negative level is treated as level 0, so depth is always at least 1.
        const int32_t nDepth = (category.nLevel < 0 ? 0 : category.nLevel) + 1;
        outline.SetComponentCount(nDepth, 0);
        outline.IncrementLastComponent();

        const std::string positive = WithTrailingBlank(category.positive);
        const std::string denied = WithTrailingBlank(category.denied);
        const std::string reported = WithTrailingBlank(category.reported);

        std::string title = category.title;
        std::string displayName = category.title;
        CqOID code = category.oid;
        // Each HPI title with the placeholder starts the next complaint. An HPI title without it
        // keeps the current number, which is 0 before the first such title. The code's 999
        // component takes the complaint number.
        if (category.bHPI) {
            if (title.find("#%d.") != std::string::npos)
                ++nComplaint;
            title = NumberComplaintTitle(title, nComplaint);
            displayName = title;
            code.ReplaceComponentValue(999, static_cast<uint32_t>(nComplaint));
        }
        tinyxml2::XMLElement* pComponent = nullptr;
        tinyxml2::XMLElement* pSection = AddSection(pBody, &pComponent,
                                                    {{"code", code.GetText()},
                                                     {"codeSystem", kVendorOid},
                                                     {"codeSystemName", std::string(T::kVendorCodeSystemName)},
                                                     {"displayName", displayName}},
                                                    title);
        // The text element is added even when all three texts are empty; such a section is deleted
        // later unless a section below it has text.
        tinyxml2::XMLElement* pText = Add(pSection, "text");
        // Positive text is bold, while denied and reported text are italic, each in its own
        // content element.
        if (!positive.empty())
            AddText(pText, "content", positive, {{"styleCode", "Bold"}});
        if (!denied.empty())
            AddText(pText, "content", denied, {{"styleCode", "Italics"}});
        if (!reported.empty())
            AddText(pText, "content", reported, {{"styleCode", "Italics"}});

        // Growing fills new depths with SIZE_MAX. Shrinking forgets deeper sections, which can no
        // longer enclose later ones.
        latestAtDepth.resize(static_cast<size_t>(nDepth), SIZE_MAX);
        written.push_back({pComponent, outline, false});
        latestAtDepth[static_cast<size_t>(nDepth) - 1] = written.size() - 1;
        // Finding entries are written only for a section with text. Every latest section whose
        // outline is a prefix of the current outline then gets bKeep.
        if (!positive.empty() || !denied.empty() || !reported.empty()) {
            AddFindingEntries(pSection, category);
            for (size_t index : latestAtDepth)
                if (index != SIZE_MAX && written[index].outline.IsPrefixOf(outline))
                    written[index].bKeep = true;
        }
    }
    // The first top-level section never stays.
    const CqOID first("1");
    // Deletion waits until the loop ends because a later, deeper section can still set bKeep.
    // DeleteChild removes the component along with its section and entries.
    for (const Written& w : written)
        if (!w.bKeep || w.outline == first)
            pBody->DeleteChild(w.pComponent);
}

void CqReportCDA::AddFindingEntries(tinyxml2::XMLElement* pSection, const CqCDACategory& category)
{
    for (const CqCDAFinding& finding : category.findings) {
        // negationInd is "true" for a denied finding and "false" otherwise.
        tinyxml2::XMLElement* pObservation =
            Add(Add(pSection, "entry"), "observation",
                {{"classCode", "OBS"}, {"moodCode", "EVN"}, {"negationInd", finding.bDenied ? "true" : "false"}});
        tinyxml2::XMLElement* pCode = Add(pObservation, "code",
                                          {{"code", "ZAZOROCode"},
                                           {"codeSystem", kVendorOid},
                                           {"codeSystemName", std::string(T::kVendorCodeSystemName)},
                                           {"displayName", "Finding"}});
        // The finding's own qualifiers come first, then one HPI or ROS qualifier; HPI takes
        // precedence when both flags are set.
        for (const CqCDAQualifier& qualifier : finding.qualifiers)
            AddQualifier(pCode, qualifier);
        if (category.bHPI)
            AddQualifier(pCode, kHpiQualifier);
        else if (category.bROS)
            AddQualifier(pCode, kRosQualifier);
        AddTranslations(pCode, finding);
    }
}

void CqReportCDA::AddQualifier(tinyxml2::XMLElement* pCode, const CqCDAQualifier& qualifier)
{
    // A qualifier with neither a name nor a value still produces an empty qualifier element. An
    // empty nameOid or valueOid becomes nullFlavor UNK through Add.
    tinyxml2::XMLElement* pQualifier = Add(pCode, "qualifier");
    if (qualifier.bHasName)
        Add(pQualifier, "name",
            {{"code", qualifier.nameOid}, {"codeSystem", kVendorOid}, {"displayName", qualifier.nameText}});
    if (qualifier.bHasValue)
        Add(pQualifier, "value",
            {{"code", qualifier.valueOid}, {"codeSystem", kVendorOid}, {"displayName", qualifier.valueText}});
}

void CqReportCDA::AddTranslations(tinyxml2::XMLElement* pCode, const CqCDAFinding& finding)
{
    // An nMedcinId of 0 means no such translation, and an empty icd9Code likewise skips the
    // ICD-9-CM translation.
    if (finding.nMedcinId != 0)
        Add(pCode, "translation",
            {{"code", vexa::FormatInt(finding.nMedcinId)},
             {"codeSystem", std::string(T::kMedcinOid)},
             {"codeSystemName", "MEDCIN"}});
    if (!finding.icd9Code.empty())
        Add(pCode, "translation",
            {{"code", finding.icd9Code},
             {"codeSystem", std::string(T::kIcd9CmOid)},
             {"codeSystemName", "ICD9CM"},
             {"displayName", finding.icd9Text}});
}

void CqReportCDA::AddScaleSections(tinyxml2::XMLElement* pBody)
{
    // With no scales, not even the heading section is written.
    if (m_data.body.scales.empty())
        return;
    // The heading section has no text, and each scale follows it as a sibling section rather than
    // a child.
    AddSection(pBody, nullptr, {{"code", "1.5"}, {"codeSystem", kVendorOid}, {"displayName", "Scales"}}, "Scales");
    for (const CqCDAScale& scale : m_data.body.scales) {
        tinyxml2::XMLElement* pSection =
            AddSection(pBody, nullptr, {{"code", scale.oid}, {"codeSystem", kVendorOid}}, scale.name);
        tinyxml2::XMLElement* pText = Add(pSection, "text");
        AddText(pText, "content", scale.description, {{"styleCode", "ScaleDescription"}});
        Add(pText, "paragraph");
        AddText(pText, "content", "Patient score: ", {{"styleCode", "Bold ScalePatientScoreLabel"}});
        // A percent sign is added for percent-of-maximum scores, so "75" becomes "75%".
        AddText(pText, "content", scale.scoreText + (scale.bPercentOfMaximum ? "%" : ""),
                {{"styleCode", "Bold ScalePatientScore"}});
        AddText(pText, "content", " - " + scale.interpretation, {{"styleCode", "Bold ScalePatientScoreDescription"}});
        Add(pText, "paragraph");
        AddText(pText, "content", "Scoring Key and Interpretation: ", {{"styleCode", "ScaleScoringKeyLabel"}});
        Add(pText, "paragraph");
        for (const CqCDAScaleBand& band : scale.bands) {
            // A band from 0 to 10 with text "Mild" prints as "  0 -  10 : Mild".
            AddText(pText, "content", FormatBound(band.nLower) + " - " + FormatBound(band.nUpper) + " : " + band.text,
                    {{"styleCode", "ScaleScoringLegend"}});
            Add(pText, "paragraph");
        }
        AddText(pText, "content", scale.reference, {{"styleCode", "Italics ScaleReference"}});
        Add(pText, "paragraph");
    }
}

void CqReportCDA::AddSkippedQuestionsSection(tinyxml2::XMLElement* pBody)
{
    // The section is written only when at least one question was skipped, with one italic content
    // and paragraph per question.
    if (m_data.body.skippedQuestions.empty())
        return;
    tinyxml2::XMLElement* pSection =
        AddSection(pBody, nullptr, {{"code", "10164-2"}, {"codeSystem", kLoinc}}, "Skipped Questions");
    tinyxml2::XMLElement* pText = Add(pSection, "text");
    for (const std::string& question : m_data.body.skippedQuestions) {
        AddText(pText, "content", question, {{"styleCode", "Italics"}});
        Add(pText, "paragraph");
    }
}

void CqReportCDA::AddAdditionalCommentsSection(tinyxml2::XMLElement* pBody)
{
    // With no comments, no section is written; otherwise the whole text goes into one italic
    // content element.
    if (m_data.body.additionalComments.empty())
        return;
    tinyxml2::XMLElement* pSection =
        AddSection(pBody, nullptr, {{"code", "1.0.1"}, {"codeSystem", kVendorOid}}, "Additional Comments");
    AddText(Add(pSection, "text"), "content", m_data.body.additionalComments, {{"styleCode", "Italics"}});
}
