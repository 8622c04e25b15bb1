/*
 * Implements the screening file base and its archive kinds. Reading loads the whole file,
 * deserializes it into a fresh object of the same runtime class and checks its version, and only
 * then does TakeLoaded move the contents in. Writing serializes into memory first and then
 * replaces the file on disk. Version 5 stores only practice and screening data; versions 1 to 4,
 * which carry patient, lists and more, are still read.
 */
#include "station/app/CxScreeningOutputFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxScreeningOutputFolder.h"

IMPLEMENT_SERIAL(CxScreeningOutputFile, CObject, CxScreeningOutputFile::kVersion)
IMPLEMENT_SERIAL(CxScreeningOutputFileBinary, CxScreeningOutputFile, 1)
IMPLEMENT_SERIAL(CxScreeningOutputFileDeidentifiedBinary, CxScreeningOutputFileBinary, 1)
IMPLEMENT_SERIAL(CxScreeningOutputFileEngineBinary, CxScreeningOutputFile, 1)

namespace {

// Used both for a load that throws and for an unknown version.
void ReportDamagedScreeningFile(CxCVLError& err, const std::string& path)
{
    err.SetFileException(CFileException(CFileException::invalidFile, -1, path));
    err.SetContext("The screening file " + path +
                   " is damaged or was written by a newer version of the program, and cannot be read.");
}

}  // namespace

CxScreeningOutputFile::CxScreeningOutputFile()
{
    Reset();
}

CxScreeningOutputFile::CxScreeningOutputFile(const CxScreeningOutputFile& other) : CObject()
{
    // Reset must run first: it allocates m_pOptions, which CopyFrom then assigns through.
    Reset();
    CopyFrom(other);
}

CxScreeningOutputFile& CxScreeningOutputFile::operator=(const CxScreeningOutputFile& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

CxScreeningOutputFile::~CxScreeningOutputFile() = default;

void CxScreeningOutputFile::Reset()
{
    m_patient = CxPatient();
    m_arrResultItems.clear();
    m_arrScales.clear();
    m_arrComplaints.clear();
    m_arrQCategories.clear();
    m_arrProperties.clear();
    m_pOptions = std::make_unique<CxOptions>();
    m_nVersion = kVersion;
    m_dtModified = COleDateTime::GetCurrentTime();
    m_bPrinted = m_bTextOnly = m_bPreview = m_bEMR = false;
    m_strReportText.clear();
    m_strPDFFormFile.clear();
    m_strTypeText.clear();
}

void CxScreeningOutputFile::CopyFrom(const CxScreeningOutputFile& other)
{
    if (this == &other)
        return;
    // Options are assigned into this object's own CxOptions, so copies never share one.
    m_strPath = other.m_strPath;
    m_patient = other.m_patient;
    m_arrResultItems = other.m_arrResultItems;
    m_arrScales = other.m_arrScales;
    m_arrComplaints = other.m_arrComplaints;
    *m_pOptions = *other.m_pOptions;
    m_arrQCategories = other.m_arrQCategories;
    m_practice = other.m_practice;
    m_arrProperties = other.m_arrProperties;
    m_screeningData = other.m_screeningData;
    m_nVersion = other.m_nVersion;
    m_dtModified = other.m_dtModified;
    m_bPrinted = other.m_bPrinted;
    m_bTextOnly = other.m_bTextOnly;
    m_strReportText = other.m_strReportText;
    m_bPreview = other.m_bPreview;
    m_bEMR = other.m_bEMR;
    m_strPDFFormFile = other.m_strPDFFormFile;
    m_strTypeText = other.m_strTypeText;
}

void CxScreeningOutputFile::SetOptions(const CxOptions& options)
{
    *m_pOptions = options;
}

void CxScreeningOutputFile::SetPath(const std::string& path)
{
    m_strPath = path;
    struct stat st {};
    // When the path is empty or stat fails, the earlier time and size stay.
    if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
        COleDateTime modified(static_cast<time_t>(st.st_mtime));
        m_dtModified = modified;
        m_nSize = static_cast<int32_t>(static_cast<uint32_t>(st.st_size & 0xFFFFFFFFu));
    }
    // Set only while empty, so the first path wins. Example: "/s/a.cvl" gives ".cvl", then "CVL
    // File"; "/s.d/a" has its last dot before the last slash and gives " File".
    if (m_strTypeText.empty()) {
        std::string ext;
        const size_t slash = path.find_last_of('/');
        const size_t dot = path.find_last_of('.');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            ext = path.substr(dot);
        m_strTypeText = vexa::ReplaceAll(vexa::MakeUpper(ext), ".", "") + " File";
    }
}

