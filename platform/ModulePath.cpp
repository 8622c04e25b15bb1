#include "platform/ModulePath.h"

#include <dlfcn.h>
#include <system_error>

namespace vexa {

namespace {

void Anchor() {}

}  // namespace

std::filesystem::path GetExecutablePath()
{
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

namespace {

std::filesystem::path FindModuleFilePath()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&Anchor), &info) != 0 && info.dli_fname && *info.dli_fname) {
        std::error_code ec;
        std::filesystem::path path = std::filesystem::canonical(info.dli_fname, ec);
        // A program linked statically may report its bare name; fall back.
        if (!ec && std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return GetExecutablePath();
}

}  // namespace

// A loaded module does not move: found once per process, as the page path
// asks for it and each finding costs several system calls.
std::filesystem::path GetModuleFilePath()
{
    static const std::filesystem::path path = FindModuleFilePath();
    return path;
}

std::filesystem::path GetModuleFolder()
{
    static const std::filesystem::path folder = GetModuleFilePath().parent_path();
    return folder;
}

}  // namespace vexa
