/*
 * Stamps a failure text with the local time and appends it to a log file. Append reads the clock,
 * splits it into calendar fields and passes them to FormatEntry. FormatEntry is public, so the
 * same entry text can be built for any given time.
 */
#include "kbfiles/CqLibraryLoadLog.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/TextFile.h"
#include "platform/StringUtil.h"

std::string CqLibraryLoadLog::FormatEntry(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                                          int nMillis, const std::string& strText)
{
    return vexa::Format("\n%4d-%2d-%2d %2d:%2d:%2d:%4d - ", nYear, nMonth, nDay, nHour, nMinute, nSecond, nMillis) +
           strText;
}

void CqLibraryLoadLog::Append(const std::filesystem::path& logPath, const std::string& strText)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the current second, from 0 to 999. A clock at 12.345 s after the epoch
    // gives 345.
    const int nMillis =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    int nYear = -1, nMonth = -1, nDay = -1, nHour = 0, nMinute = 0, nSecond = 0;
    // If localtime_r fails, the date fields stay -1 and the time fields stay 0, and the entry is
    // still written.
    if (::localtime_r(&t, &local) != nullptr) {
        nYear = local.tm_year + 1900;
        nMonth = local.tm_mon + 1;
        nDay = local.tm_mday;
        nHour = local.tm_hour;
        nMinute = local.tm_min;
        nSecond = local.tm_sec;
    }
    // The whole entry or nothing (a full disk leaves no half line).
    vexa::TryAppendToFile(logPath, FormatEntry(nYear, nMonth, nDay, nHour, nMinute, nSecond, nMillis, strText));
}
