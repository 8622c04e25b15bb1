/*
 * Implements the care-plan item's copying, comparison and versioned archive format, and the owning
 * array's duplicate check, renumbering and sorting. Copy construction and assignment both go
 * through Set. Reading fills a temporary item that is assigned to this one only after every field
 * has been read. The array's sorts place null entries last and treat a NaN second key as larger
 * than every finite number.
 */
#include "risk/CqCarePlanItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqCarePlanItem, CObject, CqCarePlanItem::kVersion)
IMPLEMENT_SERIAL(CqCarePlanItemPtrArray, CObject, CqCarePlanItemPtrArray::kVersion)

namespace {

// A stored NaN sorts last instead of breaking the sort's ordering.
float SortableKey(float f)
{
    // Mapping NaN to infinity keeps the comparison a strict weak order, which std::stable_sort
    // requires; a NaN key ties with a stored infinity and keeps its relative order.
    return std::isnan(f) ? std::numeric_limits<float>::infinity() : f;
}

}  // namespace

CqCarePlanItem::CqCarePlanItem(const CqCarePlanItem& other) : CObject()
{
    *this = other;
}

CqCarePlanItem& CqCarePlanItem::operator=(const CqCarePlanItem& other)
{
    // The self-assignment guard skips the field-by-field copy when an item is assigned to itself.
    if (this != &other)
        Set(other.m_lQSetId, other.m_lQuestionId, other.m_lAnswerId, other.m_lNumber, other.m_strNarrative,
            other.m_lSortKey, other.m_fSecondSortKey);
    return *this;
}

void CqCarePlanItem::Set(int32_t lQSetId, int32_t lQuestionId, int32_t lAnswerId, int32_t lNumber,
                         const std::string& strNarrative, int32_t lSortKey, float fSecondSortKey)
{
    m_lQSetId = lQSetId;
    m_lQuestionId = lQuestionId;
    m_lAnswerId = lAnswerId;
    m_lNumber = lNumber;
    m_strNarrative = strNarrative;
    m_lSortKey = lSortKey;
    m_fSecondSortKey = fSecondSortKey;
}

bool CqCarePlanItem::operator==(const CqCarePlanItem& other) const
{
    return m_lQSetId == other.m_lQSetId && m_lQuestionId == other.m_lQuestionId && m_lAnswerId == other.m_lAnswerId &&
           m_lNumber == other.m_lNumber && m_strNarrative == other.m_strNarrative && m_lSortKey == other.m_lSortKey &&
           m_fSecondSortKey == other.m_fSecondSortKey;
}

void CqCarePlanItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version goes first so that reading can refuse an unknown layout before any field is
        // read.
        ar << kVersion << m_lQSetId << m_lQuestionId << m_lAnswerId << m_lNumber << m_strNarrative << m_lSortKey
           << m_fSecondSortKey;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    // A throw from the archive partway through the record leaves this item unchanged, because
    // nothing is assigned until the end.
    CqCarePlanItem read;
    ar >> read.m_lQSetId >> read.m_lQuestionId >> read.m_lAnswerId >> read.m_lNumber >> read.m_strNarrative >>
        read.m_lSortKey >> read.m_fSecondSortKey;
    *this = read;
}

bool CqCarePlanItemPtrArray::AddUnique(CqCarePlanItem* pItem)
{
    if (pItem == nullptr)
        return false;
    // Linear scan, so each add costs one pass over the array. Uniqueness is judged by number only,
    // not by key or narrative, and null entries are skipped.
    for (const CqCarePlanItem* p : m_arr)
        if (p != nullptr && p->GetNumber() == pItem->GetNumber())
            return false;
    Add(pItem);
    return true;
}

void CqCarePlanItemPtrArray::Renumber(int32_t a, int32_t b)
{
    // Items already numbered b keep that number, so a renumbering can leave two items sharing a
    // number even though AddUnique would refuse the second.
    for (CqCarePlanItem* p : m_arr)
        if (p != nullptr && p->GetNumber() == a)
            p->SetNumber(b);
}

void CqCarePlanItemPtrArray::SortByKeys()
{
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqCarePlanItem* a, const CqCarePlanItem* b) {
        // Null entries sort after every item, and two nulls compare equal, so they keep their
        // order.
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        // Primary key first; the float second key breaks ties only between equal primary keys.
        if (a->GetSortKey() != b->GetSortKey())
            return a->GetSortKey() < b->GetSortKey();
        return SortableKey(a->GetSecondSortKey()) < SortableKey(b->GetSecondSortKey());
    });
}

void CqCarePlanItemPtrArray::SortBySecondKey()
{
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqCarePlanItem* a, const CqCarePlanItem* b) {
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        return SortableKey(a->GetSecondSortKey()) < SortableKey(b->GetSecondSortKey());
    });
}
