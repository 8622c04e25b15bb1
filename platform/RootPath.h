#pragma once
// Fixed Windows paths that configuration files and callers name (a
// diagnostics folder on drive C:, an output folder) live under one
// configurable root on Linux.
#include <filesystem>
#include <string_view>

namespace vexa {

// The root: $VEXA_ROOT when set and not empty, else $HOME/.vexa, else
// /tmp/vexa-<uid>.
std::filesystem::path GetRootPath();

// Maps a fixed Windows path such as "c:\HVDLL\XTRACE.INI" under the root:
// the drive letter becomes a folder only when it is not C, backslashes
// become separators, and file names are kept as written.
std::filesystem::path MapWindowsPath(std::string_view windowsPath);

}  // namespace vexa
