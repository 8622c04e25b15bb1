/*
 * Holds three numbers and three texts, compares and copies all six fields, exports only the three
 * texts into a fixed-size info record after a record check, and stores or reads all six through an
 * archive led by a version word.
 */
#include "model/CqScreeningProperty.h"

#include <cstring>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqScreeningProperty, CObject, CqScreeningProperty::kVersion)

bool CqScreeningProperty::operator==(const CqScreeningProperty& other) const
{
    // Equality includes the three numbers, although ToInfo exports none of them.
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
    // On a failed check the function returns before writing anything, so pInfo is left untouched.
    if (!CheckRecord(pInfo, VEXA_ERC_SCREENING_PROPERTY_NULL, VEXA_ERC_SCREENING_PROPERTY_SIZE, status))
        return false;
    // Zeroing first leaves every byte that CopyToField does not write at zero, numbers and padding
    // included.
    std::memset(pInfo, 0, sizeof(QScreeningPropertyInfo));
    // cbSize is set after the memset, which would otherwise wipe it.
    pInfo->cbSize = static_cast<int32_t>(sizeof(QScreeningPropertyInfo));
    vexa::CopyToField(pInfo->szName, sizeof pInfo->szName, m_strName);
    vexa::CopyToField(pInfo->szValue, sizeof pInfo->szValue, m_strValue);
    vexa::CopyToField(pInfo->szText, sizeof pInfo->szText, m_strText);
    return true;
}

void CqScreeningProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_lNumber1 << m_lNumber2 << m_lNumber3 << m_strName << m_strValue << m_strText;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Another version returns after consuming only the version word, so every field keeps its
    // earlier value.
    if (nVersion != kVersion)
        return;
    ar >> m_lNumber1 >> m_lNumber2 >> m_lNumber3 >> m_strName >> m_strValue >> m_strText;
}
