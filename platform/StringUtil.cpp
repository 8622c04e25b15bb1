/*
 * Implements the byte-string and text helpers: substring and search functions that clamp their
 * int32_t arguments through Clamp instead of throwing, ASCII-only case folding and trimming,
 * locale-independent number formatting, and a UTF-8/UTF-16 codec. DecodeUtf8 is shared by
 * Utf8ToUtf16 and IsValidUtf8, so both agree on which bytes are malformed. AppendUtf8 is the one
 * encoder, used by Utf16ToUtf8. Format switches the calling thread into the C locale for the
 * length of each call through CLocaleScope.
 */
#include "platform/StringUtil.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <locale.h>

namespace vexa {

namespace {

// The C locale for this thread while formatting, so a decimal comma or
// digit grouping from the environment never reaches stored or exported text.
class CLocaleScope {
public:
    CLocaleScope()
    {
        // The locale is created once and shared by all threads. uselocale changes only the calling
        // thread, so other threads keep their locale. If newlocale fails, formatting goes on in
        // the current locale.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (cLocale)
            m_old = uselocale(cLocale);
    }
    ~CLocaleScope()
    {
        // m_old stays null when the C locale was never installed, so nothing is restored then.
        if (m_old)
            uselocale(m_old);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old = static_cast<locale_t>(0);
};

// Maps a signed position or count onto 0..limit: zero and negatives give 0, and larger values give
// limit, e.g. Clamp(7, 3) is 3.
size_t Clamp(int32_t value, size_t limit)
{
    if (value <= 0)
        return 0;
    return std::min(static_cast<size_t>(value), limit);
}

}  // namespace

std::string Format(const char* format, ...)
{
    if (!format)
        return {};
    CLocaleScope scope;
    char small[256];
    va_list args;
    va_start(args, format);
    // vsnprintf consumes a va_list, so a copy is kept for the second pass, which runs when the
    // text does not fit the stack buffer.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string result;
    // A negative result is an encoding error, and an empty string is returned.
    if (needed < 0) {
        va_end(copy);
        return result;
    }
    // needed excludes the terminator: 255 characters fit the 256-byte buffer, but 256 do not.
    if (static_cast<size_t>(needed) < sizeof small) {
        result.assign(small, static_cast<size_t>(needed));
    } else {
        // One extra byte holds the terminator that vsnprintf writes and is then trimmed, e.g. 300
        // characters are formatted into 301 bytes and shrunk to 300.
        result.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(result.data(), result.size(), format, copy);
        result.resize(static_cast<size_t>(needed));
    }
    va_end(copy);
    return result;
}

bool IsSpaceAscii(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

char ToUpperAscii(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

char ToLowerAscii(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

std::string TrimLeft(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpaceAscii(text[i]))
        ++i;
    return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text)
{
    size_t n = text.size();
    while (n > 0 && IsSpaceAscii(text[n - 1]))
        --n;
    return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text)
{
    size_t i = 0;
    size_t n = text.size();
    while (i < n && IsSpaceAscii(text[i]))
        ++i;
    // The bound n > i makes text of only white space end empty instead of letting n pass i.
    while (n > i && IsSpaceAscii(text[n - 1]))
        --n;
    return std::string(text.substr(i, n - i));
}

std::string Trim(std::string_view text, std::string_view chars)
{
    size_t first = text.find_first_not_of(chars);
    // Every character is in the set, e.g. Trim("xx", "x"), so the result is empty.
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(chars);
    return std::string(text.substr(first, last - first + 1));
}

std::string Mid(std::string_view text, int32_t first)
{
    size_t start = Clamp(first, text.size());
    return std::string(text.substr(start));
}

std::string Mid(std::string_view text, int32_t first, int32_t count)
{
    size_t start = Clamp(first, text.size());
    // The count is limited to what remains after start, e.g. Mid("abc", -2, 5) starts at 0 and
    // takes 3.
    size_t n = Clamp(count, text.size() - start);
    return std::string(text.substr(start, n));
}

std::string Left(std::string_view text, int32_t count)
{
    return std::string(text.substr(0, Clamp(count, text.size())));
}

std::string Right(std::string_view text, int32_t count)
{
    size_t n = Clamp(count, text.size());
    return std::string(text.substr(text.size() - n));
}

int32_t Find(std::string_view text, std::string_view what, int32_t start)
{
    size_t from = Clamp(start, text.size());
    // A start past the end gives -1 rather than a search from the clamped end. A negative start
    // searches from 0.
    if (start > 0 && static_cast<size_t>(start) > text.size())
        return -1;
    size_t pos = text.find(what, from);
    return pos == std::string_view::npos ? -1 : static_cast<int32_t>(pos);
}

int32_t Find(std::string_view text, char what, int32_t start)
{
    return Find(text, std::string_view(&what, 1), start);
}

int32_t ReverseFind(std::string_view text, char what)
{
    size_t pos = text.rfind(what);
    return pos == std::string_view::npos ? -1 : static_cast<int32_t>(pos);
}

int32_t Replace(std::string& text, std::string_view what, std::string_view with)
{
    if (what.empty())
        return 0;
    std::string result;
    int32_t count = 0;
    size_t from = 0;
    for (;;) {
        // The search resumes after each replaced match, so "aaa" with "aa" replaced by "b" becomes
        // "ba" (one replacement), and text inserted from `with` is never searched.
        size_t pos = text.find(what, from);
        if (pos == std::string::npos)
            break;
        result.append(text, from, pos - from);
        result.append(with);
        from = pos + what.size();
        ++count;
    }
    // Without a match, text is left untouched and no copy is swapped in.
    if (count > 0) {
        result.append(text, from, std::string::npos);
        text.swap(result);
    }
    return count;
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with)
{
    std::string result(text);
    Replace(result, what, with);
    return result;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Bytes are compared unsigned, so bytes from 0x80 up (UTF-8 sequences) sort after all
        // ASCII. On equal prefixes the shorter string sorts first.
        auto ca = static_cast<unsigned char>(ToLowerAscii(a[i]));
        auto cb = static_cast<unsigned char>(ToLowerAscii(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::string MakeUpper(std::string_view text)
{
    std::string result(text);
    for (char& ch : result)
        ch = ToUpperAscii(ch);
    return result;
}

std::string MakeLower(std::string_view text)
{
    std::string result(text);
    for (char& ch : result)
        ch = ToLowerAscii(ch);
    return result;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t pos = text.find(separator, from);
        if (pos == std::string_view::npos) {
            // The piece after the last separator is always added, even when empty, so "a,,b,"
            // gives "a", "", "b", "".
            parts.emplace_back(text.substr(from));
            return parts;
        }
        parts.emplace_back(text.substr(from, pos - from));
        from = pos + 1;
    }
}

std::vector<std::string> Tokenize(std::string_view text, std::string_view delimiters)
{
    std::vector<std::string> parts;
    size_t from = 0;
    while (from < text.size()) {
        // Skips a run of delimiters. When none is followed by text, only trailing delimiters
        // remain, e.g. ",a,,b," gives "a" and "b".
        size_t start = text.find_first_not_of(delimiters, from);
        if (start == std::string_view::npos)
            break;
        size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        from = end;
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string result;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            result.append(separator);
        result.append(parts[i]);
    }
    return result;
}

int32_t ToInt32(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpaceAscii(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    // Accumulation is capped at 2^31, one past INT32_MAX. So "-2147483648" reaches INT32_MIN
    // exactly, value * 10 never overflows int64_t, and longer digit runs saturate, e.g.
    // "99999999999" gives INT32_MAX.
    constexpr int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    // The loop stops at the first non-digit, so "12ab" gives 12 and "abc" gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        value = -value;
    return SaturateToInt32(value);
}

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

std::string FormatInt(int64_t value)
{
    // 24 bytes hold the longest int64_t text, the 20 characters of INT64_MIN.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatDouble(double value, int decimals)
{
    // The buffer is large enough for a fixed rendering of the largest double (309 integer digits),
    // plus at most 40 decimals and a sign.
    char buffer[400];
    std::to_chars_result result;
    if (decimals >= 0)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::min(decimals, 40));
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If to_chars reports an error, the value falls back to %g, still in the C locale through
    // Format.
    if (result.ec != std::errc())
        return Format("%g", value);
    return std::string(buffer, result.ptr);
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i] and advances i. A malformed
// sequence gives one U+FFFD for its maximal subpart (the longest start of a
// well-formed sequence, as Unicode recommends): a bad byte costs one
// replacement and never swallows the valid text after it. Overlong forms,
// surrogates and values above U+10FFFF are malformed from their first
// byte that cannot continue a well-formed sequence.
char32_t DecodeUtf8(std::string_view text, size_t& i, bool& ok)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i++);
    ok = true;
    if (b0 < 0x80)
        return b0;
    int length;
    char32_t cp;
    // The range of the second byte; every later byte is 80..BF.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    // Leads C0 and C1 could only start overlong two-byte forms. F5 and above, and a stray
    // continuation byte, start nothing, so they all fall to the else branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0;  // below: overlong
        else if (b0 == 0xED)
            hi = 0x9F;  // above: surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90;  // below: overlong
        else if (b0 == 0xF4)
            hi = 0x8F;  // above: past U+10FFFF
    } else {
        ok = false;
        return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC gives 2, then 2<<6 | 2 = 130, then 130<<6 |
    // 0x2C = 0x20AC.
    for (int n = 1; n < length; ++n) {
        // On a bad or missing byte, i is left pointing at it, so that byte is decoded afresh: E2
        // 82 41 yields one U+FFFD for E2 82 and then 'A'.
        if (i >= text.size() || byte(i) < lo || byte(i) > hi) {
            ok = false;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
        ++i;
        // Only the second byte has the narrowed range; later bytes are always 80..BF.
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp)
{
    // The byte count is chosen by range: U+20AC is below 0x10000 and becomes E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // UTF-16 never needs more units than the UTF-8 text has bytes, so one reservation covers the
    // whole output.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool ok;
        char32_t cp = DecodeUtf8(text, i, ok);
        // Code points above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
        // D83D (0xF600 >> 10 = 0x3D) and DE00 (0xF600 & 0x3FF = 0x200).
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate joins only with a low one right after it: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = U+1F600.
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                // An unpaired high surrogate becomes U+FFFD, and the next unit is decoded on its
                // own.
                cp = kReplacement;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        bool ok;
        // Returns false at the first malformed sequence; the decoded value is not needed.
        DecodeUtf8(text, i, ok);
        if (!ok)
            return false;
    }
    return true;
}

std::string TruncateUtf8(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    size_t n = maxBytes;
    // Step back over continuation bytes to the lead byte of the cut
    // sequence; keep it only when it fits whole.
    size_t lead = n;
    // Walks back at most three continuation bytes from the cut point. For "aé" (61 C3 A9) and
    // maxBytes 2, text[2] is A9, lead stops at C3, and the result is "a".
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80 && n - lead < 3)
        --lead;
    if ((static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80)
        return std::string(text.substr(0, n));  // not UTF-8 here; cut at the byte limit
    return std::string(text.substr(0, lead));
}

void CopyToField(char* field, size_t fieldSize, std::string_view text)
{
    if (!field || fieldSize == 0)
        return;
    // One byte is kept back for the terminator, e.g. a 16-byte field holds at most 15 text bytes.
    std::string cut = TruncateUtf8(text, fieldSize - 1);
    std::copy(cut.begin(), cut.end(), field);
    field[cut.size()] = '\0';
}

}  // namespace vexa
