/*
 * Decides where screening output files live and what they are called, and lists them back. A
 * folder holds a root path, a subfolder (by default "Screenings") and a quote string. Files go to
 * root/subfolder/kind, or to the root itself when the file names no kind. Default names are
 * patient name, date of birth and screening time, each wrapped in the quote string, and
 * ParseFileName recovers those parts when ListFiles reads a folder. SaveFile probes that the
 * default path can be written and then lets AssignFilename replace it per the report filename
 * options.
 */
#include "station/app/CxScreeningOutputFolder.h"

#include "station/app/CxScreeningOutputFileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/CxDir.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxStationPaths.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/app/CxScreeningOutputFileLog.h"

IMPLEMENT_SERIAL(CxScreeningOutputFolder, CObject, 1)

namespace {

const char kScreeningsFolder[] = "Screenings";

// Any existing entry counts, file or directory.
bool FolderPathExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Case-insensitive match of a file name against a mask of "*" and "?".
bool FolderMaskMatches(std::string_view name, std::string_view mask)
{
    // Wildcard match with backtracking: starM is the last "*" seen and starN the name position it
    // started at. On a mismatch the "*" takes one more character. Example: "a.cvl" against "*.cv?"
    // first tries "*" as empty, fails on "a", then lets "*" take "a".
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || vexa::ToLowerAscii(mask[m]) == vexa::ToLowerAscii(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "abc" matches "abc*".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

}  // namespace

void CxScreeningOutputFolder::SetDefaults()
{
    m_strPath = station::ProgramFolder().string();
    m_strSubfolder = kScreeningsFolder;
    m_strQuote = "'";
}

void CxScreeningOutputFolder::SetEMRFolder()
{
    SetDefaults();
    // The EMR folder is <program>/Screenings/EMR with no subfolder.
    m_strPath = m_strPath + "/" + kScreeningsFolder + "/EMR";
    m_strSubfolder.clear();
}

void CxScreeningOutputFolder::SetPath(const std::string& path)
{
    m_strPath = path;
    // Drops only one trailing slash and keeps a path of "/" as it is.
    if (m_strPath.size() > 1 && m_strPath.back() == '/')
        m_strPath.pop_back();
}

void CxScreeningOutputFolder::Serialize(CArchive& ar)
{
    // The stored form of a folder is that of a directory path.
    CxDir dir(m_strPath);
    dir.Serialize(ar);
    m_strPath = dir.GetPath();
}

std::string CxScreeningOutputFolder::GetFileFolder(const CxScreeningOutputFile& file) const
{
    const std::string kind = file.GetSubfolder();
    // An empty kind places the file directly in the root path.
    if (kind.empty())
        return m_strPath;
    return m_strPath + "/" + m_strSubfolder + "/" + kind;
}

std::string CxScreeningOutputFolder::BuildFilePath(const CxScreeningOutputFile& file, const std::string& name) const
{
    return GetFileFolder(file) + "/" + name + file.GetFileExt();
}

std::string CxScreeningOutputFolder::FitFileName(const CxScreeningOutputFile& file, const std::string& name,
                                                 const std::string& tail) const
{
    // The part made from patient text gives way, so that the tail (the date
    // and time parts, a suffix) and the extension stay whole.
    const size_t limit = vexa::MaxFileNameBytes(GetFileFolder(file));
    const size_t fixed = tail.size() + file.GetFileExt().size();
    return vexa::TruncateUtf8(name, limit > fixed ? limit - fixed : 0) + tail;
}

std::string CxScreeningOutputFolder::DefaultFileName(const CxScreeningOutputFile& file) const
{
    const CxPatient patient = file.GetPatient();
    std::string name = patient.GetFullName();
    // Removing one occurrence can join two halves into a new one: search
    // again from the start.
    if (!m_strQuote.empty())
        for (size_t pos = name.find(m_strQuote); pos != std::string::npos; pos = name.find(m_strQuote))
            name.erase(pos, m_strQuote.size());
    name = MakeSafeNamePart(name);
    uint16_t ms = 0;
    const COleDateTime start = patient.GetScreeningDate(&ms);
    const std::string q = m_strQuote;
    // The result looks like 'NAME' '1970-01-02' '13-05-09-007', with the birth date as
    // year-month-day and the time as hour-minute-second-milliseconds.
    return FitFileName(
        file, q + name,
        q + " " + q +
            vexa::Format("%04d-%02d-%02d", patient.GetBirthYear(), patient.GetBirthMonth(), patient.GetBirthDay()) + q +
            " " + q + start.Format("%H-%M-%S") + vexa::Format("-%03d", static_cast<int>(ms)) + q);
}

std::string CxScreeningOutputFolder::MakeSafeNamePart(const std::string& name)
{
    // Patient text never names a folder: no separator, no control
    // character, and no ".." that could climb out of the output folder.
    std::string safe;
    for (char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        // Drops both slash kinds, control bytes and DEL.
        if (ch == '/' || ch == '\\' || byte < 0x20 || byte == 0x7F)
            continue;
        // Runs of dots collapse to one: "a..b" becomes "a.b", and ".." becomes ".", which is then
        // cleared.
        if (ch == '.' && !safe.empty() && safe.back() == '.')
            continue;
        safe += ch;
    }
    if (safe == ".")
        safe.clear();
    return safe;
}

std::string CxScreeningOutputFolder::MakeSafeFileName(const std::string& name)
{
    std::string safe;
    for (char ch : MakeSafeNamePart(name))
        if (std::string_view(":*?'<>|").find(ch) == std::string_view::npos)
            safe += ch;
    return safe;
}

bool CxScreeningOutputFolder::SaveFile(CxScreeningOutputFile& file, bool bCreateFolders, CxCVLError& err) const
{
    const std::string folder = GetFileFolder(file);
    const std::string path = folder + "/" + DefaultFileName(file) + file.GetFileExt();
    if (bCreateFolders)
        CxDir(folder).CreateAll();
    // Prove that the file can be written here without touching a file of the
    // same name: it is replaced only when the new content is complete.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const bool bCreated = fd >= 0;
    if (!bCreated && errno == EEXIST)
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        err.SetFileException(CFileException(CFileException::OsErrorToException(error), error, path));
        return false;
    }
    ::close(fd);
    file.SetPath(path);
    if (bCreated)
        ::unlink(path.c_str());
    // The default path stays unless the filename options choose another.
    return AssignFilename(file);
}

bool CxScreeningOutputFolder::AssignFilename(CxScreeningOutputFile& file) const
{
    const CxOptions& options = file.GetOptions();
    CxReportFilenameOptions naming;
    // Preview options win over EMR ones; a file that is neither keeps its default name.
    if (file.GetPreview())
        naming = options.GetReportPreviewFilenameOptions();
    else if (file.GetEMR())
        naming = options.GetReportEMRFilenameOptions();
    else
        return true;
    const CxPatient patient = file.GetPatient();
    if (naming.GetFilenameType() == CxReportFilenameOptions::namePatientID) {
        // An empty patient id keeps the default path.
        if (patient.GetPatientID().empty())
            return true;
        std::string name = MakeSafeFileName(patient.GetPatientID());
        const bool b83 = naming.GetDOS83Filename();
        if (b83)
            name = vexa::TruncateUtf8(name, 8);
        std::string path = BuildFilePath(file, FitFileName(file, name, std::string()));
        // Filename-exists option 0 adds a suffix until the path is free: "a" to "z" for n 0 to 25,
        // then "z1", "z2" and so on. Under 8.3 naming the base shrinks so base plus suffix stay
        // within 8 bytes; for suffix "z12" the base keeps 5.
        if (naming.GetFilenameExists() == 0 && FolderPathExists(path)) {
            for (uint64_t n = 0;; ++n) {
                const std::string suffix = n < 26 ? std::string(1, static_cast<char>('a' + n))
                                                  : "z" + vexa::FormatInt(static_cast<int64_t>(n - 25));
                std::string base = name;
                if (b83 && name.size() + suffix.size() > 8)
                    base = vexa::TruncateUtf8(name, suffix.size() < 8 ? 8 - suffix.size() : 1);
                path = BuildFilePath(file, FitFileName(file, base, suffix));
                if (!FolderPathExists(path))
                    break;
            }
        }
        file.SetPath(path);
    } else if (naming.GetFilenameType() == CxReportFilenameOptions::nameAndBirthDate) {
        // Birth date as MMDDYYYY, for example 01021970. Spaces are removed from the joined text
        // before cleaning, and the trailing digits are split off again as the tail so FitFileName
        // shortens only the name.
        const std::string birth =
            vexa::Format("%02d%02d%04d", patient.GetBirthMonth(), patient.GetBirthDay(), patient.GetBirthYear());
        const std::string name = MakeSafeFileName(vexa::ReplaceAll(patient.GetFullName() + birth, " ", ""));
        file.SetPath(BuildFilePath(file, FitFileName(file, name.substr(0, name.size() - birth.size()), birth)));
    }
    return true;
}

bool CxScreeningOutputFolder::ParseFileName(const std::string& name, COleDateTime& time, CxPatient& patient,
                                            bool bParseRequired) const
{
    std::vector<size_t> quotes;
    // At most six quote positions are kept: three quoted parts.
    if (!m_strQuote.empty())
        for (size_t pos = name.find(m_strQuote); pos != std::string::npos && quotes.size() < 6;
             pos = name.find(m_strQuote, pos + m_strQuote.size()))
            quotes.push_back(pos);
    // Part i lies between quotes 2i and 2i+1, so quote pairs never overlap.
    auto part = [&](size_t i) {
        if (quotes.size() < 2 * i + 2)
            return std::string();
        const size_t from = quotes[2 * i] + m_strQuote.size();
        return name.substr(from, quotes[2 * i + 1] - from);
    };
    const std::string n = part(0);
    const std::string d = n.empty() ? std::string() : part(1);
    // A later part is read only when every earlier one is present.
    const std::string t = n.empty() || d.empty() ? std::string() : part(2);
    // Splits at "-" and pads to four numbers: "13-05-09-007" gives 13, 5, 9, 7, and "1970-01-02"
    // gives 1970, 1, 2, 0.
    auto numbers = [](const std::string& text) {
        std::vector<int32_t> v;
        for (const std::string& s : vexa::Split(text, '-'))
            v.push_back(vexa::ToInt32(s));
        while (v.size() < 4)
            v.push_back(0);
        return v;
    };
    // A date of birth of "-001--1--1" splits into empty parts and reads as 0.
    const std::vector<int32_t> dv = numbers(d);
    const std::vector<int32_t> tv = numbers(t);
    // Needs a name and a nonzero year, month and day of birth.
    if (!n.empty() && dv[0] != 0 && dv[1] != 0 && dv[2] != 0) {
        COleDateTime start;
        // The day comes from time (the file's modification time from ListFiles); only the clock
        // comes from the name.
        start.SetDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), tv[0], tv[1], tv[2]);
        time = start;
        patient.SetName(n, "", "");
        patient.SetDateOfBirth(dv[0], dv[1], dv[2]);
        patient.SetScreeningDate(start, static_cast<uint16_t>(tv[3]));
        return true;
    }
    // With parsing required, an unparsed name drops the file; otherwise the whole stem becomes the
    // patient id with no birth date.
    if (bParseRequired)
        return false;
    patient.SetPatientID(name);
    patient.SetDateOfBirth(0, 0, 0);
    return true;
}

