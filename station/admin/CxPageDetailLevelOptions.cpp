/*
 * Loads the engine's question categories into a working list, lays the stored detail levels over
 * them, edits levels by index, and writes the list back only after a successful load. Until Load
 * succeeds the list is empty. Every index-taking method then does nothing or returns empty or 0,
 * and Store leaves the options alone.
 */
#include "station/admin/CxPageDetailLevelOptions.h"

#include "platform/StringUtil.h"
#include "station/admin/CxOptionsEngineSession.h"
#include "station/app/CxOptions.h"

bool CxPageDetailLevelOptions::Load(IxVexaEngine& engine, const CxOptions& options, std::string& message)
{
    m_categories.clear();
    m_bLoaded = false;
    CxOptionsEngineSession session(engine);
    CxCVLError err;
    std::vector<CxQCategory> categories;
    // An engine that answers with no categories also counts as a failure. When no error was set,
    // the fixed message is given instead of the engine's.
    if (!session.Open(err) || !session.Session().GetQCategories(categories, err) || categories.empty()) {
        message =
            err.IsSet() ? CxOptionsEngineSession::ErrorText(err) : "The interview engine gave no question categories.";
        return false;
    }
    std::vector<CxQCategory> stored;
    options.GetQCategories(stored);
    ApplyStored(categories, stored);
    // The list and the flag change only after the overlay, so a failed load leaves the list
    // emptied above and Loaded false.
    m_categories = std::move(categories);
    m_bLoaded = true;
    return true;
}

void CxPageDetailLevelOptions::ApplyStored(std::vector<CxQCategory>& categories, const std::vector<CxQCategory>& stored)
{
    for (CxQCategory& category : categories)
        for (const CxQCategory& s : stored)
            if (s.GetID() == category.GetID())
                category.SetDetailLevel(s.GetDetailLevel());
}

void CxPageDetailLevelOptions::Store(CxOptions& options) const
{
    // Nothing loaded: the stored levels stay as they are.
    if (m_bLoaded)
        options.SetQCategories(m_categories);
}

std::string CxPageDetailLevelOptions::ItemText(size_t index) const
{
    if (index >= m_categories.size())
        return {};
    return m_categories[index].GetName() + " - " + vexa::FormatInt(m_categories[index].GetDetailLevel());
}

void CxPageDetailLevelOptions::SetLevel(size_t index, int32_t level)
{
    if (index < m_categories.size() && level >= 0 && level <= 10)
        m_categories[index].SetDetailLevel(level);
}

size_t CxPageDetailLevelOptions::CopyToSubcategories(size_t index)
{
    if (index >= m_categories.size())
        return 0;
    const int32_t depth = m_categories[index].GetLevel();
    const int32_t level = m_categories[index].GetDetailLevel();
    size_t n = 0;
    // Example: with depths 1, 2, 3, 2, 1 and index 0 at level 4, indices 1 to 3 get level 4, index
    // 4 stops the loop and 3 is returned.
    for (size_t i = index + 1; i < m_categories.size() && m_categories[i].GetLevel() > depth; ++i, ++n)
        m_categories[i].SetDetailLevel(level);
    return n;
}

bool CxPageDetailLevelOptions::ParseSetAll(const std::string& text, int32_t& level)
{
    const std::string t = vexa::Trim(text);
    // At most two digits are allowed, so "7" gives 7, "11" fails the range check and "100" fails
    // the length check. Signs or inner spaces fail the digit test.
    if (t.empty() || t.size() > 2)
        return false;
    int32_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n > 10)
        return false;
    level = n;
    return true;
}

void CxPageDetailLevelOptions::SetAll(int32_t level)
{
    for (CxQCategory& category : m_categories)
        category.SetDetailLevel(level);
}

int32_t CxPageDetailLevelOptions::ProgressMaximum(size_t index) const
{
    return index < m_categories.size() ? m_categories[index].GetQuestionCount1(10) : 0;
}

int32_t CxPageDetailLevelOptions::ProgressValue(size_t index) const
{
    return index < m_categories.size() ? m_categories[index].GetQuestionCount1(m_categories[index].GetDetailLevel())
                                       : 0;
}
