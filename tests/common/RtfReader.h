#pragma once
// The visible text of an RTF document as the RTF reader unrtf shows it (it
// writes Windows-1252 bytes), in UTF-8; empty when unrtf cannot be run.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/CodePage.h"

namespace rtf_reader {

inline bool HasUnrtf()
{
    return std::system("command -v unrtf >/dev/null 2>&1") == 0;
}

inline std::string ReadWithUnrtf(const std::string& rtf, const std::string& name)
{
    const std::string path = (std::filesystem::temp_directory_path() / ("vexa-report-" + name + ".rtf")).string();
    {
        std::ofstream out(path, std::ios::binary);
        out << rtf;
    }
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("unrtf --text '" + path + "' 2>/dev/null").c_str(), "r"), pclose);
    if (pipe) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
            text.append(buffer.data(), n);
    }
    std::filesystem::remove(path);
    return vexa::CodePageToUtf8(text, vexa::kCodePage1252);
}

}  // namespace rtf_reader
