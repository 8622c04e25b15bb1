/*
 * Keeps interview templates on disk. System templates live below the program folder's Templates
 * folder. User templates live in its "My Templates" subfolder, with an index of "flag,file" lines.
 * Reading a list takes the index entries, appends unlisted .txt files, then reads each file and
 * drops those without a name. Every change goes through WriteNew. It checks the name, steers clear
 * of other entries' files, writes the template file, then the index, and deletes the new file if
 * the index fails. Path parts are matched case-insensitively so either letter case finds an
 * existing entry.
 */
#include "station/admin/CxInterviewTemplateManager.h"

#include <algorithm>
#include <system_error>

#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxSpecialtyRecords.h"
#include "station/app/CxStationPaths.h"
#include "station/app/CxVexaSession.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexName = "index.txt";
constexpr const char* kUserFolderName = "My Templates";
constexpr const char* kNameInUse = "That name is already in use. Please change the name and try again.";
constexpr const char* kNotWritten =
    "The template could not be saved: its file or the template index could not be written.";
// Characters a template name (and so its file name) may not hold.
constexpr const char* kForbidden = "/<>?\\|*:\"";

// The entry of `dir` named `name` in any case; the exact name when none is.
fs::path ChildNoCase(const fs::path& dir, const std::string& name)
{
    // An existing exact name is used first. Otherwise the first case-insensitive match in listing
    // order is used. Otherwise the exact path is returned so the caller can create it.
    std::error_code ec;
    const fs::path exact = dir / name;
    if (fs::exists(exact, ec))
        return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (vexa::EqualsNoCase(it->path().filename().string(), name))
            return it->path();
    }
    return exact;
}

bool SafeComponent(const std::string& part)
{
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    return !part.empty() && part != "." && part != ".." &&
           part.find_first_of(std::string("/:\0", 3)) == std::string::npos;
}

// Lines of an 8-bit text file, CR LF or LF; false when it cannot be read.
bool ReadLines(const fs::path& path, std::vector<std::string>& lines)
{
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec))
        return false;
    std::string text;
    try {
        // Files over 4 MiB are rejected by the read, and any exception counts as unreadable.
        text = vexa::ReadFileBytes(path, 4u * 1024 * 1024);
    } catch (...) {
        return false;
    }
    lines.clear();
    size_t start = 0;
    // Example: "a\r\nb\n" gives "a" and "b". A final line without LF is kept, and a trailing LF
    // adds no empty line; an empty file reads as zero lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return true;
}

bool WriteLines(const fs::path& path, const std::vector<std::string>& lines)
{
    if (path.empty())
        return false;
    std::string text;
    // Every line, the last included, ends with CR LF.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return vexa::TryWriteFileReplacing(path, text);
}

// The flag part of an index entry as a leading decimal number ("01" is 1).
bool FlagIsOne(const std::string& part)
{
    size_t i = 0;
    bool bNegative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-'))
        bNegative = part[i++] == '-';
    long long value = 0;
    // Reading stops once the value reaches 10, so long digit runs cannot overflow. Example: "01"
    // and "+1" give 1 and true, "-1" is false, and "100" stops at 10 and is false.
    while (i < part.size() && part[i] >= '0' && part[i] <= '9' && value < 10)
        value = value * 10 + (part[i++] - '0');
    return !bNegative && value == 1;
}

bool SamePath(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // Equivalence can be tested only when both paths exist; otherwise the paths are compared as
    // written.
    if (fs::exists(a, ec) && fs::exists(b, ec))
        return fs::equivalent(a, b, ec);
    return a == b;
}

}  // namespace

CxInterviewTemplateManager::CxInterviewTemplateManager(fs::path programFolder)
    : m_programFolder(programFolder.empty() ? station::ProgramFolder() : std::move(programFolder))
{
}

std::string CxInterviewTemplateManager::FormatDate(const COleDateTime& dt)
{
    // The same format ParseDate accepts, so dates round-trip through template files.
    return dt.Format(kDateFormat);
}

bool CxInterviewTemplateManager::ParseDate(const std::string& text, COleDateTime& dt)
{
    // mm/dd/yyyy hh:mm:ss, digits exactly where the form has them.
    static constexpr const char* kShape = "99/99/9999 99:99:99";
    // Month from characters 0 and 1, day from 3 and 4, year from 6 to 9, and time from 11, 14 and
    // 17.
    if (text.size() != 19)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool bDigit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '9' ? !bDigit : text[i] != kShape[i])
            return false;
    }
    auto num = [&](size_t pos, size_t len) { return vexa::ToInt32(text.substr(pos, len)); };
    COleDateTime parsed;
    // SetDateTime returns 0 on success; a well-shaped but impossible date, such as month 13, fails
    // here.
    if (parsed.SetDateTime(num(6, 4), num(0, 2), num(3, 2), num(11, 2), num(14, 2), num(17, 2)) != 0)
        return false;
    dt = parsed;
    return true;
}

