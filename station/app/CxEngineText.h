#pragma once
// Texts handed out by the engine: fixed record fields (read up to their
// terminator or their end, never past it) and engine-owned pointers.
#include <cstddef>
#include <string>

namespace station {

inline std::string FieldText(const char* field, size_t size)
{
    size_t n = 0;
    while (n < size && field[n] != '\0')
        ++n;
    return std::string(field, n);
}

inline std::string EngineText(const char* psz)
{
    return psz != nullptr ? std::string(psz) : std::string();
}

}  // namespace station
