#pragma once
// An HL7 v2 message as python3-hl7 reads it (data/hl7_read.py): segment
// ids, and each field's components of its first repetition, unescaped by
// the parser.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "CommandOutput.h"

namespace hl7_reader {

// Debian's interpreter, where python3-hl7 lives.
inline const char* kPython = "/usr/bin/python3";

inline bool HasReader()
{
    return std::system("/usr/bin/python3 -c 'import hl7' >/dev/null 2>&1") == 0;
}

class Hl7Read {
public:
    // Empty (Ok() false) when the parser refused the text.
    explicit Hl7Read(const std::string& text, const std::string& name = "message")
    {
        // Test cases run as parallel processes: the file is this process's
        // own.
        static int counter = 0;
        const std::string unique = std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const std::string path =
            (std::filesystem::temp_directory_path() / ("vexa-hl7-" + unique + "-" + name + ".hl7")).string();
        {
            std::ofstream out(path, std::ios::binary);
            out << text;
        }
        const std::string command =
            std::string(kPython) + " '" + VEXA_TEST_DATA_DIR + "/hl7_read.py' '" + path + "' 2>&1";
        m_bOk = export_test::ReadJsonOutput(command, m_json, m_error);
        std::filesystem::remove(path);
    }

    bool Ok() const { return m_bOk; }
    const std::string& Error() const { return m_error; }
    bool IsBatch() const { return m_bOk && m_json["batch"].get<bool>(); }
    size_t MessageCount() const { return m_bOk ? m_json["messages"].size() : 0; }
    std::string BatchHeader() const { return IsBatch() ? m_json["header"].get<std::string>() : std::string(); }
    std::string BatchTrailer() const { return IsBatch() ? m_json["trailer"].get<std::string>() : std::string(); }

    std::vector<std::string> SegmentIds(size_t nMessage = 0) const
    {
        std::vector<std::string> ids;
        if (nMessage < MessageCount())
            for (const auto& s : m_json["messages"][nMessage]["segments"])
                ids.push_back(s["id"].get<std::string>());
        return ids;
    }

    // Components of field n of the k-th segment with the id (first
    // repetition); empty when there is no such field.
    std::vector<std::string> Components(const std::string& id, int nField, int nOccurrence = 0,
                                        size_t nMessage = 0) const
    {
        std::vector<std::string> out;
        if (nMessage >= MessageCount())
            return out;
        int seen = 0;
        for (const auto& s : m_json["messages"][nMessage]["segments"]) {
            if (s["id"] != id || seen++ != nOccurrence)
                continue;
            const auto& fields = s["fields"];
            if (nField < 0 || static_cast<size_t>(nField) >= fields.size())
                return out;
            for (const auto& c : fields[static_cast<size_t>(nField)][0])
                out.push_back(c.get<std::string>());
            return out;
        }
        return out;
    }

    // The whole field, its components joined by "^" as the text reads.
    std::string Field(const std::string& id, int nField, int nOccurrence = 0, size_t nMessage = 0) const
    {
        std::string out;
        const std::vector<std::string> parts = Components(id, nField, nOccurrence, nMessage);
        for (size_t i = 0; i < parts.size(); ++i)
            out += (i > 0 ? "^" : "") + parts[i];
        return out;
    }

    // Number of fields after the segment id.
    size_t FieldCount(const std::string& id, int nOccurrence = 0, size_t nMessage = 0) const
    {
        int seen = 0;
        if (nMessage < MessageCount())
            for (const auto& s : m_json["messages"][nMessage]["segments"])
                if (s["id"] == id && seen++ == nOccurrence)
                    return s["fields"].size() - 1;
        return 0;
    }

    // Every segment of every message as its id followed by the number of
    // repetitions and components of each field ("PID 1.1 1.3 ..."): two
    // messages with equal shapes have the same structure.
    std::vector<std::string> Shapes() const
    {
        std::vector<std::string> shapes;
        for (size_t m = 0; m < MessageCount(); ++m)
            for (const auto& s : m_json["messages"][m]["segments"]) {
                std::string shape = s["id"].get<std::string>();
                for (size_t f = 1; f < s["fields"].size(); ++f) {
                    const auto& reps = s["fields"][f];
                    shape +=
                        " " + std::to_string(reps.size()) + "." + std::to_string(reps.empty() ? 0 : reps[0].size());
                }
                shapes.push_back(shape);
            }
        return shapes;
    }

    // Every value of every message, unescaped, as a JSON array of texts.
    nlohmann::json Values() const
    {
        nlohmann::json values = nlohmann::json::array();
        for (size_t m = 0; m < MessageCount(); ++m)
            for (const auto& s : m_json["messages"][m]["segments"])
                for (const auto& reps : s["fields"])
                    for (const auto& rep : reps)
                        for (const auto& c : rep)
                            values.push_back(c);
        return values;
    }

private:
    nlohmann::json m_json;
    bool m_bOk = false;
    std::string m_error;
};

}  // namespace hl7_reader
