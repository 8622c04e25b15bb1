#pragma once
// The real engine: the functions of libVexaEng20.so. The station links the
// library; a function the library does not export (yet) answers code 155
// ("The requested function is not implemented.") instead of stopping the
// program from loading.
#include <string_view>

#include "station/app/IxVexaEngine.h"

class CxVexaEngineLibrary : public IxVexaEngine {
public:
#define VEXA_STATION_ENGINE_OVERRIDE(name, params, args) QBOOL name params override;
    VEXA_STATION_ENGINE_CALLS(VEXA_STATION_ENGINE_OVERRIDE)
#undef VEXA_STATION_ENGINE_OVERRIDE

    // Whether the loaded library exports the named function.
    static bool HasFunction(std::string_view name);
    static CxVexaEngineLibrary& Instance();
};
