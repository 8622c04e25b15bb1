/*
 * Builds the Kelvara JSON export of one report. Write takes the report's data and the export
 * environment, reads the clock once into m_now, then writes "ReportInfo", "Patient", "Provider"
 * and "Encounter" in that order. A fixed sequence of sections fills the encounter's vendor object;
 * several are handled by helper classes that read this writer's data, lists, placeholder values,
 * clock and GUIDs. m_pData and m_pEnvironment are set only during Write, so NewGuid and
 * PlaceholderValues work only inside it. A thread-local depth counter makes any report nested
 * inside a running export produce empty text.
 */
#include "exports/ehr/CqReportKelvaraJson.h"

#include "exports/CqExportEnvironment.h"
#include "exports/ehr/CqKelvaraComments.h"
#include "exports/ehr/CqKelvaraDhpi.h"
#include "exports/ehr/CqKelvaraFindings.h"
#include "exports/ehr/CqKelvaraScaleResults.h"
#include "exports/ehr/CqKelvaraVendorObjects.h"
#include "kelvara/CqKelvaraRows.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportPatient.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqUtility.h"

IMPLEMENT_SERIAL(CqReportKelvaraJson, CObject, 1)

const char* const CqReportKelvaraJson::kDefaultObjectName = "Kelvara";
const char* const CqReportKelvaraJson::kHopiCommentsTable = "[KVProd].[dbo].[hpi_comments_]";

namespace {

// Nesting depth of exports on this thread: a nested report that reaches
// this export again ends there.
thread_local int t_nKelvaraDepth = 0;

// Raises the depth for the life of one Write and lowers it on every exit, an exception included,
// so IsWriting is true exactly while a Write runs on this thread.
class KelvaraDepthScope {
public:
    KelvaraDepthScope() { ++t_nKelvaraDepth; }
    ~KelvaraDepthScope() { --t_nKelvaraDepth; }
    KelvaraDepthScope(const KelvaraDepthScope&) = delete;
    KelvaraDepthScope& operator=(const KelvaraDepthScope&) = delete;
};

// The key and the new, empty object are added as a pair, and the object is returned for the caller
// to fill.
CqJsonObject* AddKelvaraObject(CqJsonObject& parent, const std::string& key)
{
    auto* p = new CqJsonObject;
    parent.AddKey(key);
    parent.AddValue(p);
    return p;
}

// A context string member as plain text (escapes decoded).
std::string KelvaraContextText(const CqJsonObject* pContext, const std::string& key)
{
    // A null context gives empty text, so a missing custom-data document yields empty members
    // rather than a failure.
    return pContext == nullptr ? std::string() : vexa::JsonUnescapeText(pContext->GetString(key));
}

// Cuts text to at most nMax UTF-8 characters by counting only lead bytes; continuation bytes
// (10xxxxxx) stay with their character. For example, "héllo" with nMax 2 counts h and é, skips é's
// second byte, and at "l" finds the count at 2, so it returns the three bytes of "hé".
std::string CutToCharacters(const std::string& text, size_t nMax)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (count == nMax)
            return text.substr(0, i);
        ++count;
    }
    return text;
}

}  // namespace

CqReportKelvaraJson::CqReportKelvaraJson()
{
    // Reset gives the default options: every optional section included and the vendor object named
    // "Kelvara".
    Reset();
}

CqReportKelvaraJson::CqReportKelvaraJson(const CqReportKelvaraJson& other) : CObject()
{
    // Only the options come from the other writer; everything else starts as Reset and default
    // construction leave it.
    Reset();
    CopyOptions(other);
}

CqReportKelvaraJson::~CqReportKelvaraJson() = default;

CqReportKelvaraJson& CqReportKelvaraJson::operator=(const CqReportKelvaraJson& other)
{
    // Self-assignment is skipped; the working state of this writer is kept either way.
    if (this != &other)
        CopyOptions(other);
    return *this;
}

void CqReportKelvaraJson::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(1);
    } else {
        // The version that is read is not used; only the number 1 is ever stored.
        int32_t nVersion = 0;
        ar >> nVersion;
    }
}

