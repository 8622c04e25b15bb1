#include "services/CqJsonText.h"

#include <cstdint>

#include "platform/StringUtil.h"

namespace {

// Four hex digits at i, or -1.
int32_t JsonTextReadHex4(std::string_view raw, size_t i)
{
    if (i + 4 > raw.size())
        return -1;
    int32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int h = vexa::HexDigitValue(raw[i + k]);
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

}  // namespace

namespace vexa {

std::string JsonEscapeText(std::string_view text)
{
    return JsonEscapeBody(text, false);
}

std::string JsonEscapeRaw(std::string_view raw)
{
    return JsonEscapeBody(raw, true);
}

std::string JsonEscapeBody(std::string_view raw, bool bKeepEscapes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    // Leaves room for a few escapes beyond the input's length.
    out.reserve(raw.size() + 8);
    for (size_t i = 0; i < raw.size(); ++i) {
        const char ch = raw[i];
        // In plain text every backslash is literal, so it is doubled.
        if (ch == '\\' && !bKeepEscapes) {
            out += "\\\\";
        } else if (ch == '\\') {
            const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
            bool valid = next == '"' || next == '\\' || next == '/' || next == 'b' || next == 'f' || next == 'n' ||
                         next == 'r' || next == 't';
            size_t length = 2;
            if (next == 'u') {
                valid = JsonTextReadHex4(raw, i + 2) >= 0;
                length = 6;
            }
            // i lands on the escape's last character and the loop's ++i moves past it. An invalid
            // escape such as \q gets its backslash doubled and keeps the q, giving \\q.
            if (valid) {
                out.append(raw.substr(i, length));
                i += length - 1;
            } else {
                out += "\\\\";
            }
        } else if (ch == '"') {
            out += "\\\"";
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            switch (ch) {
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[(static_cast<unsigned char>(ch) >> 4) & 0xF];
                out += kHex[static_cast<unsigned char>(ch) & 0xF];
            }
        } else {
            out += ch;
        }
    }
    return out;
}

std::string JsonUnescapeText(std::string_view raw)
{
    std::u16string units;
    std::string out;
    auto flushUnits = [&]() {
        if (!units.empty()) {
            out += vexa::Utf16ToUtf8(units);
            units.clear();
        }
    };
    for (size_t i = 0; i < raw.size(); ++i) {
        const char ch = raw[i];
        // A backslash as the last character is kept as it stands.
        if (ch != '\\' || i + 1 >= raw.size()) {
            flushUnits();
            out += ch;
            continue;
        }
        const char next = raw[i + 1];
        if (next == 'u') {
            const int32_t v = JsonTextReadHex4(raw, i + 2);
            if (v >= 0) {
                units += static_cast<char16_t>(v);
                i += 5;
                continue;
            }
        }
        flushUnits();
        char decoded = 0;
        switch (next) {
        case '"':
            decoded = '"';
            break;
        case '\\':
            decoded = '\\';
            break;
        case '/':
            decoded = '/';
            break;
        case 'b':
            decoded = '\b';
            break;
        case 'f':
            decoded = '\f';
            break;
        case 'n':
            decoded = '\n';
            break;
        case 'r':
            decoded = '\r';
            break;
        case 't':
            decoded = '\t';
            break;
        default:
            break;
        }
        if (decoded != 0) {
            out += decoded;
            ++i;
        } else {
            out += ch;
        }
    }
    flushUnits();
    return out;
}

}  // namespace vexa
