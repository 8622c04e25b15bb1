#include "common/TextEscape.h"

#include <array>
#include <cstdint>

#include "platform/CodePage.h"
#include "platform/StringUtil.h"

namespace vexa {

namespace {

// Code points of the bytes 0x80 to 0xFF of Windows-1252.
const std::array<char16_t, 128>& RtfCp1252High()
{
    // Built once, on the first call, as a function-local static. Entry b holds the code point of
    // byte 0x80 + b.
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        for (int b = 0; b < 128; ++b)
            t[static_cast<size_t>(b)] = CodePageByteToUnicode(static_cast<uint8_t>(0x80 + b), kCodePage1252);
        return t;
    }();
    return table;
}

// The Windows-1252 byte of a character beyond ASCII, or 0 when it has none.
unsigned RtfCp1252Byte(char32_t cp)
{
    const auto& high = RtfCp1252High();
    // This is the fast path for a character whose code point equals its own Windows-1252 byte.
    // U+00E9 gives 0xE9.
    if (cp >= 0x80 && cp <= 0xFF && high[cp - 0x80] == cp)
        return static_cast<unsigned>(cp);
    // The table holds 16-bit values, so a code point beyond U+FFFF cannot match any entry.
    if (cp > 0xFFFF)
        return 0;
    // A linear search finds characters that Windows-1252 places elsewhere, such as U+20AC at 0x80.
    for (size_t b = 0; b < high.size(); ++b)
        if (high[b] == cp)
            return static_cast<unsigned>(b + 0x80);
    // 0 cannot be a real result, since every byte returned is at least 0x80, so callers test it as
    // false.
    return 0;
}

void AppendRtfUnit(std::string& out, char16_t unit)
{
    out += "\\u";
    out += FormatInt(static_cast<int16_t>(unit));
    out += '?';
}

void AppendRtfChar(std::string& out, char32_t cp)
{
    static const char kHex[] = "0123456789abcdef";
    switch (cp) {
    case '\\':
        out += "\\\\";
        return;
    case '{':
        out += "\\{";
        return;
    case '}':
        out += "\\}";
        return;
    case '\n':
        out += "\\line ";
        return;
    case '\t':
        out += "\\tab ";
        return;
    default:
        break;
    }
    // Tab and line feed were handled by the switch above; every other byte below 0x20 is dropped
    // here.
    if (cp < 0x20)
        return;  // CR and the other controls have no place in RTF text
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    if (const unsigned byte = RtfCp1252Byte(cp)) {
        out += "\\'";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
        return;
    }
    if (cp > 0xFFFF) {
        const char32_t v = cp - 0x10000;
        AppendRtfUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)));
        AppendRtfUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
        AppendRtfUnit(out, static_cast<char16_t>(cp));
    }
}

// The code point starting at text[i] of a text already known to be valid
// UTF-8; i moves past it.
char32_t NextValidUtf8(std::string_view text, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80)
        return b0;
    // There is no bounds or continuation check, because callers pass only text that IsValidUtf8
    // accepted. C3 A9 gives length 2 and (0x03 << 6) | 0x29 = 0xE9.
    const int length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
    char32_t cp = b0 & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int n = 1; n < length; ++n)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return cp;
}

}  // namespace

std::string EscapeRtf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    // The whole text decides the reading. One stray byte makes every non-ASCII byte a Windows-1252
    // character, so a valid C3 A9 elsewhere in it turns into two characters.
    if (!IsValidUtf8(text)) {
        for (char ch : text) {
            const auto byte = static_cast<unsigned char>(ch);
            AppendRtfChar(out, byte < 0x80 ? char32_t{byte} : char32_t{CodePageByteToUnicode(byte, kCodePage1252)});
        }
        return out;
    }
    for (size_t i = 0; i < text.size();)
        AppendRtfChar(out, NextValidUtf8(text, i));
    return out;
}

