/*
 * The default export environment reads the machine clock, the time-zone bias and a new GUID.
 * Current() returns an installed replacement from an atomic pointer, or this machine instance when
 * the pointer is null. Install swaps the pointer and returns the previous one, which a scoped
 * installer uses to restore it.
 */
#include "exports/CqExportEnvironment.h"

#include <atomic>

#include "platform/Clock.h"
#include "platform/TimeZone.h"
#include "services/CqGUID.h"

namespace {

std::atomic<const CqExportEnvironment*> g_pInstalledEnvironment{nullptr};

}  // namespace

COleDateTime CqExportEnvironment::GetLocalTime(int32_t& nMillisecond) const
{
    return vexa::CurrentClock().NowWithMillisecond(nMillisecond);
}

int32_t CqExportEnvironment::GetTimeZoneBias() const
{
    return vexa::GetTimeZoneBias();
}

std::string CqExportEnvironment::CreateGuidText() const
{
    return CqGUID(true).GetString();
}

const CqExportEnvironment& CqExportEnvironment::Current()
{
    // Built on first use and returned whenever nothing is installed, so Current() never yields a
    // null reference.
    static const CqExportEnvironment machine;
    const CqExportEnvironment* p = g_pInstalledEnvironment.load();
    return p != nullptr ? *p : machine;
}

const CqExportEnvironment* CqExportEnvironment::Install(const CqExportEnvironment* pEnvironment)
{
    return g_pInstalledEnvironment.exchange(pEnvironment);
}
