#include "platform/Utf8Case.h"

#include <cstdint>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace vexa {

namespace {

// The case tables of the C library's UTF-8 locale; none when it is missing,
// and then only ASCII letters change.
locale_t Utf8CaseLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

char32_t UpperCodePoint(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    const locale_t locale = Utf8CaseLocale();
    if (locale == static_cast<locale_t>(0))
        return c;
    const wint_t upper = towupper_l(static_cast<wint_t>(c), locale);
    // Only a mapping that stays a valid code point is taken.
    return upper <= 0x10FFFF && !(upper >= 0xD800 && upper <= 0xDFFF) ? static_cast<char32_t>(upper) : c;
}

// One well-formed sequence at text[i]: its code point and length, or length
// 0 for a byte that starts none.
size_t DecodeUtf8At(std::string_view text, size_t i, char32_t& c)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    size_t n = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > text.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string UpperUtf8Prefix(std::string_view text, size_t nMaxChars)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    for (size_t nChars = 0; i < text.size() && nChars < nMaxChars; ++nChars) {
        char32_t c = 0;
        const size_t n = DecodeUtf8At(text, i, c);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        AppendUtf8(out, UpperCodePoint(c));
        i += n;
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace

std::string MakeUpperUtf8(std::string_view text)
{
    return UpperUtf8Prefix(text, text.size());
}

std::string UpperFirstUtf8(std::string_view text)
{
    return UpperUtf8Prefix(text, 1);
}

}  // namespace vexa