void CqReportKelvaraJson::Reset()
{
    m_pData = nullptr;
    m_pEnvironment = nullptr;
    m_doc.Clear();
    m_docContext.Clear();
    m_bOutputIds = false;
    m_bGenericTemplate = false;
    m_strGenericTemplate.clear();
    m_strNamespace.clear();
    m_mapTableToObjectName.clear();
    // The HOPI comments table is always mapped to "HOPI_Notes"; RegisterTemplateForTable looks
    // tables up in this map.
    m_mapTableToObjectName[kHopiCommentsTable] = "HOPI_Notes";
    m_bIncludeSoapTemplate = m_bIncludeDocgenHopi = m_bIncludeComplaintsHopi = m_bIncludeMasterIntake =
        m_bIncludeTemplateAudit = true;
    m_strEncounterObjectName = kDefaultObjectName;
    m_arrHopiUpdateFindings.SetOwnsElements(true);
}

void CqReportKelvaraJson::CopyOptions(const CqReportKelvaraJson& other)
{
    // The generic-template flag and name, the table map and the id output flag are not copied.
    m_bIncludeSoapTemplate = other.m_bIncludeSoapTemplate;
    m_bIncludeDocgenHopi = other.m_bIncludeDocgenHopi;
    m_bIncludeComplaintsHopi = other.m_bIncludeComplaintsHopi;
    m_bIncludeMasterIntake = other.m_bIncludeMasterIntake;
    m_bIncludeTemplateAudit = other.m_bIncludeTemplateAudit;
    m_strEncounterObjectName = other.m_strEncounterObjectName;
    m_strNamespace = other.m_strNamespace;
}

bool CqReportKelvaraJson::IsWriting()
{
    return t_nKelvaraDepth > 0;
}

void CqReportKelvaraJson::WriteReport(CqReport& report)
{
    // A report reached while an export is already running on this thread gets empty text instead
    // of a second export.
    if (IsWriting()) {
        report.SetReport(std::string());
        return;
    }
    const CqKelvaraJsonData data = CqKelvaraJsonData::FromReport(report);
    report.SetReport(Write(data, CqExportEnvironment::Current()));
}

std::string CqReportKelvaraJson::NewGuid() const
{
    const std::string text = m_pEnvironment->CreateGuidText();
    // Braces are removed only as a pair at both ends, e.g. "{ab}" gives "ab" while "{ab" comes
    // back unchanged. m_pEnvironment must be set, so this works only inside Write.
    return text.size() >= 2 && text.front() == '{' && text.back() == '}' ? text.substr(1, text.size() - 2) : text;
}

CqKelvaraPlaceholderValues CqReportKelvaraJson::PlaceholderValues() const
{
    // The GUID lambda captures this, so the values may be used only while the writer lives and
    // m_pData is set.
    return {m_pData->enterpriseId, m_pData->practiceId, m_pData->personId, m_pData->patient.GetAgePhrase(),
            [this] { return NewGuid(); }};
}

std::string CqReportKelvaraJson::Write(const CqKelvaraJsonData& data, const CqExportEnvironment& environment)
{
    KelvaraDepthScope depth;
    m_pData = &data;
    m_pEnvironment = &environment;
    int32_t nMillisecond = 0;
    // m_now is read once here; the milliseconds are not used.
    m_now = environment.GetLocalTime(nMillisecond);
    m_bOutputIds = data.bDebugOutputIds;
    m_strNamespace = data.encounterNamespace;
    m_mapCodeProperties = data.codeProperties;
    m_arrTemplateNames = data.templateNames;
    m_arrChiefComplaints = data.chiefComplaints;
    m_arrFollowups = data.followups;
    // Complaints of an earlier document never reach this one.
    m_arrDhpiComplaints.clear();
    m_arrDhpiReasons.clear();
    m_arrDhpiSpecialties.clear();
    m_arrHopiUpdateFindings.RemoveAll();
    m_doc.Clear();
    CqJsonObject& root = *m_doc.GetRoot();
    // Context data is loaded before any section, because the report info and the vendor object
    // read from it.
    LoadContextData();
    WriteReportInfo(root);
    WritePatient(root);
    WriteProvider(root);
    WriteEncounter(root);
    // Findings are renumbered only after every section has appended its entries, including the
    // late scale, comment and group-visit entries.
    CqKelvaraRows::RenumberFindings(&root);
    std::string text = m_doc.ToString();
    // Cleared after the text is built, since the data and the environment belong to the caller.
    m_pData = nullptr;
    m_pEnvironment = nullptr;
    return text;
}

