#pragma once
// The load logs of the Libraries folder: one entry per file that failed,
// appended to a text file that only grows. An entry is a line feed, the
// local date and time "%4d-%2d-%2d %2d:%2d:%2d:%4d - " (blank-padded) and
// the failure's text; it has no line end of its own.
#include <filesystem>
#include <string>

class CqLibraryLoadLog {
public:
    // Appends one entry; a log that cannot be opened loses it silently.
    static void Append(const std::filesystem::path& logPath, const std::string& strText);
    // The entry as Append writes it, for the given local time.
    static std::string FormatEntry(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, int nMillis,
                                   const std::string& strText);
};
