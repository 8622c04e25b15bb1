#pragma once
// Globally unique identifiers in the Windows layout: a 32-bit, two 16-bit
// and eight 8-bit fields, stored little-endian (16 bytes).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    bool operator==(const GUID& other) const;
    bool operator!=(const GUID& other) const { return !(*this == other); }
};

namespace vexa {

// A random (version 4) GUID from the operating system's random source.
GUID NewGuid();
bool IsNullGuid(const GUID& guid);

// "{6B29FC40-CA47-1067-B31D-00DD010662DA}": 38 characters, upper case.
std::string GuidToString(const GUID& guid);
// The same without braces: 36 characters.
std::string GuidToStringNoBraces(const GUID& guid);
// Accepts the form with or without braces, either case; false (and a zero
// GUID) for anything else.
bool ParseGuid(std::string_view text, GUID& out);

std::array<uint8_t, 16> GuidToBytes(const GUID& guid);
GUID GuidFromBytes(const uint8_t* bytes16);

}  // namespace vexa
