#pragma once
// The readers of the PDF form tests: the FDF text read by the PDF syntax
// rules with every rich-text body through xmllint (data/fdf_read.py), and
// pdftk (Debian's pdftk-java) filling a PDF form from the FDF data, with
// qpdf checking the filled file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "CommandOutput.h"

namespace pdf_form_test {

using export_test::RunCommand;

inline bool HasFdfReader()
{
    return std::system("/usr/bin/python3 -c 'import json' >/dev/null 2>&1") == 0 &&
           std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

inline bool HasPdfTools()
{
    return std::system("command -v pdftk >/dev/null 2>&1") == 0 && std::system("command -v qpdf >/dev/null 2>&1") == 0;
}

// A file of this test process's own, removed on destruction.
class TempPath {
public:
    explicit TempPath(const std::string& name)
    {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("vexa-pdfform-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + name);
    }
    ~TempPath() { std::filesystem::remove(m_path); }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string Quoted() const { return "'" + m_path.string() + "'"; }
    void Write(const std::string& text) const { std::ofstream(m_path, std::ios::binary) << text; }

private:
    std::filesystem::path m_path;
};

class FdfRead {
public:
    explicit FdfRead(const std::string& text)
    {
        TempPath file("read.fdf");
        file.Write(text);
        m_bOk = export_test::ReadJsonOutput(
            "/usr/bin/python3 '" + std::string(VEXA_TEST_DATA_DIR) + "/fdf_read.py' " + file.Quoted() + " 2>&1", m_json,
            m_error);
    }
    bool Ok() const { return m_bOk; }
    const std::string& Error() const { return m_error; }
    const nlohmann::json& Fields() const { return m_json["fields"]; }
    std::string Target() const { return m_bOk ? m_json["F"].get<std::string>() : std::string(); }
    // The plain value of the first field of that name; empty when none.
    std::string Value(const std::string& name) const
    {
        if (m_bOk)
            for (const auto& field : Fields())
                if (field["T"] == name && field.contains("V"))
                    return field["V"].get<std::string>();
        return {};
    }

private:
    nlohmann::json m_json;
    bool m_bOk = false;
    std::string m_error;
};

// pdftk fills the form from the FDF data into the output file; the field
// values pdftk reads back from the filled file (dump_data_fields_utf8), by
// name. Empty when pdftk failed (its messages in error).
inline std::map<std::string, std::string> FillAndDump(const std::string& form, const std::string& fdf,
                                                      const std::filesystem::path& filled, std::string& error)
{
    TempPath data("fill.fdf");
    data.Write(fdf);
    int rc = 0;
    error =
        RunCommand("pdftk '" + form + "' fill_form " + data.Quoted() + " output '" + filled.string() + "' 2>&1", &rc);
    std::map<std::string, std::string> values;
    if (rc != 0)
        return values;
    const std::string dump = RunCommand("pdftk '" + filled.string() + "' dump_data_fields_utf8 2>&1", &rc);
    std::string name;
    size_t from = 0;
    while (from < dump.size()) {
        size_t end = dump.find('\n', from);
        if (end == std::string::npos)
            end = dump.size();
        const std::string line = dump.substr(from, end - from);
        if (line.rfind("FieldName: ", 0) == 0)
            name = line.substr(11);
        else if (line.rfind("FieldValue: ", 0) == 0)
            values[name] = line.substr(12);
        from = end + 1;
    }
    return values;
}

}  // namespace pdf_form_test
