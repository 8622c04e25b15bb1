/*
 * Turns fixed Windows-style paths into paths under one per-user root folder. MapWindowsPath asks
 * GetRootPath for the root on every call, so a change to the environment shows in the next
 * mapping.
 */
#include "platform/RootPath.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace vexa {

std::filesystem::path GetRootPath()
{
    if (const char* root = std::getenv("VEXA_ROOT"); root && *root)
        return std::filesystem::path(root);
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".vexa";
    // The last fallback keeps users apart by their numeric user id, e.g. /tmp/vexa-1000.
    return std::filesystem::path("/tmp") / ("vexa-" + std::to_string(::getuid()));
}

std::filesystem::path MapWindowsPath(std::string_view windowsPath)
{
    std::filesystem::path result = GetRootPath();
    std::string_view rest = windowsPath;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
        if (drive != 'C')
            result /= std::string(1, drive);
        rest.remove_prefix(2);
    }
    // Pieces are cut at either kind of slash. "." and ".." pieces are dropped, not applied, so
    // "D:\a\..\b" maps to <root>/D/a/b.
    std::string part;
    for (char ch : rest) {
        if (ch == '\\' || ch == '/') {
            // ".." never climbs out of the root.
            if (!part.empty() && part != "." && part != "..")
                result /= part;
            part.clear();
        } else {
            part += ch;
        }
    }
    if (!part.empty() && part != "." && part != "..")
        result /= part;
    return result;
}

}  // namespace vexa
