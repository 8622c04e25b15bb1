/*
 * Checks the string helpers from platform/StringUtil.h: printf-style formatting, also under a
 * locale with a decimal comma, trimming, clamped substrings, search and replace, ASCII-only case
 * folding, splitting, leading-integer parsing, and UTF-8/UTF-16 conversion with replacement of
 * malformed bytes. Most tests build a table of Case entries whose results are computed while the
 * table is built, then compare them in a loop. CommaLocale switches the process-wide locale for
 * the lifetime of one object and sets back, in its destructor, the locale name it saved on
 * construction.
 */
#include "platform/StringUtil.h"

#include <algorithm>
#include <clocale>
#include <limits>
#include <gtest/gtest.h>

using namespace vexa;

namespace {

// Switches the process locale to one with a decimal comma when one is
// installed; formatting must not notice.
class CommaLocale {
public:
    // Saves the current locale name first, then tries each candidate in turn and stops at the
    // first one setlocale accepts; when none is installed, m_active stays false and the locale is
    // left as it was.
    CommaLocale()
    {
        // A null name only queries the current locale, and a later setlocale call may overwrite
        // the returned string, so it is copied into a std::string at once.
        m_old = std::setlocale(LC_ALL, nullptr);
        // The first name setlocale accepts stays in force; both the UTF-8 and utf8 spellings are
        // tried because systems name the same locale either way.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "sv_SE.UTF-8", "cs_CZ.UTF-8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                break;
            }
        }
    }
    // Restores from the saved copy even when no candidate was set, which then sets the unchanged
    // locale again.
    ~CommaLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool Active() const { return m_active; }

private:
    // Owned copy of the locale name in force before construction.
    std::string m_old;
    // True only once one of the candidate locales has been set.
    bool m_active = false;
};

}  // namespace

// Each Format call runs while the cases array is built; an entry with a null expected value is
// left out of the loop and checked by length afterwards.
TEST(StringUtilFormat, PrintfConversions)
{
    struct Case {
        std::string got;
        const char* expected;
    };
    // Covers tab and newline passing through, width and zero padding, unsigned and hex output, a
    // long long modifier, precision with right and left alignment, a 1000-character argument and
    // the %% escape.
    const Case cases[] = {
        {Format("%d\t%d\t%d\n", 3, 1, 2), "3\t1\t2\n"},
        {Format("%4d-%02d-%02d_%02d.%02d.%02d", 2026, 3, 7, 9, 5, 0), "2026-03-07_09.05.00"},
        {Format("-%06d.txt", 1), "-000001.txt"},
        {Format("%s is a %d year old male.", "Anna", 42), "Anna is a 42 year old male."},
        {Format("%u %x %X", 4294967295u, 255u, 48879u), "4294967295 ff BEEF"},
        {Format("%lld", static_cast<long long>(-9000000000LL)), "-9000000000"},
        {Format("%.2f|%8.3f|%-5d|", 3.14159, -2.5, 7), "3.14|  -2.500|7    |"},
        {Format("%s", std::string(1000, 'x').c_str()), nullptr},
        {Format("100%%"), "100%"},
    };
    // A null expected value marks a case whose length, not its text, is checked.
    for (const Case& c : cases) {
        if (c.expected) {
            EXPECT_EQ(c.got, c.expected);
        }
    }
    // Index 7 is the 1000-character %s case.
    EXPECT_EQ(cases[7].got.size(), 1000u);  // longer than the first buffer
}

// Runs only when CommaLocale set a locale. The snprintf probe first proves the C library itself
// now prints 1.5 as 1,5, so the checks after it show that Format and FormatDouble print a point
// anyway.
TEST(StringUtilFormat, NumbersIgnoreTheProcessLocale)
{
    CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // %.1f of 1.5 needs four bytes with the terminator, well inside 32.
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale should use a decimal comma";
    EXPECT_EQ(Format("%.1f", 1.5), "1.5");
    EXPECT_EQ(Format("%g", 0.25), "0.25");
    EXPECT_EQ(FormatDouble(1.5), "1.5");
    EXPECT_EQ(FormatDouble(2.0, 2), "2.00");
}

// With one argument FormatDouble gives a short form (0.1); with a second argument it gives that
// many decimals, as with 2.00 elsewhere.
TEST(StringUtilFormat, IntAndDouble)
{
    EXPECT_EQ(FormatInt(0), "0");
    // The most negative 32-bit value, passed as a long long literal.
    EXPECT_EQ(FormatInt(-2147483648LL), "-2147483648");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(-1.25, 1), "-1.2");  // round half to even in binary: -1.25 is exact
    // Infinity comes out as the lowercase word inf, as printf writes it.
    EXPECT_EQ(FormatDouble(std::numeric_limits<double>::infinity()), "inf");
}