void CqReportKelvaraJson::LoadContextData()
{
    m_docContext.Clear();
    // A malformed text leaves what could be read; the reader never throws.
    if (!m_pData->customData.empty())
        CqJsonParser().Parse(m_pData->customData, &m_docContext);
    // A parse that built no root object is cleared again, so nothing partial remains in the
    // context document.
    if (m_docContext.GetRoot() == nullptr)
        m_docContext.Clear();
}

void CqReportKelvaraJson::WriteReportInfo(CqJsonObject& root)
{
    CqJsonObject* p = AddKelvaraObject(root, "ReportInfo");
    p->AddString("Version", "1");
    p->AddString("CultureName", m_pData->cultureName.empty() ? std::string("en-US") : m_pData->cultureName);
    p->AddString("CreatedDate", CqUtility::FormatDateTimeWithBias(Now(), m_pEnvironment->GetTimeZoneBias()));
    p->AddString("OriginalFilename", KelvaraContextText(GetContext(), "OriginalFilename"));
}

void CqReportKelvaraJson::WritePatient(CqJsonObject& root)
{
    const CqUser& patient = m_pData->patient;
    CqJsonObject* p = AddKelvaraObject(root, "Patient");
    p->AddString("FirstName", patient.GetFirstName());
    p->AddString("MiddleName", patient.GetMiddleName());
    p->AddString("LastName", patient.GetLastName());
    // The format knows two genders: everything but male is written female.
    p->AddString("Gender", m_pData->nGender == 1 ? "male" : "female");
    // The format requires a date: a patient without one is given today's.
    const COleDateTime birth = m_pData->birthDate.GetStatus() == COleDateTime::valid ? m_pData->birthDate : Now();
    // bValid is false only when the substituted clock value is invalid as well; the date parts are
    // then written as -1.
    const bool bValid = birth.GetStatus() == COleDateTime::valid;
    CqJsonObject* pBirth = AddKelvaraObject(*p, "DateOfBirth");
    pBirth->AddInt("Year", bValid ? birth.GetYear() : -1);
    pBirth->AddInt("Month", bValid ? birth.GetMonth() : -1);
    pBirth->AddInt("Day", bValid ? birth.GetDay() : -1);
    int32_t years = -1;
    int32_t months = -1;
    // The age uses the raw birth date, not today's substitute; a value still negative afterwards
    // is written as 0.
    FormatAgeText(m_pData->startTime, m_pData->birthDate, years, months);
    CqJsonObject* pAge = AddKelvaraObject(*p, "Age");
    pAge->AddInt("Years", years < 0 ? 0 : years);
    pAge->AddInt("Months", months < 0 ? 0 : months);
    p->AddString("PatientId", patient.GetPatientId());
    p->AddString("SSN", patient.GetSSN());
    AddKelvaraObject(*p, "Employer")->AddString("Name", m_pData->employerName);
}

void CqReportKelvaraJson::WriteProvider(CqJsonObject& root)
{
    CqJsonObject* p = AddKelvaraObject(root, "Provider");
    p->AddString("Name", m_pData->providerName);
    p->AddString("Location", m_pData->providerLocation);
    p->AddString("ProviderId", m_pData->providerId);
    CqJsonArray* pSpecialties = p->AddArray("MedicalSpecialties");
    for (const CqKelvaraSpeciality& s : m_pData->specialities) {
        auto* pSpecialty = new CqJsonObject;
        pSpecialties->Add(pSpecialty);
        pSpecialty->AddString("Name", s.name);
        pSpecialty->AddString("Abbreviation", s.abbreviation);
        pSpecialty->AddString("Group", s.group);
    }
}

void CqReportKelvaraJson::WriteEncounter(CqJsonObject& root)
{
    CqJsonObject* p = AddKelvaraObject(root, "Encounter");
    std::string id = m_pData->patientGuid;
    // Both braces are erased wherever they occur, e.g. "{a-b}" gives "a-b".
    std::erase(id, '{');
    std::erase(id, '}');
    p->AddString("CvlEncounterId", id);
    p->AddString("CvlEncounterStartDate",
                 CqUtility::FormatDateTimeWithBias(m_pData->startTime, m_pEnvironment->GetTimeZoneBias()));
    WriteQuestionnaires(*p);
    WriteVendorObject(*p);
}

