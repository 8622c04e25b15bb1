#pragma once
// A JSON text as its real readers take it: jq -e . must accept it, and
// Python's strict json module (data/json_strict.py) must read it; the
// document Python read is handed back, keys in their order.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

namespace json_reader {

inline bool HasReaders()
{
    return std::system("jq --version >/dev/null 2>&1") == 0 &&
           std::system("/usr/bin/python3 -c 'import json' >/dev/null 2>&1") == 0;
}

inline std::string RunCommand(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    status = ::pclose(pipe);
    return output;
}

class JsonRead {
public:
    explicit JsonRead(const std::string& text)
    {
        // Test cases run as parallel processes: the file is this process's own.
        static int counter = 0;
        const std::string path = (std::filesystem::temp_directory_path() / ("vexa-json-" + std::to_string(::getpid()) +
                                                                            "-" + std::to_string(++counter) + ".json"))
                                     .string();
        std::ofstream(path, std::ios::binary) << text;
        int status = 0;
        const std::string jq = RunCommand("jq -e . '" + path + "' >/dev/null 2>&1", status);
        m_bJq = status == 0;
        const std::string py = RunCommand(
            std::string("/usr/bin/python3 '") + VEXA_TEST_DATA_DIR + "/json_strict.py' '" + path + "' 2>&1", status);
        m_bPython = status == 0;
        std::filesystem::remove(path);
        if (m_bPython)
            m_json = nlohmann::ordered_json::parse(py, nullptr, false);
        else
            m_error = py;
        if (!m_bJq)
            m_error += " jq refused the text";
    }

    bool Ok() const { return m_bJq && m_bPython && !m_json.is_discarded(); }
    const std::string& Error() const { return m_error; }
    const nlohmann::ordered_json& Json() const { return m_json; }

private:
    bool m_bJq = false;
    bool m_bPython = false;
    nlohmann::ordered_json m_json;
    std::string m_error;
};

// The keys of an object in their order.
inline std::vector<std::string> Keys(const nlohmann::ordered_json& obj)
{
    std::vector<std::string> keys;
    if (obj.is_object())
        for (auto it = obj.begin(); it != obj.end(); ++it)
            keys.push_back(it.key());
    return keys;
}

}  // namespace json_reader
