#pragma once
// The station's command line: patient identity, up to five complaint texts
// and behaviour switches. A parameter that begins with "/" or "-" names a
// switch (without regard to case); the next plain parameter is its value.
//
// The identity can also come from a file, or from standard input, so that
// it is not visible to other local users in the process list:
// "/patientfile PATH" (PATH "-" for standard input) reads lines
// "switch=value" for the switches below.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "station/app/CxPatient.h"

class CxCVLCommandLineInfo {
public:
    enum Switch : int32_t {
        swNone = 0,
        swFirstName = 1,
        swMiddleName = 2,
        swLastName = 3,
        swGender = 4,
        swDateOfBirth = 5,
        swPatientID = 6,
        swAutoExit = 7,
        swComplaint1 = 8,
        swComplaint5 = 12,
        swHideMenu = 13,
        swWizardOff = 14,
        swXLComplaint = 15
    };
    // A patient file larger than this is refused.
    static constexpr size_t kMaxPatientFileBytes = 64 * 1024;

    // One parameter as the class library hands it over: without its leading
    // "/" or "-" and with bFlag set when it had one.
    void ParseParam(const std::string& param, bool bFlag, bool bLast);
    // Splits argv (argv[0] is the program) and parses each parameter. False
    // with *pError set when a patient file cannot be read or is malformed.
    bool ParseCommandLine(int argc, const char* const* argv, std::istream* pStdin = nullptr,
                          std::string* pError = nullptr);
    // "switch=value" lines; blank lines and lines starting with "#" are
    // skipped. False with *pError for a malformed line or an unknown switch.
    bool ParsePatientText(const std::string& text, std::string* pError);

    bool GetLogRebuild() const { return m_bLogRebuild; }
    const std::string& GetValue(int32_t nSwitch) const;
    void SetValue(int32_t nSwitch, const std::string& value);

    bool GetCommandLinePatient(CxPatient& patient) const;
    std::string GetCommandLineComplaintText() const;
    bool IsAutoExit() const { return IsOne(swAutoExit); }
    bool IsHideMenu() const { return IsOne(swHideMenu); }
    bool IsWizardOff() const { return IsOne(swWizardOff); }
    const std::string& GetXLComplaint() const { return GetValue(swXLComplaint); }
    void ClearCommandLinePatient();

    // The switch number of a name (0 when unknown).
    static int32_t SwitchFromName(const std::string& name);

private:
    bool IsOne(int32_t nSwitch) const;

    bool m_bLogRebuild = false;
    int32_t m_nCurrent = swNone;
    std::array<std::string, 16> m_values;  // index = switch number
};
