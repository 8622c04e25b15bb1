#include "exports/CqXmlText.h"

#include "common/TextEscape.h"

#include "platform/CodePage.h"
#include "platform/StringUtil.h"

std::string CqXmlText::ToXml(std::string_view text)
{
    const std::string utf8 =
        vexa::IsValidUtf8(text) ? std::string(text) : vexa::CodePageToUtf8(text, vexa::kCodePage1252);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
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
