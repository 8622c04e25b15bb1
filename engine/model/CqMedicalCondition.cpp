/*
 * Holds a condition's id, name and count, and reads or writes them through an archive; the used
 * flag lives only in memory. Set resets both the count and the flag, and the copy operations carry
 * all four fields.
 */
#include "model/CqMedicalCondition.h"

#include <algorithm>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqMedicalCondition, CObject, CqMedicalCondition::kVersion)
IMPLEMENT_SERIAL(CqMedicalConditionPtrArray, CObject, CqMedicalConditionPtrArray::kVersion)

CqMedicalCondition::CqMedicalCondition(const CqMedicalCondition& other) : CObject()
{
    *this = other;
}

CqMedicalCondition& CqMedicalCondition::operator=(const CqMedicalCondition& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_strName = other.m_strName;
        m_nCount = other.m_nCount;
        m_bUsed = other.m_bUsed;
    }
    return *this;
}

void CqMedicalCondition::Set(int32_t id, const std::string& strName)
{
    m_id = id;
    m_strName = strName;
    m_nCount = 0;
    m_bUsed = false;
}

void CqMedicalCondition::SortByCount(std::vector<CqMedicalCondition>& arr)
{
    std::sort(arr.begin(), arr.end(),
              [](const CqMedicalCondition& a, const CqMedicalCondition& b) { return a.m_nCount < b.m_nCount; });
}

void CqMedicalCondition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strName << m_nCount;
        return;
    }
    // A schema 1 record ends after the name, so reading one keeps the count the object already
    // held.
    uint32_t nSchema = 0;
    ar >> nSchema;
    if (nSchema != 1 && nSchema != 2)
        ar.ThrowArchive(CArchiveException::badSchema);
    int32_t id = 0;
    std::string strName;
    int32_t nCount = m_nCount;
    ar >> id >> strName;
    if (nSchema == 2)
        ar >> nCount;
    // The members change only after every read has succeeded, so a read that throws leaves the
    // object as it was.
    m_id = id;
    m_strName = std::move(strName);
    m_nCount = nCount;
}