void CqReportKelvaraJson::WriteQuestionnaires(CqJsonObject& encounter)
{
    CqJsonArray* pList = encounter.AddArray("Questionnaires");
    for (const CqKelvaraComplaint& c : m_pData->complaints) {
        // The complaint's text wins over its name; a complaint with both empty is skipped.
        const std::string& name = !c.text.empty() ? c.text : c.name;
        if (name.empty())
            continue;
        auto* p = new CqJsonObject;
        pList->Add(p);
        p->AddString("Name", name);
    }
}

void CqReportKelvaraJson::WriteVendorObject(CqJsonObject& encounter)
{
    CqJsonObject& vendor = *AddKelvaraObject(encounter, m_strEncounterObjectName);
    vendor.AddString("EnterpriseId", m_pData->enterpriseId);
    vendor.AddString("PracticeId", m_pData->practiceId);
    vendor.AddString("PersonId", m_pData->personId);
    vendor.AddString("PersonNumber", m_pData->personNumber);
    vendor.AddString("EncounterId", m_pData->ehrEncounterId);
    const CqJsonObject* pContext = GetContext();
    // Context members that are missing become empty strings, and missing booleans become false.
    for (const char* key : {"AppointmentId", "AppointmentStartDateTime"})
        vendor.AddString(key, KelvaraContextText(pContext, key));
    for (const char* key : {"AutoGenerateEncounter", "AutoSendToChart"})
        vendor.AddBool(key, pContext != nullptr && pContext->GetBool(key));
    for (const char* key :
         {"ProviderFirstName", "ProviderMiddleName", "ProviderLastName", "LocationName", "CreatedByLoginId"})
        vendor.AddString(key, KelvaraContextText(pContext, key));

    // Templates are prepared before any template, intake or findings section below uses them.
    m_templates.PrepareEncounterTemplates();
    WriteTemplateNames(vendor);
    if (m_bIncludeMasterIntake)
        m_intake.WriteMasterIntake(vendor);
    if (m_bIncludeSoapTemplate)
        m_intake.WriteSoapTemplate(vendor);
    if (m_bIncludeTemplateAudit)
        WriteTemplateAudit(vendor);
    m_intake.WriteReasonForVisit(vendor);
    if (m_bIncludeDocgenHopi)
        m_intake.WriteDocgenHopi(vendor);
    if (m_bIncludeComplaintsHopi)
        m_intake.WriteComplaintsHopi(vendor);
    // Generic findings take the place of both the mapped findings and the chief-complaint
    // commands.
    if (m_bGenericTemplate) {
        WriteGenericFindings(vendor);
    } else {
        WriteMappedFindings(vendor);
        WriteChiefComplaintCommands(vendor);
    }
    // ApplyKelvaraObjects runs after all sections, so its assignments override what they wrote.
    // WriteGroupVisitTotal runs last, so it sums every entry already in "Findings".
    WriteScaleResults(vendor);
    m_templates.WriteQuestionSetGenericHpi(&vendor);
    WriteEncounterComments(vendor);
    WriteDhpiComments(vendor);
    WriteDocument(vendor);
    ApplyKelvaraObjects(vendor);
    WriteGroupVisitTotal(vendor);
}

void CqReportKelvaraJson::WriteTemplateNames(CqJsonObject& vendor)
{
    CqJsonArray* p = vendor.AddArray("TemplateNames");
    // "*Intake" in any letter case is left out, and the other names are escaped.
    for (const std::string& name : m_arrTemplateNames)
        if (!vexa::EqualsNoCase(name, "*Intake"))
            p->Add(new CqJsonString(vexa::JsonEscapeText(name)));
}

void CqReportKelvaraJson::WriteTemplateAudit(CqJsonObject& vendor)
{
    // The "template_audit" object is written even with no template names; "Templates" is added
    // only when there is at least one.
    CqJsonObject* pAudit = AddKelvaraObject(vendor, "template_audit");
    if (m_arrTemplateNames.empty())
        return;
    CqJsonArray* pTemplates = pAudit->AddArray("Templates");
    auto add = [pTemplates](const std::string& name, const std::string& parent) {
        auto* p = new CqJsonObject;
        pTemplates->Add(p);
        p->AddString("TemplateName", name);
        p->AddString("TemplateParentName", parent);
    };
    // The first entry depends only on whether the first template name is "*Intake". For example,
    // names "*Intake", "A" give "fts_intake" with an empty parent, then "A" under "fts_soap".
    add(vexa::EqualsNoCase(m_arrTemplateNames.front(), "*Intake") ? "fts_intake" : "fts_soap", "");
    for (const std::string& name : m_arrTemplateNames)
        if (!vexa::EqualsNoCase(name, "*Intake"))
            add(name, "fts_soap");
}

