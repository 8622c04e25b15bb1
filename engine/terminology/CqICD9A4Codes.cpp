/*
 * Implements archive loading and storing for the ICD-9-CM, A4 complaint and A4 detail code
 * records, and the finders of their pointer arrays. Each Serialize writes its current version and
 * then its fields. On load it reads and checks the version, reads into a temporary, and assigns
 * that to *this only once every field has arrived, so a throw partway leaves the object unchanged.
 * The finders scan in order, skip null entries and return the first match.
 */
#include "terminology/CqICD9A4Codes.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqICD9CMCode, CObject, CqICD9CMCode::kVersion)
IMPLEMENT_SERIAL(CqA4ComplaintCode, CObject, CqA4ComplaintCode::kVersion)
IMPLEMENT_SERIAL(CqA4DetailCode, CObject, CqA4DetailCode::kVersion)
IMPLEMENT_SERIAL(CqICD9CMCodePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqA4ComplaintCodePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqA4DetailCodePtrArray, CObject, 1)

void CqICD9CMCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Always writes the newest layout, with the id after the two texts.
        ar << kVersion << m_strCode << m_strText << m_id;
        return;
    }
    const uint32_t v = CqTermArchive::ReadVersionPastOldBlock(ar, 2);
    // Versions 1 through 3 are accepted; any other value throws before a field is read.
    if (v < 1 || v > 3)
        CqTermArchive::ThrowBadVersion(ar);
    // The copy starts from the current values, so a field that an older layout lacks (m_id in
    // version 1) keeps what *this already held.
    CqICD9CMCode tmp(*this);
    ar >> tmp.m_strCode >> tmp.m_strText;
    // m_id is present only from version 2 on.
    if (v >= 2)
        ar >> tmp.m_id;
    *this = tmp;
}

void CqA4ComplaintCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strCode << m_nSecond << m_strSecond << m_nThird << m_strThird;
        return;
    }
    const uint32_t v = CqTermArchive::ReadVersion(ar);
    if (v != 1 && v != 2)
        CqTermArchive::ThrowBadVersion(ar);
    // Starts from *this, so a version 1 record keeps the current second and third numbers and
    // texts.
    CqA4ComplaintCode tmp(*this);
    ar >> tmp.m_id >> tmp.m_strCode;
    if (v == 2)
        ar >> tmp.m_nSecond >> tmp.m_strSecond >> tmp.m_nThird >> tmp.m_strThird;
    *this = tmp;
}

void CqA4DetailCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_nDetail << m_strText;
        return;
    }
    // Only the exact current version is accepted, so a default-constructed temporary is enough.
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqA4DetailCode tmp;
    ar >> tmp.m_id >> tmp.m_nDetail >> tmp.m_strText;
    *this = tmp;
}

// Compares codes without regard to case. pOut is written only on a match and only when it is
// non-null; on a miss it is left untouched.
bool CqICD9CMCodePtrArray::FindByCode(const std::string& code, CqICD9CMCode* pOut) const
{
    for (const CqICD9CMCode* p : m_arr)
        if (p != nullptr && vexa::EqualsNoCase(p->GetCode(), code)) {
            if (pOut != nullptr)
                *pOut = *p;
            return true;
        }
    return false;
}

// Returns the array's own object, not a copy, so changes through the pointer reach the array.
CqA4ComplaintCode* CqA4ComplaintCodePtrArray::FindById(int32_t id) const
{
    for (CqA4ComplaintCode* p : m_arr)
        if (p != nullptr && p->GetComplaintId() == id)
            return p;
    return nullptr;
}

CqA4ComplaintCode* CqA4ComplaintCodePtrArray::FindByCode(const std::string& code) const
{
    for (CqA4ComplaintCode* p : m_arr)
        if (p != nullptr && vexa::EqualsNoCase(p->GetCode(), code))
            return p;
    return nullptr;
}

// Compares GetId only, not the detail number or the text.
CqA4DetailCode* CqA4DetailCodePtrArray::FindSameId(const CqA4DetailCode& code) const
{
    for (CqA4DetailCode* p : m_arr)
        if (p != nullptr && p->GetId() == code.GetId())
            return p;
    return nullptr;
}

// Text comparison ignores case; the first entry whose text matches wins.
CqA4DetailCode* CqA4DetailCodePtrArray::FindByText(const std::string& text) const
{
    for (CqA4DetailCode* p : m_arr)
        if (p != nullptr && vexa::EqualsNoCase(p->GetDetailText(), text))
            return p;
    return nullptr;
}
