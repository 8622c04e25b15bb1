/*
 * Finds the messages that let a patient log in and files a used message away. The search lists the
 * folder, cheaply screens each file's raw bytes for the date of birth and last name, and parses
 * only files that pass. It then keeps ADT^A04 messages. The errors of the last search live in a
 * mutable member reset by each search. Filing writes a processed copy first. Then, under an flock
 * on a dot-file in the folder, it rereads the registration file and rewrites or deletes it.
 */
#include "station/admin/CxHL7FileManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "station/admin/CxHL7File.h"
#include "station/app/CxFileWrite.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRegistrationLockName[] = ".registration.lock";
// Registration files are small; a larger one is not read whole.
constexpr uint64_t kMaxRegistrationFileBytes = 64ull * 1024 * 1024;

// True only when every byte was written and the data reached the disk; the caller deletes the new
// file otherwise.
bool WriteAllAndSync(int fd, const std::string& text)
{
    return station::WriteAllToFd(fd, text) && ::fsync(fd) == 0;
}

// ASCII case-insensitive search; names with other bytes are not filtered.
bool BytesHoldName(const std::string& bytes, const std::string& name)
{
    // An empty or non-ASCII name cannot be screened by the byte search, so the file is let through
    // to the full parse rather than wrongly skipped. Example: "o'brien" is found in bytes holding
    // "O'BRIEN".
    if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; }))
        return true;
    auto it = std::search(bytes.begin(), bytes.end(), name.begin(), name.end(),
                          [](char a, char b) { return vexa::ToUpperAscii(a) == vexa::ToUpperAscii(b); });
    return it != bytes.end();
}