fs::path CxInterviewTemplateManager::GetTemplatesFolder() const
{
    const fs::path folder = ChildNoCase(m_programFolder, "Templates");
    std::error_code ec;
    // Creation errors are ignored; a folder that cannot be made shows up later as a failed read or
    // write.
    fs::create_directories(folder, ec);
    return folder;
}

fs::path CxInterviewTemplateManager::GetUserFolder() const
{
    const fs::path folder = ChildNoCase(GetTemplatesFolder(), kUserFolderName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

fs::path CxInterviewTemplateManager::GetIndexPath() const
{
    return ChildNoCase(GetUserFolder(), kIndexName);
}

fs::path CxInterviewTemplateManager::GetTemplatePath(const CxInterviewTemplate& t) const
{
    const std::string& name = t.m_strFileName;
    if (IsUserTemplate(t)) {
        // A user file name must be a single component; a backslash or unsafe part yields an empty
        // path, which every later read or write fails on.
        if (!SafeComponent(name) || name.find('\\') != std::string::npos)
            return {};
        return ChildNoCase(GetUserFolder(), name);
    }
    fs::path path = GetTemplatesFolder();
    // A system file name starts with a backslash, which is dropped. Example:
    // "\Cardiology\Chest.txt" resolves to Templates/Cardiology/Chest.txt.
    const std::vector<std::string> parts = vexa::Split(std::string_view(name).substr(1), '\\');
    for (const std::string& part : parts) {
        if (!SafeComponent(part))
            return {};
        path = ChildNoCase(path, part);
    }
    return path;
}

bool CxInterviewTemplateManager::IsUserTemplate(const CxInterviewTemplate& t)
{
    // A template with no file name yet counts as a user template.
    return t.m_strFileName.empty() || t.m_strFileName.front() != '\\';
}

std::string CxInterviewTemplateManager::GetTemplateLocation(const CxInterviewTemplate& t)
{
    const size_t slash = t.m_strFileName.rfind('\\');
    if (slash == std::string::npos)
        return "\\My Templates";
    // Example: "\Cardiology\Chest.txt" gives "\Cardiology".
    return t.m_strFileName.substr(0, slash);
}

std::string CxInterviewTemplateManager::MakeFileName(const std::string& name)
{
    // A template named "index" must not take the index file's place.
    if (vexa::EqualsNoCase(name, "index"))
        return name + "(1).txt";
    return name + ".txt";
}

std::string CxInterviewTemplateManager::CheckName(const std::string& name)
{
    if (vexa::Trim(name).empty())
        return "Please enter a name for the template.";
    // find_first_of with a C string stops at its end, so the NUL needs its own check.
    if (name.find_first_of(kForbidden) != std::string::npos || name.find('\0') != std::string::npos)
        return "The name cannot contain any of the following characters:\n\n/ < > ? \\ | * : \"\n\nPlease change "
               "the name and click OK.";
    return {};
}

int CxInterviewTemplateManager::FindByName(const List& list, const std::string& name)
{
    // The first match wins, compared without regard to letter case; -1 when none.
    for (size_t i = 0; i < list.size(); ++i)
        if (vexa::EqualsNoCase(list[i].m_strName, name))
            return static_cast<int>(i);
    return -1;
}

int CxInterviewTemplateManager::FindByFileName(const List& list, const std::string& fileName)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (vexa::EqualsNoCase(list[i].m_strFileName, fileName))
            return static_cast<int>(i);
    return -1;
}

void CxInterviewTemplateManager::ReadIndex(List& list) const
{
    list.clear();
    std::vector<std::string> lines;
    if (!ReadLines(GetIndexPath(), lines) || lines.empty() || lines[0] != "1")
        return;
    for (size_t i = 2; i < lines.size(); ++i) {
        const size_t comma = lines[i].find(',');
        if (comma == std::string::npos)
            continue;
        const std::string flag = vexa::Trim(lines[i].substr(0, comma));
        const std::string file = vexa::Trim(lines[i].substr(comma + 1));
        // Lines without a comma or with an empty side are skipped.
        if (flag.empty() || file.empty())
            continue;
        CxInterviewTemplate t;
        t.m_strFileName = file;
        t.m_bEnabled = FlagIsOne(flag);
        list.push_back(t);
    }
}

void CxInterviewTemplateManager::AddUnlistedFiles(List& list) const
{
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(GetUserFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_directory(ec2))
            continue;
        const std::string name = it->path().filename().string();
        // Only .txt files are taken, and never the index itself.
        if (name.size() < 4 || !vexa::EqualsNoCase(name.substr(name.size() - 4), ".txt") ||
            vexa::EqualsNoCase(name, kIndexName))
            continue;
        names.push_back(name);
    }
    // A steady order, whatever order the folder gives them in.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Files already in the index keep their index position and flag.
        if (FindByFileName(list, name) >= 0)
            continue;
        CxInterviewTemplate t;
        t.m_strFileName = name;
        list.push_back(t);
    }
}

