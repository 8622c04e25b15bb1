#pragma once
// Small stored words that many records share: booleans as 32-bit or 8-bit
// words, and version words.
#include <cstdint>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"

namespace vexa {

// A 32-bit boolean word: 1 or 0; read as true only for the value 1.
inline void WriteFlag32(CArchive& ar, bool b)
{
    ar << static_cast<uint32_t>(b ? 1 : 0);
}

inline bool ReadFlag32(CArchive& ar)
{
    uint32_t v = 0;
    ar >> v;
    return v == 1;
}

// An 8-bit boolean: 1 or 0; read as true for anything but 0.
inline void WriteFlag8(CArchive& ar, bool b)
{
    ar << static_cast<uint8_t>(b ? 1 : 0);
}

inline bool ReadFlag8(CArchive& ar)
{
    uint8_t v = 0;
    ar >> v;
    return v != 0;
}

// A version word that must be nExpected; any other fails the read
// (badSchema), as the fields behind it would be misread.
inline void ReadExactVersion(CArchive& ar, uint32_t nExpected)
{
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != nExpected)
        ar.ThrowArchive(CArchiveException::badSchema);
}

// Stored as nVersion; on load the word is passed over, whatever it holds.
inline void SerializeVersionWord(CArchive& ar, uint32_t nVersion = 1)
{
    if (ar.IsStoring()) {
        ar << nVersion;
    } else {
        uint32_t ignored = 0;
        ar >> ignored;
    }
}

}  // namespace vexa
