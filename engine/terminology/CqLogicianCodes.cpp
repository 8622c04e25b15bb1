/*
 * Implements loading and storing of Logician terms, values, term-and-value codes and observations,
 * plus the finders of their arrays. A code only points at a term and a value held by their lists;
 * it writes them as object references, and on load it records the objects it reads fresh in its
 * adopted set. An observation instead stores full copies of its term and value inline, so it
 * stands on its own. Term, value and observation loads read into a temporary and copy only after
 * every field has arrived.
 */
#include "terminology/CqLogicianCodes.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqLogicianTerm, CObject, CqLogicianTerm::kVersion)
IMPLEMENT_SERIAL(CqLogicianValue, CObject, CqLogicianValue::kVersion)
IMPLEMENT_SERIAL(CqLogicianCode, CObject, CqLogicianCode::kVersion)
IMPLEMENT_SERIAL(CqLogicianObservation, CObject, CqLogicianObservation::kVersion)
IMPLEMENT_SERIAL(CqLogicianTermPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqLogicianValuePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqLogicianCodePtrArray, CObject, 1)

void CqLogicianTerm::SerializeFields(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strCode << m_strSecond << m_strUnits << m_strDescription;
        return;
    }
    // Only the exact current version loads.
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqLogicianTerm tmp;
    ar >> tmp.m_id >> tmp.m_strCode >> tmp.m_strSecond >> tmp.m_strUnits >> tmp.m_strDescription;
    // The copy happens only after all fields were read, so a throw keeps the term as it was.
    Copy(tmp);
}

void CqLogicianTerm::Serialize(CArchive& ar)
{
    SerializeFields(ar);
}

void CqLogicianValue::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strText;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqLogicianValue tmp;
    ar >> tmp.m_id >> tmp.m_strText;
    Copy(tmp);
}

// With no term, out is reset to defaults (id -1, empty texts) instead of being left with stale
// contents.
CqLogicianTerm& CqLogicianCode::GetTerm(CqLogicianTerm& out) const
{
    if (m_pTerm != nullptr)
        out = *m_pTerm;
    else
        out.Clear();
    return out;
}

CqLogicianValue& CqLogicianCode::GetValue(CqLogicianValue& out) const
{
    if (m_pValue != nullptr)
        out = *m_pValue;
    else
        out.Clear();
    return out;
}

// Only ids are compared, and a missing term or value counts as -1. A null term therefore equals a
// term whose id is -1, and the texts never matter.
bool CqLogicianCode::IsEqual(const CqLogicianCode& o) const
{
    const int32_t t1 = m_pTerm != nullptr ? m_pTerm->GetId() : -1;
    const int32_t t2 = o.m_pTerm != nullptr ? o.m_pTerm->GetId() : -1;
    const int32_t v1 = m_pValue != nullptr ? m_pValue->GetId() : -1;
    const int32_t v2 = o.m_pValue != nullptr ? o.m_pValue->GetId() : -1;
    return t1 == t2 && v1 == v2;
}

std::string CqLogicianCode::GetText() const
{
    CqLogicianTerm term;
    CqLogicianValue value;
    GetTerm(term);
    GetValue(value);
    // Joins the parts with '|'. Term code X, description Y, value Z and units mg give "X|Y|Z|mg";
    // a missing term or value adds empty parts.
    return term.GetCode() + "|" + term.GetDescription() + "|" + value.GetText() + "|" + term.GetUnits();
}

void CqLogicianCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        ar.WriteObject(m_pTerm);
        ar.WriteObject(m_pValue);
        return;
    }
    const uint32_t v = CqTermArchive::ReadVersionPastOldBlock(ar, 1);
    // Versions 1 and 2 share the same reference layout here.
    if (v != 1 && v != 2)
        CqTermArchive::ThrowBadVersion(ar);
    // The references are the lists' objects; a code never owns them.
    CqAdoptedObjects adopted;
    // Each AddIfFresh receives the back-reference flag from the read made just before it.
    bool bBack = false;
    CqLogicianTerm* pTerm = CqTermArchive::ReadRef<CqLogicianTerm>(ar, &bBack);
    adopted.AddIfFresh(pTerm, bBack);
    CqLogicianValue* pValue = CqTermArchive::ReadRef<CqLogicianValue>(ar, &bBack);
    adopted.AddIfFresh(pValue, bBack);
    // The new adopted set and both pointers replace the old ones only after both reads succeeded.
    m_adopted.Swap(adopted);
    m_pTerm = pTerm;
    m_pValue = pValue;
}

void CqLogicianObservation::SetFromCode(const CqLogicianCode& code)
{
    // The term and value are copied by value, so later changes in the lists do not reach the
    // observation; a missing part becomes a cleared record.
    code.GetTerm(m_term);
    code.GetValue(m_value);
}

bool CqLogicianObservation::Matches(const CqLogicianCode& code) const
{
    // Uses the same -1 for a null pointer as IsEqual, so it compares by ids only.
    const int32_t t = code.GetTermRef() != nullptr ? code.GetTermRef()->GetId() : -1;
    const int32_t v = code.GetValueRef() != nullptr ? code.GetValueRef()->GetId() : -1;
    return m_term.GetId() == t && m_value.GetId() == v;
}

void CqLogicianObservation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        // The term and value are written inline with their own Serialize, not WriteObject, so no
        // class tag or back-reference is stored and loading must read them in this order.
        m_term.Serialize(ar);
        m_value.Serialize(ar);
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqLogicianObservation tmp;
    tmp.m_term.Serialize(ar);
    tmp.m_value.Serialize(ar);
    Copy(tmp);
}

CqLogicianTerm* CqLogicianTermPtrArray::FindSameId(const CqLogicianTerm& term) const
{
    for (CqLogicianTerm* p : m_arr)
        if (p != nullptr && p->GetId() == term.GetId())
            return p;
    return nullptr;
}

CqLogicianValue* CqLogicianValuePtrArray::FindSameId(const CqLogicianValue& value) const
{
    for (CqLogicianValue* p : m_arr)
        if (p != nullptr && p->GetId() == value.GetId())
            return p;
    return nullptr;
}

// Uses IsEqual, so a match needs equal term and value ids, not equal texts.
CqLogicianCode* CqLogicianCodePtrArray::FindEqual(const CqLogicianCode& code) const
{
    for (CqLogicianCode* p : m_arr)
        if (p != nullptr && p->IsEqual(code))
            return p;
    return nullptr;
}

CqLogicianCode* CqLogicianCodePtrArray::FindByTexts(const char* code, const char* value) const
{
    // A null argument acts as an empty text, which also matches a code whose term or value is
    // missing.
    const std::string c = code != nullptr ? code : "";
    const std::string v = value != nullptr ? value : "";
    for (CqLogicianCode* p : m_arr) {
        if (p == nullptr)
            continue;
        const std::string tc = p->GetTermRef() != nullptr ? p->GetTermRef()->GetCode() : std::string();
        const std::string vt = p->GetValueRef() != nullptr ? p->GetValueRef()->GetText() : std::string();
        // Both the term code and the value text are compared without regard to case.
        if (vexa::EqualsNoCase(tc, c) && vexa::EqualsNoCase(vt, v))
            return p;
    }
    return nullptr;
}