void CxInterviewTemplateManager::LoadTemplates(List& list) const
{
    // Walking backwards keeps the indices still to visit valid as entries are erased.
    for (size_t i = list.size(); i-- > 0;)
        if (!ReadTemplate(list[i]))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void CxInterviewTemplateManager::ReadTemplates(List& list) const
{
    ReadIndex(list);
    AddUnlistedFiles(list);
    LoadTemplates(list);
}

bool CxInterviewTemplateManager::ReadTemplate(CxInterviewTemplate& t) const
{
    std::vector<std::string> lines;
    if (!ReadLines(GetTemplatePath(t), lines))
        return false;
    auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    // A file without the "1" header keeps only an entry that already has a name; a freshly listed
    // entry is dropped.
    if (line(0) != "1")
        return !t.m_strName.empty();
    if (!ParseDate(line(1), t.m_dtCreated))
        t.m_dtCreated = COleDateTime::GetCurrentTime();
    if (!ParseDate(line(2), t.m_dtModified))
        t.m_dtModified = COleDateTime::GetCurrentTime();
    t.m_strName = line(3);
    t.m_strDescription = line(4);
    t.m_strComment = line(5);
    const int32_t count = vexa::ToInt32(line(6));
    t.m_complaints.clear();
    size_t next = 7;
    for (int32_t i = 0; i < count && next < lines.size(); ++i, ++next) {
        CxComplaint complaint;
        complaint.SetName(lines[next]);
        t.m_complaints.push_back(complaint);
    }
    t.m_strDetailLevelSettings = line(next);
    return !t.m_strName.empty();
}

bool CxInterviewTemplateManager::WriteTemplate(CxInterviewTemplate& t) const
{
    if (t.m_strFileName.empty())
        t.m_strFileName = MakeFileName(t.m_strName);
    // Every write stamps the modified date, and the line layout mirrors ReadTemplate.
    t.m_dtModified = COleDateTime::GetCurrentTime();
    std::vector<std::string> lines{"1",
                                   FormatDate(t.m_dtCreated),
                                   FormatDate(t.m_dtModified),
                                   t.m_strName,
                                   t.m_strDescription,
                                   t.m_strComment,
                                   vexa::FormatInt(static_cast<int64_t>(t.m_complaints.size()))};
    for (const CxComplaint& complaint : t.m_complaints)
        lines.push_back(complaint.GetName());
    lines.push_back(t.m_strDetailLevelSettings);
    return WriteLines(GetTemplatePath(t), lines);
}

bool CxInterviewTemplateManager::WriteIndex(const List& list) const
{
    std::vector<std::string> lines{"1", FormatDate(COleDateTime::GetCurrentTime())};
    for (const CxInterviewTemplate& t : list) {
        // An entry without a file name falls back to its name plus ".txt".
        const std::string file = t.m_strFileName.empty() ? t.m_strName + ".txt" : t.m_strFileName;
        lines.push_back(std::string(t.m_bEnabled ? "1" : "0") + "," + file);
    }
    return WriteLines(GetIndexPath(), lines);
}

bool CxInterviewTemplateManager::WriteNew(const CxInterviewTemplate* pOld, bool bRemoveOldFile,
                                          const std::string& fileName, CxInterviewTemplate& t, std::string& error) const
{
    error = CheckName(t.m_strName);
    if (!error.empty())
        return false;
    List list;
    ReadTemplates(list);
    t.m_strFileName = fileName;
    // The old entry is found by name, so a clash with itself is allowed.
    const int oldIndex = pOld ? FindByName(list, pOld->m_strName) : -1;
    const int clash = FindByName(list, t.m_strName);
    if (clash >= 0 && clash != oldIndex) {
        error = kNameInUse;
        return false;
    }
    // Never write over the file of another template, however it is named.
    const std::string base = t.m_strFileName.substr(0, t.m_strFileName.size() - 4);
    for (int n = 1;; ++n) {
        const int owner = FindByFileName(list, t.m_strFileName);
        if (owner < 0 || owner == oldIndex)
            break;
        t.m_strFileName = base + "(" + std::to_string(n) + ").txt";
    }
    // The old path is resolved before writing, while the old file name still applies.
    const fs::path oldPath = pOld && bRemoveOldFile ? GetTemplatePath(*pOld) : fs::path();
    // If the file write fails, neither the index nor the old file has been touched.
    if (!WriteTemplate(t)) {
        error = kNotWritten;
        return false;
    }
    const fs::path newPath = GetTemplatePath(t);
    const bool bSameFile = !oldPath.empty() && SamePath(oldPath, newPath);
    if (oldIndex >= 0)
        list.erase(list.begin() + oldIndex);
    // The edited or new entry goes to the end of the index.
    list.push_back(t);
    if (!WriteIndex(list)) {
        std::error_code ec;
        // The new file is removed only when it is not the old one, so a failed index write never
        // deletes the only copy.
        if (!bSameFile)
            fs::remove(newPath, ec);
        error = kNotWritten;
        return false;
    }
    // The old file is deleted only after the index no longer refers to it, and never when it is
    // the file just written.
    if (bRemoveOldFile && !bSameFile && !oldPath.empty()) {
        std::error_code ec;
        fs::remove(oldPath, ec);
    }
    return true;
}

bool CxInterviewTemplateManager::AddTemplate(CxInterviewTemplate& t, std::string& error) const
{
    return WriteNew(nullptr, false, MakeFileName(t.m_strName), t, error);
}

bool CxInterviewTemplateManager::ReplaceTemplate(const CxInterviewTemplate& old, CxInterviewTemplate& t,
                                                 std::string& error) const
{
    // A system template's file stays; only its entry gives way.
    return WriteNew(&old, IsUserTemplate(old), MakeFileName(t.m_strName), t, error);
}

bool CxInterviewTemplateManager::SaveSystemTemplate(const CxInterviewTemplate& old, CxInterviewTemplate& t,
                                                    std::string& error) const
{
    // The new file stays in the old template's folder, under the new name.
    return WriteNew(&old, true, GetTemplateLocation(old) + "\\" + t.m_strName + ".txt", t, error);
}

bool CxInterviewTemplateManager::DeleteTemplate(const CxInterviewTemplate& t, std::string& error) const
{
    // The result is true in every case. Only a user template's file is deleted, and the entry is
    // found by name.
    error.clear();
    List list;
    ReadTemplates(list);
    if (IsUserTemplate(t))
        DeleteTemplateFile(t);
    const int i = FindByName(list, t.m_strName);
    if (i >= 0) {
        list.erase(list.begin() + i);
        WriteIndex(list);
    }
    return true;
}

void CxInterviewTemplateManager::DeleteTemplateFile(const CxInterviewTemplate& t) const
{
    const fs::path path = GetTemplatePath(t);
    std::error_code ec;
    // Only a plain file is deleted; an empty or folder path is left alone.
    if (!path.empty() && fs::is_regular_file(path, ec))
        fs::remove(path, ec);
}

bool CxInterviewTemplateManager::HasUserTemplateNamed(const std::string& name, CxInterviewTemplate* pFound) const
{
    List list;
    // The folder and index are read again on each call.
    ReadTemplates(list);
    for (const CxInterviewTemplate& t : list) {
        if (IsUserTemplate(t) && vexa::EqualsNoCase(t.m_strName, name)) {
            if (pFound)
                *pFound = t;
            return true;
        }
    }
    return false;
}

std::string CxInterviewTemplateManager::FreeUserTemplateName(const std::string& name) const
{
    std::string candidate = name;
    for (int n = 1; HasUserTemplateNamed(candidate); ++n)
        candidate = vexa::Format("%s(%d)", name.c_str(), n);
    return candidate;
}

CxInterviewTemplate CxInterviewTemplateManager::FromSpecialtyInterview(const CxSpecialtyInterview& interview)
{
    // No file name is set, so the result counts as a user template until it is saved.
    CxInterviewTemplate t;
    t.m_strName = interview.GetName();
    CxComplaint complaint;
    complaint.SetName(interview.GetComplaint());
    t.m_complaints.push_back(complaint);
    t.m_strDetailLevelSettings = interview.GetExtra();
    return t;
}

void CxInterviewTemplateManager::GetBuiltInTemplates(CxVexaSession& session, const std::string& specialty, List& list)
{
    list.clear();
    std::vector<CxSpecialtyInterview> interviews;
    CxCVLError ignored;
    // Engine errors are ignored, and a failed call gives an empty list.
    session.GetSpecialtyInterviews(specialty, 3, 0, 0, 0, interviews, ignored);
    for (const CxSpecialtyInterview& interview : interviews)
        list.push_back(FromSpecialtyInterview(interview));
}
