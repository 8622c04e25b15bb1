#pragma once
// What an outside reader printed: the command's standard output (the
// caller adds 2>&1 for its messages) and, when asked, its exit status.
#include <array>
#include <cstdio>
#include <string>

namespace export_test {

inline std::string RunCommand(const std::string& command, int* pRc = nullptr)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    const int rc = pclose(pipe);
    if (pRc != nullptr)
        *pRc = rc;
    return output;
}

}  // namespace export_test
