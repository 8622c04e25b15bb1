/*
 * Stores and loads SNOMED terms and findings. Each load checks the version and reads into a
 * temporary object, and only then copies it into this one, so a read that throws leaves these
 * fields unchanged.
 */
#include "terminology/CqSnomed.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqSnomedTerm, CqMedicalTerm, CqSnomedTerm::kVersion)
IMPLEMENT_SERIAL(CqSnomedFinding, CObject, CqSnomedFinding::kVersion)
IMPLEMENT_SERIAL(CqSnomedTermPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqSnomedFindingPtrArray, CObject, 1)

void CqSnomedTerm::Serialize(CArchive& ar)
{
    // The base part comes first in both directions, so the stored layout puts its data before this
    // record's data.
    CqMedicalTerm::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_idConcept << m_strName;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Copy takes over the three fields only after all of them have been read.
    CqSnomedTerm t;
    ar >> t.m_id >> t.m_idConcept >> t.m_strName;
    Copy(t);
}

void CqSnomedFinding::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_idTerm << m_strText << m_strValueJson;
        return;
    }
    // Version 1 records have no value JSON, and version 2 records store it after the text.
    const uint32_t v = CqTermArchive::ReadVersion(ar);
    if (v != 1 && v != 2)
        CqTermArchive::ThrowBadVersion(ar);
    // Starting from a copy of this object means a version 1 load keeps the current value JSON
    // instead of emptying it.
    CqSnomedFinding f(*this);
    ar >> f.m_id >> f.m_idTerm >> f.m_strText;
    if (v == 2)
        ar >> f.m_strValueJson;
    Copy(f);
}