// Without a second argument the trimmed set is ASCII white space, including tab, CR and LF; a
// second argument replaces that set, and characters are removed from each end until one outside
// the set is found.
TEST(StringUtilTrim, WhiteSpaceAndCharacters)
{
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("{{x}}", "{}"), "x");
    EXPECT_EQ(Trim("{}", "{}"), "");
    // Non-ASCII bytes are not white space (0xA0 is part of UTF-8 sequences).
    EXPECT_EQ(Trim("\xC3\xA0 "), "\xC3\xA0");
}

// Mid, Left and Right take signed positions and counts and clamp them to the string instead of
// failing: Mid("abcdef", -5, 2) starts at 0 and gives ab, a negative count gives an empty string,
// and a count past the end stops at the end.
TEST(StringUtilSubstring, ClampedAtBothEnds)
{
    struct Case {
        std::string got;
        const char* expected;
    };
    const Case cases[] = {
        {Mid("abcdef", 2), "cdef"}, {Mid("abcdef", 2, 3), "cde"},  {Mid("abcdef", -5, 2), "ab"},
        {Mid("abcdef", 10), ""},    {Mid("abcdef", 4, 100), "ef"}, {Mid("abcdef", 1, -1), ""},
        {Left("abc", 5), "abc"},    {Left("abc", -1), ""},         {Right("abc", 2), "bc"},
        {Right("abc", 99), "abc"},  {Right("abc", -3), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// Find returns -1 when nothing matches or the start lies past the end, and treats a negative start
// as 0.
TEST(StringUtilFind, FindAndReplace)
{
    EXPECT_EQ(Find("abcabc", "bc"), 1);
    EXPECT_EQ(Find("abcabc", "bc", 2), 4);
    EXPECT_EQ(Find("abcabc", "x"), -1);
    EXPECT_EQ(Find("abc", 'c', 5), -1);
    EXPECT_EQ(Find("abc", 'a', -3), 0);
    // The index of the last match: in a\b\c the backslashes sit at 1 and 3.
    EXPECT_EQ(ReverseFind("a\\b\\c", '\\'), 3);

    // Replace changes text in place and returns how many replacements it made.
    std::string text = "{0} and {0} and {1}";
    EXPECT_EQ(Replace(text, "{0}", "x{0}"), 2);  // inserted text is not rescanned
    EXPECT_EQ(text, "x{0} and x{0} and {1}");
    // An empty search string replaces nothing and returns 0.
    EXPECT_EQ(Replace(text, "", "y"), 0);
    // Matches do not overlap: in aaa the first aa becomes b, and the one a left over stays, giving
    // ba.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "abc", ""), "");
}

// CompareNoCase returns a sign like strcmp after folding ASCII letters; a string that is a prefix
// of the other sorts first, so abcd is greater than ABC.
TEST(StringUtilCase, AsciiFoldingOnly)
{
    EXPECT_EQ(CompareNoCase("Headache", "headACHE"), 0);
    EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
    EXPECT_LT(CompareNoCase("", "a"), 0);
    // Letters fold to lower case, so '_' (0x5F) sorts before 'A' (as 'a').
    EXPECT_GT(CompareNoCase("A", "_"), 0);
    EXPECT_TRUE(EqualsNoCase("CultureName", "culturename"));
    EXPECT_FALSE(EqualsNoCase("\xC3\x96", "\xC3\xB6"));  // Ö and ö are not folded
    // Only the letter ranges change: the two-byte UTF-8 letter stays, and so do [ and @, which sit
    // just after Z and just before A in ASCII.
    EXPECT_EQ(MakeUpper("abz\xC3\xB6"), "ABZ\xC3\xB6");
    EXPECT_EQ(MakeLower("ABZ[@"), "abz[@");
}

// Split keeps every empty piece, so three separators give four pieces and an empty input gives one
// empty piece. Tokenize treats any character of its set as a separator and drops the empty pieces.
TEST(StringUtilSplit, KeepsOrDropsEmptyPieces)
{
    EXPECT_EQ(Split("a;;b;", ';'), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Split("", ';'), (std::vector<std::string>{""}));
    EXPECT_EQ(Tokenize("  a  b. c ", " ."), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Tokenize("...", ".").empty());
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
}

// ToInt32 reads like atoi: it skips leading white space, takes one sign only when a digit follows
// it directly, stops at the first non-digit, and returns 0 when no digits start the text. Values
// outside the 32-bit range saturate at INT32_MAX or INT32_MIN instead of wrapping.
TEST(StringUtilNumbers, LeadingIntegerLikeAtoi)
{
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"12abc", 12},
        {"  -7", -7},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"3.9", 3},
        {"0010", 10},
        {"2147483647", 2147483647},
        {"99999999999999", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToInt32(c.text), c.expected) << c.text;
}

// The sample has one character of each UTF-8 length from 1 to 4 bytes; the four-byte one becomes a
// surrogate pair in UTF-16, and converting back gives the same bytes.
TEST(StringUtilUnicode, Utf8Utf16RoundTrip)
{
    const std::string text = "a\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ö € 😀
    std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, (std::u16string{u'a', 0x00F6, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16ToUtf8(wide), text);
}

// One U+FFFD per maximal subpart; the expected texts are what Python's
// bytes.decode("utf-8", "replace") gives for the same bytes.
TEST(StringUtilUnicode, MalformedUtf8FollowsTheMaximalSubpartRule)
{
    // U+FFFD, the Unicode replacement character.
    constexpr char16_t R = 0xFFFD;
    struct Case {
        const char* bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         {u'a', R, u'b'}},  // never a UTF-8 byte
        {"\x80"
         "A",
         {R, u'A'}},           // stray continuation byte
        {"\xC3", {R}},         // cut at the end
        {"\xC0\xAF", {R, R}},  // overlong '/': C0 never starts a sequence
        {"\xC1\xBF", {R, R}},
        {"\xE0\x80\x80", {R, R, R}},             // overlong: E0 needs A0..BF next
        {"\xE0\xA0\x80", {0x0800}},              // the smallest three-byte value
        {"\xE2\x82\x41", {R, u'A'}},             // E2 82 is one subpart, 41 stays
        {"\xE2\x82", {R}},                       // cut three-byte sequence
        {"\xED\xA0\x80", {R, R, R}},             // surrogate: ED needs 80..9F next
        {"\xED\x9F\xBF", {0xD7FF}},              // just below the surrogates
        {"\xF0\x80\x80\x80", {R, R, R, R}},      // overlong four-byte form
        {"\xF0\x9F\x98", {R}},                   // cut four-byte sequence
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},  // U+1F600
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},  // U+10FFFF
        {"\xF4\x90\x80\x80", {R, R, R, R}},      // past U+10FFFF
        {"\xF5\x80", {R, R}},                    // F5..FF never start a sequence
        {"\xC3\xA9\xC3", {0x00E9, R}},           // valid, then cut
    };
    // IsValidUtf8 must agree with the decoder: a case counts as valid exactly when its decoding
    // holds no U+FFFD, which works here because no case encodes U+FFFD itself.
    for (const Case& c : cases) {
        // Prints the raw bytes of a failing case, since the loop gives no other hint which entry
        // failed.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected);
        EXPECT_EQ(IsValidUtf8(c.bytes), std::find(c.expected.begin(), c.expected.end(), R) == c.expected.end());
    }
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");  // lone high surrogate
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xDC00}), "x\xEF\xBF\xBD");  // lone low surrogate
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA5"));
}

