#include "platform/Utf8Case.h"

#include <cwctype>
#include <locale.h>
#include <wctype.h>

#include "platform/StringUtil.h"

namespace vexa {

namespace {

// The case tables of the C library's UTF-8 locale; none when it is missing,
// and then only ASCII letters change.
locale_t Utf8CaseLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

// One UTF-16 unit of the basic plane; surrogate halves stay as they are.
char16_t UpperUnit(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
    const locale_t locale = Utf8CaseLocale();
    if (locale == static_cast<locale_t>(0) || (c >= 0xD800 && c <= 0xDFFF))
        return c;
    const wint_t upper = towupper_l(static_cast<wint_t>(c), locale);
    // Only a capital in the same plane is taken (one unit for one unit).
    return upper <= 0xFFFF && !(upper >= 0xD800 && upper <= 0xDFFF) ? static_cast<char16_t>(upper) : c;
}

// The first nMaxChars characters upper-cased. Text that is not UTF-8 gets
// only its ASCII letters changed, every other byte kept.
std::string UpperUtf8Prefix(std::string_view text, size_t nMaxChars)
{
    if (!IsValidUtf8(text)) {
        std::string out(text);
        for (size_t i = 0; i < out.size() && i < nMaxChars; ++i)
            out[i] = ToUpperAscii(out[i]);
        return out;
    }
    std::u16string wide = Utf8ToUtf16(text);
    for (size_t i = 0, nChars = 0; i < wide.size() && nChars < nMaxChars; ++i, ++nChars) {
        wide[i] = UpperUnit(wide[i]);
        if (wide[i] >= 0xD800 && wide[i] <= 0xDBFF)
            ++i;  // the pair is one character
    }
    return Utf16ToUtf8(wide);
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
