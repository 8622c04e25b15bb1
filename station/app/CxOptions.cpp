/*
 * Keeps every station setting in memory and maps it to and from an INI-style options file. Load
 * reads the file into a copy of the store through ReadFrom, which clamps or rejects out-of-range
 * values, and then puts the copy in place. Save and the single-key setters go through
 * OptionsChangeFile, which reloads the file from disk, applies only their own keys and replaces
 * the file whole, so sections and keys the store does not hold survive. ReadFrom reads only the
 * new report sections, so a file in the old layout shows none of its report settings until
 * MigrateOldKeys has converted it. The file path is shared process-wide behind a mutex and can be
 * overridden with SetIniFilePath.
 */
#include "station/app/CxOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/CArchive.h"
#include "platform/IniFile.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxPasswordHash.h"
#include "station/app/CxStationPaths.h"

// Registers the class for archive creation at schema 1, the same number that Serialize writes as
// its version.
IMPLEMENT_SERIAL(CxOptions, CObject, 1)

namespace {

// Section names shared by the reader and the writer. A key must be spelled the same way on both
// sides, or a saved value will not be read back.
const char kGeneral[] = "General";
const char kFavorites[] = "Favorites";
const char kQCategories[] = "QCategories";

// Override for the options file path. Empty means unset, so GetIniFilePath falls back to the
// program path. The mutex guards it because any thread may ask for the path.
std::mutex g_iniPathMutex;
std::filesystem::path g_iniPath;

// Every text setting is cut to a byte limit by TruncateUtf8, so an overlong or hand-edited value
// cannot grow the store without bound. The default passes through the same cap.
std::string OptionsText(const vexa::IniFile& ini, const char* section, const char* key, const std::string& def,
                        size_t limit)
{
    return vexa::TruncateUtf8(ini.GetString(section, key, def), limit);
}

// Any nonzero integer reads as true, for example 2 or -1. A missing key gives def.
bool OptionsFlagNotZero(const vexa::IniFile& ini, const char* key, int32_t def)
{
    return ini.GetInt(kGeneral, key, def) != 0;
}

// Keeps only 0..hi. With hi 2, a stored 3 or -1 gives otherwise, while a missing key reads as 0
// and is kept.
int32_t OptionsRange(const vexa::IniFile& ini, const char* key, int32_t hi, int32_t otherwise)
{
    const int32_t n = ini.GetInt(kGeneral, key, 0);
    return n >= 0 && n <= hi ? n : otherwise;
}

// Flags are written as 1 or 0, which OptionsFlagNotZero reads back as the same bool.
std::string OptionsFlagText(bool b)
{
    return b ? "1" : "0";
}

// A password found in the clear is taken once and kept hashed from then on.
std::string OptionsHashedPassword(const std::string& stored)
{
    // An empty value means no password and stays empty. A value already in hash form is returned
    // as is, so it is never hashed twice.
    if (stored.empty() || station::IsPasswordHash(stored))
        return stored;
    return station::HashPassword(stored);
}

// Replaces the options file; a new file is made readable by its owner only,
// as it holds the password hashes. A failed first save leaves no file.
bool OptionsWriteFile(const vexa::IniFile& ini, const std::filesystem::path& path, int* pError)
{
    return vexa::TryWriteFileReplacing(path, ini.ToText(), pError, 0600);
}

std::string OptionsSaveMessage(int error)
{
    return "An error occurred while trying to update the options in the CVL.INI file. This is sometimes caused if "
           "the file is set to read-only or you do not have permissions to update the file over the network." +
           vexa::Format("\n\n(%ld) %s", static_cast<long>(error), std::strerror(error));
}

// Loads the options file for a change of a few keys and writes it back.
template <class Change>
bool OptionsChangeFile(Change change, std::string* pMessage = nullptr)
{
    // The file is read again on each change, so keys the change does not touch keep whatever is on
    // disk now, including edits made since the store was loaded.
    const std::filesystem::path path = CxOptions::GetIniFilePath();
    vexa::IniFile ini;
    int error = 0;
    if (ini.Load(path, &error)) {
        change(ini);
        if (OptionsWriteFile(ini, path, &error))
            return true;
    }
    // When no error code was set, EIO is used instead, so the message never shows a zero code.
    if (pMessage != nullptr)
        *pMessage = OptionsSaveMessage(error != 0 ? error : EIO);
    return false;
}

}  // namespace

CxOptions::CxOptions()
{
    // Member initialisers supply the scalar defaults; InitDefaults supplies those that need calls.
    InitDefaults();
}

// Assigning a fresh object reruns InitDefaults, so the folder vectors, report section names and
// file types are reset along with every scalar.
void CxOptions::SetDefaults()
{
    *this = CxOptions();
}

