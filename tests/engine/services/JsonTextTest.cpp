#include "services/CqJsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonText, EscapesAndReadsBack)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"C:\\dir", "C:\\\\dir"},
        {"a\nb\tc\r\b\f", "a\\nb\\tc\\r\\b\\f"},
        {std::string("\x01\x1F", 2), "\\u0001\\u001f"},
        {"\xC3\xB6 \xE2\x82\xAC", "\xC3\xB6 \xE2\x82\xAC"},  // UTF-8 stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(vexa::JsonEscapeText(c.text), c.escaped);
        EXPECT_EQ(vexa::JsonUnescapeText(c.escaped), c.text);
    }
}

TEST(JsonText, UnescapesUnicodeAndKeepsMalformedEscapes)
{
    struct Case {
        const char* raw;
        std::string text;
    };
    const Case cases[] = {
        {"\\u00f6", "\xC3\xB6"},
        {"\\/", "/"},
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},  // a surrogate pair is one character
        {"\\ud83d!", "\xEF\xBF\xBD!"},           // a lone surrogate is U+FFFD
        {"\\u00g1", "\\u00g1"},                  // not four hex digits: kept
        {"\\q", "\\q"},                          // unknown escape: kept
        {"end\\", "end\\"},                      // backslash at the end: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(vexa::JsonUnescapeText(c.raw), c.text);
    }
}

}  // namespace
