#pragma once
// Reading a run of object references into a list of its own, the first step
// of every pointer array's load: the array is only touched once the whole
// run has been read, so a failed read leaves it as it was.
#include <cstdint>
#include <vector>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"

namespace vexa {

template <class T>
struct ObjectRef {
    T* p = nullptr;
    // An object read earlier in this archive: never the reader's to delete.
    bool bBackRef = false;
};

// A stored element count that the bytes left cannot hold (each element takes
// at least nMinBytesEach) fails with endOfFile before anything is allocated.
inline uint32_t ReadBoundedCount32(CArchive& ar, uint32_t nMinBytesEach)
{
    uint32_t n = 0;
    ar >> n;
    if (n > static_cast<uint32_t>(INT32_MAX) || n > ar.BytesRemaining() / nMinBytesEach)
        ar.ThrowArchive(CArchiveException::endOfFile);
    return n;
}

// Reads n references of class T (or derived); check(ref) sees each one as it
// arrives and may throw to refuse it. When anything throws, the objects this
// read created are deleted if bFreeCreated (back-references never are).
template <class T, class Check>
std::vector<ObjectRef<T>> ReadObjectRefs(CArchive& ar, uint32_t n, bool bFreeCreated, Check&& check)
{
    std::vector<ObjectRef<T>> refs;
    refs.reserve(n < 1024 ? n : 1024);
    try {
        constexpr uint32_t kAhead = 16;
        for (uint32_t i = 0; i < n; ++i) {
            if (i % kAhead == 0)
                ar.PrefetchBackReferences(2 * kAhead);
            ObjectRef<T> ref;
            ar >> ref.p;
            ref.bBackRef = ref.p != nullptr && ar.LastReadWasBackReference();
            refs.push_back(ref);
            check(refs.back());
        }
    } catch (...) {
        if (bFreeCreated)
            for (const ObjectRef<T>& ref : refs)
                if (!ref.bBackRef)
                    delete ref.p;
        throw;
    }
    return refs;
}

template <class T>
std::vector<ObjectRef<T>> ReadObjectRefs(CArchive& ar, uint32_t n, bool bFreeCreated)
{
    return ReadObjectRefs<T>(ar, n, bFreeCreated, [](const ObjectRef<T>&) {});
}

}  // namespace vexa
