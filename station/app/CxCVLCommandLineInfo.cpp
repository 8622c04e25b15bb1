/*
 * Reads the station's command line into sixteen string slots indexed by switch number; slot 0 is
 * unused. ParseCommandLine walks argv in order. A /patientfile argument reads a file or standard
 * input and passes its switch=value lines to ParsePatientText, and every other argument goes to
 * ParseParam. In ParseParam a flag selects the current switch, and the next plain argument becomes
 * that switch's value. The getters turn the slots into a patient, a joined complaint text and
 * on/off switches.
 */
#include "station/app/CxCVLCommandLineInfo.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/StringUtil.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"

namespace {

struct CommandLineSwitchName {
    const char* pszName;
    int32_t nSwitch;
};

// Numbers 9 to 11 have no enum names; they lie between swComplaint1 and swComplaint5 and are
// reached by looping over that range.
constexpr CommandLineSwitchName kCommandLineSwitches[] = {
    {"fn", 1},          {"mn", 2},          {"ln", 3},         {"g", 4},          {"dob", 5},
    {"pid", 6},         {"autoexit", 7},    {"complaint1", 8}, {"complaint2", 9}, {"complaint3", 10},
    {"complaint4", 11}, {"complaint5", 12}, {"hidemenu", 13},  {"wizardoff", 14}, {"xlcomplaint", 15},
};

const std::string kNoValue;

}  // namespace

int32_t CxCVLCommandLineInfo::SwitchFromName(const std::string& name)
{
    for (const CommandLineSwitchName& s : kCommandLineSwitches)
        if (vexa::EqualsNoCase(name, s.pszName))
            return s.nSwitch;
    return swNone;
}

const std::string& CxCVLCommandLineInfo::GetValue(int32_t nSwitch) const
{
    // Out-of-range numbers, swNone included, return a shared empty string instead of indexing the
    // array.
    return nSwitch >= 1 && nSwitch <= 15 ? m_values[static_cast<size_t>(nSwitch)] : kNoValue;
}

void CxCVLCommandLineInfo::SetValue(int32_t nSwitch, const std::string& value)
{
    if (nSwitch < 1 || nSwitch > 15)
        return;
    std::string v = value;
    if (nSwitch == swMiddleName)
        v = vexa::ReplaceAll(v, "\"", "");
    m_values[static_cast<size_t>(nSwitch)] = v;
}

void CxCVLCommandLineInfo::ParseParam(const std::string& param, bool bFlag, bool bLast)
{
    (void)bLast;
    if (bFlag) {
        if (vexa::EqualsNoCase(param, "ml")) {
            m_bLogRebuild = true;
            return;
        }
        const int32_t n = SwitchFromName(param);
        // An unknown flag leaves the current switch unchanged, so a value after it still goes to
        // the switch named before.
        if (n != swNone)
            m_nCurrent = n;
        return;
    }
    // m_nCurrent is not reset after a value, so "/fn A B" leaves the first name as B. A value
    // before any known switch is dropped.
    if (m_nCurrent != swNone)
        SetValue(m_nCurrent, param);
}

bool CxCVLCommandLineInfo::ParsePatientText(const std::string& text, std::string* pError)
{
    // Works on a copy and assigns it back only after every line has passed, so one bad line leaves
    // all values as they were.
    CxCVLCommandLineInfo parsed(*this);
    int lineNumber = 0;
    for (const std::string& raw : vexa::Split(text, '\n')) {
        ++lineNumber;
        std::string line = vexa::Trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        const int32_t n = eq == std::string::npos ? swNone : SwitchFromName(vexa::Trim(line.substr(0, eq)));
        if (n == swNone) {
            if (pError != nullptr)
                *pError = vexa::Format("patient file, line %d: expected switch=value with a known switch", lineNumber);
            return false;
        }
        parsed.SetValue(n, vexa::Trim(line.substr(eq + 1)));
    }
    *this = parsed;
    return true;
}

