#include "services/CxTrace.h"

#include <atomic>
#include <cctype>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <mutex>
#include <string_view>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/RootPath.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"

IMPLEMENT_DYNAMIC(CxTrace, CObject)

namespace {

// Big enough for any line the engine writes; longer texts are cut.
constexpr size_t kTextBufferSize = 15000;

std::atomic<int32_t> g_traceSwitch{0};
std::atomic<int32_t> g_assertLevel{0};

// Guarded by g_traceLock.
std::mutex g_traceLock;
std::string g_tracePath;
bool g_bHaveTraceFile = false;

locale_t TraceCLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Text mode: every line feed is stored as carriage return and line feed
// (the text is the engine's own).
void AppendTextMode(std::string& out, std::string_view text)
{
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
}

}  // namespace

std::filesystem::path GetTraceSwitchFilePath()
{
    return vexa::MapWindowsPath(kTraceSwitchFile);
}

std::filesystem::path GetDefaultTraceFilePath()
{
    return vexa::MapWindowsPath(kTraceFile);
}

void InitTrace(const std::string& path)
{
    // The engine names the trace file by its Windows path; such a path is
    // placed under the configurable root, file name kept.
    const bool bWindowsPath = path.find('\\') != std::string::npos ||
                              (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])));
    const std::string tracePath = bWindowsPath ? vexa::MapWindowsPath(path).string() : path;
    const std::string switchFile = GetTraceSwitchFilePath().string();
    const int32_t traceSwitch = vexa::GetPrivateProfileInt("Diagnostics", "FileTraceEnabled", 0, switchFile);
    const int32_t assertLevel = vexa::GetPrivateProfileInt("Diagnostics", "AssertLevel", 0, switchFile);

    std::lock_guard<std::mutex> lock(g_traceLock);
    g_traceSwitch = traceSwitch;
    g_assertLevel = assertLevel;
    g_tracePath = tracePath;
    // Created (or kept) now; a file that cannot be created now is never
    // written, even if its folder appears later.
    g_bHaveTraceFile = false;
    if (std::FILE* file = std::fopen(tracePath.c_str(), "ab")) {
        std::fclose(file);
        g_bHaveTraceFile = true;
    }
}

void WriteTrace(const char* format, ...)
{
    if (g_traceSwitch.load() == 0 || format == nullptr)
        return;

    // Formatted before the lock, in the C locale, into a bounded buffer.
    char text[kTextBufferSize];
    va_list args;
    va_start(args, format);
    const locale_t previous = uselocale(TraceCLocale());
    const int length = std::vsnprintf(text, sizeof(text), format, args);
    uselocale(previous);
    va_end(args);
    if (length < 0)
        return;
    std::string_view body(text);
    if (static_cast<size_t>(length) >= sizeof(text))
        body = std::string_view(text, vexa::TruncateUtf8(body, sizeof(text) - 1).size());

    std::lock_guard<std::mutex> lock(g_traceLock);
    if (!g_bHaveTraceFile)
        return;
    // Opened without creating it: a file removed since start-up loses lines.
    const int fd = ::open(g_tracePath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;

    // Stamped under the lock, so stamps in the file are in file order.
    const vexa::Clock& clock = vexa::CurrentClock();
    int32_t millisecond = 0;
    const COleDateTime now = clock.NowWithMillisecond(millisecond);
    char prefix[100];
    std::snprintf(prefix, sizeof(prefix), "%4d-%2d-%2d %2d:%2d:%2d:%4d <pid=x%x> <tid=x%x> ", now.GetYear(),
                  now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond(), millisecond,
                  static_cast<unsigned>(::getpid()), static_cast<unsigned>(::gettid()));
    std::string line;
    AppendTextMode(line, prefix);
    AppendTextMode(line, body);
    // The whole entry or none of it (a full disk cuts nothing in half);
    // nobody waits on a trace, so it is not synced line by line.
    vexa::TryAppendWhole(fd, line, nullptr, false);
    ::close(fd);
}

bool IsTraceEnabled()
{
    return g_traceSwitch.load() != 0;
}

bool SetTraceEnabled(int32_t value)
{
    if (value != 0 && value != 1)
        return false;
    g_traceSwitch = value;
    return true;
}

int32_t GetTraceAssertLevel()
{
    return g_assertLevel.load();
}
