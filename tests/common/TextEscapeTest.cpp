#include "common/TextEscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RtfReader.h"

namespace {

TEST(TextEscapeTest, RtfEscapesControlWordsAndCharactersBeyondAscii)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"a{b}c\\d", "a\\{b\\}c\\\\d"},
        {"<i>A|B^C~D\\E&F 'G\" {H}", "<i>A|B^C~D\\\\E&F 'G\" \\{H\\}"},
        {"Malmö", "Malm\\'f6"},
        {"Ωmega", "\\u937?mega"},
        {"5 €", "5 \\'80"},
        // Bytes Windows-1252 leaves undefined keep their value.
        {"\xC2\x81", "\\'81"},
        {"\xF0\x9F\x98\x80!", "\\u-10179?\\u-8704?!"},
        {"one\ntwo\r\nthree", "one\\line two\\line three"},
        {"a\tb", "a\\tab b"},
        {"a\x01\x02\x1F"
         "b\x7F",
         "ab\x7F"},
        // Not UTF-8 as a whole: the bytes are Windows-1252 text.
        {"caf\xE9 \x80 \xC3\xA9", "caf\\'e9 \\'80 \\'c3\\'a9"},
        {"x\xFF\ny\t{", "x\\'ff\\line y\\tab \\{"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vexa::EscapeRtf(c.text), c.escaped) << c.text;
}

TEST(TextEscapeTest, RtfReaderShowsTheTextAsWritten)
{
    if (!rtf_reader::HasUnrtf())
        GTEST_SKIP() << "unrtf is not installed";
    const std::string text = "Zoë {Ann} O'Neil\\ naïve Malmö";
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + vexa::EscapeRtf(text) + "\\par }";
    EXPECT_NE(rtf_reader::ReadWithUnrtf(rtf, "escape").find(text), std::string::npos);
}

TEST(TextEscapeTest, HtmlHl7AndPdfEscapeTheirDelimiters)
{
    using vexa::Hl7Escape;
    auto html = [](std::string_view t) { return vexa::EscapeHtml(t); };
    auto xml = [](std::string_view t) { return vexa::EscapeHtml(t, true); };
    auto hl7 = [](std::string_view t) { return vexa::EscapeHl7(t); };
    auto hl7Hex = [](std::string_view t) { return vexa::EscapeHl7(t, Hl7Escape::HexBreaks); };
    auto hl7Keep = [](std::string_view t) { return vexa::EscapeHl7(t, Hl7Escape::HexBreaksKeepBackslash); };
    auto pdf = [](std::string_view t) { return vexa::EscapePdfString(t); };
    auto field = [](std::string_view t) { return vexa::TabSeparatedField(t); };
    struct Case {
        std::string (*escape)(std::string_view);
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {html, "<i>A|B^C~D\\E&F 'G\" {H}", "&lt;i&gt;A|B^C~D\\E&amp;F &#39;G&quot; {H}"},
        {html, "Zoë\n", "Zoë\n"},
        {xml, "'a' & \"b\"", "&apos;a&apos; &amp; &quot;b&quot;"},
        // XML allows no other control character, not even as a reference.
        {xml,
         "a\x01"
         "b\x08"
         "c\x0B\x0C\x1F"
         "d\te\r\nf\x7F",
         "abcd\te\r\nf\x7F"},
        {html, "\x1B[31mred", "[31mred"},
        {hl7, "<i>A|B^C~D\\E&F 'G\" {H}", "<i>A\\F\\B\\S\\C\\R\\D\\E\\E\\T\\F 'G\" {H}"},
        {hl7, "line one\r\nline two\nthree\rfour", "line one\\.br\\line two\\.br\\three\\.br\\four"},
        // A receiver reads the exact bytes back; a CR LF stays two escapes.
        {hl7Hex, "a|b\\c\r\nd\ne", "a\\F\\b\\E\\c\\X0D\\\\X0A\\d\\X0A\\e"},
        // Formatted text keeps its own escapes; delimiters and breaks do not pass.
        {hl7Keep, "one\\.br\\two|x\r", "one\\.br\\two\\F\\x\\X0D\\"},
        // Other control bytes (a TAB, the bytes that frame a message on the
        // wire) as hex beside the breaks a report shows.
        {hl7,
         "a\tb\x0B"
         "c\x1C\r\nd",
         "a\\X09\\b\\X0B\\c\\X1C\\\\.br\\d"},
        // A tab-separated field holds no TAB and no line break.
        {field, "sudden\theadache\r\nsince|x\x0B", "sudden headache  since|x\x0B"},
        // A value cannot close a PDF string and add a dictionary entry.
        {pdf, "Pain) /AA <<x>>", "Pain\\) /AA <<x>>"},
        {pdf, "C:\\forms\\(a).pdf\r\n", "C:\\\\forms\\\\\\(a\\).pdf\\r\\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.escape(c.text), c.escaped) << c.text;
}

// Every byte below 0x20 leaves a value as HL7's hex escape in the modes
// that keep exact bytes, and none is left in any mode.
TEST(TextEscapeTest, Hl7LeavesNoControlByteInAValue)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (const auto mode :
         {vexa::Hl7Escape::FormattedBreaks, vexa::Hl7Escape::HexBreaks, vexa::Hl7Escape::HexBreaksKeepBackslash}) {
        for (int b = 0; b < 0x20; ++b) {
            const std::string text = "a" + std::string(1, static_cast<char>(b)) + "z";
            const std::string escaped = vexa::EscapeHl7(text, mode);
            EXPECT_TRUE(std::none_of(escaped.begin(), escaped.end(),
                                     [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
                << static_cast<int>(mode) << " byte " << b;
            const bool bBreak = b == '\r' || b == '\n';
            if (mode != vexa::Hl7Escape::FormattedBreaks || !bBreak) {
                EXPECT_EQ(escaped, std::string("a\\X") + kHex[b >> 4] + kHex[b & 0xF] + "\\z")
                    << static_cast<int>(mode) << " byte " << b;
            }
        }
    }
}

}  // namespace
