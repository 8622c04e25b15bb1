#pragma once
// What an outside reader printed: the command's standard output (the
// caller adds 2>&1 for its messages) and, when asked, its exit status; or
// the JSON object a reader script printed.
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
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

// A reader that prints one JSON object: true with the object, else false
// with what the reader printed.
inline bool ReadJsonOutput(const std::string& command, nlohmann::json& json, std::string& error)
{
    const std::string output = RunCommand(command);
    json = nlohmann::json::parse(output, nullptr, false);
    const bool bOk = !json.is_discarded() && json.is_object();
    if (!bOk)
        error = output;
    return bOk;
}

}  // namespace export_test
