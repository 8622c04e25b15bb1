#pragma once
// Reading the elements of an array: an element that the stored data names
// twice, or one that another owner already holds, would be deleted twice, so
// such data fails the read instead.
#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/ObjectRefsRead.h"

namespace vexa {

namespace detail {

template <class T>
std::vector<T*> ElementsOf(const std::vector<ObjectRef<T>>& refs)
{
    std::vector<T*> read;
    read.reserve(refs.size());
    for (const ObjectRef<T>& ref : refs)
        read.push_back(ref.p);
    return read;
}

}  // namespace detail

// Reads n object references of class T. With bOwns, the array becomes the
// owner of every element: an element named twice, one the array already
// holds (held), or one that another owner of this load holds, fails with
// badIndex, and on any failure the objects this read created are deleted.
// Without, new elements are left for a later owner to take. Only a
// back-reference can name an element again (an object created by this read
// is new), so the elements are gathered for the check at the first
// back-reference; a short array (most are) checks them by a scan.
template <class T>
std::vector<T*> ReadOwnedElements(CArchive& ar, uint32_t n, bool bOwns, const std::vector<T*>& held)
{
    // Where claims take effect and the array held nothing, the archive's
    // claim on each element is the whole check: a second claim on one
    // object, by this array or by another owner, fails with badIndex.
    if (bOwns && ar.ClaimsTakeEffect() &&
        std::all_of(held.begin(), held.end(), [](const T* p) { return p == nullptr; })) {
        return detail::ElementsOf(ReadObjectRefs<T>(ar, n, bOwns, [&ar](const ObjectRef<T>& ref) {
            if (ref.p != nullptr)
                ar.ClaimLastObject();
        }));
    }
    constexpr size_t nScanned = 32;
    std::vector<const T*> before;  // new elements ahead of the first back-reference
    std::unordered_set<const T*> seen;
    bool bGathered = false;
    bool bHashed = false;
    // Adds p to the elements taken; false when it is there already.
    auto take = [&](const T* p) {
        if (!bHashed) {
            if (std::find(before.begin(), before.end(), p) != before.end())
                return false;
            before.push_back(p);
            if (before.size() <= nScanned)
                return true;
            bHashed = true;
            seen.insert(before.begin(), before.end());
            return true;
        }
        return seen.insert(p).second;
    };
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
            const auto nHeld =
                static_cast<size_t>(std::count_if(held.begin(), held.end(), [](const T* p) { return p != nullptr; }));
            if (before.size() + nHeld > nScanned) {
                bHashed = true;
                seen.insert(before.begin(), before.end());
            }
            // Held elements may repeat among themselves; only the read ones
            // must be new.
            for (const T* p : held) {
                if (p == nullptr)
                    continue;
                if (bHashed)
                    seen.insert(p);
                else if (std::find(before.begin(), before.end(), p) == before.end())
                    before.push_back(p);
            }
        }
        if (!take(ref.p))
            ar.ThrowArchive(CArchiveException::badIndex);
        ar.ClaimLastObject();
    });
    return detail::ElementsOf(refs);
}

}  // namespace vexa