bool CxCVLCommandLineInfo::ParseCommandLine(int argc, const char* const* argv, std::istream* pStdin,
                                            std::string* pError)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] != nullptr ? argv[i] : "";
        const bool bFlag = arg.size() > 1 && (arg[0] == '/' || arg[0] == '-');
        if (bFlag && vexa::EqualsNoCase(arg.substr(1), "patientfile")) {
            if (i + 1 >= argc) {
                if (pError != nullptr)
                    *pError = "patientfile needs a file name, or - for standard input";
                return false;
            }
            const std::string source = argv[++i] != nullptr ? argv[i] : "";
            std::string text;
            try {
                if (source == "-") {
                    std::istream& in = pStdin != nullptr ? *pStdin : std::cin;
                    // Standard input is read whole and only then measured against
                    // kMaxPatientFileBytes. An oversize text is raised as a file exception, so
                    // both sources share one error path.
                    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                    if (text.size() > kMaxPatientFileBytes)
                        throw CFileException(CFileException::invalidFile, -1, "standard input");
                } else {
                    text = vexa::ReadFileBytes(source, kMaxPatientFileBytes);
                }
            } catch (const CFileException& e) {
                if (pError != nullptr)
                    *pError =
                        "the patient file " + source + " cannot be read (" + CFileException::CauseName(e.m_cause) + ")";
                return false;
            }
            if (!ParsePatientText(text, pError))
                return false;
            continue;
        }
        // ParseParam receives a flag without its first character, so "-FN" and "/fn" both select
        // the first name. Settings here and from a patient file overwrite each other in argument
        // order.
        ParseParam(bFlag ? arg.substr(1) : arg, bFlag, i == argc - 1);
    }
    return true;
}

bool CxCVLCommandLineInfo::IsOne(int32_t nSwitch) const
{
    return vexa::EqualsNoCase(GetValue(nSwitch), "1");
}

bool CxCVLCommandLineInfo::GetCommandLinePatient(CxPatient& patient) const
{
    CxPatient p;
    p.SetName(GetValue(swFirstName), GetValue(swMiddleName), GetValue(swLastName));
    p.SetPatientID(GetValue(swPatientID));
    bool bYear = false;
    COleDateTime dob;
    if (!GetValue(swDateOfBirth).empty() && dob.ParseDateTime(GetValue(swDateOfBirth), COleDateTime::DateValueOnly)) {
        p.SetDateOfBirth(dob.GetYear(), dob.GetMonth(), dob.GetDay());
        bYear = dob.GetYear() != -1;
    }
    bool bGender = false;
    if (vexa::EqualsNoCase(GetValue(swGender), "Male")) {
        p.SetGender(1);
        bGender = true;
    } else if (vexa::EqualsNoCase(GetValue(swGender), "Female")) {
        p.SetGender(2);
        bGender = true;
    }
    const bool bName =
        !GetValue(swFirstName).empty() || !GetValue(swMiddleName).empty() || !GetValue(swLastName).empty();
    patient = p;
    // patient is assigned even when the result is false. The result is true only when there is a
    // name part, a date of birth that parsed with a year other than -1, and a gender of Male or
    // Female (stored as 1 or 2). Any other gender text leaves the gender unset.
    return bName && bYear && bGender;
}

std::string CxCVLCommandLineInfo::GetCommandLineComplaintText() const
{
    std::vector<std::string> parts;
    for (int32_t n = swComplaint1; n <= swComplaint5; ++n)
        if (!GetValue(n).empty())
            parts.push_back(GetValue(n));
    // Empty slots are skipped, e.g. complaint1 "headache" and complaint3 "cough" give "headache
    // and cough".
    return vexa::Join(parts, " and ");
}

void CxCVLCommandLineInfo::ClearCommandLinePatient()
{
    // Only the identity slots and wizardoff are cleared; auto-exit, hide-menu and the complaint
    // slots keep their values.
    for (int32_t n : {swFirstName, swMiddleName, swLastName, swDateOfBirth, swGender, swPatientID, swWizardOff})
        m_values[static_cast<size_t>(n)].clear();
}