std::string EscapeHtml(std::string_view text, bool bNamedApostrophe)
{
    std::string out;
    out.reserve(text.size() + 8);
    // The text is handled byte by byte. Bytes of 0x80 and above pass unchanged, so UTF-8 sequences
    // survive intact.
    for (char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            // Both forms give the same character to an XML reader; the numeric one is the form
            // HTML readers also accept.
            out += bNamedApostrophe ? "&apos;" : "&#39;";
            break;
        case '\t':
        case '\n':
        case '\r':
            out += ch;
            break;
        default:
            // XML has no place for the other control characters, not even
            // as references: they are left out.
            if (static_cast<unsigned char>(ch) >= 0x20)
                out += ch;
        }
    }
    return out;
}

namespace {

// A byte as HL7's hex escape (\X0D\): the receiver gets the byte back.
void AppendHl7Hex(std::string& out, char ch)
{
    static const char kHex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(ch);
    out += "\\X";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
    out += '\\';
}

}  // namespace

void AppendEscapedHl7(std::string& out, std::string_view text, Hl7Escape mode)
{
    const bool bFormatted = mode == Hl7Escape::FormattedBreaks;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        switch (ch) {
        case '|':
            out += "\\F\\";
            break;
        case '^':
            out += "\\S\\";
            break;
        case '~':
            out += "\\R\\";
            break;
        case '\\':
            out += mode == Hl7Escape::HexBreaksKeepBackslash ? "\\" : "\\E\\";
            break;
        case '&':
            out += "\\T\\";
            break;
        case '\r':
        case '\n':
            // Each break byte is escaped on its own, so CR LF becomes \X0D\\X0A\.
            if (!bFormatted) {
                AppendHl7Hex(out, ch);
                break;
            }
            // A CR followed by LF counts as one break: "a\r\nb" becomes "a\.br\b". A lone CR or LF
            // also gives one \.br\, while "\n\r" gives two.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\.br\\";
            break;
        default:
            // The cast matters because char may be signed: without it, UTF-8 bytes would read as
            // negative and be hex-escaped.
            if (static_cast<unsigned char>(ch) < 0x20)
                AppendHl7Hex(out, ch);
            else
                out += ch;
        }
    }
}

std::string EscapeHl7(std::string_view text, Hl7Escape mode)
{
    std::string out;
    out.reserve(text.size() + 8);
    AppendEscapedHl7(out, text, mode);
    return out;
}

std::string TabSeparatedField(std::string_view text)
{
    std::string out(text);
    // The text is replaced in place, one byte for one, so the field keeps its length.
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return out;
}

std::string EscapePdfString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    // All other bytes, non-ASCII ones included, are copied unchanged.
    for (char ch : text) {
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '(':
            out += "\\(";
            break;
        case ')':
            out += "\\)";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when the
// byte there does not start one (overlong forms, surrogates and code points
// beyond U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    const auto at = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = at(i);
    if (lead < 0x80)
        return 1;
    size_t n = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // A second byte of A0 to BF after E0 rules out overlong 3-byte forms. After ED, the limit
        // of 9F rules out the surrogates U+D800 to U+DFFF.
        lo = lead == 0xE0 ? 0xA0 : 0x80;
        hi = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        // A second byte of at least 90 after F0 rules out overlong 4-byte forms. After F4, the
        // limit of 8F caps the result at U+10FFFF.
        lo = lead == 0xF0 ? 0x90 : 0x80;
        hi = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // This branch catches C0, C1, F5 to FF and stray continuation bytes 80 to BF.
        return 0;
    }
    // The i + n test rejects a sequence cut off by the end of the text before any byte past the
    // end is read.
    if (i + n > text.size() || at(i + 1) < lo || at(i + 1) > hi)
        return 0;
    for (size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return n;
}

}  // namespace

std::string ToValidUtf8(std::string_view text, uint32_t codePage)
{
    if (IsValidUtf8(text))
        return std::string(text);
    // These two code pages recode the whole text, so a single bad byte makes every non-ASCII byte
    // a character of that code page.
    if (codePage == kCodePage1250 || codePage == kCodePage1252)
        return CodePageToUtf8(text, codePage);
    std::string out;
    out.reserve(text.size() + 8);
    // Each bad byte becomes one U+FFFD and the loop moves on by one byte. For "a\xE2\x82", E2
    // needs three bytes but only two remain, so the result is "a" followed by two U+FFFD.
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            // EF BF BD is U+FFFD encoded in UTF-8.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace vexa
