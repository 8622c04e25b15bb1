/*
 * Maps a CqVariant's active alternative to its automation type code and reads integer or string
 * values from it, falling back to 0 or an empty string.
 */
#include "model/CqVariant.h"

uint32_t CqGetVariantType(const CqVariant& value)
{
    // The case numbers follow the alternative order of CqVariant, so reordering its alternatives
    // changes every code; index 0, the empty state, takes the default.
    switch (value.index()) {
    case 1:
        return CqVtInt32;
    case 2:
        return CqVtString;
    case 3:
        return CqVtBool;
    case 4:
        return CqVtUInt8;
    default:
        return CqVtEmpty;
    }
}

int32_t CqVariantToInt32(const CqVariant& value)
{
    if (const int32_t* p = std::get_if<int32_t>(&value))
        return *p;
    if (const bool* p = std::get_if<bool>(&value))
        return *p ? 1 : 0;
    if (const uint8_t* p = std::get_if<uint8_t>(&value))
        return *p;
    return 0;
}

std::string CqVariantToString(const CqVariant& value)
{
    if (const std::string* p = std::get_if<std::string>(&value))
        return *p;
    return {};
}
