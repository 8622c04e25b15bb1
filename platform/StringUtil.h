#pragma once
// Helpers for 8-bit text (std::string holding UTF-8) and 16-bit text
// (std::u16string). Case folding is ASCII only and number formatting never
// depends on the process locale.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

// A 64-bit value limited to the 32-bit range.
inline int32_t SaturateToInt32(int64_t n)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// printf-style formatting, always in the C locale. Pass fixed-width values:
// "%d" for int32_t, "%u" for uint32_t, "%lld" with an int64_t cast; the
// compiler checks the arguments. Outside text is an argument ("%s"), never
// the format.
std::string Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
// Trim the given characters instead of white space.
std::string Trim(std::string_view text, std::string_view chars);

// Clamped substrings: a negative start counts as 0, counts beyond the end are
// cut; nothing throws.
std::string Mid(std::string_view text, int32_t first);
std::string Mid(std::string_view text, int32_t first, int32_t count);
std::string Left(std::string_view text, int32_t count);
std::string Right(std::string_view text, int32_t count);

// Index of the first occurrence at or after start, or -1.
int32_t Find(std::string_view text, std::string_view what, int32_t start = 0);
int32_t Find(std::string_view text, char what, int32_t start = 0);
int32_t ReverseFind(std::string_view text, char what);
// Replaces every occurrence, scanning left to right without rescanning the
// inserted text; returns the number of replacements. An empty `what` does
// nothing.
int32_t Replace(std::string& text, std::string_view what, std::string_view with);
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

// ASCII case folding: bytes outside A-Z/a-z (including UTF-8 sequences)
// compare by value.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string MakeUpper(std::string_view text);
std::string MakeLower(std::string_view text);
char ToUpperAscii(char ch);
char ToLowerAscii(char ch);
bool IsSpaceAscii(char ch);

// Splits at every occurrence of the separator; empty pieces are kept, so an
// empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
// Splits at runs of any of the delimiter characters; no empty pieces.
std::vector<std::string> Tokenize(std::string_view text, std::string_view delimiters);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// The leading integer as atoi takes it: optional white space, sign, decimal
// digits; 0 when there is none. Values beyond 32 bits saturate instead of
// overflowing.
int32_t ToInt32(std::string_view text);
// The value of a hexadecimal digit (either case), or -1.
int HexDigitValue(char ch);
std::string FormatInt(int64_t value);
// Shortest text that reads back to the same double ("%.17g"-free), or with a
// fixed number of decimals when `decimals` >= 0.
std::string FormatDouble(double value, int decimals = -1);

// UTF-8 <-> UTF-16, the one codec of the system. Malformed UTF-8 gives one
// U+FFFD per maximal subpart (the longest start of a well-formed sequence,
// as Unicode recommends and Python's decoder does); a lone surrogate gives
// U+FFFD. Outside text never stops a conversion.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
bool IsValidUtf8(std::string_view text);
// The UTF-8 bytes of a code point of at most 0x10FFFF.
void AppendUtf8(std::string& out, char32_t cp);

// At most maxBytes bytes of the text without splitting a UTF-8 sequence.
std::string TruncateUtf8(std::string_view text, size_t maxBytes);
// Copies the text into a fixed field of fieldSize bytes, always terminated,
// never splitting a UTF-8 sequence. A fieldSize of 0 writes nothing.
void CopyToField(char* field, size_t fieldSize, std::string_view text);

}  // namespace vexa
