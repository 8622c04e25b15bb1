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
                           int32_t lData, int32_t nDetailLevel, bool bInSettings, bool bFlag1, bool bFlag2,
                           bool bFlag3, bool bFlag4, bool bFlag5, const std::string& strData)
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
    tmp.LoadShared(ar, kSchemaAllShared);
    ar >> tmp.m_lExtra;
    *this = tmp;
}

bool CqQSetCategoryV2PtrArray::Lookup(int32_t id, CqQSetCategoryV2*& p) const
{
    const int32_t n = IndexOfId(id);
    if (n < 0)
        return false;
    p = m_arr[static_cast<size_t>(n)];
    return true;
}

bool CqQSetCategoryV2PtrArray::FindByTitle(const std::string& text, CqQSetCategoryV2*& pFound) const
{
    for (CqQSetCategoryV2* p : m_arr) {
        if (p != nullptr && p->GetTitle() == text) {
            pFound = p;
            return true;
        }
    }
    return false;
}

CqQSetCategoryV2* CqQSetCategoryV2PtrArray::FindByShortName(const std::string& text) const
{
    for (CqQSetCategoryV2* p : m_arr)
        if (p != nullptr && p->GetShortName() == text)
            return p;
    return nullptr;
}

bool CqQSetCategoryV2PtrArray::GetQCategoryItems(int32_t* pCount, QCategoryInfo** ppItems, CqStatus& status)
{
    status.Reset();
    if (pCount != nullptr)
        *pCount = 0;
    if (ppItems != nullptr)
        *ppItems = nullptr;
    if (m_arr.empty())
        return true;
    m_infoBuffer.assign(m_arr.size(), QCategoryInfo{});
    bool bResult = true;
    for (size_t i = 0; i < m_arr.size(); ++i) {
        m_infoBuffer[i].cbSize = static_cast<int32_t>(sizeof(QCategoryInfo));
        if (m_arr[i] != nullptr)
            bResult = m_arr[i]->FillQCategoryInfo(&m_infoBuffer[i], status);
    }
    if (pCount != nullptr)
        *pCount = static_cast<int32_t>(m_infoBuffer.size());
    if (ppItems != nullptr)
        *ppItems = m_infoBuffer.data();
    return bResult;
}

bool CqQSetCategoryV2PtrArray::FreeQCategoryItems(CqStatus& status)
{
    status.Reset();
    m_infoBuffer.clear();
    m_infoBuffer.shrink_to_fit();
    return true;
}

std::string CqQSetCategoryV2PtrArray::GetDetailLevelSettings() const
{
    std::string text;
    for (const CqQSetCategoryV2* p : m_arr) {
        if (p == nullptr || !p->IsInSettings() || p->GetId() == CqQSetCategoryV2::kRootId ||
            p->GetDetailLevel() == p->GetBaseDetailLevel())
            continue;
        if (!text.empty())
            text += '|';
        text += p->GetShortName() + "=" + vexa::FormatInt(p->GetDetailLevel());
    }
    return text;
}

void CqQSetCategoryV2PtrArray::ApplyDetailLevelSettings(const std::string& text)
{
    std::unordered_map<std::string, CqQSetCategoryV2*> byShortName;
    for (CqQSetCategoryV2* p : m_arr)
        if (p != nullptr)
            byShortName[p->GetShortName()] = p;
    for (const auto& [name, value] : SplitDetailLevelSettings(text)) {
        const int32_t nLevel = vexa::ToInt32(value);
        if (name == "All_Categories") {
            for (CqQSetCategoryV2* p : m_arr)
                if (p != nullptr)
                    p->SetDetailLevel(nLevel);
            continue;
        }
        auto it = byShortName.find(name);
        if (it != byShortName.end())
            it->second->SetDetailLevel(nLevel);
    }
}
