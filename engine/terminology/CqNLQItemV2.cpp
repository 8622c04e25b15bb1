#include "terminology/CqNLQItemV2.h"

#include <algorithm>

#include "platform/CArchive.h"
#include "terminology/CqSortedTermSearch.h"
#include "terminology/CqNLQItem.h"
#include "services/CqUtility.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqNLQItemV2, CObject, CqNLQItemV2::kVersion)
IMPLEMENT_SERIAL(CqNLQItemV2PtrArray, CObject, CqNLQItemV2PtrArray::kVersion)

CqNLQItemV2::CqNLQItemV2(const CqNLQItemV2& other) : CObject()
{
    Copy(other);
}

CqNLQItemV2::~CqNLQItemV2() = default;

void CqNLQItemV2::SetSpecialty(int32_t idSpecialty, bool bOn)
{
    CqNLQItem::SetSpecialty(m_pSpecialties, idSpecialty, bOn);
}

CqNLQItemV2& CqNLQItemV2::operator=(const CqNLQItemV2& other)
{
    Copy(other);
    return *this;
}

std::string CqNLQItemV2::Normalize(const std::string& phrase)
{
    return CqUtility::SortWords(vexa::MakeLower(vexa::TrimLeft(vexa::TrimRight(phrase))), " .");
}

void CqNLQItemV2::Set(int32_t id, int32_t id2, const std::string& phrase, const std::string& phrase2,
                      const std::string& normalized, int32_t idUmls, bool bConceptFlag, int32_t idInterview)
{
    m_id = id;
    m_id2 = id2;
    m_strPhrase = vexa::Trim(phrase);
    m_strPhrase2 = vexa::Trim(phrase2);
    m_strNormalized = vexa::MakeLower(vexa::Trim(normalized));
    m_strExtra.clear();
    m_idUmls = idUmls;
    m_bConceptFlag = bConceptFlag;
    m_idInterview = idInterview;
}

void CqNLQItemV2::Clear()
{
    CqNLQItemV2 fresh;
    Copy(fresh);
}

void CqNLQItemV2::Copy(const CqNLQItemV2& other)
{
    if (&other == this)
        return;
    std::unique_ptr<CxBitArray> pSet = CqNLQItem::CloneSpecialtySet(other.m_pSpecialties.get());
    m_id = other.m_id;
    m_id2 = other.m_id2;
    m_strPhrase = other.m_strPhrase;
    m_strPhrase2 = other.m_strPhrase2;
    m_strNormalized = other.m_strNormalized;
    m_strExtra = other.m_strExtra;
    m_idInterview = other.m_idInterview;
    m_pSpecialties = std::move(pSet);
    m_strLookupPhrase = other.m_strLookupPhrase;
    m_fScore = other.m_fScore;
    m_idUmls = other.m_idUmls;
    m_bConceptFlag = other.m_bConceptFlag;
}

void CqNLQItemV2::Swap(CqNLQItemV2& o) noexcept
{
    std::swap(m_id, o.m_id);
    std::swap(m_id2, o.m_id2);
    m_strPhrase.swap(o.m_strPhrase);
    m_strPhrase2.swap(o.m_strPhrase2);
    m_strNormalized.swap(o.m_strNormalized);
    m_strExtra.swap(o.m_strExtra);
    std::swap(m_idInterview, o.m_idInterview);
    m_pSpecialties.swap(o.m_pSpecialties);
    std::swap(m_idUmls, o.m_idUmls);
    std::swap(m_bConceptFlag, o.m_bConceptFlag);
}

int CqNLQItemV2::CompareNormalized(const CqNLQItemV2& other) const
{
    return CompareNormalized(other.m_strNormalized);
}

int CqNLQItemV2::CompareNormalized(const std::string& text) const
{
    return vexa::CompareNoCase(m_strNormalized, text);
}

int CqNLQItemV2::ComparePhrase(const CqNLQItemV2& other) const
{
    return ComparePhrase(other.m_strPhrase);
}

int CqNLQItemV2::ComparePhrase(const std::string& text) const
{
    return vexa::CompareNoCase(m_strPhrase, text);
}

void CqNLQItemV2::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_id2 << m_strPhrase << m_strPhrase2 << m_strNormalized << m_strExtra
           << m_idInterview;
        ar.WriteObject(m_pSpecialties.get());
        ar << m_idUmls;
        vexa::WriteFlag8(ar, m_bConceptFlag);
        return;
    }
    const uint32_t nVersion = CqTermArchive::ReadVersion(ar);
    if (nVersion < 1 || nVersion > kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Into a fresh item, so a failed read leaves this one as it was; the
    // result fields are not stored and stay as they are.
    CqNLQItemV2 item;
    ar >> item.m_id >> item.m_id2 >> item.m_strPhrase >> item.m_strPhrase2 >> item.m_strNormalized >>
        item.m_strExtra >> item.m_idInterview;
    item.m_pSpecialties = CqNLQItem::ReadSpecialtySet(ar);
    if (nVersion >= 2)
        ar >> item.m_idUmls;
    if (nVersion >= 3)
        item.m_bConceptFlag = vexa::ReadFlag8(ar);
    Swap(item);
}

// ---------------------------------------------------------------------------

void CqNLQItemV2PtrArray::Sort()
{
    termsearch::SortNullsLast(m_arr,
                              [](const CqNLQItemV2& a, const CqNLQItemV2& b) { return a.CompareNormalized(b); });
}

int32_t CqNLQItemV2PtrArray::Find(const std::string& phrase) const
{
    if (m_arr.empty())
        return -1;
    const std::string key = CqNLQItemV2::Normalize(phrase);
    return termsearch::FindSorted(m_arr, [&key](const CqNLQItemV2& e) { return e.CompareNormalized(key); });
}

void CqNLQItemV2PtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreArray(ar);
    else
        LoadArray(ar, false, [this](CqNLQItemV2* p) { AddElement(p); });
}
