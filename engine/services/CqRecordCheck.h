#pragma once
// The check every C-interface record gets before the engine reads or fills
// it: the status is reset, then a null record and a record whose cbSize is
// not the size of its type each fail with the record's own code. A record
// that fails is not touched. (The address check of the interface accepts
// every non-null pointer, so its codes are never raised.)
#include <cstdint>

#include "services/CqStatus.h"

template <class Info>
bool CheckRecord(const Info* pInfo, int32_t ercNull, int32_t ercSize, CqStatus& status)
{
    status.Reset();
    if (pInfo == nullptr) {
        status.SetErc(ercNull);
        return false;
    }
    if (pInfo->cbSize != static_cast<int32_t>(sizeof(Info))) {
        status.SetErc(ercSize);
        return false;
    }
    return true;
}
