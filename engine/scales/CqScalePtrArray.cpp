#include "scales/CqScalePtrArray.h"

#include <algorithm>

#include "platform/CArchive.h"
#include "terminology/CqOID.h"

IMPLEMENT_SERIAL(CqScalePtrArray, CObject, CqScalePtrArray::kVersion)

CqScalePtrArray::CqScalePtrArray()
{
    SetOwnsElements(true);
}

CqScalePtrArray::~CqScalePtrArray()
{
    m_mapIndex.clear();
    if (GetOwnsElements())
        DeleteAll();
}

void CqScalePtrArray::DeleteAll()
{
    m_mapIndex.clear();
    // A scale held twice is deleted once.
    std::vector<CqScale*> scales(m_arr.begin(), m_arr.end());
    std::sort(scales.begin(), scales.end());
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    RemoveAll();
    for (CqScale* p : scales)
        delete p;
}

bool CqScalePtrArray::FindById(int32_t id, CqScale** ppScale) const
{
    for (CqScale* p : m_arr) {
        if (p != nullptr && p->GetId() == id) {
            if (ppScale != nullptr)
                *ppScale = p;
            return true;
        }
    }
    return false;
}

CqScale* CqScalePtrArray::FindByOID(const CqOID& oid) const
{
    for (CqScale* p : m_arr)
        if (p != nullptr && p->GetOID().Compare(oid) == 0)
            return p;
    return nullptr;
}

CqScale* CqScalePtrArray::LookupOID(const std::string& strOid) const
{
    auto it = m_mapIndex.find(strOid);
    return it == m_mapIndex.end() ? nullptr : it->second;
}

void CqScalePtrArray::BuildIndex(OidIndex& index) const
{
    index.clear();
    for (CqScale* p : m_arr)
        if (p != nullptr)
            index[p->GetOID().GetText()] = p;
}

void CqScalePtrArray::AddQSetToScales(int32_t idQSet, const std::vector<std::string>& arrOidTexts)
{
    for (const std::string& text : arrOidTexts)
        if (CqScale* p = LookupOID(text))
            p->AddActivatingQSetId(idQSet);
}

void CqScalePtrArray::AddActivatingQSet(int32_t idQSet, const std::vector<std::string>& arrNames)
{
    for (const std::string& name : arrNames) {
        // The last scale of a name wins, as an index by name would give.
        CqScale* pFound = nullptr;
        for (CqScale* p : m_arr)
            if (p != nullptr && p->GetName() == name)
                pFound = p;
        if (pFound != nullptr)
            pFound->AddActivatingQSetId(idQSet);
    }
}

int CqScalePtrArray::CompareByOID(const CqScale* const* ppA, const CqScale* const* ppB)
{
    const CqScale* pA = ppA != nullptr ? *ppA : nullptr;
    const CqScale* pB = ppB != nullptr ? *ppB : nullptr;
    // Null slots sort last.
    if (pA == nullptr || pB == nullptr)
        return (pA == nullptr ? 1 : 0) - (pB == nullptr ? 1 : 0);
    return pA->GetOID().Compare(pB->GetOID());
}

void CqScalePtrArray::Sort()
{
    if (GetSize() < 2)
        return;
    std::vector<CqScale*> sorted(m_arr.begin(), m_arr.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const CqScale* a, const CqScale* b) { return CompareByOID(&a, &b) < 0; });
    m_arr = std::move(sorted);
}

void CqScalePtrArray::Serialize(CArchive& ar)
{
    // A scale that the stored data names by back-reference while this array
    // owns its scales is read as a copy of its own, so no scale has two
    // owners; a borrowing array keeps the very objects.
    SerializeOwnedCopying(ar);
    if (ar.IsLoading())
        RebuildIndex();
}