std::string CxScreeningOutputFile::GetSizeText() const
{
    int32_t kb = m_nSize / 1024;
    // Integer division truncates: 2047 bytes give 1 KB and 2048 give 2; sizes from 1 to 1023 are
    // raised to 1, while 0 bytes shows 0 KB.
    if (m_nSize >= 1 && m_nSize <= 1023)
        kb = 1;
    return vexa::Format("%ld KB", static_cast<long>(kb));
}

void CxScreeningOutputFile::Remove() const
{
    if (m_strPath.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(m_strPath, ec);
}

void CxScreeningOutputFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The current layout holds only the version, practice and screening data.
        ar << kVersion;
        m_practice.Serialize(ar);
        m_screeningData.Serialize(ar);
        return;
    }
    ar >> m_nVersion;
    // Version 5 returns after its two members, 1 to 4 fall through to the older layout, and any
    // other value returns at once, leaving m_nVersion for IsKnownVersion to refuse.
    switch (m_nVersion) {
    case 5:
        m_practice.Serialize(ar);
        m_screeningData.Serialize(ar);
        return;
    case 1:
    case 2:
    case 3:
    case 4:
        break;
    default:
        return;
    }
    m_patient.Serialize(ar);
    station::SerializeRecordArray(ar, m_arrResultItems);
    station::SerializeRecordArray(ar, m_arrScales);
    station::SerializeRecordArray(ar, m_arrComplaints);
    // Later versions add fields in order: 2 adds categories, 3 the practice, 4 the properties.
    if (m_nVersion == 1) {
        // Files of this age carry no categories: the engine's current list
        // stands in for them.
        CxVexaSession session;
        CxCVLError local;
        // If logon fails the categories stay as they were, and the local error is dropped, so the
        // load still succeeds.
        if (session.Logon(local)) {
            session.GetQCategories(m_arrQCategories, local);
            session.Logoff(local);
        }
        return;
    }
    station::SerializeRecordArray(ar, m_arrQCategories);
    if (m_nVersion >= 3)
        m_practice.Serialize(ar);
    if (m_nVersion >= 4)
        station::SerializeRecordArray(ar, m_arrProperties);
}

void CxScreeningOutputFile::TakeLoaded(CxScreeningOutputFile& loaded)
{
    // A current-version file carries no patient: the one its name gave the
    // listing stays.
    if (loaded.m_nVersion != kVersion)
        m_patient = loaded.m_patient;
    // Swapping hands this object's old lists to the loaded object, which ReadArchive then
    // destroys.
    m_arrResultItems.swap(loaded.m_arrResultItems);
    m_arrScales.swap(loaded.m_arrScales);
    m_arrComplaints.swap(loaded.m_arrComplaints);
    m_arrQCategories.swap(loaded.m_arrQCategories);
    m_arrProperties.swap(loaded.m_arrProperties);
    m_practice = loaded.m_practice;
    m_screeningData = loaded.m_screeningData;
    m_nVersion = loaded.m_nVersion;
}

bool CxScreeningOutputFile::Read(CxCVLError& err)
{
    // The base kind has no format of its own, so its read and write always fail with a generic
    // error.
    err.SetFileException(CFileException(CFileException::genericException, -1, m_strPath));
    return false;
}

