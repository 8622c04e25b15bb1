#pragma once
// What the arrays of both generations of the category record share: lookup
// by id and short name, the exported category records and the detail-level
// settings text. Version, count, object references; no index kept.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/CqQSetCategoryRecord.h"
#include "model/CqTypedPtrArray.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

template <class T>
class CqQSetCategoryArray : public CqTypedPtrArray<T, false> {
public:
    bool Lookup(int32_t id, T*& p) const
    {
        const int32_t n = this->IndexOfId(id);
        if (n < 0)
            return false;
        p = this->m_arr[static_cast<size_t>(n)];
        return true;
    }

    T* FindByShortName(const std::string& text) const
    {
        for (T* p : this->m_arr)
            if (p != nullptr && p->GetShortName() == text)
                return p;
        return nullptr;
    }

    // One record per element, held until FreeQCategoryItems or destruction.
    bool GetQCategoryItems(int32_t* pCount, QCategoryInfo** ppItems, CqStatus& status)
    {
        status.Reset();
        if (pCount != nullptr)
            *pCount = 0;
        if (ppItems != nullptr)
            *ppItems = nullptr;
        if (this->m_arr.empty())
            return true;
        m_infoBuffer.assign(this->m_arr.size(), QCategoryInfo{});
        bool bResult = true;
        for (size_t i = 0; i < this->m_arr.size(); ++i) {
            m_infoBuffer[i].cbSize = static_cast<int32_t>(sizeof(QCategoryInfo));
            if (this->m_arr[i] != nullptr)
                bResult = this->m_arr[i]->FillQCategoryInfo(&m_infoBuffer[i], status);
        }
        if (pCount != nullptr)
            *pCount = static_cast<int32_t>(m_infoBuffer.size());
        if (ppItems != nullptr)
            *ppItems = m_infoBuffer.data();
        return bResult;
    }

    bool FreeQCategoryItems(CqStatus& status)
    {
        status.Reset();
        m_infoBuffer.clear();
        m_infoBuffer.shrink_to_fit();
        return true;
    }

    // Sets the level of each category named by its short name;
    // "All_Categories" sets every category.
    void ApplyDetailLevelSettings(const std::string& text)
    {
        std::unordered_map<std::string, T*> byShortName;
        for (T* p : this->m_arr)
            if (p != nullptr)
                byShortName[p->GetShortName()] = p;
        for (const auto& [name, value] : SplitDetailLevelSettings(text)) {
            const int32_t nLevel = vexa::ToInt32(value);
            if (name == "All_Categories") {
                for (T* p : this->m_arr)
                    if (p != nullptr)
                        p->SetDetailLevel(nLevel);
                continue;
            }
            auto it = byShortName.find(name);
            if (it != byShortName.end())
                it->second->SetDetailLevel(nLevel);
        }
    }

protected:
    // Entries "name=level" joined by "|" for the categories in the settings
    // whose level differs from their knowledge-base level; the root never.
    template <class NameOf>
    std::string DetailLevelSettings(NameOf nameOf) const
    {
        std::string text;
        for (const T* p : this->m_arr) {
            if (p == nullptr || !p->IsInSettings() || p->GetId() == T::kRootId ||
                p->GetDetailLevel() == p->GetBaseDetailLevel())
                continue;
            if (!text.empty())
                text += '|';
            text += nameOf(*p) + "=" + vexa::FormatInt(p->GetDetailLevel());
        }
        return text;
    }

    std::vector<QCategoryInfo> m_infoBuffer;
};