// The folder's lock, held for the life of the object.
class CxRegistrationLock {
public:
    explicit CxRegistrationLock(const std::string& folder)
    {
        // The lock file starts with a dot, so ListFiles never offers it as a registration file.
        m_fd = ::open((fs::path(folder) / kRegistrationLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // LOCK_EX blocks until no other holder remains; closing the descriptor in the destructor
        // releases the lock.
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~CxRegistrationLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CxRegistrationLock(const CxRegistrationLock&) = delete;
    CxRegistrationLock& operator=(const CxRegistrationLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace

void CxHL7FileManager::ListFiles(std::vector<std::string>& out) const
{
    out.clear();
    std::error_code ec;
    // Any error opening or advancing the listing ends it quietly with the files found so far.
    fs::directory_iterator it(m_strFolder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        // A file whose type cannot be read counts as not a plain file.
        if (name.empty() || name[0] == '.' || !it->is_regular_file(typeEc))
            continue;
        out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
}

bool CxHL7FileManager::FindPatientMessages(const std::string& lastName, const COleDateTime& dob,
                                           std::vector<CxHL7Message>& out) const
{
    out.clear();
    std::vector<std::string> files;
    ListFiles(files);
    const CxHL7DateParts parts(dob);
    // Example: a birth date with year 1970, month 3 and day 5 gives "19700305". An invalid date
    // gives empty text, which disables the date screen below.
    const std::string dobText =
        parts.nYear < 0 ? std::string() : vexa::Format("%04d%02d%02d", parts.nYear, parts.nMonth, parts.nDay);
    m_arrReadErrors.clear();
    for (const std::string& path : files) {
        std::string bytes;
        try {
            bytes = vexa::ReadFileBytes(path, kMaxRegistrationFileBytes);
        } catch (const CFileException& e) {
            // One unreadable file never stops the search through the others.
            const std::string text = "The registration file " + path + " could not be read (" +
                                     std::strerror(e.m_lOsError > 0 ? e.m_lOsError : EIO) + "); it was skipped.";
            std::fprintf(stderr, "%s\n", text.c_str());
            m_arrReadErrors.push_back(text);
            continue;
        }
        // A file is parsed only when both screens pass; each is a byte search over the whole file,
        // far cheaper than parsing.
        if ((!dobText.empty() && bytes.find(dobText) == std::string::npos) || !BytesHoldName(bytes, lastName))
            continue;
        CxHL7File file;
        std::vector<CxHL7Message> found;
        if (!file.Parse(path, bytes) || !file.FindMessages(lastName, dob, found))
            continue;
        // MSH.9.1 and MSH.9.2 are the components of the message type, compared without regard to
        // letter case.
        for (const CxHL7Message& message : found)
            if (vexa::EqualsNoCase(message.GetField("MSH.9.1"), "ADT") &&
                vexa::EqualsNoCase(message.GetField("MSH.9.2"), "A04"))
                out.push_back(message);
    }
    return !out.empty();
}

bool CxHL7FileManager::ReplaceFile(const std::string& path, const std::string& text)
{
    return vexa::TryWriteFileReplacing(path, text);
}

std::string CxHL7FileManager::WriteUnique(const std::string& folder, const std::string& stem, const std::string& ext,
                                          const std::string& text)
{
    // At most 10000 names are tried: the bare stem, then "-1" up to "-9999".
    for (int nClash = 0; nClash < 10000; ++nClash) {
        const std::string name = nClash == 0 ? stem + ext : stem + "-" + std::to_string(nClash) + ext;
        const std::string path = (fs::path(folder) / name).string();
        // O_EXCL makes creation fail on an existing name, so no file, processed or not, is ever
        // overwritten.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only a name clash moves on to the next suffix; any other open error gives up at
            // once.
            if (errno == EEXIST)
                continue;
            return std::string();
        }
        const bool bWritten = WriteAllAndSync(fd, text);
        // A partly written file is unlinked so that no truncated copy is left in processed.
        if (::close(fd) != 0 || !bWritten) {
            ::unlink(path.c_str());
            return std::string();
        }
        vexa::SyncParentFolder(path);
        return path;
    }
    return std::string();
}

CxHL7FileManager::MoveResult CxHL7FileManager::MoveToProcessed(const CxHL7Message& message)
{
    return MoveToProcessed(message, vexa::CurrentClock());
}

CxHL7FileManager::MoveResult CxHL7FileManager::MoveToProcessed(const CxHL7Message& message, const vexa::Clock& clock)
{
    if (message.IsEmpty() || message.GetFilePath().empty())
        return moveNothing;
    const fs::path source(message.GetFilePath());
    // A bare file name has no parent, so the current folder is used.
    const std::string folder = source.parent_path().empty() ? std::string(".") : source.parent_path().string();
    const std::string processed = (fs::path(folder) / "processed").string();
    std::error_code ec;
    // A creation error is not checked here; WriteUnique then fails and the result is
    // moveCopyFailed.
    fs::create_directories(processed, ec);

    int32_t nMillisecond = 0;
    const COleDateTime now = clock.NowWithMillisecond(nMillisecond);
    // The stem is the time to the second plus four digits of milliseconds, for example
    // "...030405-0007" for 03:04:05 and 7 ms.
    const std::string stem = vexa::Format("%04d%02d%02d%02d%02d%02d-%04d", now.GetYear(), now.GetMonth(), now.GetDay(),
                                          now.GetHour(), now.GetMinute(), now.GetSecond(), nMillisecond);
    // The copy is written before the lock is taken, in the same format as a registration file, so
    // a failed copy never touches the registration.
    if (WriteUnique(processed, stem, ".hl7", message.ToText() + "\r\r").empty())
        return moveCopyFailed;

    // From here to return the lock is held; its destructor releases it on every path out.
    CxRegistrationLock lock(folder);
    if (!lock.IsHeld())
        return moveRemoveFailed;
    CxHL7File file;
    if (!file.Read(source.string())) {
        // Gone already (filed away by another station): nothing to remove.
        return fs::exists(source, ec) ? moveRemoveFailed : moveDone;
    }
    // A message no longer in the file was filed away elsewhere, which counts as done.
    if (!file.RemoveMessage(message))
        return moveDone;
    // A file left with no message is deleted rather than rewritten empty.
    if (file.GetMessages().empty())
        return fs::remove(source, ec) ? moveDone : moveRemoveFailed;
    return ReplaceFile(source.string(), file.ToText()) ? moveDone : moveRemoveFailed;
}
