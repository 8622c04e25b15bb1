#pragma once
// What the patient filters of the knowledge model need to know of a patient.
// The session's patient record implements it, so the model does not depend
// on the interview layer.
#include <cstdint>

class CqGender;

class CqPatientAttributes {
public:
    virtual ~CqPatientAttributes() = default;
    // A copy of the patient's gender.
    virtual CqGender GetGender() const = 0;
    // The patient's age in days.
    virtual int32_t GetAgeDays() const = 0;
};
