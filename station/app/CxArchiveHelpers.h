#pragma once
// Archive forms shared by the station's records: arrays of embedded records
// (a count, then each record in its own form with no class tag), string
// arrays and 32-bit word arrays. Loading reads into a temporary and swaps,
// so a damaged archive leaves the target as it was; counts are checked
// against the bytes left before anything is allocated.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CArchive.h"

namespace station {

template <class T>
void SerializeRecordArray(CArchive& ar, std::vector<T>& items)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(items.size()));
        for (T& item : items)
            item.Serialize(ar);
        return;
    }
    const uint32_t n = ar.ReadCount();
    std::vector<T> loaded;
    loaded.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        T item;
        item.Serialize(ar);
        loaded.push_back(std::move(item));
    }
    items.swap(loaded);
}

void SerializeStringArray(CArchive& ar, std::vector<std::string>& items);
void SerializeWordArray(CArchive& ar, std::vector<uint32_t>& items);

// Writes the 32-bit version word, or reads it.
uint32_t SerializeVersion(CArchive& ar, uint32_t nVersionWritten);

// A 32-bit flag word: 1 or 0 when storing; loading sets the flag when the
// word equals nTrueWord (1 for most records) or, with nTrueWord 0, when it
// is not 0.
void SerializeFlag(CArchive& ar, bool& bFlag, uint32_t nTrueWord = 0);

}  // namespace station
