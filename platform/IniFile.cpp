/*
 * Keeps an INI file as a vector of raw lines, answers private-profile reads and edits on them, and
 * wraps both in calls that take a file path. Every lookup rescans the lines with SectionOf and
 * KeyOf through Body, which hides a UTF-8 BOM on the first line. FindSection marks a section as
 * the span up to the next header. Edits replace, insert or erase whole lines, so lines the parser
 * does not understand survive. The path calls load a fresh IniFile each time, and the writing
 * calls hold one process-wide mutex from load to save.
 */
#include "platform/IniFile.h"

#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <mutex>

namespace vexa {

namespace {

constexpr uint64_t kMaxIniBytes = 16ull * 1024 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Body(const std::vector<std::string>& lines, size_t i)
{
    std::string_view line = lines[i];
    if (i == 0 && line.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        line.remove_prefix(kUtf8Bom.size());
    return line;
}

std::string_view TrimView(std::string_view text)
{
    while (!text.empty() && IsSpaceAscii(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpaceAscii(text.back()))
        text.remove_suffix(1);
    return text;
}

// The name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line)
{
    line = TrimView(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Text after the first ']' is ignored and the name is trimmed: "[ Main ] ; note" gives "Main",
    // and "[]" gives the empty name.
    return TrimView(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line)
{
    std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[')
        return std::nullopt;
    // The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c".
    size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    // A line "=value" has the empty key name.
    return KeyLine{TrimView(trimmed.substr(0, eq)), TrimView(trimmed.substr(eq + 1))};
}

// The leading integer of a value as the private-profile calls read it:
// digits accumulate modulo 2^32 (4294967296 reads as 0), then the sign.
int32_t IniLeadingInt32(std::string_view text)
{
    text = TrimView(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Unsigned arithmetic wraps instead of overflowing, and the sign is applied by negating modulo
    // 2^32: "-12" gives 4294967284, which casts back to -12. A lone "+" or a leading non-digit
    // gives 0.
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

std::string StripQuotes(std::string_view value)
{
    // Only a matching pair is removed: 'a' gives a, while a lone quote or mismatched quotes stay
    // as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool HasBreak(std::string_view text)
{
    // The explicit length 3 puts the NUL into the set, since a plain literal would end at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::mutex& WriteMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text)
{
    IniFile ini;
    // Lines end at CR LF, LF or a CR alone.
    size_t from = 0;
    while (from < text.size()) {
        // "a\r\r\nb\n" gives the lines "a", "" and "b". A final line break adds no empty line, and
        // empty text gives no lines.
        size_t nl = text.find_first_of("\r\n", from);
        ini.m_lines.emplace_back(text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from));
        if (nl == std::string_view::npos)
            break;
        from = nl + 1;
        if (text[nl] == '\r' && from < text.size() && text[from] == '\n')
            ++from;
    }
    return ini;
}

bool IniFile::Load(const std::filesystem::path& path, int* errorCode)
{
    m_lines.clear();
    if (errorCode)
        *errorCode = 0;
    try {
        *this = Parse(ReadFileBytes(path, kMaxIniBytes));
        return true;
    } catch (const CFileException& e) {
        // ENOENT means the file is missing: the result is an empty document and success, with
        // errorCode left at 0. Any other failure reports its errno, or EIO when the exception
        // carries none. Exceptions other than CFileException pass through.
        if (e.m_lOsError == ENOENT)
            return true;
        if (errorCode)
            *errorCode = e.m_lOsError > 0 ? e.m_lOsError : EIO;
        return false;
    }
}

std::string IniFile::ToText() const
{
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        // The last line also gets CR LF, so a parsed file that lacked a final break gains one.
        text += "\r\n";
    }
    return text;
}

bool IniFile::Save(const std::filesystem::path& path, int* errorCode) const
{
    return TryWriteFileReplacing(path, ToText(), errorCode);
}

std::optional<IniFile::Range> IniFile::FindSection(std::string_view section, size_t from) const
{
    for (size_t i = from; i < m_lines.size(); ++i) {
        auto name = SectionOf(Body(m_lines, i));
        // The requested name is trimmed too, so " main " matches "[MAIN]". The first match at or
        // after `from` wins, and its span ends at the next header of any name.
        if (!name || !EqualsNoCase(*name, TrimView(section)))
            continue;
        size_t end = i + 1;
        while (end < m_lines.size() && !SectionOf(Body(m_lines, end)))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const
{
    auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    // Only the first occurrence of the section is searched, and within it the first matching key
    // wins. Comment and header lines never match as keys.
    for (size_t i = range->header + 1; i < range->end; ++i) {
        auto kv = KeyOf(Body(m_lines, i));
        if (kv && EqualsNoCase(kv->key, TrimView(key)))
            return StripQuotes(kv->value);
    }
    return std::nullopt;
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    auto value = Get(section, key);
    // A present but empty value is returned as an empty string; only a missing key gives the
    // default.
    if (value)
        return *value;
    // Trailing blanks of a default are dropped, as in any value read.
    while (!defaultValue.empty() && IsSpaceAscii(defaultValue.back()))
        defaultValue.remove_suffix(1);
    return std::string(defaultValue);
}

int32_t IniFile::GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    auto value = Get(section, key);
    if (!value || value->empty())
        return defaultValue;
    return IniLeadingInt32(*value);
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string_view s = TrimView(section);
    std::string_view k = TrimView(key);
    // Names are checked trimmed, but HasBreak sees them untrimmed, so a trailing newline is
    // refused rather than trimmed away. k.front() is read only after k.empty() has ruled out an
    // empty key.
    if (s.empty() || k.empty() || HasBreak(section) || HasBreak(key) || HasBreak(value) ||
        s.find_first_of("[]") != std::string_view::npos || k.find('=') != std::string_view::npos || k.front() == ';' ||
        k.front() == '[')
        return false;
    auto range = FindSection(s);
    if (!range) {
        // A missing section is appended at the end of the file under its trimmed name.
        m_lines.push_back("[" + std::string(s) + "]");
        m_lines.push_back(std::string(k) + "=" + std::string(value));
        return true;
    }
    for (size_t i = range->header + 1; i < range->end; ++i) {
        auto kv = KeyOf(Body(m_lines, i));
        if (kv && EqualsNoCase(kv->key, k)) {
            std::string spelling(kv->key);
            // The whole line is rewritten with the file's spelling of the key, dropping
            // indentation and the spaces around '='. For example, "  Port = 80" set to 90 becomes
            // "Port=90". The value is written as given, without quotes or trimming.
            m_lines[i] = spelling + "=" + std::string(value);
            return true;
        }
    }
    // New key: after the section's last non-blank line, so blank lines that
    // separate it from the next section stay where they are.
    size_t at = range->end;
    // With the header at 2, "a=1" at 3, a blank line at 4 and end at 5, at stops at 4. The key
    // goes in before the blank line.
    while (at > range->header + 1 && TrimView(m_lines[at - 1]).empty())
        --at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::string(k) + "=" + std::string(value));
    return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    auto range = FindSection(section);
    if (!range)
        return false;
    bool removed = false;
    // Walks backwards so each erase shifts only lines already visited. Every duplicate of the key
    // in the section's first occurrence is removed.
    for (size_t i = range->end; i-- > range->header + 1;) {
        auto kv = KeyOf(Body(m_lines, i));
        if (kv && EqualsNoCase(kv->key, TrimView(key))) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

bool IniFile::DeleteSection(std::string_view section)
{
    bool removed = false;
    while (auto range = FindSection(section)) {
        // A BOM on the first line belongs to the file, not the section.
        bool keepBom = range->header == 0 && m_lines[0].substr(0, kUtf8Bom.size()) == kUtf8Bom;
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        // The BOM goes back as a line of its own, which Body reads as an empty line.
        if (keepBom)
            m_lines.insert(m_lines.begin(), std::string(kUtf8Bom));
        removed = true;
    }
    return removed;
}

std::vector<std::string> IniFile::SectionNames() const
{
    std::vector<std::string> names;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto name = SectionOf(Body(m_lines, i));
        if (!name)
            continue;
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || EqualsNoCase(n, *name);
        if (!seen)
            names.emplace_back(*name);
    }
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    auto range = FindSection(section);
    if (!range)
        return keys;
    for (size_t i = range->header + 1; i < range->end; ++i)
        if (auto kv = KeyOf(Body(m_lines, i)); kv && !kv->key.empty())
            keys.emplace_back(kv->key);
    return keys;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    const std::filesystem::path& file)
{
    IniFile ini;
    // A file that cannot be read has no values: the reader gets its default.
    (void)ini.Load(file);
    return ini.GetString(section, key, defaultValue);
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue,
                             const std::filesystem::path& file)
{
    IniFile ini;
    // A file that cannot be read has no values: the reader gets its default.
    (void)ini.Load(file);
    return ini.GetInt(section, key, defaultValue);
}

namespace {

// Reads, changes and replaces the file under the process-wide lock. A change
// that returns false leaves the file alone; `refused` tells whether that
// counts as a failure.
template <class Change>
bool ModifyFile(const std::filesystem::path& file, bool refusedIsFailure, Change change)
{
    // The lock covers load, change and save together, so two writers in this process cannot lose
    // each other's change. It has no effect on other processes.
    std::lock_guard lock(WriteMutex());
    IniFile ini;
    if (!ini.Load(file))
        return false;
    // A refused change writes nothing: a write then reports false, and a delete with nothing to
    // delete reports true.
    if (!change(ini))
        return !refusedIsFailure;
    return ini.Save(file);
}

}  // namespace

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& file)
{
    return ModifyFile(file, true, [&](IniFile& ini) { return ini.Set(section, key, value); });
}

// Nothing to delete is success; the file is then not rewritten.
bool DeletePrivateProfileKey(std::string_view section, std::string_view key, const std::filesystem::path& file)
{
    return ModifyFile(file, false, [&](IniFile& ini) { return ini.DeleteKey(section, key); });
}

bool DeletePrivateProfileSection(std::string_view section, const std::filesystem::path& file)
{
    return ModifyFile(file, false, [&](IniFile& ini) { return ini.DeleteSection(section); });
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file)
{
    IniFile ini;
    // A file that cannot be read has no values: the reader gets its default.
    (void)ini.Load(file);
    return ini.SectionNames();
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section, const std::filesystem::path& file)
{
    IniFile ini;
    // A file that cannot be read has no values: the reader gets its default.
    (void)ini.Load(file);
    return ini.Keys(section);
}

}  // namespace vexa
