/*
 * Keeps a working copy of the options' favorites, renders each favorite as list-column texts, and
 * exchanges the list with favorites files. For an import, ReadFile reads the file, Clashes and
 * OverwriteQuestion name the favorites it would replace, and Merge applies it. Store writes the
 * working list back to the options.
 */
#include "station/admin/CxPageFavoritesOptions.h"

#include <algorithm>

#include "station/app/CxOptions.h"

std::string CxPageFavoritesOptions::WhenToAskText(const CxFavorite& f)
{
    return f.m_nWhenToAsk == 1 ? "Beginning" : f.m_nWhenToAsk == 2 ? "End" : "";
}

std::string CxPageFavoritesOptions::ListTypeText(const CxFavorite& f)
{
    return f.m_nListType == 1 ? "Nurse" : f.m_nListType == 2 ? "Patient" : "";
}

std::string CxPageFavoritesOptions::DOBText(const CxFavorite& f)
{
    if (!f.HasLimit() || f.m_dtLimit.GetStatus() != COleDateTime::valid)
        return "Any";
    return f.m_dtLimit.Format("%m/%d/%Y");
}

std::string CxPageFavoritesOptions::AlwaysAskText(const CxFavorite& f)
{
    return f.m_bAlwaysAsk ? "Yes, " + WhenToAskText(f) : "No";
}

std::string CxPageFavoritesOptions::StatusText(const CxFavorite& f)
{
    return f.m_bDisabled ? "Disabled" : "Enabled";
}

std::string CxPageFavoritesOptions::ShowText(const CxFavorite& f)
{
    // An always-ask favorite shows its timing in the always-ask column instead, so its list type
    // is left blank here.
    return f.m_bAlwaysAsk ? std::string() : ListTypeText(f);
}

std::string CxPageFavoritesOptions::ColumnText(const CxFavorite& f, int column)
{
    switch (column) {
    case 0:
        return f.m_strName;
    case 1:
        return f.m_strDescription;
    case 2:
        return f.m_strScreenings;
    case 3:
        return DOBText(f);
    case 4:
        return ShowText(f);
    case 5:
        return AlwaysAskText(f);
    case 6:
        return StatusText(f);
    default:
        return {};
    }
}

void CxPageFavoritesOptions::Load(const CxOptions& options)
{
    m_favorites = options.AllFavorites();
}

void CxPageFavoritesOptions::Store(CxOptions& options) const
{
    options.SetFavorites(m_favorites);
}

void CxPageFavoritesOptions::Delete(size_t index)
{
    if (index < m_favorites.size())
        m_favorites.erase(m_favorites.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CxPageFavoritesOptions::Export(const std::filesystem::path& path) const
{
    return CxOptions::SaveFavorites(m_favorites, path);
}

bool CxPageFavoritesOptions::ReadFile(const std::filesystem::path& path, std::vector<CxFavorite>& imported)
{
    std::error_code ec;
    // The error_code overload keeps a missing or unreachable path from throwing. Such a path reads
    // as not a regular file, and the read returns false.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    return CxOptions::LoadFavorites(imported, path);
}

std::vector<std::string> CxPageFavoritesOptions::Clashes(const std::vector<CxFavorite>& imported) const
{
    // marked keeps each working favorite from being named twice when several file entries share
    // its name.
    std::vector<bool> marked(m_favorites.size(), false);
    std::vector<std::string> names;
    for (const CxFavorite& in : imported)
        for (size_t i = 0; i < m_favorites.size(); ++i)
            if (!marked[i] && m_favorites[i].m_strName == in.m_strName) {
                marked[i] = true;
                names.push_back(in.m_strName);
            }
    return names;
}

void CxPageFavoritesOptions::Merge(const std::vector<CxFavorite>& imported)
{
    std::vector<CxFavorite> kept;
    // Example: working A, B, C and imported B, D give A, C, B, D. Surviving favorites keep their
    // order, and every imported entry is appended, even two with the same name.
    for (const CxFavorite& f : m_favorites) {
        const bool bReplaced = std::any_of(imported.begin(), imported.end(),
                                           [&](const CxFavorite& in) { return in.m_strName == f.m_strName; });
        if (!bReplaced)
            kept.push_back(f);
    }
    kept.insert(kept.end(), imported.begin(), imported.end());
    m_favorites = std::move(kept);
}

std::string CxPageFavoritesOptions::OverwriteQuestion(const std::vector<std::string>& names)
{
    std::string text =
        "The following favorites already exists. Click OK to continue with the import and overwrite these "
        "favorites.\n";
    // Names are joined with ", " after the fixed line, so {"X", "Y"} ends the text with "X, Y". An
    // empty list leaves only the fixed text.
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    return text;
}
