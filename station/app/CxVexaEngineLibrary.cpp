/*
 * Forwards each call in the engine interface list unchanged to the global library function of the
 * same name. A process-wide pointer lets another engine replace the library for everything that
 * asks GetStationEngine.
 */
#include "station/app/CxVexaEngineLibrary.h"

namespace {

IxVexaEngine* g_pStationEngine = nullptr;

}  // namespace

// VEXA_STATION_ENGINE_CALLS expands this once per engine call. The :: prefix selects the global
// library function, not the member being defined.
#define VEXA_STATION_ENGINE_FORWARD(name, params, args) \
    QBOOL CxVexaEngineLibrary::name params              \
    {                                                   \
        return ::name args;                             \
    }
VEXA_STATION_ENGINE_CALLS(VEXA_STATION_ENGINE_FORWARD)
#undef VEXA_STATION_ENGINE_FORWARD

CxVexaEngineLibrary& CxVexaEngineLibrary::Instance()
{
    static CxVexaEngineLibrary library;
    return library;
}

IxVexaEngine& GetStationEngine()
{
    // While no override is set, the singleton library is the engine.
    return g_pStationEngine != nullptr ? *g_pStationEngine : CxVexaEngineLibrary::Instance();
}

IxVexaEngine* SetStationEngine(IxVexaEngine* pEngine)
{
    // The previous override is returned so the caller can put it back. Passing null returns to the
    // library.
    IxVexaEngine* pPrevious = g_pStationEngine;
    g_pStationEngine = pEngine;
    return pPrevious;
}
