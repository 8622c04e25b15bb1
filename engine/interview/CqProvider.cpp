/*
 * Holds a provider's name, id, location, main speciality and speciality list. It fills them from
 * three versions of the interface's provider record and writes them back to versions 2 and 3.
 * Every record passes CheckRecord first. Storing writes the newest schema. Loading reads into a
 * copy and takes it over only at the end, so fields an older schema lacks keep their values and a
 * thrown exception leaves the provider as it was.
 */
#include "interview/CqProvider.h"

#include <cstring>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "interview/VexaRecordText.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqProvider, CObject, CqProvider::kSchema)

namespace {

template <class Info>
bool ValidateRecord(const Info* pInfo, CqStatus& status)
{
    // A failed check reports through the status with the provider's null and size codes; the same
    // check guards both reading and filling a record.
    if (!CheckRecord(pInfo, VEXA_ERC_PROVIDER_NULL, VEXA_ERC_PROVIDER_SIZE, status))
        return false;
    return true;
}

// Only the abbreviation is set; the speciality's other members keep their defaults.
CqMedicalSpeciality SpecialityOf(const std::string& abbreviation)
{
    CqMedicalSpeciality speciality;
    speciality.SetAbbreviation(abbreviation);
    return speciality;
}

}  // namespace

CqProvider::CqProvider()
{
    // Clear puts every member in its empty state, including a default main speciality and an empty
    // list.
    Clear();
}

CqProvider::CqProvider(const CqProvider& other) : CObject()
{
    Clear();
    Copy(other);
}

CqProvider& CqProvider::operator=(const CqProvider& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CqProvider::~CqProvider() = default;

void CqProvider::Clear()
{
    m_strName.clear();
    m_strId.clear();
    m_strLocation.clear();
    m_speciality = CqMedicalSpeciality();
    m_arrSpecialities.clear();
}

void CqProvider::Copy(const CqProvider& other)
{
    m_strName = other.m_strName;
    m_strId = other.m_strId;
    m_strLocation = other.m_strLocation;
    m_speciality = other.m_speciality;
    m_arrSpecialities = other.m_arrSpecialities;
}

bool CqProvider::ValidateProviderInfo(const QProviderInfo* pInfo, CqStatus& status)
{
    return ValidateRecord(pInfo, status);
}

bool CqProvider::ValidateProviderInfo2(const QProviderInfo2* pInfo, CqStatus& status)
{
    return ValidateRecord(pInfo, status);
}

bool CqProvider::ValidateProviderInfo3(const QProviderInfo3* pInfo, CqStatus& status)
{
    return ValidateRecord(pInfo, status);
}

template <class Info>
void CqProvider::SetTexts(const Info* pInfo)
{
    // Taken as they stand: leading blanks are part of a provider's name.
    m_strName = VexaRecordText(pInfo->szName);
    m_strId = VexaRecordText(pInfo->szId);
    m_strLocation = VexaRecordText(pInfo->szLocation);
}

bool CqProvider::SetFromProviderInfo(const QProviderInfo* pInfo, CqStatus& status)
{
    if (!ValidateProviderInfo(pInfo, status))
        return false;
    SetTexts(pInfo);
    return true;
}

bool CqProvider::SetFromProviderInfo2(const QProviderInfo2* pInfo, CqStatus& status)
{
    if (!ValidateProviderInfo2(pInfo, status))
        return false;
    SetTexts(pInfo);
    // The list is not cleared first, so this abbreviation becomes the main speciality and is
    // appended to whatever specialities the provider already has.
    const std::string abbreviation = VexaRecordText(pInfo->szSpeciality);
    m_speciality.SetAbbreviation(abbreviation);
    m_arrSpecialities.push_back(SpecialityOf(abbreviation));
    return true;
}

bool CqProvider::SetFromProviderInfo3(const QProviderInfo3* pInfo, CqStatus& status)
{
    if (!ValidateProviderInfo3(pInfo, status))
        return false;
    SetTexts(pInfo);
    // The list is replaced by the comma-separated abbreviations, and the first becomes the main
    // speciality. When no token comes out, the main speciality keeps its earlier value.
    m_arrSpecialities.clear();
    for (const std::string& token : vexa::Tokenize(VexaRecordText(pInfo->szSpecialities), ","))
        m_arrSpecialities.push_back(SpecialityOf(token));
    if (!m_arrSpecialities.empty())
        m_speciality.SetAbbreviation(m_arrSpecialities.front().GetAbbreviation());
    return true;
}

bool CqProvider::CopyToProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const
{
    if (!ValidateRecord(pInfo, status))
        return false;
    // Zeroing first leaves every byte past the copied texts zero; cbSize is then set to this
    // record version's size.
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
    vexa::CopyToField(pInfo->szName, sizeof pInfo->szName, m_strName);
    vexa::CopyToField(pInfo->szId, sizeof pInfo->szId, m_strId);
    vexa::CopyToField(pInfo->szLocation, sizeof pInfo->szLocation, m_strLocation);
    vexa::CopyToField(pInfo->szSpeciality, sizeof pInfo->szSpeciality, m_speciality.GetAbbreviation());
    return true;
}

bool CqProvider::CopyToProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const
{
    if (!ValidateRecord(pInfo, status))
        return false;
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
    vexa::CopyToField(pInfo->szName, sizeof pInfo->szName, m_strName);
    vexa::CopyToField(pInfo->szId, sizeof pInfo->szId, m_strId);
    vexa::CopyToField(pInfo->szLocation, sizeof pInfo->szLocation, m_strLocation);
    std::vector<std::string> abbreviations;
    for (const CqMedicalSpeciality& speciality : m_arrSpecialities)
        abbreviations.push_back(speciality.GetAbbreviation());
    // The list goes out as one comma-joined text, the form SetFromProviderInfo3 splits again; for
    // example, abbreviations A and B give "A,B".
    vexa::CopyToField(pInfo->szSpecialities, sizeof pInfo->szSpecialities, vexa::Join(abbreviations, ","));
    return true;
}

void CqProvider::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        SerializeFields(ar);
        return;
    }
    // The copy starts from the current values, so it is copied back only after a complete read.
    CqProvider read(*this);
    read.SerializeFields(ar);
    Copy(read);
}

