#pragma once
// A partner folder of the test's own (the partner classes are pointed at it
// for the test's life), the outside readers the partner tests use
// (xmllint, Python's configparser) and small builders of configurations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "exports/pdfforms/CqPMXAdManager.h"
#include "exports/pdfforms/CqPellmarkFolder.h"

namespace partner_test {

using export_test::RunCommand;

class PartnerFolder {
public:
    explicit PartnerFolder(const std::string& name)
    {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("vexa-partner-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        vexa_partner::SetPellmarkFolder(m_path);
        CqPMXStatsConfig::ForgetShared();
    }
    ~PartnerFolder()
    {
        vexa_partner::SetPellmarkFolder({});
        CqPMXStatsConfig::ForgetShared();
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    PartnerFolder(const PartnerFolder&) = delete;
    PartnerFolder& operator=(const PartnerFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }

private:
    std::filesystem::path m_path;
};

inline bool HasXmlLint()
{
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

// xmllint's messages; empty when it accepts the file.
inline std::string XmlLintErrors(const std::filesystem::path& file)
{
    int rc = -1;
    const std::string out = RunCommand("xmllint --noout '" + file.string() + "' 2>&1", &rc);
    return rc == 0 ? std::string() : out + " (rc " + std::to_string(rc) + ")";
}

// A value as Python's configparser reads it (strict, no interpolation);
// "<missing>" when absent, "<error>..." when the file does not parse.
inline std::string ConfigParserValue(const std::filesystem::path& file, const std::string& section,
                                     const std::string& key)
{
    return RunCommand("/usr/bin/python3 '" + std::string(VEXA_TEST_DATA_DIR) + "/ini_get.py' '" + file.string() +
                      "' '" + section + "' '" + key + "' 2>&1");
}

// An ad item element.
inline std::string AdItemXml(const std::string& name, const std::vector<std::string>& products,
                             const std::string& extra = "")
{
    std::string xml = "<AdItem><AdItemName>" + name + "</AdItemName>" + extra + "<ProductNames>";
    for (const std::string& p : products)
        xml += "<ProductName>" + p + "</ProductName>";
    return xml + "</ProductNames></AdItem>";
}

// A product element with a slug, and DTC pages when asked.
inline std::string ProductXml(const std::string& name, int nDTCPages = 0, bool bSlug = true)
{
    std::string xml = "<Product><ProductName>" + name + "</ProductName>";
    for (int i = 1; i <= nDTCPages; ++i)
        xml += "<DTC" + std::to_string(i) + "Filename>" + name + "-dtc.pdf</DTC" + std::to_string(i) + "Filename>" +
               "<DTC" + std::to_string(i) + "PageTemplateName>" + name + "Page" + std::to_string(i) + "</DTC" +
               std::to_string(i) + "PageTemplateName>";
    if (bSlug)
        xml += "<SlugFilename>" + name + "-slug.pdf</SlugFilename><SlugPageTemplateName>" + name +
               "Slug</SlugPageTemplateName>";
    return xml + "</Product>";
}

}  // namespace partner_test
