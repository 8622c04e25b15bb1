#pragma once
// The "Favorites" page of the options sheet: the working list of favorites,
// its display texts, and the exchange with favorites files (.cvf, the
// options file's Favorites section): export writes the working list,
// import merges a file into it, replacing favorites of the same name.
#include <filesystem>
#include <string>
#include <vector>

#include "station/app/CxFavorite.h"

class CxOptions;

class CxPageFavoritesOptions {
public:
    static constexpr char kSelectEditText[] = "Please select a favorite from the list and then click Edit.";
    static constexpr char kSelectDeleteText[] = "Please select a favorite from the list and then click Delete.";
    static constexpr char kExportFailedText[] =
        "The favorites could not be written to the file. Check that the folder exists and that you may write to "
        "it.";
    static constexpr char kImportFailedText[] = "The favorites file could not be read.";

    // Display texts of a favorite.
    static std::string WhenToAskText(const CxFavorite& f);
    static std::string ListTypeText(const CxFavorite& f);
    static std::string DOBText(const CxFavorite& f);  // "Any" or %m/%d/%Y
    static std::string AlwaysAskText(const CxFavorite& f);
    static std::string StatusText(const CxFavorite& f);
    // The "Show" column: empty for an always-ask favorite.
    static std::string ShowText(const CxFavorite& f);
    // Cells of the favorites list, columns 0 to 6.
    static std::string ColumnText(const CxFavorite& f, int column);

    void Load(const CxOptions& options);
    void Store(CxOptions& options) const;
    std::vector<CxFavorite>& Favorites() { return m_favorites; }
    const std::vector<CxFavorite>& Favorites() const { return m_favorites; }
    void Delete(size_t index);

    // Writes the working list; false when the file could not be written.
    bool Export(const std::filesystem::path& path) const;
    // Reads a favorites file; false when it could not be read.
    static bool ReadFile(const std::filesystem::path& path, std::vector<CxFavorite>& imported);
    // The names of the working favorites that an import would replace
    // (exact, case-sensitive), each once, in working-list order of the
    // first file entry that matched them.
    std::vector<std::string> Clashes(const std::vector<CxFavorite>& imported) const;
    // Removes the clashing favorites and appends the imported ones.
    void Merge(const std::vector<CxFavorite>& imported);
    // The question listing the clashing names.
    static std::string OverwriteQuestion(const std::vector<std::string>& names);

private:
    std::vector<CxFavorite> m_favorites;
};
