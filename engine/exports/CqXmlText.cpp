/*
 * Makes arbitrary text into XML-ready UTF-8. ToXml fixes the encoding and drops forbidden
 * characters; Escape, ToElementName and CData all start from its output. Name repair decodes one
 * code point at a time and tests it against the name-character ranges.
 */
#include "exports/CqXmlText.h"

#include "common/TextEscape.h"

#include "platform/CodePage.h"
#include "platform/StringUtil.h"

std::string CqXmlText::ToXml(std::string_view text)
{
    // Valid UTF-8 passes through unchanged; anything else is converted as Windows-1252.
    const std::string utf8 =
        vexa::IsValidUtf8(text) ? std::string(text) : vexa::CodePageToUtf8(text, vexa::kCodePage1252);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Only single bytes are tested. Bytes of multi-byte sequences are all 0x80 or higher, so
        // no sequence is cut here.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
        if (c == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(utf8[i + 2]) == 0xBE || static_cast<unsigned char>(utf8[i + 2]) == 0xBF)) {
            i += 2;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::string CqXmlText::Escape(std::string_view text)
{
    return vexa::EscapeHtml(ToXml(text), true);
}

namespace {

// XML 1.0 name characters; the ranges beyond ASCII are those of the fifth
// edition, which the readers we check against follow.
bool IsNameStartCodePoint(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameCodePoint(char32_t c)
{
    return IsNameStartCodePoint(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

// The code point of the UTF-8 sequence at i (valid UTF-8) and its length.
char32_t DecodeUtf8(const std::string& text, size_t i, size_t& length)
{
    const auto b = static_cast<unsigned char>(text[i]);
    // The length comes from the lead byte alone. A sequence that runs past the end decodes as 0
    // with length 1, which no name range accepts.
    length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + length > text.size()) {
        length = 1;
        return 0;
    }
    // For example, C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return c;
}

}  // namespace

std::string CqXmlText::ToElementName(std::string_view name, bool& bChanged)
{
    const std::string text = ToXml(name);
    bChanged = text != name;
    std::string out;
    out.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const char32_t c = DecodeUtf8(text, i, length);
        // A first character that may not start a name gets "_" in front; if it may not appear in a
        // name at all, it is dropped. So "1a" becomes "_1a" and "?a" becomes "_a".
        if (out.empty() && !IsNameStartCodePoint(c)) {
            bChanged = true;
            out += '_';
            if (!IsNameCodePoint(c)) {
                i += length;
                continue;
            }
        }
        if (IsNameCodePoint(c)) {
            out.append(text, i, length);
        } else {
            out += '_';
            bChanged = true;
        }
        i += length;
    }
    if (out.empty()) {
        out.push_back('_');
        bChanged = true;
    }
    return out;
}

std::string CqXmlText::CData(std::string_view text)
{
    std::string content = ToXml(text);
    // Each "]]>" is split so that "]]" ends one section and ">" opens the next. For example,
    // "a]]>b" gives "<![CDATA[a]]]]><![CDATA[>b]]>".
    vexa::Replace(content, "]]>", "]]]]><![CDATA[>");
    return "<![CDATA[" + content + "]]>";
}
