/*
 * Implements the screening property's equality, copy, archive format and export into a fixed-size
 * API record, along with the screening MedWord's ordering and archive format. ToInfo checks the
 * size that the caller declares before it clears the record, then copies the three texts cut to
 * fit. Each Serialize writes a version number first and, on loading, reads the fields only when
 * that version matches.
 */
#include "interview/CqScreeningProperty.h"

#include <cstring>

#include "platform/CArchive.h"
#include "model/CqKnowledgeMaps.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqScreeningProperty, CObject, CqScreeningProperty::kVersion)
IMPLEMENT_SERIAL(CqScreeningMedWord, CqMedWord, CqScreeningMedWord::kOwnVersion)
// The knowledge base's map from answers to the properties they carry.
VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetQAToScreeningPropertyPtr)

namespace {

// Cuts to at most max bytes without splitting a UTF-8 sequence.
void CopyBounded(char* dest, size_t max, const std::string& text)
{
    // If the byte at the cut is a UTF-8 continuation byte (10xxxxxx), n backs up to the lead byte
    // so the partial character is dropped. For example, max 4 over "abcé", where é takes bytes 3
    // and 4, backs up from 4 to 3 and leaves "abc".
    size_t n = text.size() <= max ? text.size() : max;
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(dest, text.data(), n);
    // dest must hold max + 1 bytes. ToInfo passes each array's size minus 1 to leave room for this
    // terminator.
    dest[n] = '\0';
}

}  // namespace

bool CqScreeningProperty::operator==(const CqScreeningProperty& other) const
{
    // The three numbers count as well, so two properties with the same name, value and text but
    // different numbers are unequal.
    return m_lNumber1 == other.m_lNumber1 && m_lNumber2 == other.m_lNumber2 && m_lNumber3 == other.m_lNumber3 &&
           m_strName == other.m_strName && m_strValue == other.m_strValue && m_strText == other.m_strText;
}

void CqScreeningProperty::Copy(const CqScreeningProperty& other)
{
    m_lNumber1 = other.m_lNumber1;
    m_lNumber2 = other.m_lNumber2;
    m_lNumber3 = other.m_lNumber3;
    m_strName = other.m_strName;
    m_strValue = other.m_strValue;
    m_strText = other.m_strText;
}

bool CqScreeningProperty::ToInfo(QScreeningPropertyInfo* pInfo, CqStatus& status) const
{
    status.Reset();
    if (pInfo == nullptr) {
        status.SetErc(VEXA_ERC_SCREENING_PROPERTY_NULL);
        return false;
    }
    // The caller declares the record's size in cbSize. A mismatch is refused before anything is
    // written.
    if (pInfo->cbSize != static_cast<int32_t>(sizeof(QScreeningPropertyInfo))) {
        status.SetErc(VEXA_ERC_SCREENING_PROPERTY_SIZE);
        return false;
    }
    // The clear zeroes cbSize as well, so it is written back after it.
    std::memset(pInfo, 0, sizeof(QScreeningPropertyInfo));
    pInfo->cbSize = static_cast<int32_t>(sizeof(QScreeningPropertyInfo));
    CopyBounded(pInfo->szName, sizeof pInfo->szName - 1, m_strName);
    CopyBounded(pInfo->szValue, sizeof pInfo->szValue - 1, m_strValue);
    CopyBounded(pInfo->szText, sizeof pInfo->szText - 1, m_strText);
    return true;
}

void CqScreeningProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // This order is the stored layout, and loading reads the same order.
        ar << kVersion << m_lNumber1 << m_lNumber2 << m_lNumber3 << m_strName << m_strValue << m_strText;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // With any other version the fields stay as they were and nothing more of this object is read.
    if (nVersion != kVersion)
        return;
    ar >> m_lNumber1 >> m_lNumber2 >> m_lNumber3 >> m_strName >> m_strValue >> m_strText;
}

int CqScreeningMedWord::Compare(const CqScreeningMedWord& other) const
{
    // Two chief-complaint words tie whatever their counts, so their counts never decide their
    // order.
    if (m_bChiefComplaint)
        return other.m_bChiefComplaint ? 0 : -1;
    if (other.m_bChiefComplaint)
        return 1;
    if (m_bOtherComplaint != other.m_bOtherComplaint)
        return m_bOtherComplaint ? -1 : 1;
    if (m_nCount != other.m_nCount)
        return m_nCount < other.m_nCount ? -1 : 1;
    return 0;
}

void CqScreeningMedWord::Serialize(CArchive& ar)
{
    // The base data comes before the version number, so loading reads the base first whatever
    // version follows.
    CqMedWord::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kOwnVersion << static_cast<uint8_t>(m_bChiefComplaint ? 1 : 0)
           << static_cast<uint8_t>(m_bOtherComplaint ? 1 : 0) << m_nCount;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kOwnVersion)
        return;
    uint8_t bChief = 0, bOther = 0;
    int32_t nCount = 0;
    ar >> bChief >> bOther >> nCount;
    m_bChiefComplaint = bChief != 0;
    m_bOtherComplaint = bOther != 0;
    m_nCount = nCount;
}
