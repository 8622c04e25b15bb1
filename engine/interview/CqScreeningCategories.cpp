/*
 * Keeps two category lists, question-set categories and question categories, plus an
 * id-to-position map over the question list. Every question lookup, insertion and result-item link
 * goes through that map. Because the map stores positions into m_arrQCategories, any change to
 * that vector's order or size must be followed by RebuildQCategoryIndex; SetQCategories and
 * InsertQCategory call it themselves. Insertion places a new category after its parent's run of
 * descendants. The question-set list has no index and is searched entry by entry.
 */
#include "interview/CqScreeningCategories.h"

#include <algorithm>

#include "interview/CqResultItem.h"
#include "kbfiles/CqDataFile.h"
#include "platform/StringUtil.h"

void CqScreeningCategories::SetQCategories(std::vector<CqQSetCategory> arr)
{
    m_arrQCategories = std::move(arr);
    // Positions in the old map point into the replaced vector, so without the rebuild lookups
    // would return the wrong entries or read past the end.
    RebuildQCategoryIndex();
}

bool CqScreeningCategories::LookupQCategory(int32_t id, CqQSetCategory& category) const
{
    auto it = m_mapQCategoryIndex.find(id);
    if (it == m_mapQCategoryIndex.end())
        return false;
    // The entry is copied out, so later changes to the list do not reach the caller's category.
    category = m_arrQCategories[static_cast<size_t>(it->second)];
    return true;
}

void CqScreeningCategories::RebuildQCategoryIndex()
{
    m_mapQCategoryIndex.clear();
    // With duplicate ids the later position overwrites the earlier one: id 7 at positions 2 and 5
    // resolves to 5.
    for (size_t i = 0; i < m_arrQCategories.size(); ++i)
        m_mapQCategoryIndex[m_arrQCategories[i].GetId()] = static_cast<int32_t>(i);
}

void CqScreeningCategories::ApplyQCategoryToResultItem(int32_t id, CqResultItem* pItem) const
{
    auto it = m_mapQCategoryIndex.find(id);
    // The item gets a pointer into m_arrQCategories, which holds only until that vector
    // reallocates, as an insertion or SetQCategories can make it do.
    if (pItem != nullptr && it != m_mapQCategoryIndex.end())
        pItem->SetCategory(&m_arrQCategories[static_cast<size_t>(it->second)]);
}

void CqScreeningCategories::InsertQCategory(const CqQSetCategory& category, int32_t idInsertAfter)
{
    const int32_t idParent = category.GetParentId();
    // A duplicate id or an unlisted parent returns without change, so a category whose parent is
    // not listed cannot be added this way.
    if (m_mapQCategoryIndex.count(category.GetId()) != 0 || m_mapQCategoryIndex.count(idParent) == 0)
        return;
    // Whether a listed category lies below the given one; the walk up is
    // bounded, so a loop of parents in loaded data cannot hang it.
    auto isBelow = [this](int32_t id, int32_t idAncestor) {
        for (size_t nSteps = 0; nSteps <= m_arrQCategories.size(); ++nSteps) {
            auto it = m_mapQCategoryIndex.find(id);
            if (it == m_mapQCategoryIndex.end())
                return false;
            id = m_arrQCategories[static_cast<size_t>(it->second)].GetParentId();
            // The walk starts from the parent of id, so isBelow(x, x) is true only when x's
            // parents loop back to x.
            if (id == idAncestor)
                return true;
        }
        return false;
    };
    // After the named category's subtree when it is the parent or lies
    // below it, else after the parent's whole subtree.
    int32_t idAnchor = idParent;
    // Example: parent 10 is at position 3, its child 11 at 4, grandchild 12 at 5 and child 13 at
    // 6. With idInsertAfter 11 the anchor is 11, and the scan from 5 passes 12 and stops at 6, so
    // the new entry goes between 12 and 13.
    if (idInsertAfter != idParent && m_mapQCategoryIndex.count(idInsertAfter) != 0 && isBelow(idInsertAfter, idParent))
        idAnchor = idInsertAfter;
    // operator[] adds nothing here, because idAnchor is either the parent checked above or an id
    // found listed in the condition before.
    size_t pos = static_cast<size_t>(m_mapQCategoryIndex[idAnchor]) + 1;
    // The scan stops at the first entry not below the anchor, so descendants placed further down
    // after other entries are not passed over.
    while (pos < m_arrQCategories.size() && isBelow(m_arrQCategories[pos].GetId(), idAnchor))
        ++pos;
    m_arrQCategories.insert(m_arrQCategories.begin() + static_cast<std::ptrdiff_t>(pos), category);
    // Every position from pos onward moved up by one, so the whole index is rebuilt.
    RebuildQCategoryIndex();
}

void CqScreeningCategories::UpdateQCategoryDetailLevels(const CqQSetCategoryPtrArray& categories)
{
    // Entries are matched by position, not by id search: only a position whose ids agree in both
    // lists takes the level, and the longer list's tail is untouched.
    const size_t n = std::min(m_arrQCategories.size(), static_cast<size_t>(categories.GetSize()));
    for (size_t i = 0; i < n; ++i) {
        const CqQSetCategory* p = categories.GetAt(static_cast<int32_t>(i));
        if (p != nullptr && p->GetId() == m_arrQCategories[i].GetId())
            m_arrQCategories[i].SetDetailLevel(p->GetDetailLevel());
    }
}

bool CqScreeningCategories::IsInFamilyHistory(const CqQSetCategory& category) const
{
    const CqQSetCategory* p = &category;
    // Bounded by the list's length: loaded data may hold a loop of parents.
    for (size_t nSteps = 0; nSteps <= m_arrQSetCategories.size(); ++nSteps) {
        // The category itself is tested first, so a category named Family_History answers true
        // whatever its flags.
        if (vexa::EqualsNoCase(p->GetShortName(), "Family_History"))
            return true;
        // The walk climbs to the parent only while IsFlag4 holds; the first category without it
        // ends the search with false.
        if (!p->IsFlag4())
            return false;
        const int32_t idParent = p->GetParentId();
        // Parents are looked up in the question-set list, not the indexed question list, and the
        // first entry with the parent id is taken.
        auto it = std::find_if(m_arrQSetCategories.begin(), m_arrQSetCategories.end(),
                               [idParent](const CqQSetCategory& c) { return c.GetId() == idParent; });
        if (it == m_arrQSetCategories.end())
            return false;
        p = &*it;
    }
    return false;
}

void CqScreeningCategories::FillMissingCategoryShortNames(const CqDataFile* pDataFile)
{
    // Without a data file or its category list, nothing changes.
    const CqQSetCategoryPtrArray* pKnown = pDataFile ? pDataFile->GetQSetCategories() : nullptr;
    if (pKnown == nullptr)
        return;
    // Only empty short names are filled; a category whose id the knowledge base lacks keeps its
    // empty name.
    for (CqQSetCategory& category : m_arrQSetCategories) {
        if (!category.GetShortName().empty())
            continue;
        for (int32_t i = 0; i < pKnown->GetSize(); ++i) {
            const CqQSetCategory* p = pKnown->GetAt(i);
            if (p != nullptr && p->GetId() == category.GetId()) {
                category.SetShortName(p->GetShortName());
                break;
            }
        }
    }
}
