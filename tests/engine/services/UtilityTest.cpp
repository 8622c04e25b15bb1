/*
 * Tests the static string, number and date helpers of CqUtility and the typed map reads of
 * CqVariableName. Most tests run a table of inputs and expected outputs in a loop, streaming the
 * input into the failure message to name the failing case. Output vectors start with stale
 * content, which shows whether a helper replaces the vector or appends to it. The date token test
 * installs a fake clock so the current date is fixed.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "services/CqUtility.h"
#include "services/CqVariableName.h"
#include "platform/OleDateTime.h"

namespace {

using Strings = std::vector<std::string>;

TEST(CqUtilityTest, StringArrays)
{
    const Strings array = {"Head", "neck", "head", "Neck"};
    // With true, 'head' matches 'Head' at index 0. With false, only the exact 'head' at index 2
    // matches.
    EXPECT_EQ(CqUtility::FindString(array, "head", true), 0);
    EXPECT_EQ(CqUtility::FindString(array, "head", false), 2);
    EXPECT_EQ(CqUtility::FindString(array, "arm", true), -1);
    Strings unique = array;
    // AddUnique compares without regard to case, so 'NECK' is refused. It returns whether it added
    // the string.
    EXPECT_FALSE(CqUtility::AddUnique(unique, "NECK"));
    EXPECT_TRUE(CqUtility::AddUnique(unique, "arm"));
    EXPECT_EQ(unique.size(), 5u);
    EXPECT_EQ(CqUtility::GetAtOrDefault(array, 1, "x"), "neck");
    EXPECT_EQ(CqUtility::GetAtOrDefault(array, 4, "x"), "x");
    // Both a negative index and an index past the end give the default.
    EXPECT_EQ(CqUtility::GetAtOrDefault(array, -1, "x"), "x");
}

TEST(CqUtilityTest, TokenizeKeepsOnlyNonEmptyPieces)
{
    Strings out = {"stale"};
    // The stale entry is dropped, so Tokenize replaces the output. Empty pieces from leading,
    // doubled and trailing delimiters are skipped.
    CqUtility::Tokenize(",,a,b,,c,", ",", out);
    EXPECT_EQ(out, (Strings{"a", "b", "c"}));
    CqUtility::SplitAtSpaces("  sore   throat ", out);
    EXPECT_EQ(out, (Strings{"sore", "throat"}));
}

TEST(CqUtilityTest, SplitAtWords)
{
    const Strings words = {"and", "with"};
    struct Case {
        const char* text;
        Strings expected;
    };
    // Splitting words match whole words only, in any case, and are removed together with the
    // blanks or tabs around them. So 'sandy' is not split at 'and', and a leading or trailing
    // joining word leaves no empty piece.
    const Case cases[] = {
        {"headache and back pain", {"headache", "back pain"}},
        {"  And cough  ", {"cough"}},
        {"sandy eyes", {"sandy eyes"}},
        {"rash with fever and chills", {"rash", "fever", "chills"}},
        {"fever and", {"fever"}},
        {"and", {}},
        {"", {}},
        {"pain\tand\tswelling", {"pain", "swelling"}},
    };
    for (const Case& c : cases) {
        Strings out = {"stale"};
        CqUtility::SplitAtWords(c.text, words, out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
    Strings out = {"kept"};
    // Unlike SplitAtWords, this call appends, so 'kept' stays in front. Both the comma and the
    // word 'and' split the text.
    CqUtility::SplitAtDelimitersAndWords("cough, fever and chills", ",", words, out);
    EXPECT_EQ(out, (Strings{"kept", "cough", "fever", "chills"}));
}

TEST(CqUtilityTest, ParseKeyValuePairs)
{
    CqUtility::StringMap map = {{"old", "value"}};
    // Keys are trimmed and lower-cased, and values are trimmed. The map is cleared first, so 'old'
    // disappears. A piece without '=', with an empty key, or with a second '=' is dropped.
    CqUtility::ParseKeyValuePairs(" CultureName = sv-SE ;NoEquals;=value;a=b=c", map, ';');
    EXPECT_EQ(map, (CqUtility::StringMap{{"culturename", "sv-SE"}}));
    // 'k' and 'K' become the same key and the later value, 2, wins. 'e' has an empty value and is
    // dropped.
    CqUtility::ParseKeyValuePairs("k=1;K=2;e=", map, ';');
    EXPECT_EQ(map, (CqUtility::StringMap{{"k", "2"}}));
}

TEST(CqUtilityTest, Placeholders)
{
    // A placeholder with no matching argument stays as written, and an index may repeat.
    EXPECT_EQ(CqUtility::ReplaceArgs("{0}-{1}-{2}-{0}", {"a", "b"}), "a-b-{2}-a");
    EXPECT_EQ(CqUtility::RemoveStrings("a-b_c-d", {"-", "_"}), "abcd");
    // Index 1 gives the first number with all non-digits removed. 2 and 10, which have no number,
    // become empty, while 21 is left as written.
    EXPECT_EQ(CqUtility::ReplacePhoneTokens("tel {PHONE:1} alt {PHONE:2} x {PHONE:21} {PHONE:10}", {"(555) 123-4567"}),
              "tel 5551234567 alt  x {PHONE:21} ");
    // A token without an index is left unchanged.
    EXPECT_EQ(CqUtility::ReplacePhoneTokens("no phone {PHONE}", {"1"}), "no phone {PHONE}");

    const std::string guided = CqUtility::ReplaceGuidToken("id:{GUID}/{GUID}");
    // Each {GUID} becomes 36 characters, and both tokens get the same value within one call.
    ASSERT_EQ(guided.size(), 3u + 36u + 1u + 36u);
    EXPECT_EQ(guided.substr(3, 36), guided.substr(40, 36));
    EXPECT_EQ(CqUtility::ReplaceGuidToken("plain"), "plain");
}

TEST(CqUtilityTest, ReplaceDateTokenKeepsTheRestOfTheTemplate)
{
    vexa::FakeClock clock(COleDateTime(2026, 3, 5, 9, 7, 2));
    vexa::ScopedClock scoped(clock);
    // Every {DATE} becomes the clock's date as eight digits, year then month then day. The rest of
    // the template is kept.
    EXPECT_EQ(CqUtility::ReplaceDateToken("D-{DATE}-x{DATE}"), "D-20260305-x20260305");
    EXPECT_EQ(CqUtility::ReplaceDateToken("{DATE}"), "20260305");
    EXPECT_EQ(CqUtility::ReplaceDateToken("no date"), "no date");
}

TEST(CqUtilityTest, FormatDateTimeWithBias)
{
    const COleDateTime when(2026, 3, 5, 9, 7, 2);
    struct Case {
        int32_t bias;
        const char* expected;
    };
    // The bias is in minutes, with the opposite sign to the printed offset: 300 gives -05:00, and
    // -330 gives +05:30.
    const Case cases[] = {
        {300, "2026-03-05T09:07:02-05:00"},
        {-60, "2026-03-05T09:07:02+01:00"},
        {0, "2026-03-05T09:07:02+00:00"},
        {-330, "2026-03-05T09:07:02+05:30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqUtility::FormatDateTimeWithBias(when, c.bias), c.expected) << c.bias;
}

TEST(CqUtilityTest, LettersAndCapitals)
{
    // An empty string counts as all digits.
    EXPECT_TRUE(CqUtility::IsDigits(""));
    EXPECT_TRUE(CqUtility::IsDigits("0123"));
    EXPECT_FALSE(CqUtility::IsDigits("01a3"));
    EXPECT_EQ(CqUtility::UpperFirstChar(""), "");
    EXPECT_EQ(CqUtility::UpperFirstChar("cough"), "Cough");
    // Unicode letters too, one character only; bytes that are not UTF-8 stay.
    const struct {
        const char* text;
        const char* expected;
    } firsts[] = {
        {"\xC3\xA4ngslig", "\xC3\x84ngslig"},  // ä
        {"\xC4\x8D"
         "ern\xC3\xA1",
         "\xC4\x8C"
         "ern\xC3\xA1"},                           // č, á stays small
        {"\xCE\xB1\xCE\xB2", "\xCE\x91\xCE\xB2"},  // Greek alpha
        {"\xC3\x9F", "\xC3\x9F"},                  // sharp s has no one-letter capital
        {"\xFF"
         "ab",
         "\xFF"
         "ab"},
        {"1abc", "1abc"},
    };
    for (const auto& c : firsts)
        EXPECT_EQ(CqUtility::UpperFirstChar(c.text), c.expected) << c.text;

    struct Case {
        const char* text;
        const char* culture;
        const char* expected;
    };
    const Case cases[] = {
        {"\xC3\xB6ra", "sv-SE", "\xC3\x96ra"},  // small o with diaeresis
        {"\xC3\xA5t", "sv-SE", "\xC3\x85t"},    // small a with ring
        {"huvudv\xC3\xA4rk", "sv-SE", "huvudv\xC3\xA4rk"},
        {"headache", "en-GB", "Headache"},
        {"headache", "EN-us", "Headache"},
        {"\xC3\xB8re", "nb-NO", "\xC3\xB8re"},
        {"bolest", "cs-CZ", "bolest"},
        {"", "en-US", ""},
    };
    // Culture names are matched without regard to case. nb-NO and cs-CZ leave the text unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(CqUtility::CapitalizeFirstLetter(c.text, c.culture), c.expected) << c.text << " " << c.culture;
}

TEST(CqUtilityTest, SortingAndJoiningWords)
{
    // Words are sorted and joined with single spaces. With an empty delimiter the text is split at
    // blanks, and the full stop is dropped.
    EXPECT_EQ(CqUtility::SortWords("pain. Back lower", ""), "Back lower pain");
    EXPECT_EQ(CqUtility::SortWords("c;A;b", ";"), "A b c");
    EXPECT_EQ(CqUtility::JoinWords({"", "a", "", "b"}), "a b");
    // Items are trimmed and empty ones skipped. The delimiter plus a space separates the items,
    // except the last pair, which is joined by the word.
    EXPECT_EQ(CqUtility::JoinList({"a", "b", "c"}, ",", "and"), "a, b and c");
    EXPECT_EQ(CqUtility::JoinList({" a ", "", "b"}, ",", "or"), "a or b");
    EXPECT_EQ(CqUtility::JoinList({"a"}, ",", "and"), "a");
    // Items are joined by the separator and the end mark is appended. Blank items are skipped, and
    // with the flag set the items come out capitalized.
    EXPECT_EQ(CqUtility::JoinWithSuffixes({"fever", " ", "cough"}, true, ". ", "."), "Fever. Cough.");
    EXPECT_EQ(CqUtility::JoinWithSuffixes({"a", "b"}, false, "", "!"), "ab!");

    CqSortableStringArray array = {"b", "C", "a"};
    // The descending comparison ignores case, so 'C' sorts before 'b'.
    array.Sort(&CqSortableStringArray::CompareDescendingNoCase);
    EXPECT_EQ(array, (CqSortableStringArray{"C", "b", "a"}));
}

TEST(CqUtilityTest, StringToLong)
{
    struct Case {
        const char* text;
        int32_t base;
        int32_t code;
        int32_t value;
    };
    // Code 0 means success, 1 means above the int32 range, 2 means below it, and 3 covers the
    // rest: trailing text, empty or blank input, or base 1. On failure the value keeps its
    // starting -1. With base 0, a 0x prefix reads hex and a leading 0 reads octal.
    const Case cases[] = {
        {" 42 ", 10, 0, 42},
        {"42abc", 10, 3, -1},
        {"3000000000", 10, 1, -1},
        {"-3000000000", 10, 2, -1},
        {"2147483647", 10, 0, 2147483647},
        {"-2147483648", 10, 0, INT32_MIN},
        {"0x1F", 0, 0, 31},
        {"010", 0, 0, 8},
        {"", 10, 3, -1},
        {"   ", 10, 3, -1},
        {"99999999999999999999999", 10, 1, -1},
        {"12", 1, 3, -1},
    };
    for (const Case& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(CqUtility::StringToLong(value, c.text, c.base), c.code) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(CqUtilityTest, StringToDouble)
{
    struct Case {
        const char* text;
        int32_t code;
        double value;
    };
    // The same codes apply to doubles. Values beyond the int32 range and 1e999 count as out of
    // range, and 'nan' gets code 3.
    const Case cases[] = {
        {" 2.5 ", 0, 2.5},  {"3000000000", 1, -1.0}, {"-3000000000", 2, -1.0}, {"1e999", 1, -1.0},
        {"2.5kg", 3, -1.0}, {"", 3, -1.0},           {"nan", 3, -1.0},
    };
    for (const Case& c : cases) {
        double value = -1.0;
        EXPECT_EQ(CqUtility::StringToDouble(value, c.text), c.code) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(CqUtilityTest, WideConversionsRoundTrip)
{
    const std::string text = "\xC4\x8D\x65sk\xC3\xBD";  // "český"
    EXPECT_EQ(CqUtility::WideToUtf8(CqUtility::Utf8ToWide(text)), text);
    // One two-byte UTF-8 character maps to one UTF-16 unit.
    EXPECT_EQ(CqUtility::Utf8ToWide("a\xC3\xB6"), std::u16string(u"a\u00F6"));
    EXPECT_EQ(CqUtility::WideToUtf8(u""), "");
}

TEST(CqVariableNameTest, TypedReads)
{
    const CqVariableName::StringMap map = {{"octal", "010"}, {"hex", "0x10"},  {"bad", "12x"},      {"yes", "TRUE"},
                                           {"no", "False"},  {"maybe", "yes"}, {"padded", " 0150 "}};
    // Leading zeros are no octal mark.
    EXPECT_EQ(CqVariableName::GetInt(map, "octal", -1), 10);
    EXPECT_EQ(CqVariableName::GetInt(map, "padded", -1), 150);
    // Hex text and trailing junk both fail and give the default, as does a missing key. Blanks
    // around the number are allowed.
    EXPECT_EQ(CqVariableName::GetInt(map, "hex", -1), -1);
    EXPECT_EQ(CqVariableName::GetInt(map, "bad", -1), -1);
    EXPECT_EQ(CqVariableName::GetInt(map, "missing", 7), 7);
    // GetBool accepts true and false in any case, giving 1 or 0. Other text or a missing key gives
    // -1.
    EXPECT_EQ(CqVariableName::GetBool(map, "yes"), 1);
    EXPECT_EQ(CqVariableName::GetBool(map, "no"), 0);
    EXPECT_EQ(CqVariableName::GetBool(map, "maybe"), -1);
    EXPECT_EQ(CqVariableName::GetBool(map, "missing"), -1);
}

}  // namespace
