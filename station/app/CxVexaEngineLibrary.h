#pragma once
// The real engine: the functions of libVexaEng20.so, which the station links.
#include "station/app/IxVexaEngine.h"

class CxVexaEngineLibrary : public IxVexaEngine {
public:
#define VEXA_STATION_ENGINE_OVERRIDE(name, params, args) QBOOL name params override;
    VEXA_STATION_ENGINE_CALLS(VEXA_STATION_ENGINE_OVERRIDE)
#undef VEXA_STATION_ENGINE_OVERRIDE

    static CxVexaEngineLibrary& Instance();
};
