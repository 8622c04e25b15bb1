/*
 * Stores an object-pointer array as a count plus object references, and loads it into a scratch
 * vector that replaces the contents only after the loop.
 */
#include "platform/CObArray.h"

#include <algorithm>

#include "platform/CMap.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_data.size()));
        for (const CObject* p : m_data)
            ar.WriteObject(p);
        return;
    }
    const uint32_t n = ar.ReadCount();
    std::vector<CObject*> loaded;
    // Caps the up-front reservation at 1024, so a huge count read from a file does not allocate
    // before any element arrives.
    loaded.reserve(std::min<uint32_t>(n, 1024));
    vexa::detail::NewObjectGuard guard;
    for (uint32_t i = 0; i < n; ++i) {
        CObject* p = ar.ReadObject(nullptr);
        guard.Note(ar, p);
        loaded.push_back(p);
    }
    m_data.swap(loaded);
    guard.Release();
}
