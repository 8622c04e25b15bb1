/*
 * Holds the second-generation category: the shared record plus one extra integer, stored as the
 * shared layout followed by that integer. Reading accepts schema 1 only and takes the shared part
 * in the first generation's full form. The array adds a search by raw title and writes settings
 * text keyed by short name.
 */
#include "model/CqQSetCategoryV2.h"

#include <algorithm>
#include <unordered_map>

#include "platform/CArchive.h"
#include "model/CqQSetCategory.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqQSetCategoryV2, CObject, CqQSetCategoryV2::kVersion)
IMPLEMENT_SERIAL(CqQSetCategoryV2PtrArray, CObject, CqQSetCategoryV2PtrArray::kVersion)

CqQSetCategoryV2::CqQSetCategoryV2()
{
    Clear();
}

CqQSetCategoryV2::CqQSetCategoryV2(const CqQSetCategoryV2& other) : CqQSetCategoryRecord()
{
    // Clear gives every field a value first; the assignment that follows is virtual but resolves
    // to this class's own during construction.
    Clear();
    *this = other;
}

CqQSetCategoryV2& CqQSetCategoryV2::operator=(const CqQSetCategoryV2& other)
{
    if (this == &other)
        return *this;
    CqQSetCategoryRecord::operator=(other);
    m_lExtra = other.m_lExtra;
    return *this;
}

void CqQSetCategoryV2::Clear()
{
    ClearShared();
    m_lExtra = -1;
}

void CqQSetCategoryV2::Set(int32_t id, int32_t idParent, float fValue, const std::string& strTitle,
                           const std::string& strTag, const std::string& strShortName, int32_t lExtra, int32_t nLevel,
                           int32_t lData, int32_t nDetailLevel, bool bInSettings, bool bFlag1, bool bFlag2, bool bFlag3,
                           bool bFlag4, bool bFlag5, const std::string& strData)
{
    SetShared(id, idParent, fValue, strTitle, strTag, strShortName, nLevel, lData, nDetailLevel, bInSettings, bFlag1,
              bFlag2, bFlag3, bFlag4, bFlag5, strData);
    m_lExtra = lExtra;
}

void CqQSetCategoryV2::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreShared(ar, kVersion);
        ar << m_lExtra;
        return;
    }
    uint32_t nSchema = 0;
    ar >> nSchema;
    if (nSchema != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    CqQSetCategoryV2 tmp(*this);
    // Schema 1 carries every shared field, OID included. The read goes into tmp, which is assigned
    // back only after all reads succeed.
    tmp.LoadShared(ar, kSchemaAllShared);
    ar >> tmp.m_lExtra;
    *this = tmp;
}

bool CqQSetCategoryV2PtrArray::FindByTitle(const std::string& text, CqQSetCategoryV2*& pFound) const
{
    for (CqQSetCategoryV2* p : m_arr) {
        // Compares raw titles; the first match wins, and pFound stays unchanged on a miss.
        if (p != nullptr && p->GetTitle() == text) {
            pFound = p;
            return true;
        }
    }
    return false;
}

std::string CqQSetCategoryV2PtrArray::GetDetailLevelSettings() const
{
    // Bare short names are the keys ApplyDetailLevelSettings matches when it reads the text back.
    return DetailLevelSettings([](const CqQSetCategoryV2& category) { return category.GetShortName(); });
}
