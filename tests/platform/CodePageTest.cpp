/*
 * Tests the conversions between bytes in the single-byte code pages 1250 and 1252 and UTF-8, using
 * CodePageByteToUnicode, CodePageToUtf8 and Utf8ToCodePage. The fixed tables are checked in both
 * directions, and all 256 byte values of each page are round-tripped. Characters that cannot be
 * mapped, and malformed UTF-8, are expected to come out as '?'. With kCodePageUtf8 the text passes
 * through with validation, and other code-page numbers are refused with an exception.
 */
#include "platform/CodePage.h"
#include "platform/StringUtil.h"

#include <gtest/gtest.h>

using namespace vexa;

namespace {

struct ByteCase {
    uint8_t byte;
    char16_t cp1252;
    char16_t cp1250;
};

// 0x80-0x9F of both code pages; undefined bytes map to the C1 control of the
// same value.
const ByteCase kHighControls[] = {
    {0x80, 0x20AC, 0x20AC}, {0x81, 0x0081, 0x0081}, {0x82, 0x201A, 0x201A}, {0x83, 0x0192, 0x0083},
    {0x84, 0x201E, 0x201E}, {0x85, 0x2026, 0x2026}, {0x86, 0x2020, 0x2020}, {0x87, 0x2021, 0x2021},
    {0x88, 0x02C6, 0x0088}, {0x89, 0x2030, 0x2030}, {0x8A, 0x0160, 0x0160}, {0x8B, 0x2039, 0x2039},
    {0x8C, 0x0152, 0x015A}, {0x8D, 0x008D, 0x0164}, {0x8E, 0x017D, 0x017D}, {0x8F, 0x008F, 0x0179},
    {0x90, 0x0090, 0x0090}, {0x91, 0x2018, 0x2018}, {0x92, 0x2019, 0x2019}, {0x93, 0x201C, 0x201C},
    {0x94, 0x201D, 0x201D}, {0x95, 0x2022, 0x2022}, {0x96, 0x2013, 0x2013}, {0x97, 0x2014, 0x2014},
    {0x98, 0x02DC, 0x0098}, {0x99, 0x2122, 0x2122}, {0x9A, 0x0161, 0x0161}, {0x9B, 0x203A, 0x203A},
    {0x9C, 0x0153, 0x015B}, {0x9D, 0x009D, 0x0165}, {0x9E, 0x017E, 0x017E}, {0x9F, 0x0178, 0x017A},
};

// Letters of the languages the resource files use.
struct LetterCase {
    const char* utf8;
    uint32_t codePage;
    uint8_t byte;
};
const LetterCase kLetters[] = {
    {"\xC3\xA5", 1252, 0xE5},  // å
    {"\xC3\xA4", 1252, 0xE4},  // ä
    {"\xC3\xB6", 1252, 0xF6},  // ö
    {"\xC3\x85", 1252, 0xC5},  // Å
    {"\xC3\xB8", 1252, 0xF8},  // ø
    {"\xC3\x98", 1252, 0xD8},  // Ø
    {"\xC4\x9B", 1250, 0xEC},  // ě
    {"\xC5\xA1", 1250, 0x9A},  // š
    {"\xC4\x8D", 1250, 0xE8},  // č
    {"\xC5\x99", 1250, 0xF8},  // ř
    {"\xC5\xBE", 1250, 0x9E},  // ž
    {"\xC3\xBD", 1250, 0xFD},  // ý
    {"\xC3\xA1", 1250, 0xE1},  // á
    {"\xC5\xAF", 1250, 0xF9},  // ů
    {"\xC5\xA5", 1250, 0x9D},  // ť
    {"\xC5\x88", 1250, 0xF2},  // ň
    {"\xC4\x8F", 1250, 0xEF},  // ď
    {"\xC5\x98", 1250, 0xD8},  // Ř
    {"\xC5\x81", 1250, 0xA3},  // Ł
    {"\xCB\x99", 1250, 0xFF},  // ˙
};

}  // namespace

TEST(CodePage, EveryByteFrom80To9F)
{
    // Each byte is checked against both code pages, with the byte printed in hex when an
    // expectation fails.
    for (const ByteCase& c : kHighControls) {
        EXPECT_EQ(CodePageByteToUnicode(c.byte, 1252), c.cp1252) << std::hex << int(c.byte);
        EXPECT_EQ(CodePageByteToUnicode(c.byte, 1250), c.cp1250) << std::hex << int(c.byte);
    }
}

// A lossless round trip needs every one of the 256 bytes to map to its own character. This
// includes the undefined bytes, which map to their C1 controls.
TEST(CodePage, EveryByteRoundTrips)
{
    for (uint32_t cp : {1250u, 1252u}) {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all += static_cast<char>(b);
        std::string utf8 = CodePageToUtf8(all, cp);
        // The converted text must be well-formed UTF-8 before it is converted back.
        EXPECT_TRUE(IsValidUtf8(utf8));
        EXPECT_EQ(Utf8ToCodePage(utf8, cp), all) << cp;
    }
}

TEST(CodePage, LettersBothWays)
{
    // Each letter is checked in both directions against the single byte of its own code page.
    for (const LetterCase& c : kLetters) {
        std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(CodePageToUtf8(byte, c.codePage), c.utf8) << c.codePage << " " << std::hex << int(c.byte);
        EXPECT_EQ(Utf8ToCodePage(c.utf8, c.codePage), byte) << c.codePage << " " << std::hex << int(c.byte);
    }
}

TEST(CodePage, Sentences)
{
    // "Důvod konzultace: " in 1250 and "Sökorsak: " in 1252.
    EXPECT_EQ(CodePageToUtf8("D\xF9vod konzultace: ", 1250), "D\xC5\xAFvod konzultace: ");
    EXPECT_EQ(Utf8ToCodePage("S\xC3\xB6korsak: ", 1252), "S\xF6korsak: ");
    // Several high bytes are mixed with ASCII to show each one converts on its own.
    EXPECT_EQ(CodePageToUtf8("\x80 \x93x\x94", 1252), "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
}

TEST(CodePage, UnmappableBecomesQuestionMark)
{
    EXPECT_EQ(Utf8ToCodePage("\xC4\x9B", 1252), "?");  // ě has no place in 1252
    EXPECT_EQ(Utf8ToCodePage("\xC3\xA5", 1250), "?");  // nor å in 1250
    EXPECT_EQ(Utf8ToCodePage("a\xF0\x9F\x98\x80"
                             "b",
                             1252),
              "a?b");  // one ? per character
    EXPECT_EQ(Utf8ToCodePage("a\xFF"
                             "b",
                             1250),
              "a?b");  // malformed input
    // A multibyte sequence cut off at the end of the input also yields a single '?'.
    EXPECT_EQ(Utf8ToCodePage("\xE2\x82", 1252), "?");
}

TEST(CodePage, Utf8AndUnknownCodePages)
{
    EXPECT_EQ(CodePageToUtf8("\xC3\xA5", kCodePageUtf8), "\xC3\xA5");
    // With UTF-8 as the source, valid text passes unchanged, and an invalid byte becomes a
    // replacement sequence instead of '?'.
    EXPECT_EQ(CodePageToUtf8("a\xFF", kCodePageUtf8), "a\xEF\xBF\xBD");
    // An unsupported code page throws instead of producing '?' output, in both directions.
    EXPECT_THROW(CodePageToUtf8("x", 437), std::invalid_argument);
    EXPECT_THROW(Utf8ToCodePage("x", 1251), std::invalid_argument);
}