bool CxScreeningOutputFile::Write(CxCVLError& err)
{
    err.SetFileException(CFileException(CFileException::genericException, -1, m_strPath));
    return false;
}

bool CxScreeningOutputFile::ReadArchive(CxCVLError& err)
{
    std::string bytes;
    try {
        bytes = vexa::ReadFileBytes(m_strPath, kMaxFileBytes);
    } catch (const CFileException& e) {
        err.SetFileException(e);
        return false;
    }
    // A fresh object of the derived kind applies that kind's Serialize and version check, and this
    // object stays untouched until the load has fully succeeded.
    std::unique_ptr<CObject> created(GetRuntimeClass()->CreateObject());
    auto* pLoaded = dynamic_cast<CxScreeningOutputFile*>(created.get());
    if (pLoaded == nullptr)
        return false;
    try {
        CMemFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        ReportDamagedScreeningFile(err, m_strPath);
        return false;
    }
    // Checked on the loaded object because an unknown version returns from Serialize without
    // throwing.
    if (!pLoaded->IsKnownVersion()) {
        ReportDamagedScreeningFile(err, m_strPath);
        return false;
    }
    TakeLoaded(*pLoaded);
    return true;
}

bool CxScreeningOutputFile::WriteArchive(CxCVLError& err)
{
    std::vector<uint8_t> bytes;
    try {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // Serializing into memory first means an archive error leaves the file on disk as it was.
        Serialize(ar);
        ar.Close();
        bytes = file.Detach();
    } catch (const CFileException& e) {
        err.SetFileException(e);
        return false;
    } catch (const CException&) {
        err.SetFileException(CFileException(CFileException::genericException, -1, m_strPath));
        return false;
    }
    int error = 0;
    if (!vexa::TryWriteFileReplacing(
            m_strPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        err.SetFileException(CFileException(CFileException::OsErrorToException(error), error, m_strPath));
        return false;
    }
    // Refreshes the modified time and size from the newly written file.
    SetPath(m_strPath);
    return true;
}

bool CxScreeningOutputFile::SaveToFirstFolder(const std::vector<CxScreeningOutputFolder>& folders, CxCVLError& err,
                                              std::vector<CxCVLError>* pFailures)
{
    // A folder that cannot take the file whole (refused, full) passes it on
    // to the next one; its error counts only when no folder takes it.
    CxCVLError last;
    for (const CxScreeningOutputFolder& folder : folders) {
        CxCVLError attempt;
        // Write runs only after the folder's SaveFile succeeds. Example: folders A and B, A fails,
        // B succeeds: true is returned, A's error is in *pFailures and err is untouched.
        if (folder.SaveFile(*this, true, attempt) && Write(attempt))
            return true;
        if (pFailures != nullptr)
            pFailures->push_back(attempt);
        last = attempt;
    }
    // With no folders, err is left untouched and false is returned.
    if (last.IsSet())
        err = last;
    return false;
}

void CxScreeningOutputFileBinary::Serialize(CArchive& ar)
{
    CxScreeningOutputFile::Serialize(ar);
    station::SerializeVersion(ar, 1);
}

void CxScreeningOutputFileEngineBinary::Serialize(CArchive& ar)
{
    CxScreeningOutputFile::Serialize(ar);
    station::SerializeVersion(ar, 1);
}

bool CxScreeningOutputFileEngineBinary::Read(CxCVLError& err)
{
    CxVexaSession session;
    if (!session.Logon(err))
        return false;
    CxScreeningData data;
    const bool bOk = session.ReadScreeningData(GetPath(), err) && session.GetScreeningData(data, err);
    // Logoff reports into its own record so it cannot overwrite a read error in err.
    CxCVLError logoff;
    session.Logoff(logoff);
    // The screening data changes only when both engine calls succeeded.
    if (bOk)
        SetScreeningData(data);
    return bOk;
}
