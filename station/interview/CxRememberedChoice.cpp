/*
 * Reads and writes the remembered provider or location choice as two keys under [General] of the
 * options file. One helper picks the key pair from bProvider, so Read and Write always use the
 * same names. Read gives an off choice when the file cannot be loaded, and IndexIn matches the
 * stored text against a list without regard to case.
 */
#include "station/interview/CxRememberedChoice.h"

#include "platform/IniFile.h"
#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"

namespace {

struct CxRememberedKeys {
    const char* on;
    const char* text;
};

CxRememberedKeys RememberedKeysFor(bool bProvider)
{
    return bProvider ? CxRememberedKeys{"RememberProviderOn", "RememberedProvider"}
                     : CxRememberedKeys{"RememberLocationOn", "RememberedLocation"};
}

}  // namespace

CxRememberedChoice CxRememberedChoice::Read(bool bProvider)
{
    const CxRememberedKeys keys = RememberedKeysFor(bProvider);
    vexa::IniFile ini;
    CxRememberedChoice choice;
    // A file that cannot be loaded leaves bOn false and the text empty, so IndexIn then returns
    // -1.
    if (!ini.Load(CxOptions::GetIniFilePath()))
        return choice;
    // Any nonzero integer turns remembering on; a missing key reads as 0.
    choice.bOn = ini.GetInt("General", keys.on, 0) != 0;
    // The stored text is cut with TruncateUtf8 to a limit of 511.
    choice.strText = vexa::TruncateUtf8(ini.GetString("General", keys.text, ""), 511);
    return choice;
}

bool CxRememberedChoice::Write(bool bProvider, const CxRememberedChoice& choice, std::string* pMessage)
{
    const CxRememberedKeys keys = RememberedKeysFor(bProvider);
    // A file that cannot be read is never replaced.
    return CxOptions::SetGeneralKeys({{keys.on, choice.bOn ? "1" : "0"}, {keys.text, choice.strText}}, pMessage);
}

int CxRememberedChoice::IndexIn(const std::vector<std::string>& entries) const
{
    if (!bOn)
        return -1;
    // Linear scan: when entries hold duplicates, the first match wins.
    for (size_t i = 0; i < entries.size(); ++i)
        if (vexa::EqualsNoCase(entries[i], strText))
            return static_cast<int>(i);
    return -1;
}