void CxScreeningOutputFolder::ListFiles(int32_t kind, std::vector<std::unique_ptr<CxScreeningOutputFile>>& files) const
{
    files.clear();
    const std::string base = m_strPath + "/" + m_strSubfolder;
    std::string folder;
    std::string mask;
    bool bParse = true;
    switch (kind) {
    // Reviewed, Printed and Location lists keep files whose names do not parse.
    case listOriginal:
        folder = base + "/Original";
        mask = "*.cv?";
        break;
    case listReviewed:
        folder = base + "/Reviewed";
        mask = "*";
        bParse = false;
        break;
    case listPrinted:
        folder = base + "/Printed";
        mask = m_strQuote + "*";
        bParse = false;
        break;
    case listLocation:
        folder = m_strPath;
        mask = m_strSubfolder + "*";
        bParse = false;
        break;
    case listInProgress:
        folder = base + "/InProgress";
        mask = "*.iip";
        break;
    case listDeidentified:
        folder = base + "/Deidentified";
        mask = "*.cvl";
        break;
    case listLogged:
        folder = base + "/Logged";
        mask = "*.txt";
        break;
    default:
        return;
    }
    std::error_code ec;
    // Any iteration error ends the listing quietly, so a missing folder gives an empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        const std::string fileName = it->path().filename().string();
        if (!FolderMaskMatches(fileName, mask))
            continue;
        const std::string fullPath = it->path().string();
        struct stat st {};
        COleDateTime created;
        // The modification time is used as the creation time; it is marked invalid when stat
        // fails.
        if (::stat(fullPath.c_str(), &st) == 0)
            created = COleDateTime(static_cast<time_t>(st.st_mtime));
        else
            created.SetStatus(COleDateTime::invalid);
        const std::string stem = it->path().stem().string();
        CxPatient patient;
        if (!ParseFileName(stem, created, patient, bParse))
            continue;
        std::unique_ptr<CxScreeningOutputFile> file;
        switch (kind) {
        case listOriginal: {
            // Only ".cvl" and ".cv2" become files; other names matching "*.cv?" are skipped.
            const std::string ending = vexa::MakeLower(vexa::Right(fullPath, 4));
            if (ending == ".cvl")
                file = std::make_unique<CxScreeningOutputFileBinary>();
            else if (ending == ".cv2")
                file = std::make_unique<CxScreeningOutputFileEngineBinary>();
            else
                continue;
            break;
        }
        case listInProgress:
            file = std::make_unique<CxScreeningFileInProgress>();
            break;
        case listDeidentified:
            file = std::make_unique<CxScreeningOutputFileDeidentifiedBinary>();
            break;
        case listLogged:
            file = std::make_unique<CxScreeningOutputFileLog>();
            break;
        default:
            file = std::make_unique<CxScreeningOutputFile>();
            break;
        }
        file->SetPath(fullPath);
        // Location entries are matched by subfolder name and carry no patient.
        if (kind != listLocation)
            file->SetPatient(patient);
        files.push_back(std::move(file));
    }
}

bool CxScreeningOutputFolder::TestAccess(CxCVLError& err) const
{
    // Probes both the default kind's folder and "Reviewed", creating no folders.
    CxScreeningOutputFileBinary binary;
    if (!SaveFile(binary, false, err))
        return false;
    // The station's own text reports live in "Reviewed".
    CxScreeningOutputFileText probe;
    return SaveFile(probe, false, err);
}
