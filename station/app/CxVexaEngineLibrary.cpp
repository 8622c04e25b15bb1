#include "station/app/CxVexaEngineLibrary.h"

#include <string>

// Weak references: a function missing from the library leaves a null
// address here instead of failing the program's load. The required calls
// stay strong references, which also keep the library needed by the
// program when the linker drops libraries nothing needs.
#define VEXA_STATION_ENGINE_PRAGMA(x)                _Pragma(#x)
#define VEXA_STATION_ENGINE_WEAK(name, params, args) VEXA_STATION_ENGINE_PRAGMA(weak name)
VEXA_STATION_ENGINE_OPTIONAL_CALLS(VEXA_STATION_ENGINE_WEAK)
#undef VEXA_STATION_ENGINE_WEAK

namespace {

QBOOL EngineFunctionMissing(int32_t* pErc)
{
    if (pErc != nullptr)
        *pErc = VEXA_ERC_NOT_IMPLEMENTED;
    return 0;
}

IxVexaEngine* g_pStationEngine = nullptr;

}  // namespace

#define VEXA_STATION_ENGINE_FORWARD(name, params, args) \
    QBOOL CxVexaEngineLibrary::name params              \
    {                                                   \
        if (&::name == nullptr)                         \
            return EngineFunctionMissing(pErc);         \
        return ::name args;                             \
    }
VEXA_STATION_ENGINE_OPTIONAL_CALLS(VEXA_STATION_ENGINE_FORWARD)
#undef VEXA_STATION_ENGINE_FORWARD

#define VEXA_STATION_ENGINE_FORWARD_REQUIRED(name, params, args) \
    QBOOL CxVexaEngineLibrary::name params                       \
    {                                                            \
        return ::name args;                                      \
    }
VEXA_STATION_ENGINE_REQUIRED_CALLS(VEXA_STATION_ENGINE_FORWARD_REQUIRED)
#undef VEXA_STATION_ENGINE_FORWARD_REQUIRED

bool CxVexaEngineLibrary::HasFunction(std::string_view name)
{
#define VEXA_STATION_ENGINE_PRESENT(fn, params, args) \
    if (name == #fn)                                  \
        return &::fn != nullptr;
    VEXA_STATION_ENGINE_OPTIONAL_CALLS(VEXA_STATION_ENGINE_PRESENT)
#undef VEXA_STATION_ENGINE_PRESENT
#define VEXA_STATION_ENGINE_REQUIRED(fn, params, args) \
    if (name == #fn)                                   \
        return true;
    VEXA_STATION_ENGINE_REQUIRED_CALLS(VEXA_STATION_ENGINE_REQUIRED)
#undef VEXA_STATION_ENGINE_REQUIRED
    return false;
}

CxVexaEngineLibrary& CxVexaEngineLibrary::Instance()
{
    static CxVexaEngineLibrary library;
    return library;
}

IxVexaEngine& GetStationEngine()
{
    return g_pStationEngine != nullptr ? *g_pStationEngine : CxVexaEngineLibrary::Instance();
}

IxVexaEngine* SetStationEngine(IxVexaEngine* pEngine)
{
    IxVexaEngine* pPrevious = g_pStationEngine;
    g_pStationEngine = pEngine;
    return pPrevious;
}