void CxOptions::InitDefaults()
{
    // Two entries each: index 0 is Primary and index 1 is Secondary for ReadFrom and WriteTo. With
    // fewer entries those keys are skipped.
    m_previewFolders.assign(2, CxScreeningOutputFolder());
    m_inProgressFolders.assign(2, CxScreeningOutputFolder());
    CxScreeningOutputFolder emr;
    emr.SetEMRFolder();
    m_emrFolders.assign(2, emr);
    m_ScreeningCompleteMessage = "Please wait for the nurse.";
    m_language = CxLanguage();
    // Section names must be in place before any LoadFromIni or SaveToIni, since each report object
    // reads and writes under its own section.
    SetReportSections();
    m_emrFileType.SetFileType(10001);
    m_emrFileType.SetFileExt(CxReportFileType::GetFileTypeText(10001, true));
    // The second EMR file type starts at -1. ReadFrom maps -1 to 0 for three other file types but
    // leaves this one alone.
    m_emrFileType2.SetFileType(-1);
    m_emrFileType2.SetFileExt("txt");
    m_previewFormatting.SetReportCategoryVersion(2);
    m_printFormatting.SetReportCategoryVersion(2);
}

// The lock covers only reading the override. The fallback is built outside the lock from the
// program path, so a program at dir/STATION.EXE gives dir/STATION.INI.
std::filesystem::path CxOptions::GetIniFilePath()
{
    {
        std::lock_guard<std::mutex> lock(g_iniPathMutex);
        if (!g_iniPath.empty())
            return g_iniPath;
    }
    std::filesystem::path program = station::ProgramFilePath();
    return program.replace_extension(".INI");
}

void CxOptions::SetIniFilePath(const std::filesystem::path& path)
{
    std::lock_guard<std::mutex> lock(g_iniPathMutex);
    g_iniPath = path;
}

std::filesystem::path CxOptions::GetMedcinFolder()
{
    return station::ProgramFolder() / "Medcin";
}

bool CxOptions::IsMedcinInstalled()
{
    // The error_code overload makes a missing or unreachable folder report false rather than
    // throw.
    std::error_code ec;
    return std::filesystem::exists(GetMedcinFolder() / "MEDCIN.1", ec);
}

void CxOptions::Serialize(CArchive& ar)
{
    // Only a version marker goes through the archive; the settings themselves live in the options
    // file.
    station::SerializeVersion(ar, 1);
}

void CxOptions::SetReportSections()
{
    m_previewFormatting.SetSection("ReportPreviewFormatting");
    m_previewFileType.SetSection("ReportPreviewFileType");
    m_printFormatting.SetSection("ReportPrintFormatting");
    m_printFileType.SetSection("ReportPrintFileType");
    m_emrFormatting.SetSection("ReportEMRFormatting");
    m_emrFileType.SetSection("ReportEMRFileType");
    m_emrFileType2.SetSection("ReportEMRFileType-2");
    m_previewFilenameOptions.SetSection("ReportPreviewFilenameOptions");
    m_emrFilenameOptions.SetSection("ReportEMRFilenameOptions");
}

// --- Reading ---------------------------------------------------------------------

void CxOptions::ReadFavorites(const vexa::IniFile& ini, std::vector<CxFavorite>& favorites)
{
    // Cleared first, so a file with no favorites gives an empty list rather than the caller's old
    // one.
    favorites.clear();
    const int32_t count = ini.GetInt(kFavorites, "Count", 0);
    // Each favorite takes at least one line: a count beyond the file's lines
    // cannot be honest.
    const int32_t limit = static_cast<int32_t>(std::min<size_t>(ini.Lines().size(), 100000));
    // Numbers run from 1. For example, Count 5 in a 3-line file reads only entries 1 to 3, and the
    // 100000 ceiling bounds the loop.
    for (int32_t n = 1; n <= count && n <= limit; ++n) {
        const std::string i = vexa::FormatInt(n);
        CxFavorite f;
        f.m_strName = OptionsText(ini, kFavorites, ("Name" + i).c_str(), "", 511);
        // A missing name skips that number without ending the loop, so gaps are allowed.
        // WriteFavorites then renumbers the list densely from 1.
        if (f.m_strName.empty())
            continue;
        f.m_strDescription = OptionsText(ini, kFavorites, ("Description" + i).c_str(), "", 511);
        // Read back as long as the favorite dialog lets it be typed.
        f.m_strScreenings = OptionsText(ini, kFavorites, ("Screenings" + i).c_str(), "", CxFavorite::kMaxScreenings);
        const int32_t listType = ini.GetInt(kFavorites, "ListType" + i, 1);
        // Only 2 is kept. Every other value, including 0 or 3, becomes list 1.
        f.m_nListType = listType == 2 ? 2 : 1;
        const int32_t y = ini.GetInt(kFavorites, "DOBYear" + i, 0);
        const int32_t m = ini.GetInt(kFavorites, "DOBMonth" + i, 0);
        const int32_t d = ini.GetInt(kFavorites, "DOBDay" + i, 0);
        // All three parts must be nonzero to set a limit. SetDate returning 0 means success, and
        // the read-back check rejects any date that does not come back with the same parts,
        // leaving m_dtLimit at its default.
        if (y != 0 && m != 0 && d != 0) {
            COleDateTime limitDate;
            if (limitDate.SetDate(y, m, d) == 0 && limitDate.GetYear() == y && limitDate.GetMonth() == m &&
                limitDate.GetDay() == d)
                f.m_dtLimit = limitDate;
        }
        // AlwaysAsk and Disabled are true only for exactly 1, unlike the General flags, which
        // accept any nonzero value.
        f.m_bAlwaysAsk = ini.GetInt(kFavorites, "AlwaysAsk" + i, 0) == 1;
        // WhenToAsk is 1 only when stored as 1; anything else becomes 2.
        f.m_nWhenToAsk = ini.GetInt(kFavorites, "WhenToAsk" + i, 2) == 1 ? 1 : 2;
        f.m_bDisabled = ini.GetInt(kFavorites, "Disabled" + i, 0) == 1;
        favorites.push_back(f);
    }
}

