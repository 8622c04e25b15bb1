#pragma once
// The Kelvara documents as their outside readers take them: Python's strict
// json module with the project's JSON Schema (data/kelvara_check.py,
// data/kelvara-export.schema.json, python3-jsonschema) and jq path filters.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "JsonReader.h"

namespace kelvara_readers {

inline bool HasReaders()
{
    return json_reader::HasReaders() && std::system("/usr/bin/python3 -c 'import jsonschema' >/dev/null 2>&1") == 0;
}

class KelvaraFile {
public:
    explicit KelvaraFile(const std::string& text)
    {
        static int counter = 0;
        m_path = (std::filesystem::temp_directory_path() /
                  ("vexa-kelvara-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".json"))
                     .string();
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~KelvaraFile() { std::filesystem::remove(m_path); }
    KelvaraFile(const KelvaraFile&) = delete;
    KelvaraFile& operator=(const KelvaraFile&) = delete;

    // "OK", or the reasons the strict reader or the schema refused it.
    std::string SchemaCheck() const
    {
        int status = 0;
        std::string out =
            json_reader::RunCommand(std::string("/usr/bin/python3 '") + VEXA_TEST_DATA_DIR + "/kelvara_check.py' '" +
                                        VEXA_TEST_DATA_DIR + "/kelvara-export.schema.json' '" + m_path + "' 2>&1",
                                    status);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return status == 0 ? out : "FAILED: " + out;
    }
    // True when jq -e accepts the filter (its last output neither false nor null).
    bool Jq(const std::string& filter) const
    {
        int status = 0;
        json_reader::RunCommand("jq -e '" + filter + "' '" + m_path + "' >/dev/null 2>&1", status);
        return status == 0;
    }

private:
    std::string m_path;
};

}  // namespace kelvara_readers
