#pragma once
// Reading the elements of an array: an element that the stored data names
// twice, or one that another owner already holds, would be deleted twice, so
// such data fails the read instead.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/ObjectRefsRead.h"

namespace vexa {

// Reads n object references of class T. With bOwns, the array becomes the
// owner of every element: an element named twice, one the array already
// holds (held), or one that another owner of this load holds, fails with
// badIndex, and on any failure the objects this read created are deleted.
// Without, new elements are left for a later owner to take. Only a
// back-reference can name an element again (an object created by this read
// is new), so the elements are gathered for the check at the first
// back-reference.
template <class T>
std::vector<T*> ReadOwnedElements(CArchive& ar, uint32_t n, bool bOwns, const std::vector<T*>& held)
{
    std::vector<const T*> before;  // new elements ahead of the first back-reference
    std::unordered_set<const T*> seen;
    bool bGathered = false;
    const std::vector<ObjectRef<T>> refs = ReadObjectRefs<T>(ar, n, bOwns, [&](const ObjectRef<T>& ref) {
        if (!bOwns || ref.p == nullptr)
            return;
        if (!bGathered) {
            if (!ref.bBackRef) {
                before.push_back(ref.p);
                ar.ClaimLastObject();
                return;
            }
            bGathered = true;
            for (const T* p : held)
                if (p != nullptr)
                    seen.insert(p);
            seen.insert(before.begin(), before.end());
        }
        if (!seen.insert(ref.p).second)
            ar.ThrowArchive(CArchiveException::badIndex);
        ar.ClaimLastObject();
    });
    std::vector<T*> read;
    read.reserve(refs.size());
    for (const ObjectRef<T>& ref : refs)
        read.push_back(ref.p);
    return read;
}

}  // namespace vexa
