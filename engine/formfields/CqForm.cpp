/*
 * Implements copying, clearing and archive storage for the form and form-field records and the
 * form list. Each Serialize writes its version ahead of the fields; on load it rejects any other
 * version through CqTermArchive, reads into a temporary, and copies that in only after every field
 * has been read, so a read that throws leaves the object as it was.
 */
#include "formfields/CqForm.h"

#include "platform/CArchive.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqFormField, CObject, CqFormField::kVersion)
IMPLEMENT_SERIAL(CqForm, CObject, CqForm::kVersion)
IMPLEMENT_SERIAL(CqFormFieldPtrArray, CObject, CqFormFieldPtrArray::kVersion)
IMPLEMENT_SERIAL(CqFormPtrArray, CObject, CqFormPtrArray::kVersion)

CqFormField& CqFormField::operator=(const CqFormField& other)
{
    Copy(other);
    return *this;
}

// Each boolean drives one bit: b1 bit 1, b2 bit 2, b4 bit 4, b8 bit 8, b16 bit 16; bits above
// these keep their current values.
void CqFormField::Set(int32_t idFormField, const std::string& text1, const std::string& text2, bool b1, bool b2,
                      bool b4, bool b8, bool b16)
{
    m_idFormField = idFormField;
    m_strText1 = text1;
    m_strText2 = text2;
    const bool bits[] = {b1, b2, b4, b8, b16};
    // Example: flags 0 with b1 and b4 true and the rest false gives 1 | 4 = 5.
    for (uint32_t i = 0; i < 5; ++i) {
        const uint32_t mask = 1u << i;
        m_nFlags = bits[i] ? (m_nFlags | mask) : (m_nFlags & ~mask);
    }
}

void CqFormField::Clear()
{
    // -1 and empty texts are also the default-constructed state.
    m_idFormField = -1;
    m_strText1.clear();
    m_strText2.clear();
    m_nFlags = 0;
}

void CqFormField::Copy(const CqFormField& other)
{
    // Self-copy returns early.
    if (&other == this)
        return;
    m_idFormField = other.m_idFormField;
    m_strText1 = other.m_strText1;
    m_strText2 = other.m_strText2;
    m_nFlags = other.m_nFlags;
}

void CqFormField::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_idFormField << m_strText1 << m_strText2 << m_nFlags;
        return;
    }
    // The version is checked before any field is read.
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqFormField f;
    ar >> f.m_idFormField >> f.m_strText1 >> f.m_strText2 >> f.m_nFlags;
    Copy(f);
}

// ---------------------------------------------------------------------------

CqForm& CqForm::operator=(const CqForm& other)
{
    Copy(other);
    return *this;
}

void CqForm::Set(int32_t id, const std::string& text1, const std::string& text2)
{
    m_id = id;
    m_strText1 = text1;
    m_strText2 = text2;
}

void CqForm::Clear()
{
    // Going through Set keeps the cleared state identical to a new form's.
    Set(-1, {}, {});
}

void CqForm::Copy(const CqForm& other)
{
    if (&other != this)
        Set(other.m_id, other.m_strText1, other.m_strText2);
}

void CqForm::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strText1 << m_strText2;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqForm f;
    ar >> f.m_id >> f.m_strText1 >> f.m_strText2;
    Copy(f);
}

void CqFormPtrArray::Serialize(CArchive& ar)
{
    // Each form read is handed to AddElement, so loading adds to what the list holds.
    if (ar.IsStoring())
        StoreArray(ar);
    else
        LoadArray(ar, false, [this](CqForm* p) { AddElement(p); });
}