void CxOptions::WriteFavorites(vexa::IniFile& ini, const std::vector<CxFavorite>& favorites)
{
    // The section is dropped first so that entries from an earlier, longer list do not linger
    // beyond the new count.
    ini.DeleteSection(kFavorites);
    ini.Set(kFavorites, "Version", "1");
    ini.Set(kFavorites, "Count", vexa::FormatInt(static_cast<int64_t>(favorites.size())));
    int32_t n = 1;
    for (const CxFavorite& f : favorites) {
        const std::string i = vexa::FormatInt(n++);
        ini.Set(kFavorites, "Name" + i, f.m_strName);
        ini.Set(kFavorites, "Description" + i, f.m_strDescription);
        ini.Set(kFavorites, "Screenings" + i, f.m_strScreenings);
        ini.Set(kFavorites, "ListType" + i, vexa::FormatInt(f.m_nListType));
        // Three zeros mean no limit. A limit that is not a valid date with a positive year is
        // written as -1 in all three parts.
        std::string y = "0", m = "0", d = "0";
        if (f.HasLimit()) {
            if (f.m_dtLimit.GetStatus() == COleDateTime::valid && f.m_dtLimit.GetYear() > 0) {
                y = vexa::FormatInt(f.m_dtLimit.GetYear());
                m = vexa::FormatInt(f.m_dtLimit.GetMonth());
                d = vexa::FormatInt(f.m_dtLimit.GetDay());
            } else {
                y = m = d = "-1";
            }
        }
        ini.Set(kFavorites, "DOBYear" + i, y);
        ini.Set(kFavorites, "DOBMonth" + i, m);
        ini.Set(kFavorites, "DOBDay" + i, d);
        ini.Set(kFavorites, "AlwaysAsk" + i, OptionsFlagText(f.m_bAlwaysAsk));
        ini.Set(kFavorites, "WhenToAsk" + i, vexa::FormatInt(f.m_nWhenToAsk));
        ini.Set(kFavorites, "Disabled" + i, OptionsFlagText(f.m_bDisabled));
    }
}

bool CxOptions::LoadFavorites(std::vector<CxFavorite>& favorites, const std::filesystem::path& path)
{
    vexa::IniFile ini;
    // A file that cannot be loaded leaves favorites untouched and returns false.
    if (!ini.Load(path))
        return false;
    ReadFavorites(ini, favorites);
    return true;
}

bool CxOptions::SaveFavorites(const std::vector<CxFavorite>& favorites, const std::filesystem::path& path)
{
    vexa::IniFile ini;
    // The existing file is loaded first so its other sections survive the save. With no loadable
    // file, nothing is written.
    if (!ini.Load(path))
        return false;
    WriteFavorites(ini, favorites);
    return ini.Save(path);
}

void CxOptions::ReadQCategories(const vexa::IniFile& ini)
{
    m_qcategories.clear();
    const int32_t count = ini.GetInt(kQCategories, "Count", 0);
    // Same bound as for favorites: Count cannot push the loop past the file's line count or
    // 100000.
    const int32_t limit = static_cast<int32_t>(std::min<size_t>(ini.Lines().size(), 100000));
    for (int32_t n = 1; n <= count && n <= limit; ++n) {
        const std::string i = vexa::FormatInt(n);
        const std::string name = OptionsText(ini, kQCategories, ("Name" + i).c_str(), "", 511);
        // Nameless entries are skipped; the rest keep their file order.
        if (name.empty())
            continue;
        int32_t level = ini.GetInt(kQCategories, "DetailLevel" + i, 10);
        // An out-of-range level, such as 11 or -1, becomes 10, as does a missing key.
        if (level < 0 || level > 10)
            level = 10;
        CxQCategory category;
        // A missing ID reads as 0, and IDs are not checked against each other.
        category.SetID(ini.GetInt(kQCategories, "ID" + i, 0));
        category.SetName(name);
        category.SetDetailLevel(level);
        m_qcategories.push_back(category);
    }
}

void CxOptions::WriteQCategories(vexa::IniFile& ini) const
{
    // The section is dropped and rewritten so the stored Count matches the entries below it.
    ini.DeleteSection(kQCategories);
    ini.Set(kQCategories, "Count", vexa::FormatInt(static_cast<int64_t>(m_qcategories.size())));
    int32_t n = 1;
    for (const CxQCategory& category : m_qcategories) {
        const std::string i = vexa::FormatInt(n++);
        ini.Set(kQCategories, "ID" + i, vexa::FormatInt(category.GetID()));
        ini.Set(kQCategories, "Name" + i, category.GetName());
        ini.Set(kQCategories, "DetailLevel" + i, vexa::FormatInt(category.GetDetailLevel()));
    }
}

