#pragma once
// A temporary forms folder for the form tests, and the outside readers the
// tests check files with (Python's configparser, xmllint).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace forms_test {

class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("vexa-forms-" + name + "-" + std::to_string(static_cast<long long>(getpid()))))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(m_path / name, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path m_path;
};

// What a command prints on its standard output.
inline std::string RunCommand(const std::string& command)
{
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (pipe) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
            text.append(buffer.data(), n);
    }
    return text;
}

// A value of an INI file as Python's strict configparser reads it;
// "<missing>" when absent, "<error>" when the file does not parse.
inline std::string ConfigParserValue(const std::filesystem::path& file, const std::string& section,
                                     const std::string& key)
{
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None,strict=True)\n"
        "try:\n c.read(sys.argv[1],encoding='latin-1')\n"
        "except Exception:\n print('<error>',end='');sys.exit(0)\n"
        "print(c.get(sys.argv[2],sys.argv[3],fallback='<missing>'),end='')\n";
    const std::filesystem::path scriptPath = file.parent_path() / "read-ini.py";
    {
        std::ofstream out(scriptPath, std::ios::binary);
        out << script;
    }
    return RunCommand("python3 '" + scriptPath.string() + "' '" + file.string() + "' '" + section + "' '" + key + "'");
}

// True when xmllint finds the text well-formed.
inline bool XmlLintAccepts(const std::string& xml, const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / "lint.vdx";
    {
        std::ofstream out(path, std::ios::binary);
        out << xml;
    }
    return std::system(("xmllint --noout '" + path.string() + "' 2>/dev/null").c_str()) == 0;
}

}  // namespace forms_test
