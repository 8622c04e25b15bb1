/*
 * Implements the form-field term, value and result records and their archive format. Every record
 * writes version 1 before its fields; on load it checks that through ReadVersion1, reads into a
 * temporary and copies it in, so a failed read leaves the target unchanged. A result is stored as
 * its own version followed by its term and then its value, each with a version of its own.
 */
#include "formfields/CqFormFieldTerm.h"

#include <algorithm>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqFormFieldTerm, CObject, CqFormFieldTerm::kVersion)
IMPLEMENT_SERIAL(CqFormFieldValue, CObject, CqFormFieldValue::kVersion)
IMPLEMENT_SERIAL(CqFormFieldResult, CObject, CqFormFieldResult::kVersion)
IMPLEMENT_SERIAL(CqFormFieldTermPtrArray, CObject, CqFormFieldTermPtrArray::kVersion)
IMPLEMENT_SERIAL(CqFormFieldValuePtrArray, CObject, CqFormFieldValuePtrArray::kVersion)

namespace {

// Compares with the literal 1, not the record's kVersion, so a record whose kVersion changes
// cannot keep using this check.
void ReadVersion1(CArchive& ar)
{
    if (CqTermArchive::ReadVersion(ar) != 1)
        CqTermArchive::ThrowBadVersion(ar);
}

}  // namespace

CqFormFieldTerm& CqFormFieldTerm::operator=(const CqFormFieldTerm& other)
{
    Copy(other);
    return *this;
}

void CqFormFieldTerm::Set(int32_t idFormField, const std::string& text)
{
    m_idFormField = idFormField;
    m_strText = text;
}

void CqFormFieldTerm::Clear()
{
    // Unlike Set, Clear also zeroes the flags, dropping the append bit.
    m_idFormField = -1;
    m_strText.clear();
    m_nFlags = 0;
}

void CqFormFieldTerm::Copy(const CqFormFieldTerm& other)
{
    if (&other == this)
        return;
    m_idFormField = other.m_idFormField;
    m_strText = other.m_strText;
    m_nFlags = other.m_nFlags;
}

// The form field id takes no part: two terms with equal folded text and equal flags compare 0 even
// for different fields. Example: "name" with flags 1 against "NAME" with flags 0 is equal on text,
// so the flags decide and the result is 1.
int CqFormFieldTerm::Compare(const CqFormFieldTerm& other) const
{
    // Folding to upper case puts "_" and the other marks between "Z" and
    // "a" after the letters, as the form writers expect.
    const std::string a = vexa::MakeUpper(m_strText);
    const std::string b = vexa::MakeUpper(other.m_strText);
    const int cmp = a.compare(b);
    if (cmp != 0)
        return cmp < 0 ? -1 : 1;
    if (m_nFlags != other.m_nFlags)
        return m_nFlags < other.m_nFlags ? -1 : 1;
    return 0;
}

void CqFormFieldTerm::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_idFormField << m_strText << m_nFlags;
        return;
    }
    ReadVersion1(ar);
    CqFormFieldTerm t;
    ar >> t.m_idFormField >> t.m_strText >> t.m_nFlags;
    Copy(t);
}

// ---------------------------------------------------------------------------

CqFormFieldValue& CqFormFieldValue::operator=(const CqFormFieldValue& other)
{
    Copy(other);
    return *this;
}

void CqFormFieldValue::Set(int32_t idFormField, const std::string& text)
{
    m_idFormField = idFormField;
    m_strText = text;
}

void CqFormFieldValue::Clear()
{
    // Going through Set gives id -1 and an empty text.
    Set(-1, {});
}

void CqFormFieldValue::Copy(const CqFormFieldValue& other)
{
    if (&other != this)
        Set(other.m_idFormField, other.m_strText);
}

void CqFormFieldValue::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_idFormField << m_strText;
        return;
    }
    ReadVersion1(ar);
    CqFormFieldValue v;
    ar >> v.m_idFormField >> v.m_strText;
    Copy(v);
}

// ---------------------------------------------------------------------------

CqFormFieldResult& CqFormFieldResult::operator=(const CqFormFieldResult& other)
{
    Copy(other);
    return *this;
}

// Term and value are held by value, so later changes to the arguments do not reach the result.
void CqFormFieldResult::Set(const CqFormFieldTerm& term, const CqFormFieldValue& value)
{
    m_term = term;
    m_value = value;
}

void CqFormFieldResult::Copy(const CqFormFieldResult& other)
{
    if (&other != this)
        Set(other.m_term, other.m_value);
}

void CqFormFieldResult::SetValueText(const std::string& text)
{
    // CqFormFieldFDF::MergeResults uses this to grow the first result of a field with later
    // appended values.
    m_value.Set(m_value.GetFormFieldId(), text);
}

void CqFormFieldResult::Serialize(CArchive& ar)
{
    // A stored result carries three version numbers: its own, the term's and the value's.
    if (ar.IsStoring()) {
        ar << kVersion;
        m_term.Serialize(ar);
        m_value.Serialize(ar);
        return;
    }
    ReadVersion1(ar);
    CqFormFieldResult r;
    // Parts are read back in the order they were written, term before value.
    r.m_term.Serialize(ar);
    r.m_value.Serialize(ar);
    Copy(r);
}
