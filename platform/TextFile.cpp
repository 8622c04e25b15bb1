/*
 * Writes files so that a reader sees either the old content or the new. TryWriteFileReplacing
 * writes a uniquely named sibling (SiblingPath with TempSuffix), syncs it, renames it over the
 * target and syncs the folder. WriteFileReplacing, TryCopyFileReplacing and TextFileWriter all go
 * through it. Appends are all-or-nothing: the file size is recorded first and the file is
 * truncated back on failure. ReadFileBytes reads with a size cap.
 */
#include "platform/TextFile.h"

#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa {

std::string ToCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR is added only when the LF does not already follow one: "a\nb\r\nc" becomes
        // "a\r\nb\r\nc".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

namespace {

std::string TempSuffix()
{
    static std::atomic<uint32_t> counter{0};
    // The process id, a per-process random salt and a counter keep temporary names apart between
    // processes and between calls in one process. O_EXCL at open refuses any clash that remains.
    static const uint32_t salt = std::random_device{}();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, ".tmp-%d-%08x-%u", static_cast<int>(::getpid()), salt,
                  counter.fetch_add(1) + 1);
    return buffer;
}

bool WriteAll(int fd, std::string_view bytes, int& error)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop continues with the rest, and an
        // interrupted call is retried.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        // A write that accepts nothing would make the loop spin, so it is reported as a full disk.
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

size_t MaxFileNameBytes(const std::filesystem::path& folder)
{
    std::filesystem::path probe = folder.empty() ? std::filesystem::path(".") : folder;
    long limit = -1;
    for (;;) {
        errno = 0;
        limit = ::pathconf(probe.c_str(), _PC_NAME_MAX);
        // The walk climbs to the parent only while the folder does not exist. Any other error, a
        // positive answer or reaching the top ends it.
        if (limit > 0 || errno != ENOENT || !probe.has_relative_path())
            break;
        probe = probe.parent_path();
    }
    // No file system here takes more than NAME_MAX, whatever it answers.
    return limit > 0 && limit < NAME_MAX ? static_cast<size_t>(limit) : static_cast<size_t>(NAME_MAX);
}

std::filesystem::path SiblingPath(const std::filesystem::path& path, std::string_view prefix, std::string_view suffix)
{
    const std::string name = path.filename().string();
    const size_t limit = MaxFileNameBytes(path.parent_path());
    // E.g. with limit 255, prefix "." and a 30-byte suffix, the name keeps at most 224 bytes. Room
    // 0 drops the name entirely.
    const size_t room = limit > prefix.size() + suffix.size() ? limit - prefix.size() - suffix.size() : 0;
    std::filesystem::path sibling = path;
    sibling.replace_filename(std::string(prefix) + TruncateUtf8(name, room) + std::string(suffix));
    return sibling;
}

void SyncParentFolder(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

bool TryWriteFileReplacing(const std::filesystem::path& path, std::string_view bytes, int* errorCode,
                           unsigned newFileMode)
{
    int error = 0;
    auto failed = [&](int e) {
        if (errorCode)
            *errorCode = e;
        return false;
    };
    if (path.empty() || !path.has_filename())
        return failed(EINVAL);
    // The longest name the folder takes still gets a temporary name.
    const std::filesystem::path temp = SiblingPath(path, ".", TempSuffix());

    // Keep the permissions of the file being replaced; a new file gets the
    // mode asked for less the umask.
    mode_t mode = static_cast<mode_t>(newFileMode & 07777);
    struct stat st {};
    // A folder at the target fails with EISDIR before any temporary file is made.
    bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed) {
        if (S_ISDIR(st.st_mode))
            return failed(EISDIR);
        mode = st.st_mode & 07777;
    }
    // O_EXCL makes the open fail instead of reusing a file that already has the temporary name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return failed(errno);
    bool ok = WriteAll(fd, bytes, error);
    if (ok && existed)
        ::fchmod(fd, mode);  // the umask narrowed the mode at creation
    // The data must be on disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // A failing close can report a deferred write error, so it fails the write too. Only the first
    // error is kept.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    // rename swaps the target in one step within one file system, and the sibling name keeps the
    // temporary file in the target's folder.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failed(error);
    }
    // Make the rename itself durable; best effort: the new file is in
    // place already.
    SyncParentFolder(path);
    if (errorCode)
        *errorCode = 0;
    return true;
}

bool TryAppendWhole(int fd, std::string_view bytes, int* errorCode, bool bSync)
{
    int error = 0;
    struct stat st {};
    // The size before writing is the point a failed append is cut back to.
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (errorCode)
            *errorCode = fd < 0 ? EBADF : errno;
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    // EINVAL from fsync means the file cannot be synced, as with a pipe or special file, and is
    // not counted as a failure.
    if (ok && bSync && ::fsync(fd) != 0 && errno != EINVAL) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        // Nothing of a failed append stays behind, not even half a line.
        if (::ftruncate(fd, st.st_size) == 0)
            ::fsync(fd);
        if (errorCode)
            *errorCode = error;
        return false;
    }
    if (errorCode)
        *errorCode = 0;
    return true;
}

bool TryAppendToFile(const std::filesystem::path& path, std::string_view bytes, int* errorCode)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errorCode)
            *errorCode = errno;
        return false;
    }
    // TryAppendWhole sets errorCode on success and failure alike, and a close error afterwards
    // overrides it.
    bool ok = TryAppendWhole(fd, bytes, errorCode);
    if (::close(fd) != 0 && ok) {
        if (errorCode)
            *errorCode = errno;
        ok = false;
    }
    return ok;
}

bool TryCopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& destination, int* errorCode,
                          uint64_t maxBytes)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(source, maxBytes);
    } catch (const CFileException& e) {
        // Exceptions without a positive OS error are reported as EIO.
        if (errorCode)
            *errorCode = e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : EIO;
        return false;
    }
    return TryWriteFileReplacing(destination, bytes, errorCode);
}

void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes)
{
    int error = 0;
    if (!TryWriteFileReplacing(path, bytes, &error))
        CFileException::ThrowOsError(error, path.string());
}

std::string ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        CFileException::ThrowOsError(errno, path.string());
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        CFileException::ThrowOsError(e, path.string());
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        CFileException::ThrowOsError(EISDIR, path.string());
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int e = errno;
            ::close(fd);
            CFileException::ThrowOsError(e, path.string());
        }
        if (n == 0)
            break;
        // The check comes before appending, so more than maxBytes is never held, and a file of
        // exactly maxBytes is accepted.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            throw CFileException(CFileException::invalidFile, EFBIG, path.string());
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

void TextFileWriter::Close()
{
    // Line ends are converted only here, so Text() still shows plain LF text. m_text is not
    // cleared, so the writer's text stays available after closing.
    WriteFileReplacing(m_path, ToCrLf(m_text));
}

bool TextFileWriter::TryClose(int* errorCode)
{
    return TryWriteFileReplacing(m_path, ToCrLf(m_text), errorCode);
}

}  // namespace vexa