void CxOptions::ReadFrom(const vexa::IniFile& ini)
{
    // Each report object reads under the section name that SetReportSections gave it.
    m_previewFormatting.LoadFromIni(ini);
    m_previewFileType.LoadFromIni(ini);
    m_printFormatting.LoadFromIni(ini);
    m_printFileType.LoadFromIni(ini);
    m_emrFormatting.LoadFromIni(ini);
    m_emrFileType.LoadFromIni(ini);
    m_emrFileType2.LoadFromIni(ini);
    m_previewFilenameOptions.LoadFromIni(ini);
    m_emrFilenameOptions.LoadFromIni(ini);
    // A -1 in the file becomes 0 for these three file types.
    for (CxReportFileType* p : {&m_previewFileType, &m_printFileType, &m_emrFileType})
        if (p->GetFileType() == -1)
            p->SetFileType(0);

    // A folder path is taken only when it is non-empty and its slot exists, so a blank key keeps
    // the current path.
    auto folderPath = [&](const char* section, const char* key, std::vector<CxScreeningOutputFolder>& folders,
                          size_t index) {
        const std::string path = OptionsText(ini, section, key, "", 255);
        if (!path.empty() && index < folders.size())
            folders[index].SetPath(path);
    };
    folderPath("ReportPreviewOutputFolders", "Primary", m_previewFolders, 0);
    folderPath("ReportPreviewOutputFolders", "Secondary", m_previewFolders, 1);
    folderPath("ReportEMROutputFolders", "Primary", m_emrFolders, 0);
    folderPath("ReportEMROutputFolders", "Secondary", m_emrFolders, 1);

    // Only exactly 1 switches these on; any other value stores 0.
    m_SkipQuestions = ini.GetInt(kGeneral, "SkipQuestions", 0) == 1 ? 1 : 0;
    m_QuitInterviewAllowed = ini.GetInt(kGeneral, "QuitInterviewAllowed", 0) == 1 ? 1 : 0;
    m_strApplicationPassword = OptionsText(ini, kGeneral, "ApplicationPassword", "", 255);
    m_PasswordToExit = OptionsFlagNotZero(ini, "PasswordToExit", 0);
    m_PasswordToExitScreeningWizard = OptionsFlagNotZero(ini, "PasswordToExitScreeningWizard", 0);
    m_PasswordToViewOutput = OptionsFlagNotZero(ini, "PasswordToViewOutput", 0);
    m_PasswordToChangeOptions = OptionsFlagNotZero(ini, "PasswordToChangeOptions", 0);
    m_AutoPrintScreening = OptionsFlagNotZero(ini, "AutoPrintScreening", 0);
    m_RunMaximizedOnly = OptionsFlagNotZero(ini, "RunMaximizedOnly", 0);
    m_AllowAdditionalComplaints = OptionsFlagNotZero(ini, "AllowAdditionalComplaints", 1);
    // The current value serves as the default, and a value outside 0..60 is ignored. For example,
    // 90 keeps whatever the store held before.
    const int32_t idle = ini.GetInt(kGeneral, "ScreeningIdleTimeout", m_ScreeningIdleTimeout);
    if (idle >= 0 && idle <= 60)
        m_ScreeningIdleTimeout = idle;
    m_InitialComplaintOption = OptionsFlagNotZero(ini, "InitialComplaintOption", 0) ? 1 : 0;
    m_DefaultComplaint = OptionsText(ini, kGeneral, "DefaultComplaint", "", 255);
    // Option 1 needs a default complaint; without one it falls back to 0.
    if (m_InitialComplaintOption == 1 && m_DefaultComplaint.empty())
        m_InitialComplaintOption = 0;
    m_ScreeningCompleteMessage = OptionsText(ini, kGeneral, "ScreeningCompleteMessage", "", 4095);
    m_AutoRestartScreening = OptionsFlagNotZero(ini, "AutoRestartScreening", 0);

    m_locations.clear();
    // Locations are indexed from 0, and the first empty one ends the list, so a gap hides every
    // later location. At most kMaxLocations are read.
    for (int32_t n = 0; n < kMaxLocations; ++n) {
        const std::string location = OptionsText(ini, "Locations", ("Location" + vexa::FormatInt(n)).c_str(), "", 511);
        if (location.empty())
            break;
        m_locations.push_back(location);
    }
    m_providers.clear();
    // Same rule as for locations: the first missing provider name ends the list.
    for (int32_t n = 0; n < kMaxProviders; ++n) {
        const std::string i = vexa::FormatInt(n);
        CxProviderEntry p;
        p.m_strName = OptionsText(ini, "Providers", ("ProviderName" + i).c_str(), "", 511);
        if (p.m_strName.empty())
            break;
        p.m_strID = OptionsText(ini, "Providers", ("ProviderID" + i).c_str(), "", 511);
        p.m_strSpecialityAbbreviation =
            OptionsText(ini, "Providers", ("ProviderSpecialityAbbreviation" + i).c_str(), "", 511);
        p.m_strSpeciality = OptionsText(ini, "Providers", ("ProviderSpeciality" + i).c_str(), "", 511);
        m_providers.push_back(p);
    }

    m_EMROutputOn = OptionsFlagNotZero(ini, "EMROutputOn", 0);
    ReadFavorites(ini, m_favorites);
    m_AnswerButtonLabelType = OptionsRange(ini, "AnswerButtonLabelType", 3, 0);
    // A missing key defaults to the user's language written as 0x-hex text, so it goes through the
    // same parse as a stored value.
    const std::string language =
        OptionsText(ini, kGeneral, "Language", vexa::Format("0x%x", CxLanguage::GetUserDefaultLangId()), 511);
    // C prefixes: "0x" hexadecimal, a leading 0 octal, else decimal.
    const unsigned long langId = std::strtoul(language.c_str(), nullptr, 0);
    // Only the low 16 bits are kept, so 0x1ABCD becomes 0xABCD. Text that does not parse gives 0.
    m_language = CxLanguage(static_cast<uint16_t>(langId & 0xFFFFu));
    ReadQCategories(ini);
    m_AutoCreateReportPreviewFile = OptionsFlagNotZero(ini, "AutoCreateReportPreviewFile", 0);
    m_DOBEntryOrder = OptionsRange(ini, "DOBEntryOrder", 2, 0);
    m_ScaleCategorySettings = OptionsText(ini, "ScaleCategory", "Settings", "", 8191);
    m_SSNVisible = ini.GetInt(kGeneral, "SSNVisible", 0) == 1 ? 1 : 0;
    // A required SSN that the page does not show could never be typed.
    m_SSNRequired = ini.GetInt(kGeneral, "SSNRequired", 0) == 1 && m_SSNVisible == 1 ? 1 : 0;
    m_SpecialtyFilter = OptionsText(ini, kGeneral, "SpecialtyFilter", "", 4095);
    m_SpecialtyFilterOn = OptionsFlagNotZero(ini, "SpecialtyFilterOn", 0);
    m_AllowReviewAnswers = OptionsFlagNotZero(ini, "AllowReviewAnswers", 0);
    const int32_t templates = ini.GetInt(kGeneral, "SWInterviewTemplateOption", 2);
    // 0 and 1 are kept; anything else becomes 2, the member default.
    m_SWInterviewTemplateOption = templates == 0 || templates == 1 ? templates : 2;
    m_LoginAuthorizeOption = OptionsRange(ini, "LoginAuthorizeOption", 2, 0);
    m_LoginAuthorizeHL7Folder = OptionsText(ini, kGeneral, "LoginAuthorizeHL7Folder", "", 4095);
    m_strLoginAuthorizePassword = OptionsText(ini, kGeneral, "LoginAuthorizePassword", "", 4095);
    const int32_t maxAge = ini.GetInt(kGeneral, "LoginAuthorizeMaxAgeHours", 0);
    // A negative or missing value means no limit, stored as 0.
    m_LoginAuthorizeMaxAgeHours = maxAge > 0 ? maxAge : 0;
    m_PatientEnterChiefComplaintOption = OptionsFlagNotZero(ini, "PatientEnterChiefComplaintOption", 1) ? 1 : 0;

    // This only ever turns logging on; a 0 or missing key leaves m_LogOutput as it was. The key
    // lives in the Options section, which WriteTo does not write.
    if (ini.GetInt("Options", "LogOutput", 0) != 0)
        m_LogOutput = true;
    m_AnswerButtonHorizontalAlignment = ini.GetInt("QuestionDisplay", "AnswerButtonHorizontalAlignment", 0);
}

