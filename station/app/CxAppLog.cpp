/*
 * Builds one tab-separated line of the application log and appends it to the log file. The setters
 * fill the fields: the file name from the first preview output folder, the patient name, the
 * screening date and the detail. Write formats the line with the current time and the process
 * user, opens the file for appending, and writes only once CxLogFileLock grants a turn within
 * kWaitMilliseconds. With no file name set, Write returns false and nothing is written. Serialize
 * archives only the version word, never the fields.
 */
#include "station/app/CxAppLog.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "common/TextEscape.h"
#include "platform/TextFile.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxFileWrite.h"
#include "station/app/CxLogFileLock.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPatient.h"

IMPLEMENT_SERIAL(CxAppLog, CObject, 1)

namespace {

constexpr char kLogDateFormat[] = "%Y/%m/%d %H:%M:%S";

}  // namespace

// Copies only the file name and m_strSecond; patient, date and detail keep this object's own
// values.
CxAppLog& CxAppLog::operator=(const CxAppLog& other)
{
    if (this != &other) {
        m_strFileName = other.m_strFileName;
        m_strSecond = other.m_strSecond;
    }
    return *this;
}

void CxAppLog::Serialize(CArchive& ar)
{
    station::SerializeVersion(ar, 1);
}

void CxAppLog::SetFileName(const CxOptions* pOptions)
{
    // With no options or no preview folders, the earlier file name stays, which may be empty.
    if (pOptions == nullptr || pOptions->PreviewOutputFolders().empty())
        return;
    m_strFileName = pOptions->PreviewOutputFolders().front().GetPath() + "/Screenings/CVLLog.txt";
}

void CxAppLog::SetPatientName(const CxPatient& patient)
{
    // An empty full name is logged as "none", so the patient column is never blank.
    m_strPatient = patient.GetFullName().empty() ? "none" : patient.GetFullName();
}

void CxAppLog::SetDate(const COleDateTime& date)
{
    m_strDate = date.Format(kLogDateFormat);
}

std::string CxAppLog::EventText(int32_t event)
{
    switch (event) {
    case evPrint:
        return "Print interview";
    case evOpen:
        return "Open interview";
    case evCopy:
        return "Copy interview to clipboard";
    case evPreviewReport:
        return "Create interview preview report";
    case evEMRReport:
        return "Create interview EMR report";
    case evDeleteReport:
        return "Delete interview report";
    case evResume:
        return "Resume interview";
    case evMarkCompleted:
        return "Mark interview completed";
    case evPause:
        return "Pause interview";
    case evOptionsChanged:
        return "Application options changed";
    case evLoginPasswordRefused:
        return "Interview password refused";
    case evScreeningNotSaved:
        return "Screening not saved";
    case evReportTypeUnknown:
        return "Report file type unknown";
    default:
        // An unknown event gives an empty text, so the line then ends with a bare tab.
        return {};
    }
}

std::string CxAppLog::GetUserName()
{
    struct passwd pw {};
    struct passwd* pResult = nullptr;
    char buffer[1024];
    // The reentrant lookup uses a 1024-byte buffer on the stack. When it fails or finds no entry,
    // USER from the environment is used instead, and with neither the name is empty. Either name
    // is cut by TruncateUtf8 to at most 511.
    if (::getpwuid_r(::geteuid(), &pw, buffer, sizeof buffer, &pResult) == 0 && pResult != nullptr)
        return vexa::TruncateUtf8(pResult->pw_name, 511);
    const char* user = std::getenv("USER");
    return user != nullptr ? vexa::TruncateUtf8(user, 511) : std::string();
}

std::string CxAppLog::FormatLine(int32_t event) const
{
    const std::string now = vexa::CurrentClock().Now().Format(kLogDateFormat);
    // Fields are data: a tab or line break in a name must not split the line.
    std::string line = now;
    // Column order is time, m_strSecond, user, patient, date, then the event text, e.g.
    // "...<tab>Open interview: why" when a detail is set.
    for (const std::string& field : {m_strSecond, GetUserName(), m_strPatient, m_strDate})
        line += '\t' + vexa::TabSeparatedField(field);
    line += '\t' + EventText(event);
    if (!m_strDetail.empty())
        line += ": " + vexa::TabSeparatedField(m_strDetail);
    return line;
}

bool CxAppLog::Write(int32_t event) const
{
    if (m_strFileName.empty())
        return false;
    // Each line ends with CR LF.
    const std::string line = FormatLine(event) + "\r\n";
    const int fd = ::open(m_strFileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;  // waiting does not make a missing folder appear
    // The turn is taken only after a successful open and is released before the close. A turn not
    // granted within kWaitMilliseconds leaves bOk false, and the line is dropped.
    CxLogFileLock turn(m_strFileName);
    bool bOk = false;
    if (turn.Acquire(fd, std::chrono::milliseconds(kWaitMilliseconds))) {
        // The whole line or nothing: a failed write is cut back off.
        bOk = vexa::TryAppendWhole(fd, line);
        turn.Release();
    }
    ::close(fd);
    return bOk;
}
