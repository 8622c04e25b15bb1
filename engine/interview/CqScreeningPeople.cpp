/*
 * Derives display values from the stored patient: names and gender with placeholder texts for when
 * they are empty, and the birth date as a date value.
 */
#include "interview/CqScreeningPeople.h"

std::string CqScreeningPeople::GetPatientFullName(bool bComposite) const
{
    const std::string name = m_patient.GetName(bComposite);
    return name.empty() ? std::string("'name not available'") : name;
}

std::string CqScreeningPeople::GetPatientGenderText() const
{
    const std::string text = m_patient.GetGender().GetName();
    return text.empty() ? std::string("<gender not available>") : text;
}

COleDateTime CqScreeningPeople::GetPatientBirthDate() const
{
    int32_t nMonth = 0, nDay = 0, nYear = 0;
    m_patient.GetDateOfBirth(&nMonth, &nDay, &nYear);
    COleDateTime dt;
    // A month, day or year that GetDateOfBirth leaves at 0 forms no date.
    dt.SetDate(nYear, nMonth, nDay);
    return dt;
}
