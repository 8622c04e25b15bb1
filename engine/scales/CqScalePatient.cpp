/*
 * Ages are stored exactly as passed; a gender code other than male or female becomes 0.
 */
#include "scales/CqScalePatient.h"

void CqScalePatient::SetGender(const CqGender& gender)
{
    const int32_t nCode = gender.GetGender();
    m_nGender = nCode == CqGender::genderMale || nCode == CqGender::genderFemale ? nCode : 0;
}

void CqScalePatient::SetAges(int32_t lDays, int32_t lYears, int32_t lMonths)
{
    m_lAgeDays = lDays;
    m_lAgeYears = lYears;
    m_lAgeMonths = lMonths;
}