// TruncateUtf8 keeps at most limit bytes and backs up to the start of a character: limits 3 and 4
// would end inside the three-byte euro sign at bytes 2 to 4, so both give ab, while 5 takes it
// whole.
TEST(StringUtilUnicode, TruncationNeverSplitsASequence)
{
    const std::string text =
        "ab\xE2\x82\xAC"
        "c";  // a b € c: 6 bytes
    struct Case {
        size_t limit;
        const char* expected;
    };
    const Case cases[] = {{0, ""},
                          {2, "ab"},
                          {3, "ab"},
                          {4, "ab"},
                          {5, "ab\xE2\x82\xAC"},
                          {6,
                           "ab\xE2\x82\xAC"
                           "c"},
                          {99,
                           "ab\xE2\x82\xAC"
                           "c"}};
    for (const Case& c : cases)
        EXPECT_EQ(TruncateUtf8(text, c.limit), c.expected) << c.limit;

    // CopyToField keeps room for the terminating NUL, so a 5-byte field holds at most 4 bytes of
    // text. For text those four bytes would split the euro sign, so only ab is copied.
    char field[5];
    CopyToField(field, sizeof field, text);
    EXPECT_STREQ(field, "ab");
    CopyToField(field, sizeof field, "abcdefgh");
    EXPECT_STREQ(field, "abcd");
}
