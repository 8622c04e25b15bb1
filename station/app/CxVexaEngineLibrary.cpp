#include "station/app/CxVexaEngineLibrary.h"

#include <string>

// Weak references: a function missing from the library leaves a null
// address here instead of failing the program's load.
#define VEXA_STATION_ENGINE_PRAGMA(x) _Pragma(#x)
#define VEXA_STATION_ENGINE_WEAK(name, params, args) VEXA_STATION_ENGINE_PRAGMA(weak name)
VEXA_STATION_ENGINE_CALLS(VEXA_STATION_ENGINE_WEAK)
#undef VEXA_STATION_ENGINE_WEAK

namespace {

constexpr int32_t kEngineFunctionMissing = 155;

QBOOL EngineFunctionMissing(int32_t* pErc)
{
    if (pErc != nullptr)
        *pErc = kEngineFunctionMissing;
    return 0;
}

IxVexaEngine* g_pStationEngine = nullptr;

}  // namespace

#define VEXA_STATION_ENGINE_FORWARD(name, params, args)  \
    QBOOL CxVexaEngineLibrary::name params               \
    {                                                    \
        if (&::name == nullptr)                          \
            return EngineFunctionMissing(pErc);          \
        return ::name args;                              \
    }
VEXA_STATION_ENGINE_CALLS(VEXA_STATION_ENGINE_FORWARD)
#undef VEXA_STATION_ENGINE_FORWARD

bool CxVexaEngineLibrary::HasFunction(std::string_view name)
{
#define VEXA_STATION_ENGINE_PRESENT(fn, params, args) \
    if (name == #fn)                                  \
        return &::fn != nullptr;
    VEXA_STATION_ENGINE_CALLS(VEXA_STATION_ENGINE_PRESENT)
#undef VEXA_STATION_ENGINE_PRESENT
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
