/*
 * Static string helpers used across the engine. Trimming and splitting use the C-locale
 * white-space set, and number parsing uses a C locale created once. Number conversions report
 * through NumberResult and write the out value only on success. Template helpers replace {n},
 * {GUID}, {DATE} and {PHONE:n} placeholders by text substitution. The class holds no data, so
 * serialization carries only its schema number.
 */
#include "services/CqUtility.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "platform/CArchive.h"
#include "platform/Clock.h"
#include "services/CqGUID.h"
#include "platform/OleDateTime.h"
#include "platform/StringUtil.h"
#include "platform/Utf8Case.h"
#include "platform/TimeZone.h"

IMPLEMENT_SERIAL(CqUtility, CObject, CqUtility::kSchema)

namespace {

// The C library's white-space test in the C locale.
bool IsCSpace(char ch)
{
    // This set matches isspace in the C locale whatever locale the process uses, and bytes of
    // multi-byte UTF-8 characters never count as blanks.
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

std::string TrimCSpace(std::string_view text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsCSpace(text[first]))
        ++first;
    while (last > first && IsCSpace(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

locale_t CLocale()
{
    // The C locale is created on the first call and reused, so "1.5" parses with a dot under any
    // process locale.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

int32_t CqUtility::FindString(const StringArray& array, std::string_view text, bool bIgnoreCase)
{
    for (size_t i = 0; i < array.size(); ++i) {
        // The index comes from a size_t and is cast to int32_t; -1 means not found.
        if (bIgnoreCase ? vexa::EqualsNoCase(array[i], text) : array[i] == text)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool CqUtility::AddUnique(StringArray& array, const std::string& text)
{
    // Duplicates are detected without regard to case, so adding "Fever" to {"fever"} returns false
    // and leaves the array unchanged.
    if (FindString(array, text, true) >= 0)
        return false;
    array.push_back(text);
    return true;
}

std::string CqUtility::GetAtOrDefault(const StringArray& array, int32_t index, const std::string& strDefault)
{
    if (index >= 0 && static_cast<size_t>(index) < array.size())
        return array[static_cast<size_t>(index)];
    return strDefault;
}

void CqUtility::Tokenize(std::string_view text, std::string_view delimiters, StringArray& out)
{
    // Any previous contents of out are replaced, not appended to.
    out = vexa::Tokenize(text, delimiters);
}

void CqUtility::SplitAtSpaces(std::string_view text, StringArray& out)
{
    Tokenize(text, " ", out);
}

void CqUtility::SplitAtWords(std::string_view text, const StringArray& words, StringArray& out)
{
    out.clear();
    // The trimmed phrase is split wherever a listed word stands alone between blanks or the phrase
    // ends, and the words themselves are dropped. For "pain and fever or cough" with {"and","or"},
    // "and" matches at 5 and gives "pain"; "or" matches at 15 and gives "fever"; the tail gives
    // "cough". "forever" is not split, because the letter before "or" is not a blank.
    const std::string phrase = TrimCSpace(text);
    const size_t length = phrase.size();
    size_t partStart = 0;
    auto appendPart = [&](size_t end) {
        std::string part = TrimCSpace(std::string_view(phrase).substr(partStart, end - partStart));
        if (!part.empty())
            out.push_back(std::move(part));
    };
    for (size_t i = 0; i < length; ++i) {
        for (const std::string& word : words) {
            // An empty word would split at every double blank.
            if (word.empty() || word.size() > length - i)
                continue;
            if (!vexa::EqualsNoCase(std::string_view(phrase).substr(i, word.size()), word))
                continue;
            const char before = i == 0 ? ' ' : phrase[i - 1];
            const size_t after = i + word.size();
            const char next = after >= length ? ' ' : phrase[after];
            if (!IsCSpace(before) || !IsCSpace(next))
                continue;
            appendPart(i);
            // i jumps past the matched word and the remaining words are tried from there; the
            // outer ++i then steps over the following character.
            i = after;
            partStart = i;
        }
    }
    appendPart(length);
}

void CqUtility::SplitAtDelimitersAndWords(std::string_view text, std::string_view delimiters, const StringArray& words,
                                          StringArray& out)
{
    // Unlike SplitAtWords, out is never cleared here, so parts are appended after whatever out
    // already holds.
    StringArray pieces;
    Tokenize(text, delimiters, pieces);
    for (const std::string& piece : pieces) {
        StringArray parts;
        SplitAtWords(piece, words, parts);
        out.insert(out.end(), parts.begin(), parts.end());
    }
}

void CqUtility::ParseKeyValuePairs(std::string_view text, StringMap& out, char separator)
{
    out.clear();
    // Each piece needs exactly one '=' and a non-blank key and value. Keys are stored in lower
    // case, so a later "A=2" overwrites an earlier "a=1".
    for (const std::string& piece : vexa::Split(text, separator)) {
        const std::vector<std::string> parts = vexa::Split(piece, '=');
        if (parts.size() != 2)
            continue;
        std::string key = TrimCSpace(parts[0]);
        std::string value = TrimCSpace(parts[1]);
        if (key.empty() || value.empty())
            continue;
        out[vexa::MakeLower(key)] = std::move(value);
    }
}

std::string CqUtility::RemoveStrings(std::string_view text, const StringArray& list)
{
    std::string result(text);
    // Items are removed in list order, so text joined together by one removal can then match a
    // later item.
    for (const std::string& item : list)
        vexa::Replace(result, item, "");
    return result;
}

std::string CqUtility::ReplaceArgs(std::string_view text, const StringArray& args)
{
    std::string result(text);
    // Placeholders run from {0} to {n-1}. A placeholder without an argument stays in the text, and
    // an argument that itself contains "{1}" is replaced by the next pass.
    for (size_t i = 0; i < args.size(); ++i)
        vexa::Replace(result, "{" + std::to_string(i) + "}", args[i]);
    return result;
}

std::string CqUtility::ReplaceGuidToken(std::string_view text)
{
    std::string result(text);
    if (result.find("{GUID}") == std::string::npos)
        return result;
    // One GUID is created per call, and only when the token is present, so every {GUID} in the
    // text gets the same value.
    const CqGUID guid(true);
    vexa::Replace(result, "{GUID}", guid.GetStringNoBraces());
    return result;
}

std::string CqUtility::ReplacePhoneTokens(std::string_view text, const StringArray& values)
{
    std::string result(text);
    if (result.find("{PHONE:") == std::string::npos)
        return result;
    // Tokens {PHONE:1} to {PHONE:20} take the digits of values[0] to values[19]; "(12) 34-5"
    // becomes "12345". Tokens without a value become empty, and numbers above 20 stay as written.
    for (size_t n = 1; n <= 20; ++n) {
        std::string digits;
        if (n - 1 < values.size()) {
            for (char ch : values[n - 1]) {
                if (ch >= '0' && ch <= '9')
                    digits += ch;
            }
        }
        vexa::Replace(result, "{PHONE:" + std::to_string(n) + "}", digits);
    }
    return result;
}

bool CqUtility::IsDigits(std::string_view text)
{
    // An empty text has no non-digit, so it returns true.
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return true;
}

std::string CqUtility::UpperFirstChar(std::string_view text)
{
    return vexa::UpperFirstUtf8(text);
}

std::string CqUtility::CapitalizeFirstLetter(std::string_view text, std::string_view cultureName)
{
    if (text.empty())
        return {};
    // English cultures use the general UTF-8 upper-casing. Swedish raises only a leading å, ä or
    // ö, and any other culture returns the text after a UTF-16 round trip.
    if (vexa::EqualsNoCase(cultureName, "en-US") || vexa::EqualsNoCase(cultureName, "en-GB"))
        return UpperFirstChar(text);
    std::u16string wide = Utf8ToWide(text);
    if (!wide.empty() && vexa::EqualsNoCase(cultureName, "sv-SE")) {
        switch (wide[0]) {
        case u'\u00E5':
            wide[0] = u'\u00C5';
            break;
        case u'\u00E4':
            wide[0] = u'\u00C4';
            break;
        case u'\u00F6':
            wide[0] = u'\u00D6';
            break;
        default:
            break;
        }
    }
    return WideToUtf8(wide);
}

std::string CqUtility::SortWords(std::string_view text, std::string_view separators)
{
    CqSortableStringArray words;
    // An empty separator set falls back to blank and full stop, so "b. a c" sorts to "a b c".
    Tokenize(text, separators.empty() ? std::string_view(" .") : separators, words);
    words.Sort(&CqSortableStringArray::CompareAscendingNoCase);
    return JoinWords(words);
}

std::string CqUtility::JoinWords(const StringArray& array)
{
    std::string result;
    for (const std::string& item : array) {
        if (item.empty())
            continue;
        result += ' ';
        result += item;
    }
    // Each non-empty item is preceded by one blank, and the leading blank is trimmed away here.
    return TrimCSpace(result);
}

std::string CqUtility::JoinList(const StringArray& array, std::string_view separator, std::string_view lastSeparator)
{
    std::string result;
    bool bFirst = true;
    for (size_t i = 0; i < array.size(); ++i) {
        const std::string item = TrimCSpace(array[i]);
        if (item.empty())
            continue;
        if (!bFirst) {
            // The last-separator branch depends on the array position, not on the last kept item.
            // {"a","b","c"} with "," and "and" gives "a, b and c".
            if (i + 1 == array.size()) {
                result += ' ';
                result += lastSeparator;
                result += ' ';
            } else {
                result += separator;
                result += ' ';
            }
        }
        result += item;
        bFirst = false;
    }
    return result;
}

std::string CqUtility::JoinWithSuffixes(const StringArray& array, bool bCapitalize, std::string_view suffix,
                                        std::string_view lastSuffix)
{
    std::string result;
    for (size_t i = 0; i < array.size(); ++i) {
        std::string item = TrimCSpace(array[i]);
        if (item.empty())
            continue;
        if (bCapitalize)
            item = UpperFirstChar(item);
        // Only the element at the final index gets lastSuffix: {"x","y"} with ", " and "." gives
        // "x, y.".
        item += (i + 1 == array.size()) ? lastSuffix : suffix;
        result += item;
    }
    return result;
}

int32_t CqUtility::StringToLong(int32_t& value, std::string_view text, int32_t base)
{
    const std::string trimmed = TrimCSpace(text);
    // Base 0 lets strtoll detect 0x and leading-0 prefixes; 2 to 36 are fixed bases, and 1 or
    // negative bases are refused.
    if (trimmed.empty() || base < 0 || base == 1 || base > 36)
        return NotANumber;
    char* end = nullptr;
    errno = 0;
    // 64 bits wide, so the 32-bit limits can be checked after the conversion.
    const long long converted = std::strtoll(trimmed.c_str(), &end, base);
    // errno is read straight after strtoll, before any other call can change it.
    const bool bOverflow = errno == ERANGE;
    // Anything after the number makes the whole text invalid; "12abc" gives NotANumber.
    if (end != trimmed.c_str() + trimmed.size())
        return NotANumber;
    // "3000000000" fits in 64 bits but exceeds INT32_MAX, so it gives NumberTooLarge. A 64-bit
    // overflow sets ERANGE and is classified by its sign.
    if (converted > INT32_MAX || (bOverflow && converted > 0))
        return NumberTooLarge;
    if (converted < INT32_MIN || (bOverflow && converted < 0))
        return NumberTooSmall;
    value = static_cast<int32_t>(converted);
    return NumberOk;
}

int32_t CqUtility::StringToDouble(double& value, std::string_view text)
{
    const std::string trimmed = TrimCSpace(text);
    if (trimmed.empty())
        return NotANumber;
    char* end = nullptr;
    errno = 0;
    const double converted = strtod_l(trimmed.c_str(), &end, CLocale());
    // NaN is rejected; an infinity passes here and is then caught by the range checks below.
    if (end != trimmed.c_str() + trimmed.size() || std::isnan(converted))
        return NotANumber;
    // The range is checked against the 32-bit integer limits, yet fractions are kept, so "2.5"
    // returns 2.5 and "2147483648" gives NumberTooLarge.
    if (converted > static_cast<double>(INT32_MAX))
        return NumberTooLarge;
    if (converted < static_cast<double>(INT32_MIN))
        return NumberTooSmall;
    value = converted;
    return NumberOk;
}

std::string CqUtility::WideToUtf8(std::u16string_view text)
{
    return vexa::Utf16ToUtf8(text);
}

std::u16string CqUtility::Utf8ToWide(std::string_view text)
{
    return vexa::Utf8ToUtf16(text);
}

void CqUtility::Serialize(CArchive& ar)
{
    // Only the schema number is written; on load it is read and not checked.
    if (ar.IsStoring()) {
        ar << kSchema;
    } else {
        uint32_t schema = 0;
        ar >> schema;
    }
}

std::string CqUtility::ReplaceDateToken(std::string_view text)
{
    std::string result(text);
    if (result.find("{DATE}") == std::string::npos)
        return result;
    // The clock is read once, so every {DATE} in one call gets the same date.
    vexa::Replace(result, "{DATE}", vexa::CurrentClock().Now().Format("%Y%m%d"));
    return result;
}

int32_t CqUtility::GetTimeZoneBias()
{
    return vexa::GetTimeZoneBias();
}

std::string CqUtility::FormatDateTimeWithBias(const COleDateTime& dateTime, int32_t bias)
{
    // The magnitude is 64-bit, so negating INT32_MIN cannot overflow. A positive bias prints '-':
    // 300 gives "-05:00", -60 gives "+01:00" and 0 gives "+00:00".
    const int64_t magnitude = bias < 0 ? -static_cast<int64_t>(bias) : bias;
    return dateTime.Format("%Y-%m-%dT%H:%M:%S") + (bias > 0 ? "-" : "+") +
           vexa::Format("%02d:%02d", static_cast<int32_t>(magnitude / 60), static_cast<int32_t>(magnitude % 60));
}
