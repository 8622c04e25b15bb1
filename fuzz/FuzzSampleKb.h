#pragma once
// Loads the bundled sample knowledge base (or the one VEXA_FUZZ_KB names)
// for the fuzz targets that drive a session; a seed that fails to load
// ends the run at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "vexa/vexaapi.h"

inline void FuzzInitSampleKnowledgeBase()
{
    QInitInfo init{};
    init.cbSize = sizeof init;
    const char* path = std::getenv("VEXA_FUZZ_KB");
    const char* kb = path != nullptr ? path : VEXA_FUZZ_SAMPLE_KB;
    for (size_t i = 0; kb[i] != '\0' && i + 1 < sizeof init.szDataFile; ++i)
        init.szDataFile[i] = kb[i];
    int32_t erc = 0;
    if (!QInitialize(&init, &erc))
        std::abort();  // the seed knowledge base must load
}
