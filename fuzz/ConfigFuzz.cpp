// The configuration reader (XML): any text either loads or fails with the
// previous values kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/CqVexaConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CqVexaConfig config;
    config.LoadFromText("<Configuration><BRCASurvey><Kept>1</Kept></BRCASurvey></Configuration>");
    if (!config.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size)) &&
        config.GetSectionValue("BRCASurvey", "Kept") != "1")
        std::abort();  // a failed load lost the values before it
    (void)config.GetLoggingInt("Logging.LogLevel", 0);
    (void)config.GetLoggingString("Logging.LogFilePath", "");
    return 0;
}