bool CxOptions::Load()
{
    vexa::IniFile ini;
    // An unreadable file returns false before anything in the store changes.
    if (!ini.Load(GetIniFilePath()))
        return false;
    // Reading into a copy of the current store means that keys absent from the file keep their
    // current values rather than defaults. The store is replaced only after all reading and
    // hashing are done.
    CxOptions loaded(*this);
    loaded.ReadFrom(ini);
    const std::string appClear = loaded.m_strApplicationPassword;
    const std::string loginClear = loaded.m_strLoginAuthorizePassword;
    loaded.m_strApplicationPassword = OptionsHashedPassword(appClear);
    loaded.m_strLoginAuthorizePassword = OptionsHashedPassword(loginClear);
    *this = loaded;
    // The file is changed only when a clear-text password was just hashed, and only the two
    // password keys are written. If that write fails, the file still holds the clear text and the
    // next Load hashes it again.
    if (appClear != m_strApplicationPassword || loginClear != m_strLoginAuthorizePassword) {
        OptionsChangeFile([&](vexa::IniFile& file) {
            file.Set(kGeneral, "ApplicationPassword", m_strApplicationPassword);
            file.Set(kGeneral, "LoginAuthorizePassword", m_strLoginAuthorizePassword);
        });
    }
    return true;
}

// --- Writing ---------------------------------------------------------------------

