#pragma once
// A patient for the filter and applicability tests: a gender code and an
// age in days.
#include <cstdint>

#include "model/CqGender.h"
#include "model/CqPatientAttributes.h"

namespace patienttest {

class TestPatient : public CqPatientAttributes {
public:
    TestPatient(int32_t nGenderCode, int32_t nAgeDays) : m_nGenderCode(nGenderCode), m_nAgeDays(nAgeDays) {}
    CqGender GetGender() const override
    {
        CqGender gender;
        gender.SetGender(m_nGenderCode);
        return gender;
    }
    int32_t GetAgeDays() const override { return m_nAgeDays; }

private:
    int32_t m_nGenderCode;
    int32_t m_nAgeDays;
};

}  // namespace patienttest
