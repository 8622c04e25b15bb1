#pragma once
// The engine's diagnostic call trace: off unless the switch file turns it on;
// one line per WriteTrace, stamped with local time, process id and thread
// id, appended under a process-wide lock. It never reports a failure.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/CObject.h"

class CxTrace : public CObject {
    DECLARE_DYNAMIC(CxTrace)
};

// The fixed Windows locations; both live under the configurable root.
inline constexpr const char* kTraceSwitchFile = "c:\\HVDLL\\XTRACE.INI";
inline constexpr const char* kTraceFile = "C:\\HVDLL\\VEXALOG.TXT";

// Where the switch file and the trace file are on this machine.
std::filesystem::path GetTraceSwitchFilePath();
std::filesystem::path GetDefaultTraceFilePath();

// Reads the switches ("Diagnostics": "FileTraceEnabled", "AssertLevel") and
// remembers the trace file ("C:\HVDLL\VEXALOG.TXT" style paths go under the
// configurable root). When the file cannot be created now, nothing is
// written for the life of the process.
void InitTrace(const std::string& path);

// printf-style; the text carries its own "\n". Texts longer than 14,999
// bytes are cut there (never inside a UTF-8 sequence).
void WriteTrace(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

bool IsTraceEnabled();
// Only 0 (off) and 1 (on) are taken; any other value leaves the switch as it
// is and returns false.
bool SetTraceEnabled(int32_t value);
int32_t GetTraceAssertLevel();