void CxOptions::WriteTo(vexa::IniFile& ini) const
{
    // Version 2 marks the new layout, so MigrateOldKeys leaves the file alone afterwards.
    ini.Set(kGeneral, "Version", "2");
    m_previewFormatting.SaveToIni(ini);
    m_previewFileType.SaveToIni(ini);
    m_printFormatting.SaveToIni(ini);
    m_printFileType.SaveToIni(ini);
    m_emrFormatting.SaveToIni(ini);
    m_emrFileType.SaveToIni(ini);
    m_previewFilenameOptions.SaveToIni(ini);
    m_emrFilenameOptions.SaveToIni(ini);
    // One key is written per existing slot, so a vector shorter than two leaves the missing key as
    // it is in the file.
    auto folders = [&](const char* section, const std::vector<CxScreeningOutputFolder>& v) {
        if (v.size() > 0)
            ini.Set(section, "Primary", v[0].GetPath());
        if (v.size() > 1)
            ini.Set(section, "Secondary", v[1].GetPath());
    };
    folders("ReportPreviewOutputFolders", m_previewFolders);
    folders("ReportEMROutputFolders", m_emrFolders);

    // Every key written through put lands in the General section.
    auto put = [&](const char* key, const std::string& value) { ini.Set(kGeneral, key, value); };
    put("SkipQuestions", vexa::FormatInt(m_SkipQuestions));
    put("QuitInterviewAllowed", vexa::FormatInt(m_QuitInterviewAllowed));
    put("ApplicationPassword", m_strApplicationPassword);
    put("PasswordToExit", OptionsFlagText(m_PasswordToExit));
    put("PasswordToExitScreeningWizard", OptionsFlagText(m_PasswordToExitScreeningWizard));
    put("PasswordToViewOutput", OptionsFlagText(m_PasswordToViewOutput));
    put("PasswordToChangeOptions", OptionsFlagText(m_PasswordToChangeOptions));
    put("AutoPrintScreening", OptionsFlagText(m_AutoPrintScreening));
    put("RunMaximizedOnly", OptionsFlagText(m_RunMaximizedOnly));
    put("AllowAdditionalComplaints", OptionsFlagText(m_AllowAdditionalComplaints));
    put("ScreeningIdleTimeout", vexa::FormatInt(m_ScreeningIdleTimeout));
    put("InitialComplaintOption", vexa::FormatInt(m_InitialComplaintOption));
    put("DefaultComplaint", m_DefaultComplaint);
    put("ScreeningCompleteMessage", m_ScreeningCompleteMessage);
    put("AutoRestartScreening", OptionsFlagText(m_AutoRestartScreening));

    // Sections are cleared first so a shorter list leaves no stale higher-numbered entries.
    // Indices start at 0 to match ReadFrom.
    ini.DeleteSection("Locations");
    for (size_t n = 0; n < m_locations.size(); ++n)
        ini.Set("Locations", "Location" + vexa::FormatInt(static_cast<int64_t>(n)), m_locations[n]);
    ini.DeleteSection("Providers");
    for (size_t n = 0; n < m_providers.size(); ++n) {
        const std::string i = vexa::FormatInt(static_cast<int64_t>(n));
        ini.Set("Providers", "ProviderName" + i, m_providers[n].m_strName);
        ini.Set("Providers", "ProviderID" + i, m_providers[n].m_strID);
        ini.Set("Providers", "ProviderSpecialityAbbreviation" + i, m_providers[n].m_strSpecialityAbbreviation);
        ini.Set("Providers", "ProviderSpeciality" + i, m_providers[n].m_strSpeciality);
    }

    put("EMROutputOn", OptionsFlagText(m_EMROutputOn));
    WriteFavorites(ini, m_favorites);
    put("AnswerButtonLabelType", vexa::FormatInt(m_AnswerButtonLabelType));
    WriteQCategories(ini);
    put("AutoCreateReportPreviewFile", OptionsFlagText(m_AutoCreateReportPreviewFile));
    put("DOBEntryOrder", vexa::FormatInt(m_DOBEntryOrder));
    ini.Set("ScaleCategory", "Settings", m_ScaleCategorySettings);
    put("SSNVisible", vexa::FormatInt(m_SSNVisible));
    put("SSNRequired", vexa::FormatInt(m_SSNRequired));
    put("SpecialtyFilter", m_SpecialtyFilter);
    put("SpecialtyFilterOn", OptionsFlagText(m_SpecialtyFilterOn));
    put("AllowReviewAnswers", OptionsFlagText(m_AllowReviewAnswers));
    put("SWInterviewTemplateOption", vexa::FormatInt(m_SWInterviewTemplateOption));
    put("LoginAuthorizeOption", vexa::FormatInt(m_LoginAuthorizeOption));
    put("LoginAuthorizeHL7Folder", m_LoginAuthorizeHL7Folder);
    put("LoginAuthorizePassword", m_strLoginAuthorizePassword);
    // Off (the default) is no key at all.
    if (m_LoginAuthorizeMaxAgeHours > 0)
        put("LoginAuthorizeMaxAgeHours", vexa::FormatInt(m_LoginAuthorizeMaxAgeHours));
    else
        ini.DeleteKey(kGeneral, "LoginAuthorizeMaxAgeHours");
    put("PatientEnterChiefComplaintOption", vexa::FormatInt(m_PatientEnterChiefComplaintOption));
}

bool CxOptions::Save(std::string* pMessage) const
{
    // The file is reloaded and only the keys WriteTo sets are replaced, so keys and sections the
    // store does not hold survive.
    return OptionsChangeFile([&](vexa::IniFile& ini) { WriteTo(ini); }, pMessage);
}

