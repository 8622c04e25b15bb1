/*
 * Holds four filename settings with clamping setters and a section name that LoadFromIni and
 * SaveToIni need before they touch the options file; Serialize carries none of the fields.
 */
#pragma once
// How report files are named: the folder's standard name, the patient id,
// or name and birth date; with the rules for taken names and 8.3 names.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

namespace vexa {
class IniFile;
}

class CxReportFilenameOptions : public CObject {
    DECLARE_SERIAL(CxReportFilenameOptions)
public:
    // These three values are the whole range SetFilenameType keeps; 3 or -1 fall back to 0,
    // nameStandard.
    enum FilenameType : int32_t { nameStandard = 0, namePatientID = 1, nameAndBirthDate = 2 };

    CxReportFilenameOptions() = default;
    CxReportFilenameOptions(const CxReportFilenameOptions&) = default;
    CxReportFilenameOptions& operator=(const CxReportFilenameOptions&) = default;

    int32_t GetFilenameType() const { return m_nFilenameType; }
    void SetFilenameType(int32_t n) { m_nFilenameType = n >= 0 && n <= 2 ? n : 0; }
    int32_t GetPatientIDRequired() const { return m_nPatientIDRequired; }
    // Treated as a flag: only exactly 1 stays 1, so 2 or -1 become 0; SetFilenameExists applies
    // the same rule.
    void SetPatientIDRequired(int32_t n) { m_nPatientIDRequired = n == 1 ? 1 : 0; }
    int32_t GetFilenameExists() const { return m_nFilenameExists; }
    void SetFilenameExists(int32_t n) { m_nFilenameExists = n == 1 ? 1 : 0; }
    bool GetDOS83Filename() const { return m_bDOS83Filename; }
    void SetDOS83Filename(bool b) { m_bDOS83Filename = b; }
    void SetSection(const std::string& section) { m_strSection = section; }
    const std::string& GetSection() const { return m_strSection; }

    void LoadFromIni(const vexa::IniFile& ini);
    void SaveToIni(vexa::IniFile& ini) const;
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nFilenameType = nameStandard;
    int32_t m_nPatientIDRequired = 1;
    std::string m_strSection;
    int32_t m_nFilenameExists = 0;
    bool m_bDOS83Filename = false;
};
