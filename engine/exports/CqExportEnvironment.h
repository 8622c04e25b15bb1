#pragma once
// What the export writers read from the machine: the local time, the
// milliseconds of the same clock reading, the time-zone bias and new GUIDs.
// The writers ask Current(); tests install a frozen environment so that the
// messages come out byte for byte the same.
#include <cstdint>
#include <string>

#include "platform/OleDateTime.h"

class CqExportEnvironment {
public:
    virtual ~CqExportEnvironment() = default;

    // Local time (whole seconds) and the milliseconds of the system clock
    // (UTC) from one reading.
    virtual COleDateTime GetLocalTime(int32_t& nMillisecond) const;
    // UTC minus local time in minutes.
    virtual int32_t GetTimeZoneBias() const;
    // A new GUID in braces, upper-case hexadecimal (38 characters).
    virtual std::string CreateGuidText() const;

    // The installed environment, or the machine's.
    static const CqExportEnvironment& Current();
    // Installs an environment (not owned; null restores the machine's) and
    // returns the one it replaces.
    static const CqExportEnvironment* Install(const CqExportEnvironment* pEnvironment);
};

// Installs an environment for the life of the scope.
class CqScopedExportEnvironment {
public:
    explicit CqScopedExportEnvironment(const CqExportEnvironment& environment)
        : m_pPrevious(CqExportEnvironment::Install(&environment))
    {
    }
    ~CqScopedExportEnvironment() { CqExportEnvironment::Install(m_pPrevious); }
    CqScopedExportEnvironment(const CqScopedExportEnvironment&) = delete;
    CqScopedExportEnvironment& operator=(const CqScopedExportEnvironment&) = delete;

private:
    const CqExportEnvironment* m_pPrevious;
};
