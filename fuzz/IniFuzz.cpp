// The INI reader with private-profile rules: reading, the lists, integer
// reads, and a write that must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vexa::IniFile ini = vexa::IniFile::Parse(text);
    for (const std::string& section : ini.SectionNames()) {
        for (const std::string& key : ini.Keys(section)) {
            (void)ini.GetString(section, key, "default ");
            (void)ini.GetInt(section, key, 7);
        }
    }
    (void)ini.GetInt("Diagnostics", "FileTraceEnabled", 0);
    if (ini.Set("Fuzz Section", "Key", "value")) {
        const vexa::IniFile back = vexa::IniFile::Parse(ini.ToText());
        if (back.GetString("Fuzz Section", "Key", "") != "value")
            std::abort();  // a written key does not read back
    }
    return 0;
}
