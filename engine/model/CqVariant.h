#pragma once
// Field values of the knowledge records. The alternatives stand for the
// automation variant types the records use: empty (0), 32-bit integer (3),
// string (8), boolean (11) and unsigned 8-bit integer (17).
#include <cstdint>
#include <string>
#include <variant>

using CqVariant = std::variant<std::monostate, int32_t, std::string, bool, uint8_t>;

enum CqVariantType : uint32_t {
    CqVtEmpty = 0,
    CqVtInt32 = 3,
    CqVtString = 8,
    CqVtBool = 11,
    CqVtUInt8 = 17,
};

// The type code of the alternative the value holds.
uint32_t CqGetVariantType(const CqVariant& value);

// Reading a value of another type yields the neutral value instead of the
// garbage a union would give: integers from integers, booleans (1 or 0) and
// 8-bit values; 0 from strings and empty values.
int32_t CqVariantToInt32(const CqVariant& value);
// The string a string value holds; empty for every other type.
std::string CqVariantToString(const CqVariant& value);
