/*
 * Converts the encounter id, the encounter settings and the e-visit status between their objects,
 * the caller's fixed-size API records and archives. FromInfo and ToInfo start by checking the
 * record with CheckRecord, which uses each type's own null and size error codes. ToInfo then
 * zeroes the record, sets cbSize and copies texts into their fields, bounded by each field's size.
 * Serialize writes a version word first. On load, an unknown version stops the read, and fields
 * are assigned only after all their reads have finished.
 */
#include "interview/CqEncounterRecords.h"

#include <cstring>

#include "platform/CArchive.h"
#include "services/CqGUID.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"
#include "interview/VexaRecordText.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqEncounterId, CObject, CqEncounterId::kVersion)
IMPLEMENT_SERIAL(CqEncounterSettings, CObject, CqEncounterSettings::kVersion)
IMPLEMENT_SERIAL(CqEvisitStatus, CObject, 1)

namespace {

template <class Info>
void ZeroRecord(Info* pInfo)
{
    // Zeroing clears the caller's old contents, including text tails and padding, and also clears
    // cbSize, so the next line sets it again to the record's own size.
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
}

}  // namespace

// --- CqEncounterId ----------------------------------------------------------

CqEncounterId& CqEncounterId::operator=(const CqEncounterId& other)
{
    if (this != &other) {
        m_strDomain = other.m_strDomain;
        m_strEncounterId = other.m_strEncounterId;
    }
    return *this;
}

CqEncounterId::~CqEncounterId() = default;

std::string CqEncounterId::GetKeyText() const
{
    // With domain "Clinic" and id "AB12" the key is "clinic/ab12". Lower case makes keys agree
    // with the case-insensitive operator==.
    return vexa::MakeLower(m_strDomain.empty() ? m_strEncounterId : m_strDomain + "/" + m_strEncounterId);
}

bool CqEncounterId::operator==(const CqEncounterId& other) const
{
    return vexa::EqualsNoCase(m_strDomain, other.m_strDomain) &&
           vexa::EqualsNoCase(m_strEncounterId, other.m_strEncounterId);
}

bool CqEncounterId::FromInfo(const QEncounterIdInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_ENCOUNTER_ID_NULL, VEXA_ERC_ENCOUNTER_ID_SIZE, status))
        return false;
    // Trimming lets a padded field from the caller match the same id given without padding.
    m_strDomain = vexa::Trim(VexaRecordText(pInfo->szDomain));
    m_strEncounterId = vexa::Trim(VexaRecordText(pInfo->szEncounterId));
    return true;
}

bool CqEncounterId::ToInfo(QEncounterIdInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_ENCOUNTER_ID_NULL, VEXA_ERC_ENCOUNTER_ID_SIZE, status))
        return false;
    // A shorter new text leaves no tail of the old one, because the whole record was zeroed first.
    ZeroRecord(pInfo);
    vexa::CopyToField(pInfo->szDomain, sizeof pInfo->szDomain, m_strDomain);
    vexa::CopyToField(pInfo->szEncounterId, sizeof pInfo->szEncounterId, m_strEncounterId);
    return true;
}

void CqEncounterId::NewEncounterId()
{
    // Only the id is replaced; the domain stays as it was.
    m_strEncounterId = CqGUID(true).GetString();
}

void CqEncounterId::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_strDomain << m_strEncounterId;
        return;
    }
    uint32_t version = 0;
    ar >> version;
    // An unknown version leaves both the domain and the id unchanged.
    if (version != kVersion)
        return;
    std::string domain, id;
    ar >> domain >> id;
    m_strDomain = std::move(domain);
    m_strEncounterId = std::move(id);
}

// --- CqEncounterSettings ----------------------------------------------------

CqEncounterSettings::CqEncounterSettings(const CqEncounterSettings& other) : CObject()
{
    // Delegates to Copy, so the copy constructor and assignment share one list of fields.
    Copy(other);
}

