#pragma once
// What the scales read of the patient: gender, the age in days, in completed
// calendar years and months, and the body-mass index. The session fills it
// from its patient record; a scale without one has no known gender and age 0.
#include <cstdint>

#include "model/CqGender.h"

class CqScalePatient {
public:
    CqScalePatient() = default;

    // A gender code other than male or female leaves the gender unknown.
    void SetGender(const CqGender& gender);
    void SetAges(int32_t lDays, int32_t lYears, int32_t lMonths);
    void SetBMI(double dBMI) { m_dBMI = dBMI; }

    // Unknown gender is neither male nor female, so it earns neither
    // column's points.
    bool IsMale() const { return m_nGender == CqGender::genderMale; }
    bool IsFemale() const { return m_nGender == CqGender::genderFemale; }
    bool IsGenderKnown() const { return IsMale() || IsFemale(); }
    int32_t GetGenderCode() const { return m_nGender; }
    int32_t GetAgeDays() const { return m_lAgeDays; }
    int32_t GetAgeYears() const { return m_lAgeYears; }
    int32_t GetAgeMonths() const { return m_lAgeMonths; }
    // 0 without weight or height.
    double GetBMI() const { return m_dBMI; }

    bool operator==(const CqScalePatient& other) const = default;

private:
    int32_t m_nGender = 0;
    int32_t m_lAgeDays = 0;
    int32_t m_lAgeYears = 0;
    int32_t m_lAgeMonths = 0;
    double m_dBMI = 0.0;
};
