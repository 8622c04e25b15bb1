/*
 * Stores and loads string arrays, word arrays, version words and flag words on a CArchive, each
 * array as a 32-bit count followed by its items.
 */
#include "station/app/CxArchiveHelpers.h"

namespace station {

void SerializeStringArray(CArchive& ar, std::vector<std::string>& items)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(items.size()));
        for (const std::string& s : items)
            ar << s;
        return;
    }
    const uint32_t n = ar.ReadCount();
    std::vector<std::string> loaded;
    loaded.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        std::string s;
        ar >> s;
        loaded.push_back(std::move(s));
    }
    items.swap(loaded);
}

void SerializeWordArray(CArchive& ar, std::vector<uint32_t>& items)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(items.size()));
        for (uint32_t v : items)
            ar << v;
        return;
    }
    const uint32_t n = ar.ReadCount();
    // The byte check is computed in 64 bits, so a count near 2^32 times 4 cannot wrap before the
    // words are allocated.
    ar.EnsureAvailable(uint64_t{n} * 4);
    std::vector<uint32_t> loaded(n);
    for (uint32_t& v : loaded)
        ar >> v;
    items.swap(loaded);
}

uint32_t SerializeVersion(CArchive& ar, uint32_t nVersionWritten)
{
    if (ar.IsStoring()) {
        ar << nVersionWritten;
        return nVersionWritten;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Loading returns the archived word, whatever nVersionWritten is.
    return nVersion;
}

void SerializeFlag(CArchive& ar, bool& bFlag, uint32_t nTrueWord)
{
    if (ar.IsStoring()) {
        ar << static_cast<uint32_t>(bFlag ? 1 : 0);
        return;
    }
    uint32_t w = 0;
    ar >> w;
    // With nTrueWord 1, a stored 2 loads as false; with nTrueWord 0, the same 2 loads as true.
    bFlag = nTrueWord == 0 ? w != 0 : w == nTrueWord;
}

}  // namespace station
