#pragma once
// The MEDCIN note component: it takes a patient, an encounter date and
// MEDCIN-coded findings and gives back a note text. No such component exists
// on this platform; the station reaches one through this port when a host
// installs it (CxMedcinCtrl::SetFactory), and tests install a recording one.
#include <cstdint>
#include <string>

class IxMedcinNoteWriter {
public:
    virtual ~IxMedcinNoteWriter() = default;
    virtual void SetDataFolder(const std::string& folder) = 0;
    virtual void Initialize() = 0;
    virtual void SetPatient(int32_t n, const std::string& sex, const std::string& s2, const std::string& s3,
                            const std::string& s4, const std::string& name, const std::string& dateOfBirth) = 0;
    virtual int16_t SetEncounterDate(const std::string& date, int32_t n) = 0;
    virtual int32_t AddFinding(int32_t n, int32_t code, const std::string& date, const std::string& s1,
                               const std::string& s2, const std::string& s3, const std::string& s4,
                               const std::string& s5, const std::string& s6, int32_t n2, int16_t n3) = 0;
    virtual void SetFormat(int32_t a, int32_t b, int32_t c, int16_t d, int32_t e, int16_t f,
                           const std::string& text) = 0;
    virtual void SetMode(int32_t mode) = 0;
    virtual std::string GetText() = 0;
};
