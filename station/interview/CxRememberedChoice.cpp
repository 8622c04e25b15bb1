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
    if (!ini.Load(CxOptions::GetIniFilePath()))
        return choice;
    choice.bOn = ini.GetInt("General", keys.on, 0) != 0;
    choice.strText = vexa::TruncateUtf8(ini.GetString("General", keys.text, ""), 511);
    return choice;
}

void CxRememberedChoice::Write(bool bProvider, const CxRememberedChoice& choice)
{
    const CxRememberedKeys keys = RememberedKeysFor(bProvider);
    vexa::IniFile ini;
    // A file that cannot be read is never replaced.
    if (!ini.Load(CxOptions::GetIniFilePath()))
        return;
    ini.Set("General", keys.on, choice.bOn ? "1" : "0");
    ini.Set("General", keys.text, choice.strText);
    ini.Save(CxOptions::GetIniFilePath());
}

int CxRememberedChoice::IndexIn(const std::vector<std::string>& entries) const
{
    if (!bOn)
        return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (vexa::EqualsNoCase(entries[i], strText))
            return static_cast<int>(i);
    return -1;
}
