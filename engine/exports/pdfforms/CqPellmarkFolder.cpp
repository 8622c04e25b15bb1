/*
 * Keeps the process-wide override of the partner folder, the check on configuration names and the
 * US-style time stamps. Parsing moves one shared position through the text using the two cursor
 * helpers. Each helper fails instead of skipping anything, so only the exact widths
 * FormatUsDateTime writes by default are accepted.
 */
#include "exports/pdfforms/CqPellmarkFolder.h"

#include <cstdio>

#include "platform/ModulePath.h"
#include "platform/PathOverride.h"

namespace vexa_partner {

namespace {

vexa::PathOverride& PartnerFolder()
{
    static vexa::PathOverride value;
    return value;
}

// Reads exactly count digits from pos and moves pos past each one. It fails on a short text or any
// non-digit and leaves pos partway, which callers never reuse after a failure.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value)
{
    value = 0;
    for (size_t i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
            return false;
        value = value * 10 + (text[pos] - '0');
    }
    return true;
}

bool ReadChar(std::string_view text, size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

}  // namespace

std::filesystem::path GetPellmarkFolder()
{
    return PartnerFolder().GetOr([] { return vexa::GetModuleFolder() / "PellmarkForms"; });
}

void SetPellmarkFolder(const std::filesystem::path& folder)
{
    PartnerFolder().Set(folder);
}

bool IsPlainFileStem(std::string_view name)
{
    if (name.empty() || name.size() > 100 || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const bool bOk = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_' || c == '.';
        if (!bOk)
            return false;
    }
    return true;
}

std::string FormatUsDateTime(const COleDateTime& time, bool bNoLeadingZeros)
{
    if (time.GetStatus() != COleDateTime::valid)
        return {};
    const int hour24 = time.GetHour();
    // Hour 0 (midnight) and hour 12 (noon) both print as 12; hour 13 prints as 1 with PM.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer,
                  bNoLeadingZeros ? "%d/%02d/%04d %d:%02d:%02d %s" : "%02d/%02d/%04d %02d:%02d:%02d %s",
                  time.GetMonth(), time.GetDay(), time.GetYear(), hour12, time.GetMinute(), time.GetSecond(),
                  hour24 < 12 ? "AM" : "PM");
    return buffer;
}

COleDateTime ParseUsDateTime(std::string_view text)
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // Fixed widths: "03/09/2026 02:05:00 PM" is read, while "3/09/2026 2:05:00 PM" fails at the
    // first '/' because two month digits are required.
    if (!ReadDigits(text, pos, 2, month) || !ReadChar(text, pos, '/') || !ReadDigits(text, pos, 2, day) ||
        !ReadChar(text, pos, '/') || !ReadDigits(text, pos, 4, year) || !ReadChar(text, pos, ' ') ||
        !ReadDigits(text, pos, 2, hour) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, second) || !ReadChar(text, pos, ' '))
        return invalid;
    // The remainder must be exactly "AM" or "PM"; even a trailing blank fails.
    const std::string_view marker = text.substr(pos);
    if ((marker != "AM" && marker != "PM") || hour < 1 || hour > 12)
        return invalid;
    // 12 AM becomes hour 0, 12 PM stays 12, and 02 PM becomes 14.
    hour = hour % 12 + (marker == "PM" ? 12 : 0);
    COleDateTime result;
    // SetDateTime returns nonzero for an impossible date such as 02/30, which then reads as
    // invalid.
    if (result.SetDateTime(year, month, day, hour, minute, second) != 0)
        return invalid;
    return result;
}

}  // namespace vexa_partner
