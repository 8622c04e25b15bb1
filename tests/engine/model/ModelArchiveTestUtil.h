#pragma once
// Archive helpers for the knowledge-model tests: the shared ones, with the
// model's classes registered first.
#include <cstdint>
#include <functional>
#include <vector>

#include "ArchiveTestUtil.h"
#include "model/ModelRegistration.h"

namespace modeltest {

using archtest::Bytes;

inline std::vector<uint8_t> Store(const std::function<void(CArchive&)>& write)
{
    RegisterModelClasses();
    return archtest::Store(write);
}

inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
{
    RegisterModelClasses();
    archtest::Load(bytes, read);
}

}  // namespace modeltest
