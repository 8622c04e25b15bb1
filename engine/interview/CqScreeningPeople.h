#pragma once
// The people of a screening: the patient, the provider and the employer,
// with the texts reports print for a patient who gave no name or gender.
#include <cstdint>
#include <string>

#include "interview/CqEmployer.h"
#include "interview/CqProvider.h"
#include "interview/CqUser.h"
#include "platform/OleDateTime.h"

class CqScreeningPeople {
public:
    const CqUser& GetPatient() const { return m_patient; }
    void SetPatient(const CqUser& patient) { m_patient = patient; }
    const CqProvider& GetProvider() const { return m_provider; }
    void SetProvider(const CqProvider& provider) { m_provider = provider; }
    const CqEmployer& GetEmployer() const { return m_employer; }
    void SetEmployer(const CqEmployer& employer) { m_employer = employer; }
    std::string GetEmployerName() const { return m_employer.GetName(); }
    void SetEmployerName(const std::string& name) { m_employer.SetName(name); }
    // The stored block leaves the patient's identity out.
    void SetDeidentifyPatient(bool b) { m_bDeidentifyPatient = b; }
    bool GetDeidentifyPatient() const { return m_bDeidentifyPatient; }

    std::string GetPatientFirstName() const { return m_patient.GetFirstName(); }
    std::string GetPatientMiddleName() const { return m_patient.GetMiddleName(); }
    std::string GetPatientLastName() const { return m_patient.GetLastName(); }
    std::string GetPatientId() const { return m_patient.GetPatientId(); }
    std::string GetPatientGuid() const { return m_patient.GetGuidText(); }
    // "'name not available'" when the patient has no name.
    std::string GetPatientFullName(bool bComposite) const;
    CqGender GetPatientGender() const { return m_patient.GetGender(); }
    // "<gender not available>" when the gender has no name.
    std::string GetPatientGenderText() const;
    int32_t GetPatientAgeDays() const { return m_patient.GetAgeDays(); }
    // Midnight of the date of birth; invalid when it forms no date.
    COleDateTime GetPatientBirthDate() const;
    void SetPatientWeight(const std::string& text) { m_patient.SetWeight(text); }
    void SetPatientHeightFeet(const std::string& text) { m_patient.SetHeightFeet(text); }
    void SetPatientHeightInches(const std::string& text) { m_patient.SetHeightInches(text); }

private:
    // The record archives these in its own field order.
    friend class CqScreeningData;

    CqUser m_patient;
    CqProvider m_provider;
    CqEmployer m_employer;
    bool m_bDeidentifyPatient = false;
};
