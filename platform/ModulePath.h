#pragma once
// Where the running module lives: the shared library that holds this code
// when the engine is loaded by a host, else the program itself. Files that
// ship beside the module are found from here.
#include <filesystem>

namespace vexa {

// Full path of the module holding this code; empty when it cannot be found.
// Both are found on the first call and kept for the life of the process.
std::filesystem::path GetModuleFilePath();
// Its folder.
std::filesystem::path GetModuleFolder();
// Full path of the program of the process (/proc/self/exe).
std::filesystem::path GetExecutablePath();

}  // namespace vexa