bool CxOptions::MigrateOldKeys(std::string* pMessage)
{
    vexa::IniFile ini;
    int error = 0;
    const std::filesystem::path path = GetIniFilePath();
    if (!ini.Load(path, &error)) {
        if (pMessage != nullptr)
            *pMessage = OptionsSaveMessage(error != 0 ? error : EIO);
        return false;
    }
    // Version 2 or above means the file is already migrated. A file with no Version key counts as
    // 1 and is migrated.
    if (ini.GetInt(kGeneral, "Version", 1) >= 2)
        return true;

    // All old report settings go into the preview formatting; the print formatting is copied from
    // it below.
    CxReportFormattingOptions& f = m_previewFormatting;
    f.SetScaleChart(ini.GetInt("ScaleOutput", "ScaleChart", 1));
    f.SetScaleQuestions(ini.GetInt("ScaleOutput", "ScaleQuestions", 0));
    f.SetHCFAHPISymptomElementOutputOption(ini.GetInt(kGeneral, "HCFAHPISymptomElementOutputOption", 1));
    f.SetHPIOutputOption(ini.GetInt(kGeneral, "HPIOutputOption", 0));
    f.SetPastHistoryOutputOption(ini.GetInt(kGeneral, "PastHistoryOutputOption", 0));
    f.SetROSOutputOption(ini.GetInt(kGeneral, "ROSOutputOption", 0));
    f.SetICD9CMOutputOption(ini.GetInt(kGeneral, "ICD9CMOutputOption", 0));
    f.SetDoubleSpaceHeadingsOutputOption(ini.GetInt(kGeneral, "DoubleSpaceHeadingsOutputOption", 0));
    f.SetSkippedQuestionsOutputOption(ini.GetInt(kGeneral, "SkippedQuestionsOutputOption", 0));
    f.SetRiskFactorsOutputOption(ini.GetInt(kGeneral, "RiskFactorsOutputOption", 0));
    f.SetCarePlanItemsOutputOption(ini.GetInt(kGeneral, "CarePlanItemsOutputOption", 0));
    // The old separator passes through UnquoteSeparator before it is stored; its default is given
    // in the quoted form.
    f.SetOutputCodeSeparator(
        CxReportFormattingOptions::UnquoteSeparator(OptionsText(ini, kGeneral, "OutputCodeSeparator", "' | '", 511)));
    f.SetTerminologyOutputOption(ini.GetInt("ReviewFile", "FormatType", 0));
    const std::string primary = OptionsText(ini, "OutputLocations", "Primary", "", 255);
    const std::string secondary = OptionsText(ini, "OutputLocations", "Secondary", "", 255);
    if (!primary.empty() && m_previewFolders.size() > 0)
        m_previewFolders[0].SetPath(primary);
    if (!secondary.empty() && m_previewFolders.size() > 1)
        m_previewFolders[1].SetPath(secondary);
    m_previewFileType.SetFileExt(OptionsText(ini, kGeneral, "ReportFileExt", "wri", 511));
    m_previewFileType.SetFileType(ini.GetInt(kGeneral, "ReportFileFormat", 0));
    // Copying preview into print also copies the preview section names. SetReportSections must run
    // afterwards, or the print objects would save over the preview sections.
    m_printFormatting = m_previewFormatting;
    m_printFileType = m_previewFileType;
    SetReportSections();

    // The new keys are written before the old ones are removed, all in one file replacement. A
    // failed write therefore leaves the old layout in place, to be migrated again next time.
    ini.Set(kGeneral, "Version", "2");
    m_previewFormatting.SaveToIni(ini);
    m_previewFileType.SaveToIni(ini);
    m_printFormatting.SaveToIni(ini);
    m_printFileType.SaveToIni(ini);
    if (m_previewFolders.size() > 0)
        ini.Set("ReportPreviewOutputFolders", "Primary", m_previewFolders[0].GetPath());
    if (m_previewFolders.size() > 1)
        ini.Set("ReportPreviewOutputFolders", "Secondary", m_previewFolders[1].GetPath());

    // With the old keys and sections removed, a later run finds Version 2 and nothing left to
    // convert.
    ini.DeleteSection("ScaleOutput");
    for (const char* key : {"HCFAHPISymptomElementOutputOption", "HPIOutputOption", "PastHistoryOutputOption",
                            "ROSOutputOption", "ICD9CMOutputOption", "DoubleSpaceHeadingsOutputOption",
                            "SkippedQuestionsOutputOption", "RiskFactorsOutputOption", "CarePlanItemsOutputOption",
                            "OutputCodeSeparator", "ReportFileExt", "ReportFileFormat"})
        ini.DeleteKey(kGeneral, key);
    ini.DeleteSection("ReviewFile");
    ini.DeleteSection("OutputLocations");
    if (!OptionsWriteFile(ini, path, &error)) {
        if (pMessage != nullptr)
            *pMessage = OptionsSaveMessage(error != 0 ? error : EIO);
        return false;
    }
    return true;
}

bool CxOptions::SetLanguage(const CxLanguage& language)
{
    // The store takes the new language even when the file write fails; the return value reports
    // only the write.
    m_language = language;
    return OptionsChangeFile(
        [&](vexa::IniFile& ini) { ini.Set(kGeneral, "Language", vexa::Format("0x%x", language.GetLangId())); });
}

