/*
 * Reads form settings from the INI file kFileName in a forms folder: the default form, each form's
 * file, the forms a speciality uses and a condition outputs to, a condition's brand names and
 * their ad files, and the rotation setting. The path, set at construction or by InitPath, is the
 * state these reads use; each single value is its own profile read, and a list is one load of the
 * file. Numbered lists end at the first missing or empty key, and relative file names resolve
 * against GetFolder(). Serialize stores only a version.
 */
#include "formservices/CqFormSettings.h"

#include <set>

#include "formservices/CqFormsFolder.h"
#include "platform/IniFile.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqFormSettings, CObject, 1)

namespace {
// Value lengths the settings were always read with.
constexpr size_t kShortValueBytes = 255;
// TruncateUtf8 cuts values to these byte limits: 255 for the default form and form file names,
// 1023 for list entries, ad file names and the rotation value.
constexpr size_t kLongValueBytes = 1023;
}  // namespace

CqFormSettings::CqFormSettings(const std::filesystem::path& folder) : m_path(folder / kFileName) {}

void CqFormSettings::InitPath()
{
    m_path = vexa_formservices::GetFormsFolder() / kFileName;
}

CqFormSettings& CqFormSettings::operator=(const CqFormSettings& other)
{
    // Only the path is copied.
    if (this != &other)
        m_path = other.m_path;
    return *this;
}

std::string CqFormSettings::ReadValue(const std::string& section, const std::string& key, size_t maxBytes) const
{
    // A missing section or key reads as "", which every caller treats as not set.
    return vexa::TruncateUtf8(vexa::GetPrivateProfileString(section, key, "", m_path), maxBytes);
}

void CqFormSettings::ReadNumberedList(const std::string& section, const char* keyFormat,
                                      std::vector<std::string>& out) const
{
    out.clear();
    // One read of the file for the whole list.
    vexa::IniFile ini;
    // A file that fails to load leaves the list empty.
    if (!ini.Load(m_path))
        return;
    // Keys count from 1 with no upper bound; UsesForm1 and UsesForm2 present with UsesForm3
    // missing gives two entries, and any entry after a gap is never read.
    for (int32_t n = 1;; ++n) {
        const std::string value =
            vexa::TruncateUtf8(ini.GetString(section, vexa::Format(keyFormat, n), ""), kLongValueBytes);
        if (value.empty())
            break;
        out.push_back(value);
    }
}

std::string CqFormSettings::ResolveRelative(const std::string& value) const
{
    // Names are written with Windows separators in the settings.
    std::string relative = value;
    for (char& ch : relative)
        if (ch == '\\')
            ch = '/';
    // Example: folder "forms" and value "ads\\a.rtf" give "forms/ads/a.rtf"; an empty folder gives
    // "/ads/a.rtf".
    std::string folder = GetFolder().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + relative;
}

std::string CqFormSettings::GetDefaultForm() const
{
    return ReadValue("General", "DefaultForm", kShortValueBytes);
}

void CqFormSettings::GetFormFilename(const std::string& form, std::string& path) const
{
    // An empty Filename still resolves, to the folder path with a trailing slash.
    path = ResolveRelative(ReadValue("Form-" + form, "Filename", kShortValueBytes));
}

void CqFormSettings::GetFormsForSpeciality(const std::string& speciality, std::vector<std::string>& forms) const
{
    ReadNumberedList("Speciality-" + speciality, "UsesForm%d", forms);
}

void CqFormSettings::GetOutputFormsForCondition(const std::string& condition, std::vector<std::string>& forms) const
{
    ReadNumberedList("Condition-" + condition, "OutputToForm%d", forms);
}

void CqFormSettings::GetBrandsForCondition(const std::string& condition, std::vector<std::string>& brands) const
{
    // An empty condition returns without clearing brands, unlike ReadNumberedList, which clears
    // its output first.
    if (condition.empty())
        return;
    ReadNumberedList("Condition-" + condition, "BrandName%d", brands);
}

void CqFormSettings::GetAdFile(const std::string& brand, std::string& text) const
{
    text.clear();
    if (brand.empty())
        return;
    const std::string file = ReadValue("BrandName-" + brand, "AdFile", kLongValueBytes);
    if (file.empty())
        return;
    // An empty brand or a missing AdFile leaves text empty.
    text = vexa_formservices::ReadFormFile(ResolveRelative(file));
}

bool CqFormSettings::IsDailyRotation(const std::string& condition) const
{
    if (condition.empty())
        return false;
    // Matches "day" ignoring case; any other value, or none, gives false.
    return vexa::EqualsNoCase(ReadValue("Condition-" + condition, "RestartRotation", kLongValueBytes), "day");
}

// The result keeps the speciality's order and holds only forms some condition outputs to. With
// bEachOnce, erase drops a form from wanted at its first match, so a repeated listing appears
// once. Example: speciality [A, B, A] with conditions wanting {A} gives [A] with bEachOnce and [A,
// A] without.
void CqFormSettings::ChooseForms(const std::string& speciality, const std::vector<std::string>& conditions,
                                 bool bEachOnce, std::vector<std::string>& forms) const
{
    std::vector<std::string> specialityForms;
    GetFormsForSpeciality(speciality, specialityForms);
    std::set<std::string> wanted;
    for (const std::string& condition : conditions) {
        std::vector<std::string> asked;
        GetOutputFormsForCondition(condition, asked);
        wanted.insert(asked.begin(), asked.end());
    }
    forms.clear();
    for (const std::string& form : specialityForms) {
        const bool bWanted = bEachOnce ? wanted.erase(form) != 0 : wanted.count(form) != 0;
        if (bWanted)
            forms.push_back(form);
    }
}

void CqFormSettings::Serialize(CArchive& ar)
{
    // Only the version is written or read; the path is not stored.
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
