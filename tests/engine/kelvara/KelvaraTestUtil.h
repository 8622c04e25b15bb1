#pragma once
// Archive helpers for the Kelvara record tests: the shared ones, with the
// classes registered first.
#include <cstdint>
#include <functional>
#include <vector>

#include "ArchiveTestUtil.h"
#include "KelvaraRegistration.h"
#include "TerminologyRegistration.h"

namespace kvtest {

using archtest::Bytes;

inline void EnsureRegistered()
{
    static const bool once = (RegisterTerminologyClasses(), RegisterKelvaraClasses(), true);
    (void)once;
}

inline std::vector<uint8_t> Store(const std::function<void(CArchive&)>& store)
{
    EnsureRegistered();
    return archtest::Store(store);
}

inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& load)
{
    EnsureRegistered();
    archtest::Load(bytes, load);
}

// Every proper prefix of the bytes fails with the archive exception.
inline void ExpectEveryPrefixFails(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& load,
                                   const std::function<void()>& checkUnchanged)
{
    archtest::ExpectEveryPrefixFails(
        bytes, [&](const std::vector<uint8_t>& cut) { Load(cut, load); }, checkUnchanged);
}

}  // namespace kvtest
