#pragma once
// Archive helpers for the Kelvara record tests: the shared ones, with the
// classes registered first.
#include <cstdint>
#include <functional>
#include <vector>

#include "ArchiveTestUtil.h"
#include "kelvara/KelvaraRegistration.h"
#include "terminology/TerminologyRegistration.h"

namespace kvtest {

using archtest::Bytes;

inline void RegisterClasses()
{
    RegisterTerminologyClasses();
    RegisterKelvaraClasses();
}
using Archive = archtest::RegisteringArchive<&RegisterClasses>;
inline constexpr auto EnsureRegistered = &Archive::EnsureRegistered;
inline constexpr auto Store = &Archive::Store;
inline constexpr auto Load = &Archive::Load;

// Every proper prefix of the bytes fails with the archive exception.
inline void ExpectEveryPrefixFails(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& load,
                                   const std::function<void()>& checkUnchanged)
{
    archtest::ExpectEveryPrefixFails(
        bytes, [&](const std::vector<uint8_t>& cut) { Load(cut, load); }, checkUnchanged);
}

}  // namespace kvtest
