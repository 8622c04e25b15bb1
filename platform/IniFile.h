#pragma once
// INI files with private-profile behaviour: sections and keys compared
// without case (ASCII), white space around names and values ignored, one
// pair of enclosing quotes (" or ') stripped from a value on read, a key
// updated in place with every other line kept as it stands (comments,
// blank lines, unknown lines), CR LF line ends on write, LF or CR alone
// accepted on read. Text is 8-bit and passed through unchanged. A line
// "=value" is the key with the empty name.
//
// Lines that begin with ';' are comments. A line without '=' is not a key.
// When a section name occurs twice, reads and key writes use the first;
// deleting a section removes every occurrence.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

class IniFile {
public:
    IniFile() = default;

    static IniFile Parse(std::string_view text);
    // A missing file gives an empty document and true; a file that exists
    // but cannot be read (or is absurdly large) gives false and leaves the
    // document empty, so a later Save never replaces data it did not see.
    [[nodiscard]] bool Load(const std::filesystem::path& path, int* errorCode = nullptr);
    std::string ToText() const;  // every line ended by CR LF
    // Replaces the file through a temporary file and a rename.
    [[nodiscard]] bool Save(const std::filesystem::path& path, int* errorCode = nullptr) const;

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // The default's trailing blanks are dropped.
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The leading integer of the value ("12abc" gives 12, "abc" 0), digits
    // taken modulo 2^32 ("4294967297" gives 1); the default when the key is
    // missing or its value is empty.
    int32_t GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const;

    // False (and nothing changed) when a name or the value would break the
    // line structure: empty names, line breaks or NUL anywhere, '=' in a key,
    // brackets in a section, a key that would read as a comment or section.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // True when something was removed.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    std::vector<std::string> SectionNames() const;                  // file order, first spelling, no duplicates
    std::vector<std::string> Keys(std::string_view section) const;  // file order

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    struct Range {
        size_t header;  // index of the "[section]" line
        size_t end;     // one past the section's last line
    };
    std::optional<Range> FindSection(std::string_view section, size_t from = 0) const;

    std::vector<std::string> m_lines;
};

// The private-profile calls on a file path. Each call reads the file afresh;
// writes are serialised within the process.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    const std::filesystem::path& file);
int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue,
                             const std::filesystem::path& file);
// Creates the file (not its folder) when missing. False when the file could
// not be read or written or the names or value are refused (see Set).
[[nodiscard]] bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                             const std::filesystem::path& file);
[[nodiscard]] bool DeletePrivateProfileKey(std::string_view section, std::string_view key,
                                           const std::filesystem::path& file);
[[nodiscard]] bool DeletePrivateProfileSection(std::string_view section, const std::filesystem::path& file);
std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file);
std::vector<std::string> GetPrivateProfileKeys(std::string_view section, const std::filesystem::path& file);

}  // namespace vexa