CqEncounterSettings& CqEncounterSettings::operator=(const CqEncounterSettings& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CqEncounterSettings::~CqEncounterSettings() = default;

void CqEncounterSettings::Clear()
{
    m_bQuestionFormModeOn = false;
    m_bQuestionFormConvertGridsToGroupsOn = false;
    // The bias goes back to kDefaultBias (300), not to zero.
    m_nPatientTimezoneBias = kDefaultBias;
    m_strCultureName.clear();
    m_namespace.Clear();
    m_strText.clear();
}

void CqEncounterSettings::Copy(const CqEncounterSettings& other)
{
    m_bQuestionFormModeOn = other.m_bQuestionFormModeOn;
    m_bQuestionFormConvertGridsToGroupsOn = other.m_bQuestionFormConvertGridsToGroupsOn;
    m_nPatientTimezoneBias = other.m_nPatientTimezoneBias;
    m_strCultureName = other.m_strCultureName;
    m_namespace = other.m_namespace;
    m_strText = other.m_strText;
}

bool CqEncounterSettings::FromInfo(const QEncounterSettingsInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_ENCOUNTER_SETTINGS_NULL, VEXA_ERC_ENCOUNTER_SETTINGS_SIZE, status))
        return false;
    m_bQuestionFormModeOn = pInfo->bQuestionFormMode != 0;
    m_bQuestionFormConvertGridsToGroupsOn = pInfo->bGridsAsGroups != 0;
    // A bias of 2000 is ignored and the current value is kept, while -1440 and 1440 are both
    // taken.
    if (pInfo->lTimeZoneBias >= -kMaxBias && pInfo->lTimeZoneBias <= kMaxBias)
        m_nPatientTimezoneBias = pInfo->lTimeZoneBias;
    m_strCultureName = VexaRecordText(pInfo->szCulture);
    // The parts are listed in namespace part order, root at index 0 through provider at index 6.
    // ToInfo's fields array must use the same order.
    const std::string parts[CqQSetNamespace::kPartCount] = {
        VexaRecordText(pInfo->szRoot),     VexaRecordText(pInfo->szCompany),    VexaRecordText(pInfo->szOrganization),
        VexaRecordText(pInfo->szLocation), VexaRecordText(pInfo->szDepartment), VexaRecordText(pInfo->szGroup),
        VexaRecordText(pInfo->szProvider),
    };
    for (int i = 0; i < CqQSetNamespace::kPartCount; ++i)
        m_namespace.SetPart(i, parts[i]);
    m_strText = VexaRecordText(pInfo->szClientText);
    return true;
}

bool CqEncounterSettings::ToInfo(QEncounterSettingsInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_ENCOUNTER_SETTINGS_NULL, VEXA_ERC_ENCOUNTER_SETTINGS_SIZE, status))
        return false;
    ZeroRecord(pInfo);
    pInfo->bQuestionFormMode = m_bQuestionFormModeOn ? 1 : 0;
    pInfo->bGridsAsGroups = m_bQuestionFormConvertGridsToGroupsOn ? 1 : 0;
    pInfo->lTimeZoneBias = m_nPatientTimezoneBias;
    vexa::CopyToField(pInfo->szCulture, sizeof pInfo->szCulture, m_strCultureName);
    char* fields[CqQSetNamespace::kPartCount] = {
        pInfo->szRoot,       pInfo->szCompany, pInfo->szOrganization, pInfo->szLocation,
        pInfo->szDepartment, pInfo->szGroup,   pInfo->szProvider,
    };
    for (int i = 0; i < CqQSetNamespace::kPartCount; ++i)
        vexa::CopyToField(fields[i], sizeof pInfo->szRoot, m_namespace.GetPart(i));
    vexa::CopyToField(pInfo->szClientText, sizeof pInfo->szClientText, m_strText);
    return true;
}

void CqEncounterSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<uint8_t>(m_bQuestionFormModeOn ? 1 : 0)
           << static_cast<uint8_t>(m_bQuestionFormConvertGridsToGroupsOn ? 1 : 0);
        CqQSetNamespace ns(m_namespace);
        ns.Serialize(ar);
        ar << m_strCultureName;
        return;
    }
    uint32_t version = 0;
    ar >> version;
    // Versions 1 and 2 are read; any other version leaves the object as it was.
    if (version < 1 || version > kVersion)
        return;
    uint8_t bForms = 0, bGrids = 0;
    ar >> bForms >> bGrids;
    CqQSetNamespace ns;
    ns.Serialize(ar);
    // Starting from the current culture means a version-1 archive, which has no culture, keeps the
    // existing culture instead of clearing it.
    std::string culture = m_strCultureName;
    if (version >= 2)
        ar >> culture;
    m_bQuestionFormModeOn = bForms != 0;
    m_bQuestionFormConvertGridsToGroupsOn = bGrids != 0;
    m_namespace = ns;
    m_strCultureName = std::move(culture);
}

// --- CqEvisitStatus ---------------------------------------------------------

CqEvisitStatus& CqEvisitStatus::operator=(const CqEvisitStatus& other)
{
    if (this != &other) {
        m_nStatus = other.m_nStatus;
        m_nReason = other.m_nReason;
    }
    return *this;
}

CqEvisitStatus::~CqEvisitStatus() = default;

bool CqEvisitStatus::ToInfo(QEvisitStatusInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_EVISIT_STATUS_NULL, VEXA_ERC_EVISIT_STATUS_SIZE, status))
        return false;
    ZeroRecord(pInfo);
    // Any nonzero status counts as disqualified, including values other than 1 and 2, whose text
    // is empty.
    pInfo->bDisqualified = m_nStatus != 0 ? 1 : 0;
    pInfo->lStatus = m_nStatus;
    pInfo->lReason = m_nReason;
    vexa::CopyToField(pInfo->szStatus, sizeof pInfo->szStatus, GetText());
    return true;
}

std::string CqEvisitStatus::GetText() const
{
    switch (m_nStatus) {
    case statusAdministrative:
        // For example, reason 7 gives "Disqualified for e-visit for administrative reasons. (7)".
        return vexa::Format("Disqualified for e-visit for administrative reasons. (%d)", m_nReason);
    case statusClinical:
        return vexa::Format("Disqualified for e-visit for clinical reasons. (%d)", m_nReason);
    default:
        return std::string();
    }
}

void CqEvisitStatus::Serialize(CArchive&) {}
