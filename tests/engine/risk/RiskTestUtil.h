/*
 * Wraps the scale tests' store, load and damage helpers so that each call registers the risk
 * classes first, letting risk objects be read back from archives by class; AnyAge gives an age
 * range set to any age.
 */
#pragma once
// The scale tests' archive helpers, with the risk classes registered too.
#include "../scales/ScalesTestUtil.h"
#include "model/CqAgeRange.h"
#include "risk/RiskRegistration.h"

namespace risktest {

using scalestest::Bytes;
using scalestest::TestPatient;

inline CqAgeRange AnyAge()
{
    CqAgeRange r;
    r.SetAnyAge();
    return r;
}

inline std::vector<uint8_t> Store(const std::function<void(CArchive&)>& write)
{
    RegisterRiskClasses();
    return scalestest::Store(write);
}

inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
{
    RegisterRiskClasses();
    scalestest::Load(bytes, read);
}

inline void ExpectDamageIsContained(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
{
    RegisterRiskClasses();
    scalestest::ExpectEveryTruncationFails(bytes, read);
    scalestest::ExpectCorruptionIsContained(bytes, read);
}

}  // namespace risktest
