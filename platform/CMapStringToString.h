#pragma once
// String maps. Keys compare exactly (case and every byte count) and hash
// with the sampled string hash, so their iteration order is fixed.
#include <string>

#include "platform/CMap.h"

class CMapStringToString : public CMap<std::string, const std::string&, std::string, const std::string&> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) {}
    // Stored form: the archive's count, then each key and value as strings
    // in iteration order (CMap::Serialize).
};

// Not stored in archives; values are never owned.
using CMapStringToPtr = CMap<std::string, const std::string&, void*, void*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;

namespace vexa {
// Registers the collection classes that archives create by name.
void RegisterCollectionClasses();
}  // namespace vexa
