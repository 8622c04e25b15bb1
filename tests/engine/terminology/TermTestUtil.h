#pragma once
// Archive helpers for the terminology tests: the shared ones, with the
// classes registered first.
#include <cstdint>
#include <functional>
#include <vector>

#include "ArchiveTestUtil.h"
#include "ServicesRegistration.h"
#include "TerminologyRegistration.h"

namespace termtest {

using archtest::Bytes;

inline void EnsureRegistered()
{
    static const bool once = (RegisterServicesClasses(), RegisterTerminologyClasses(), true);
    (void)once;
}

// Bytes written by `store` through a storing archive.
inline std::vector<uint8_t> Store(const std::function<void(CArchive&)>& store)
{
    EnsureRegistered();
    return archtest::Store(store);
}

// Runs `load` over the bytes through a loading archive.
inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& load)
{
    EnsureRegistered();
    archtest::Load(bytes, load);
}

}  // namespace termtest
