/*
 * Holds what a question set contributes to a Kelvara encounter and keeps these records in a map
 * keyed by question-set id. ParseDescription finds the vendor JSON inside a question set's
 * description and builds a record from its Kelvara object. AddQSet stores that record under the
 * set's id and frees a replaced record only when no other id still points to it. Serialize writes
 * a version number first; loading reads into a temporary and copies the result across at the end.
 */
#include "kelvara/CqKelvaraEncounterInfo.h"

#include <exception>

#include "platform/CArchive.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"
#include "model/CqQSet.h"
#include "terminology/CqTermArray.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqKelvaraEncounterInfo, CObject, CqKelvaraEncounterInfo::kVersion)
IMPLEMENT_SERIAL(CqMapQSetIdToKelvaraEncounterInfoPtr, CObject, CqMapQSetIdToKelvaraEncounterInfoPtr::kVersion)

CqKelvaraEncounterInfo::CqKelvaraEncounterInfo(const std::string& templateName, const std::string& chiefComplaint,
                                               bool bFollowup, const std::string& reportData)
    : m_strTemplateName(templateName),
      m_strChiefComplaint(vexa::Trim(chiefComplaint)),
      m_bFollowup(bFollowup),
      m_strReportData(reportData)
{
}

CqKelvaraEncounterInfo::CqKelvaraEncounterInfo(const CqKelvaraEncounterInfo& other) : CObject()
{
    CopyFrom(other);
}

CqKelvaraEncounterInfo& CqKelvaraEncounterInfo::operator=(const CqKelvaraEncounterInfo& other)
{
    if (&other != this)
        CopyFrom(other);
    return *this;
}

void CqKelvaraEncounterInfo::Clear()
{
    // Copying from a default-constructed record empties every string and clears the follow-up
    // flag.
    CopyFrom(CqKelvaraEncounterInfo());
}

void CqKelvaraEncounterInfo::CopyFrom(const CqKelvaraEncounterInfo& other)
{
    m_strTemplateName = other.m_strTemplateName;
    m_strChiefComplaint = other.m_strChiefComplaint;
    m_bFollowup = other.m_bFollowup;
    m_strReportData = other.m_strReportData;
}

void CqKelvaraEncounterInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version goes first and the flag is written as a 32-bit 0 or 1.
        ar << kVersion << m_strTemplateName << m_strChiefComplaint << static_cast<uint32_t>(m_bFollowup ? 1 : 0)
           << m_strReportData;
        return;
    }
    const uint32_t nVersion = CqTermArchive::ReadVersion(ar);
    // Any version outside 1 to kVersion is refused before further fields are read.
    if (nVersion < 1 || nVersion > kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Fields are read into a temporary, so this record keeps its old values if a read throws
    // partway through.
    CqKelvaraEncounterInfo info;
    uint32_t nFollowup = 0;
    ar >> info.m_strTemplateName >> info.m_strChiefComplaint >> nFollowup;
    // Version-1 records have no report data, which then stays empty.
    if (nVersion >= 2)
        ar >> info.m_strReportData;
    // Trimmed again on load, so the stored complaint keeps the trimmed form whatever the file
    // holds.
    info.m_strChiefComplaint = vexa::Trim(info.m_strChiefComplaint);
    info.m_bFollowup = nFollowup != 0;
    CopyFrom(info);
}

// ---------------------------------------------------------------------------

CqMapQSetIdToKelvaraEncounterInfoPtr::CqMapQSetIdToKelvaraEncounterInfoPtr() = default;
CqMapQSetIdToKelvaraEncounterInfoPtr::~CqMapQSetIdToKelvaraEncounterInfoPtr() = default;

std::string CqMapQSetIdToKelvaraEncounterInfoPtr::ExtractVendorJson(const std::string& description)
{
    // The match is case-sensitive and exact. For "Pain {\"Kelvara\":{...}}" the result starts at
    // the brace and runs to the end of the description, trailing text included.
    const size_t pos = description.find("{\"Kelvara\":");
    return pos == std::string::npos ? std::string() : description.substr(pos);
}

CqKelvaraEncounterInfo* CqMapQSetIdToKelvaraEncounterInfoPtr::ParseDescription(const std::string& description)
{
    const std::string vendor = ExtractVendorJson(description);
    if (vendor.empty())
        return nullptr;
    try {
        CqJsonDocument doc;
        CqJsonParser parser;
        parser.Parse(vendor, &doc);
        const CqJsonObject* pRoot = doc.GetRoot();
        // A missing root or missing Kelvara object means no information, not an error.
        const CqJsonObject* pKelvara = pRoot == nullptr ? nullptr : pRoot->GetObject("Kelvara");
        if (pKelvara == nullptr)
            return nullptr;
        const std::string templateName = vexa::Trim(pKelvara->GetString("TemplateName"));
        const std::string chiefComplaint = vexa::Trim(pKelvara->GetString("ChiefComplaint"));
        const bool bFollowup = pKelvara->GetBool("Followup");
        const bool bReportData = pKelvara->GetObject("ReportData") != nullptr;
        // A record needs a template name, a chief complaint or a ReportData object; a Followup
        // value on its own yields null.
        if (templateName.empty() && chiefComplaint.empty() && !bReportData)
            return nullptr;
        // The report data kept is the whole vendor JSON from the extracted position, not only the
        // ReportData object.
        return new CqKelvaraEncounterInfo(templateName, chiefComplaint, bFollowup, vendor);
    } catch (const std::exception&) {
        // A description that is not valid JSON simply has no information.
        return nullptr;
    }
}

CqKelvaraEncounterInfo* CqMapQSetIdToKelvaraEncounterInfoPtr::ParseEncounterInfo(const CqQSet* pQSet)
{
    return pQSet == nullptr ? nullptr : ParseDescription(pQSet->GetDescription());
}

void CqMapQSetIdToKelvaraEncounterInfoPtr::AddQSet(const CqQSet* pQSet)
{
    CqKelvaraEncounterInfo* pInfo = ParseEncounterInfo(pQSet);
    if (pInfo == nullptr)
        return;
    CqKelvaraEncounterInfo* pOld = nullptr;
    // Freeing the old record happens only when the map owns its values and the old record is not
    // the new one.
    if (Lookup(pQSet->GetId(), pOld) && pOld != pInfo && GetOwnsValues()) {
        // The same information may stand under another id too.
        bool bShared = false;
        // Scans every entry to see whether another id points to the same record; freeing it then
        // would leave that entry dangling.
        ForEach([&](const int32_t& id, CqKelvaraEncounterInfo* const& p) {
            bShared = bShared || (p == pOld && id != pQSet->GetId());
        });
        if (!bShared)
            delete pOld;
    }
    // SetAt replaces any record already under this id.
    SetAt(pQSet->GetId(), pInfo);
}

CqKelvaraEncounterInfo* CqMapQSetIdToKelvaraEncounterInfoPtr::LookupInfo(int32_t idQSet) const
{
    CqKelvaraEncounterInfo* p = nullptr;
    // Lookup leaves p null on a miss, and the ternary also returns null then.
    return Lookup(idQSet, p) ? p : nullptr;
}