void CqReportKelvaraJson::WriteDocument(CqJsonObject& vendor)
{
    CqJsonObject* p = AddKelvaraObject(vendor, "Document");
    p->AddString("AppCreatedBy", "CVL");
    const std::string suffix = " (CVL)";
    const std::string first = m_arrChiefComplaints.empty() ? std::string() : m_arrChiefComplaints.front();
    // The first chief complaint is cut to 40 − 6 = 34 characters before the six-character suffix
    // is added, so the description stays within 40 characters; with no complaint, a fixed text is
    // used.
    p->AddString("Description",
                 first.empty() ? std::string("Corvalis") : CutToCharacters(first, 40 - suffix.size()) + suffix);
    const CqJsonObject* pDocument1 = GetContext() == nullptr ? nullptr : GetContext()->GetObject("Document1");
    const std::string type = KelvaraContextText(pDocument1, "OutputFileType");
    const bool bRtf = vexa::EqualsNoCase(type, "RTF");
    // "RTF" asks the nested report for "rtf", and "RTFColumn" asks for "RTFColumn"; without a
    // nested-report callback the data is empty.
    if (bRtf || vexa::EqualsNoCase(type, "RTFColumn")) {
        const std::string nestedType = bRtf ? "rtf" : "RTFColumn";
        const std::string rtf = m_pData->createNestedReport ? m_pData->createNestedReport(nestedType) : std::string();
        p->AddString("FileFormat", "RTF");
        p->AddString("FileExtension", "doc");
        p->AddString("Data", rtf);
    } else {
        // Any other output type, or none, is written as PDF with empty data.
        p->AddString("FileFormat", "PDF");
        p->AddString("FileExtension", "pdf");
        p->AddString("Data", "");
    }
}

void CqReportKelvaraJson::WriteGenericFindings(CqJsonObject& vendor)
{
    // Each of these sections gets a fresh helper bound to this writer.
    CqKelvaraFindings(*this).WriteGenericFindings(vendor);
}
void CqReportKelvaraJson::WriteMappedFindings(CqJsonObject& vendor)
{
    CqKelvaraFindings(*this).WriteMappedFindings(vendor);
}
void CqReportKelvaraJson::WriteChiefComplaintCommands(CqJsonObject& vendor)
{
    // The DHPI lists and HOPI update findings are this writer's own, so chief-complaint commands
    // add to the same lists that the DHPI comment section reads later.
    CqKelvaraDhpi::WriteChiefComplaintCommands(&vendor, DhpiLists(), m_arrHopiUpdateFindings, PlaceholderValues(),
                                               [this] { return NewGuid(); });
}
void CqReportKelvaraJson::WriteScaleResults(CqJsonObject& vendor)
{
    CqKelvaraScaleResults::Write(
        vendor, *m_pData, [this] { return Now(); }, [this] { return NewGuid(); });
}
void CqReportKelvaraJson::WriteEncounterComments(CqJsonObject& vendor)
{
    // The comments see the DHPI complaints collected by the findings and chief-complaint sections
    // that ran before them.
    CqKelvaraComments::WriteEncounterComments(&vendor, *m_pData, m_arrDhpiComplaints);
}
void CqReportKelvaraJson::WriteDhpiComments(CqJsonObject& vendor)
{
    // "{DATE}" is filled with Now in "%Y%m%d", the same form ApplyValuePlaceholders uses.
    CqKelvaraComments::WriteDhpiComments(&vendor, *m_pData, DhpiLists(), PlaceholderValues(), Now().Format("%Y%m%d"));
}
void CqReportKelvaraJson::ApplyKelvaraObjects(CqJsonObject& vendor)
{
    CqKelvaraVendorObjects::ApplyKelvaraObjects(&vendor, *m_pData);
}
void CqReportKelvaraJson::WriteGroupVisitTotal(CqJsonObject& vendor)
{
    CqKelvaraVendorObjects::WriteGroupVisitTotal(&vendor, m_arrTemplateNames);
}
