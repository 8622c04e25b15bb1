/*
 * Implements the scale category record: its id, its enabled and hidden flags, its texts, its
 * question-set id and its default and selected scale ids. Each constructor starts from Clear's
 * values, which are -1 ids, false flags and empty texts, and Copy then assigns every field.
 * GetApiCategory fills the API record's id, name and default scale. Serialize writes kVersion and
 * reads versions 1 and 2.
 */
#include "scales/CqScaleCategory.h"

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqScaleCategory, CObject, CqScaleCategory::kVersion)
IMPLEMENT_SERIAL(CqScaleCategoryPtrArray, CObject, CqScaleCategoryPtrArray::kVersion)

CqScaleCategory::CqScaleCategory()
{
    Clear();
}

CqScaleCategory::CqScaleCategory(const CqScaleCategory& other) : CObject()
{
    Clear();
    Copy(other);
}

CqScaleCategory& CqScaleCategory::operator=(const CqScaleCategory& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqScaleCategory::Clear()
{
    m_lId = -1;
    m_bEnabled = false;
    m_bHidden = false;
    m_strName.clear();
    m_strSecondText.clear();
    m_strFilter.clear();
    m_lQSetId = -1;
    m_lDefaultScaleId = -1;
    m_lSelectedScaleId = -1;
}

void CqScaleCategory::Copy(const CqScaleCategory& other)
{
    m_lId = other.m_lId;
    m_bEnabled = other.m_bEnabled;
    m_bHidden = other.m_bHidden;
    m_strName = other.m_strName;
    m_strSecondText = other.m_strSecondText;
    m_strFilter = other.m_strFilter;
    m_lQSetId = other.m_lQSetId;
    m_lDefaultScaleId = other.m_lDefaultScaleId;
    m_lSelectedScaleId = other.m_lSelectedScaleId;
}

bool CqScaleCategory::GetApiCategory(QScaleCategoryInfo* pInfo, CqStatus& status) const
{
    // When CheckRecord rejects the record, the method returns false and writes nothing into it.
    if (!CheckRecord(pInfo, VEXA_ERC_SCALE_CATEGORY_NULL, VEXA_ERC_SCALE_CATEGORY_SIZE, status))
        return false;
    pInfo->lCategoryId = m_lId;
    // The name is copied within the size of the field.
    vexa::CopyToField(pInfo->szName, sizeof(pInfo->szName), m_strName);
    pInfo->lDefaultScaleId = m_lDefaultScaleId;
    return true;
}

void CqScaleCategory::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The default scale id goes out twice; readers keep the second.
        ar << kVersion << m_lId << static_cast<uint32_t>(m_bEnabled ? 1 : 0) << m_strName << m_strSecondText
           << m_lQSetId << m_lDefaultScaleId << m_lDefaultScaleId << m_lSelectedScaleId
           << static_cast<uint32_t>(m_bHidden ? 1 : 0) << m_strFilter;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Any other version throws, so no field is read.
    if (nVersion != 1 && nVersion != 2)
        ar.ThrowArchive(CArchiveException::badSchema);
    // Fields are read into a temporary and copied only at the end, so an archive exception partway
    // through leaves this object as it was.
    CqScaleCategory read;
    uint32_t nEnabled = 0;
    int32_t lFirstDefault = -1;
    ar >> read.m_lId >> nEnabled >> read.m_strName >> read.m_strSecondText >> read.m_lQSetId >> lFirstDefault >>
        read.m_lDefaultScaleId >> read.m_lSelectedScaleId;
    // Only a stored 1 means enabled; any other value reads as false.
    read.m_bEnabled = nEnabled == 1;
    // Version 1 data has no hidden flag or filter, so those keep the temporary's cleared values:
    // false and empty.
    if (nVersion >= 2) {
        uint32_t nHidden = 0;
        ar >> nHidden >> read.m_strFilter;
        read.m_bHidden = nHidden == 1;
    }
    Copy(read);
}
