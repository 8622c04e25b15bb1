#pragma once
// The categories of a screening: the question-set categories and the
// question categories with their index by id.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/CqQSetCategory.h"

class CqDataFile;
class CqResultItem;

class CqScreeningCategories {
public:
    const std::vector<CqQSetCategory>& GetQSetCategories() const { return m_arrQSetCategories; }
    void SetQSetCategories(std::vector<CqQSetCategory> arr) { m_arrQSetCategories = std::move(arr); }
    const std::vector<CqQSetCategory>& GetQCategories() const { return m_arrQCategories; }
    void SetQCategories(std::vector<CqQSetCategory> arr);
    bool LookupQCategory(int32_t id, CqQSetCategory& category) const;
    void RebuildQCategoryIndex();
    bool HasNoQSetCategories() const { return m_arrQSetCategories.empty(); }
    bool HasNoQCategories() const { return m_arrQCategories.empty(); }
    // Gives the item the category with that id when both exist.
    void ApplyQCategoryToResultItem(int32_t id, CqResultItem* pItem) const;
    // Inserts a category whose parent is listed and whose id is not: after
    // the parent's last descendant, so a parent's children keep the order
    // they were added in. Anything else changes nothing.
    void InsertQCategory(const CqQSetCategory& category, int32_t idInsertAfter);
    // Positions that hold the same id in both lists take the given level.
    void UpdateQCategoryDetailLevels(const CqQSetCategoryPtrArray& categories);
    // "Family_History" by short name, or a parent of it by the history flag.
    bool IsInFamilyHistory(const CqQSetCategory& category) const;
    // Categories of the first list without a short name take the knowledge
    // base's one of the same id.
    void FillMissingCategoryShortNames(const CqDataFile* pDataFile);

private:
    friend class CqScreeningData;

    std::vector<CqQSetCategory> m_arrQSetCategories;
    std::vector<CqQSetCategory> m_arrQCategories;
    std::unordered_map<int32_t, int32_t> m_mapQCategoryIndex;
};
