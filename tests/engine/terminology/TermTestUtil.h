#pragma once
// Archive helpers for the terminology tests: the shared ones, with the
// classes registered first.
#include <cstdint>
#include <functional>
#include <vector>

#include "ArchiveTestUtil.h"
#include "services/ServicesRegistration.h"
#include "terminology/TerminologyRegistration.h"

namespace termtest {

using archtest::Bytes;

inline void RegisterClasses()
{
    RegisterServicesClasses();
    RegisterTerminologyClasses();
}
using Archive = archtest::RegisteringArchive<&RegisterClasses>;
// Store writes through a storing archive, Load reads through a loading one.
inline constexpr auto EnsureRegistered = &Archive::EnsureRegistered;
inline constexpr auto Store = &Archive::Store;
inline constexpr auto Load = &Archive::Load;

}  // namespace termtest
