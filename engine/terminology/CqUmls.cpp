/*
 * Implements versioned archive storage for concept identifiers and findings, registers four
 * classes for dynamic creation, and finds an identifier in an array by its concept id while
 * ignoring letter case.
 */
#include "terminology/CqUmls.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqUmlsConceptIdentifier, CObject, CqUmlsConceptIdentifier::kVersion)
IMPLEMENT_SERIAL(CqUmlsFinding, CObject, CqUmlsFinding::kVersion)
IMPLEMENT_SERIAL(CqUmlsConceptIdentifierPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqUmlsFindingPtrArray, CObject, 1)

bool CqUmlsConceptIdentifier::IsConceptId(const std::string& text) const
{
    return vexa::EqualsNoCase(text, m_strConceptId);
}

void CqUmlsConceptIdentifier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strConceptId << m_strConceptName;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Fields are read into a temporary and copied over only after all three reads succeed, so a
    // throwing read leaves this object unchanged.
    CqUmlsConceptIdentifier tmp;
    ar >> tmp.m_id >> tmp.m_strConceptId >> tmp.m_strConceptName;
    *this = tmp;
}

void CqUmlsFinding::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_nValue << m_strText;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqUmlsFinding tmp;
    ar >> tmp.m_id >> tmp.m_nValue >> tmp.m_strText;
    *this = tmp;
}

int32_t CqUmlsConceptIdentifierPtrArray::FindByConceptId(const std::string& text) const
{
    // An empty text returns -1 at once; otherwise the first non-null match in array order wins.
    if (text.empty())
        return -1;
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr && m_arr[i]->IsConceptId(text))
            return static_cast<int32_t>(i);
    return -1;
}
