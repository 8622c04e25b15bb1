#include "services/CqVersionInfo.h"

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "services/VexaVersion.h"
#include "vexa/vexaapi.h"

// The interface header states the version a host compiles against; the
// project version is the library's. They must move together.
static_assert(VEXAAPI_VERSION_NUMBER == VEXA_VERSION_MAJOR * 1000000 + VEXA_VERSION_MINOR * 1000 + VEXA_VERSION_PATCH,
              "vexa/vexaapi.h and the project version differ");

IMPLEMENT_SERIAL(CqVersionInfo, CObject, CqVersionInfo::kSchema)

bool CqVersionInfo::GetFileVersion(uint32_t& dwMostHigh, uint32_t& dwMostLow, uint32_t& dwLeastLow,
                                   uint32_t& dwLeastHigh, CqStatus& status) const
{
    status.Reset();
    // Words as a version resource holds them: major.minor and patch.build.
    const uint32_t dwMost = (static_cast<uint32_t>(VEXA_VERSION_MAJOR) << 16) | (VEXA_VERSION_MINOR & 0xFFFFu);
    const uint32_t dwLeast = (static_cast<uint32_t>(VEXA_VERSION_PATCH) << 16) | (VEXA_VERSION_BUILD & 0xFFFFu);
    dwMostHigh = dwMost >> 16;
    dwMostLow = dwMost & 0xFFFFu;
    dwLeastLow = dwLeast & 0xFFFFu;
    dwLeastHigh = dwLeast >> 16;
    return true;
}

bool CqVersionInfo::GetProductVersion(std::string& strVersion, CqStatus& status) const
{
    status.Reset();
    strVersion = VEXA_VERSION_TEXT;
    return true;
}

void CqVersionInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
    } else {
        uint32_t schema = 0;
        ar >> schema;
    }
}
