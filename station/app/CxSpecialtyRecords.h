#pragma once
// A medical speciality and one of the engine's ready-made interviews for
// it, parsed from one line of the engine's text.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CxMedicalSpecialty : public CObject {
    DECLARE_SERIAL(CxMedicalSpecialty)
public:
    CxMedicalSpecialty() = default;
    CxMedicalSpecialty(const CxMedicalSpecialty&) = default;
    CxMedicalSpecialty& operator=(const CxMedicalSpecialty&) = default;
    void Set(const std::string& abbreviation, const std::string& name, const std::string& group);
    int32_t GetID() const { return m_nID; }
    const std::string& GetAbbreviation() const { return m_strAbbreviation; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetGroup() const { return m_strGroup; }
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nID = -1;
    std::string m_strAbbreviation;
    std::string m_strName;
    std::string m_strGroup;
};

class CxSpecialtyInterview : public CObject {
    DECLARE_SERIAL(CxSpecialtyInterview)
public:
    CxSpecialtyInterview() = default;
    CxSpecialtyInterview(const CxSpecialtyInterview&) = default;
    CxSpecialtyInterview& operator=(const CxSpecialtyInterview&) = default;
    // Fields separated by tabs (runs of tabs count as one): id, name,
    // speciality abbreviation, name and group, complaint, further text.
    // False leaves the record unchanged.
    bool ParseLine(const std::string& line);
    int32_t GetID() const { return m_nID; }
    std::string GetName() const { return m_strName; }
    const CxMedicalSpecialty& GetSpecialty() const { return m_specialty; }
    std::string GetComplaint() const { return m_strComplaint; }
    std::string GetExtra() const { return m_strExtra; }
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nID = -1;
    std::string m_strName;
    CxMedicalSpecialty m_specialty;
    std::string m_strComplaint;
    std::string m_strExtra;
};