bool CxOptions::SetGeneralKeys(const std::vector<std::pair<std::string, std::string>>& keys, std::string* pMessage)
{
    return OptionsChangeFile(
        [&](vexa::IniFile& ini) {
            // Keys are written as given, with no check against the store's read rules. The store
            // is not changed, so a later Save overwrites any key that WriteTo also writes.
            for (const auto& [key, value] : keys)
                ini.Set(kGeneral, key, value);
        },
        pMessage);
}

bool CxOptions::SaveSWInterviewTemplateOption() const
{
    // Writes only this key, from the current store value, and leaves the rest of the file as it is
    // on disk.
    return OptionsChangeFile([&](vexa::IniFile& ini) {
        ini.Set(kGeneral, "SWInterviewTemplateOption", vexa::FormatInt(m_SWInterviewTemplateOption));
    });
}

namespace {

std::string OptionsFileKey(const char* key, const std::string& def, size_t limit)
{
    vexa::IniFile ini;
    // The file is loaded on every call. If it cannot be loaded, def is returned as given, without
    // the length cap.
    if (!ini.Load(CxOptions::GetIniFilePath()))
        return def;
    return OptionsText(ini, kGeneral, key, def, limit);
}

}  // namespace

std::string CxOptions::GetHRANamespace()
{
    return OptionsFileKey("HRANamespace", "", 199);
}

std::string CxOptions::GetStylesheetFilename()
{
    return OptionsFileKey("StylesheetFilename", "", 299);
}

std::string CxOptions::GetSoapHeaderDomain()
{
    return OptionsFileKey("SoapHeaderDomain", "k3086", 255);
}

std::string CxOptions::GetSoapHeaderUsername()
{
    return OptionsFileKey("SoapHeaderUsername", "cvlservice", 255);
}

std::string CxOptions::GetSoapHeaderPassword()
{
    return OptionsFileKey("SoapHeaderPassword", "zadarezo", 255);
}

// --- Favorites and passwords -------------------------------------------------------

void CxOptions::GetFavorites(std::vector<CxFavorite>& out, int32_t listType, const COleDateTime& dateOfBirth,
                             bool bIncludeDisabled, bool bIncludeAlwaysAsk) const
{
    // Half a second expressed in days, the unit of COleDateTime::m_dt: 0.5 / 86400.
    constexpr double kHalfSecond = 5.787037037037037e-6;
    // Cleared first, so out holds only this call's matches.
    out.clear();
    for (const CxFavorite& f : m_favorites) {
        // listType 3 takes every favorite, and 1 or 2 take favorites of that type. Any other value
        // selects none.
        bool bSelected = listType == 3 || ((listType == 1 || listType == 2) && listType == f.m_nListType);
        if (bSelected && f.HasLimit()) {
            const auto patient = dateOfBirth.GetStatus();
            const auto limit = f.m_dtLimit.GetStatus();
            // An invalid patient date keeps a limited favorite selected.
            if (patient == COleDateTime::invalid) {
                // kept
            } else if (patient == COleDateTime::valid && limit == COleDateTime::valid) {
                // When both dates are valid, the favorite stays only if they differ by less than
                // half a second. For example, the same day at midnight on both sides gives a
                // difference of 0.
                const double diff = dateOfBirth.m_dt - f.m_dtLimit.m_dt;
                bSelected = diff > -kHalfSecond && diff < kHalfSecond;
            } else {
                // In any other mix, the favorite stays only when both dates are null. For example,
                // a valid patient date with a null limit drops it.
                bSelected = patient == COleDateTime::null && limit == COleDateTime::null;
            }
        }
        // Disabled and always-ask favorites are dropped unless the caller asks for them.
        if (bSelected && f.m_bDisabled && !bIncludeDisabled)
            bSelected = false;
        if (bSelected && f.m_bAlwaysAsk && !bIncludeAlwaysAsk)
            bSelected = false;
        if (bSelected)
            out.push_back(f);
    }
}

void CxOptions::SetApplicationPassword(const std::string& clear)
{
    // Only the hash is kept; the clear text is not stored in the object.
    m_strApplicationPassword = station::HashPassword(clear);
}

bool CxOptions::CheckApplicationPassword(const std::string& typed) const
{
    // Checks against the held hash. Load has already hashed any clear text it found in the file.
    return station::VerifyPassword(m_strApplicationPassword, typed);
}

void CxOptions::SetLoginAuthorizePassword(const std::string& clear)
{
    m_strLoginAuthorizePassword = station::HashPassword(clear);
}

bool CxOptions::CheckLoginAuthorizePassword(const std::string& typed) const
{
    return station::VerifyPassword(m_strLoginAuthorizePassword, typed);
}

const char* CxOptions::SSNSettingsProblem(int32_t nVisible, int32_t nRequired)
{
    // This is the same rule ReadFrom applies when reading: a required SSN must also be visible. A
    // visible SSN that is not required, or both off, gives null.
    if (nRequired == 1 && nVisible != 1)
        return "The social security number cannot be required while it is hidden. Show it or do not require it.";
    return nullptr;
}
