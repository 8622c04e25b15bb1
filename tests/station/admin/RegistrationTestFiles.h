#pragma once
// Files of the registration tests: bytes in and out, and one ADT message.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace registration_test {

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// MSH and PID of one registration, each segment ended by CR.
inline std::string Registration(const std::string& id, const std::string& name, const std::string& dob,
                                const std::string& type = "ADT^A04", const std::string& when = "20261214080000",
                                const std::string& gender = "F")
{
    return "MSH|^~\\&|DESK|CLINIC|CVL|ST|" + when + "||" + type + "|" + id + "|P|2.3\rPID|1||" + id + "||" + name +
           "||" + dob + "|" + gender + "\r";
}

}  // namespace registration_test
