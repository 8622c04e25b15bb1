#pragma once
// The engine's small shared helpers: string arrays, splitting into words and
// phrases, placeholders in value templates, dates with the time-zone offset,
// capitals, numbers from text and UTF-8 / UTF-16 conversions.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CObject.h"
#include "services/CqSortableStringArray.h"

class COleDateTime;

class CqUtility : public CObject {
    DECLARE_SERIAL(CqUtility)
public:
    static constexpr uint32_t kSchema = 1;

    // Result codes of the number conversions; the out value is written only
    // with NumberOk.
    enum NumberResult : int32_t { NumberOk = 0, NumberTooLarge = 1, NumberTooSmall = 2, NotANumber = 3 };

    using StringArray = std::vector<std::string>;
    using StringMap = std::map<std::string, std::string>;

    // String arrays.
    static int32_t FindString(const StringArray& array, std::string_view text, bool bIgnoreCase);
    static bool AddUnique(StringArray& array, const std::string& text);
    static std::string GetAtOrDefault(const StringArray& array, int32_t index, const std::string& strDefault);
    template <class Map>
    static void DeleteMapObjects(Map& map)
    {
        for (auto& entry : map)
            delete entry.second;
        map.clear();
    }

    // Splitting.
    static void Tokenize(std::string_view text, std::string_view delimiters, StringArray& out);
    static void SplitAtSpaces(std::string_view text, StringArray& out);
    static void SplitAtWords(std::string_view text, const StringArray& words, StringArray& out);
    static void SplitAtDelimitersAndWords(std::string_view text, std::string_view delimiters, const StringArray& words,
                                          StringArray& out);
    static void ParseKeyValuePairs(std::string_view text, StringMap& out, char separator);
    static std::string RemoveStrings(std::string_view text, const StringArray& list);

    // Placeholders in value templates.
    static std::string ReplaceArgs(std::string_view text, const StringArray& args);
    static std::string ReplaceGuidToken(std::string_view text);
    // Every "{DATE}" becomes today's local date as eight digits; the rest of
    // the template stays.
    static std::string ReplaceDateToken(std::string_view text);
    static std::string ReplacePhoneTokens(std::string_view text, const StringArray& values);

    // Dates and the time zone.
    static int32_t GetTimeZoneBias();
    static std::string FormatDateTimeWithBias(const COleDateTime& dateTime, int32_t bias);

    // Letters and words.
    static bool IsDigits(std::string_view text);
    static std::string UpperFirstChar(std::string_view text);
    static std::string CapitalizeFirstLetter(std::string_view text, std::string_view cultureName);
    static std::string SortWords(std::string_view text, std::string_view separators);
    static std::string JoinWords(const StringArray& array);
    static std::string JoinList(const StringArray& array, std::string_view separator, std::string_view lastSeparator);
    static std::string JoinWithSuffixes(const StringArray& array, bool bCapitalize, std::string_view suffix,
                                        std::string_view lastSuffix);

    // Numbers within the 32-bit integer range.
    static int32_t StringToLong(int32_t& value, std::string_view text, int32_t base);
    static int32_t StringToDouble(double& value, std::string_view text);

    // Conversions.
    static std::string WideToUtf8(std::u16string_view text);
    static std::u16string Utf8ToWide(std::string_view text);

    void Serialize(CArchive& ar) override;
};
