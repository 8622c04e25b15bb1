/*
 * Implements copying, clearing and archiving for the two ad records. A slot holds its ad by value,
 * so Copy and Clear on a slot also copy or clear that ad. Serialize archives only the version
 * word.
 */
#include "formservices/CqPellmarkAd.h"

#include "formservices/CqFormsFolder.h"

IMPLEMENT_SERIAL(CqPellmarkAd, CObject, 1)
IMPLEMENT_SERIAL(CqPellmarkAdSlot, CObject, 1)

CqPellmarkAd& CqPellmarkAd::operator=(const CqPellmarkAd& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqPellmarkAd::Clear()
{
    m_strBrandName.clear();
    // The index returns to -1, matching a default-built ad, and the cleared name makes IsEmpty
    // true.
    m_nBrandIndex = -1;
    m_strAdText.clear();
    m_strCondition.clear();
}

void CqPellmarkAd::Copy(const CqPellmarkAd& other)
{
    m_strBrandName = other.m_strBrandName;
    m_nBrandIndex = other.m_nBrandIndex;
    m_strAdText = other.m_strAdText;
    m_strCondition = other.m_strCondition;
}

void CqPellmarkAd::Serialize(CArchive& ar)
{
    // No field is stored, so an ad read from an archive keeps the values it had before loading.
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

CqPellmarkAdSlot& CqPellmarkAdSlot::operator=(const CqPellmarkAdSlot& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqPellmarkAdSlot::Clear()
{
    m_strPinY.clear();
    m_strPinX.clear();
    m_nInsertPos = -1;
    m_strPreferredCondition.clear();
    m_ad.Clear();
}

void CqPellmarkAdSlot::Copy(const CqPellmarkAdSlot& other)
{
    m_strPinY = other.m_strPinY;
    m_strPinX = other.m_strPinX;
    m_nInsertPos = other.m_nInsertPos;
    m_strPreferredCondition = other.m_strPreferredCondition;
    // This uses the ad's own assignment operator, so the slot gets a copy of all four fields.
    m_ad = other.m_ad;
}

void CqPellmarkAdSlot::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
