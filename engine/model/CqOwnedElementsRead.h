#pragma once
// Reading the elements of an owning array: an element that the stored data
// names twice would be deleted twice, so such data fails the read instead.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "CArchive.h"
#include "Exceptions.h"

namespace vexa {

// Reads n object references of class T. On failure the objects this read
// created are deleted when bOwns says the array would have owned them.
template <class T>
std::vector<T*> ReadOwnedElements(CArchive& ar, uint32_t n, bool bOwns, const std::vector<T*>& held)
{
    std::vector<T*> read;
    std::vector<T*> created;
    read.reserve(n < 1024 ? n : 1024);
    std::unordered_set<const T*> seen;
    if (bOwns)
        for (const T* p : held)
            if (p != nullptr)
                seen.insert(p);
    try {
        for (uint32_t i = 0; i < n; ++i) {
            T* p = nullptr;
            ar >> p;
            read.push_back(p);
            if (p == nullptr)
                continue;
            if (!ar.LastReadWasBackReference())
                created.push_back(p);
            if (bOwns && !seen.insert(p).second)
                ar.ThrowArchive(CArchiveException::badIndex);
        }
    } catch (...) {
        if (bOwns)
            for (T* p : created)
                delete p;
        throw;
    }
    return read;
}

}  // namespace vexa