void CqProvider::SerializeFields(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The fields go out with the location before the id, the same order loading reads them in.
        ar << kSchema << m_strName << m_strLocation << m_strId;
        m_speciality.Serialize(ar);
        ar.WriteCount(static_cast<uint32_t>(m_arrSpecialities.size()));
        for (CqMedicalSpeciality& speciality : m_arrSpecialities)
            speciality.Serialize(ar);
        return;
    }
    uint32_t schema = 0;
    ar >> schema;
    // A schema of 0 or above kSchema reads nothing more, and the copy keeps its values.
    if (schema < 1 || schema > kSchema)
        return;
    ar >> m_strName;
    // Each later schema adds one field. For example, schema 3 reads the name, location and id and
    // keeps the current speciality and list.
    if (schema >= 2)
        ar >> m_strLocation;
    if (schema >= 3)
        ar >> m_strId;
    if (schema >= 4)
        m_speciality.Serialize(ar);
    if (schema >= 5) {
        // For example, a count of 10 needs at least 40 bytes left. With 30 remaining, 10 exceeds
        // 7, so the read throws end-of-file before anything is allocated.
        const uint32_t count = ar.ReadCount();
        // Every element takes at least its schema word.
        if (count > ar.BytesRemaining() / 4)
            throw CArchiveException(CArchiveException::endOfFile);
        // The list is built in a local vector and moved in only once every element has been read.
        std::vector<CqMedicalSpeciality> specialities(count);
        for (CqMedicalSpeciality& speciality : specialities)
            speciality.Serialize(ar);
        m_arrSpecialities = std::move(specialities);
    }
}
