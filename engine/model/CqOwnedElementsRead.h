#pragma once
// Reading the elements of an owning array: an element that the stored data
// names twice would be deleted twice, so such data fails the read instead.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/ObjectRefsRead.h"

namespace vexa {

// Reads n object references of class T. With bOwns, an element named twice,
// or one the array already holds (held), fails with badIndex, and on any
// failure the objects this read created are deleted.
template <class T>
std::vector<T*> ReadOwnedElements(CArchive& ar, uint32_t n, bool bOwns, const std::vector<T*>& held)
{
    std::unordered_set<const T*> seen;
    if (bOwns)
        for (const T* p : held)
            if (p != nullptr)
                seen.insert(p);
    const std::vector<ObjectRef<T>> refs = ReadObjectRefs<T>(ar, n, bOwns, [&](const ObjectRef<T>& ref) {
        if (bOwns && ref.p != nullptr && !seen.insert(ref.p).second)
            ar.ThrowArchive(CArchiveException::badIndex);
    });
    std::vector<T*> read;
    read.reserve(refs.size());
    for (const ObjectRef<T>& ref : refs)
        read.push_back(ref.p);
    return read;
}

}  // namespace vexa
