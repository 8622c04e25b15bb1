/*
 * Finds the Libraries folder beside the running module, lists the files there with a given
 * extension, and reads one whole file into a string. ListFiles and ReadFile use the error_code
 * overloads of std::filesystem. They report trouble as an empty list or a false result rather than
 * by throwing.
 */
#include "kbfiles/CqLibraryFolder.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/ModulePath.h"
#include "platform/StringUtil.h"

std::filesystem::path CqLibraryFolder::DefaultFolder()
{
    return vexa::GetModuleFolder() / "Libraries";
}

std::vector<std::filesystem::path> CqLibraryFolder::ListFiles(const std::filesystem::path& folder,
                                                              const std::string& strExtension)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return files;
    // increment(ec) is used instead of ++, so an error while advancing ends the loop with the
    // files found so far rather than throwing.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::filesystem::path& path = it->path();
        const std::string strName = path.filename().string();
        if (strName.empty() || strName[0] == '.')
            continue;
        std::error_code ecType;
        // is_regular_file on a directory entry follows symbolic links, so a link to a regular file
        // is listed. An entry whose status cannot be read is skipped.
        if (!it->is_regular_file(ecType) || ecType)
            continue;
        if (!vexa::EqualsNoCase(path.extension().string(), strExtension))
            continue;
        files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool CqLibraryFolder::ReadFile(const std::filesystem::path& path, std::string& strText)
{
    strText.clear();
    std::error_code ec;
    const uintmax_t nSize = std::filesystem::file_size(path, ec);
    if (ec || nSize > kMaxFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string text(static_cast<size_t>(nSize), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // If the file shrank after file_size was taken, gcount is smaller and the string is cut to the
    // bytes actually read. Hitting end of file is not an error here; only bad() fails the read.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad())
        return false;
    strText.swap(text);
    return true;
}
