/*
 * Implements two file types behind one interface: CFile wraps a POSIX descriptor, retries calls
 * interrupted by signals and turns OS errors into CFileException, while CMemFile keeps its bytes
 * in a growable vector with its own position. A CFile is open exactly while m_fd is non-negative;
 * Read, Write, Seek, GetPosition, GetLength, SetLength and Flush check that first and throw
 * invalidFile otherwise. CMemFile cannot be opened by path and always reports itself open; its
 * Close does nothing, and Detach hands the bytes out and leaves it empty at position zero.
 */
#include "platform/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

CFile::CFile() = default;

CFile::CFile(const std::string& path, uint32_t flags)
{
    CFileException error;
    if (!Open(path, flags, &error))
        throw error;
}

CFile::~CFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFile::Open(const std::string& path, uint32_t flags, CFileException* pError)
{
    // Fills pError only when one is given, so with a null pError a failed Open reports nothing
    // beyond its false result.
    auto fail = [&](int cause, int err) {
        if (pError != nullptr)
            *pError = CFileException(cause, err, path);
        return false;
    };
    if (m_fd >= 0)
        return fail(CFileException::genericException, -1);  // already open

    int oflags = O_CLOEXEC;
    // The low two bits of flags pick the access mode; any value other than the three known ones is
    // refused with EINVAL before the filesystem is touched.
    switch (flags & 0x3u) {
    case modeRead:
        oflags |= O_RDONLY;
        break;
    case modeWrite:
        oflags |= O_WRONLY;
        break;
    case modeReadWrite:
        oflags |= O_RDWR;
        break;
    default:
        return fail(CFileException::genericException, EINVAL);
    }
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        // Creating truncates an existing file unless modeNoTruncate is also given.
        if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    // An embedded NUL would make c_str() name a shorter path than the one passed, so such a path
    // is refused as badPath, as is an empty one.
    if (path.empty() || path.find('\0') != std::string::npos)
        return fail(CFileException::badPath, EINVAL);

    int fd;
    do {
        // New files get mode 0666, narrowed by the process umask.
        fd = ::open(path.c_str(), oflags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        int err = errno;
        return fail(CFileException::OsErrorToException(err), err);
    }
    // POSIX lets open() take a directory; a file object never stands for one.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // If fstat itself fails, st stays zeroed so S_ISDIR is false and fstat's errno is
        // reported; the descriptor is closed first so it does not leak and m_fd stays -1.
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return fail(CFileException::OsErrorToException(err), err);
    }
    m_fd = fd;
    m_strFilePath = path;
    return true;
}

void CFile::ThrowNotOpen() const
{
    throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
}

size_t CFile::Read(void* buf, size_t count)
{
    if (m_fd < 0)
        ThrowNotOpen();
    auto* p = static_cast<uint8_t*>(buf);
    size_t done = 0;
    while (done < count) {
        // Each call asks for at most 1 GiB (1 << 30 bytes); a 3 GiB request therefore takes at
        // least three read calls.
        size_t chunk = std::min<size_t>(count - done, 1u << 30);
        ssize_t n = ::read(m_fd, p + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowOsError(errno, m_strFilePath);
        }
        // A zero return is end of file: the loop stops with a short count, which is how callers
        // detect the end.
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void CFile::Write(const void* buf, size_t count)
{
    if (m_fd < 0)
        ThrowNotOpen();
    const auto* p = static_cast<const uint8_t*>(buf);
    size_t done = 0;
    while (done < count) {
        size_t chunk = std::min<size_t>(count - done, 1u << 30);
        ssize_t n = ::write(m_fd, p + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowOsError(errno, m_strFilePath);
        }
        if (n == 0)  // no progress and no error: the medium is full
            throw CFileException(CFileException::diskFull, ENOSPC, m_strFilePath);
        done += static_cast<size_t>(n);
    }
}

uint64_t CFile::Seek(int64_t off, SeekPosition from)
{
    if (m_fd < 0)
        ThrowNotOpen();
    // Any SeekPosition other than the three known ones maps to -1 and is rejected before lseek is
    // called.
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : from == end ? SEEK_END : -1;
    if (whence < 0)
        throw CFileException(CFileException::badSeek, EINVAL, m_strFilePath);
    off_t pos = ::lseek(m_fd, static_cast<off_t>(off), whence);
    if (pos < 0) {
        int err = errno;
        // A position before the start or past the largest offset is a bad seek.
        if (err == EINVAL || err == EOVERFLOW)
            throw CFileException(CFileException::badSeek, err, m_strFilePath);
        CFileException::ThrowOsError(err, m_strFilePath);
    }
    return static_cast<uint64_t>(pos);
}

uint64_t CFile::GetPosition() const
{
    if (m_fd < 0)
        ThrowNotOpen();
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        CFileException::ThrowOsError(errno, m_strFilePath);
    return static_cast<uint64_t>(pos);
}

uint64_t CFile::GetLength() const
{
    if (m_fd < 0)
        ThrowNotOpen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        CFileException::ThrowOsError(errno, m_strFilePath);
    if (!S_ISREG(st.st_mode))  // pipes and devices have no length
        throw CFileException(CFileException::invalidFile, ESPIPE, m_strFilePath);
    return static_cast<uint64_t>(st.st_size);
}

void CFile::SetLength(uint64_t length)
{
    if (m_fd < 0)
        ThrowNotOpen();
    // off_t is signed, so a larger length would turn negative in the cast; it is refused as
    // badSeek instead.
    if (length > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
        throw CFileException(CFileException::badSeek, EINVAL, m_strFilePath);
    int rc;
    do {
        rc = ::ftruncate(m_fd, static_cast<off_t>(length));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        CFileException::ThrowOsError(errno, m_strFilePath);
}

void CFile::Flush()
{
    if (m_fd < 0)
        ThrowNotOpen();
    // EINVAL and EROFS mean the descriptor does not support syncing, so Flush succeeds on such
    // files rather than throwing.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        CFileException::ThrowOsError(errno, m_strFilePath);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    int fd = m_fd;
    // m_fd is cleared before close, so even when close throws, the destructor never closes the
    // same number again.
    m_fd = -1;
    // After close fails the descriptor is gone anyway; retrying could close another.
    if (::close(fd) != 0 && errno != EINTR)
        CFileException::ThrowOsError(errno, m_strFilePath);
}

bool CFile::IsOpen() const
{
    return m_fd >= 0;
}

const std::string& CFile::GetFilePath() const
{
    return m_strFilePath;
}

// ---------------------------------------------------------------- CMemFile

CMemFile::CMemFile() = default;

CMemFile::CMemFile(std::vector<uint8_t> bytes) : m_data(std::move(bytes)) {}

CMemFile::~CMemFile() = default;

bool CMemFile::Open(const std::string& path, uint32_t, CFileException* pError)
{
    if (pError != nullptr)
        *pError = CFileException(CFileException::genericException, -1, path);
    return false;
}

size_t CMemFile::Read(void* buf, size_t count)
{
    // Reading at or past the end, which Seek permits, returns 0 just like end of file.
    if (m_nPosition >= m_data.size() || count == 0)
        return 0;
    size_t n = std::min<uint64_t>(count, m_data.size() - m_nPosition);
    std::memcpy(buf, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* buf, size_t count)
{
    if (count == 0)
        return;
    // Ordered so that m_nPosition + count cannot overflow: a position past max_size, or a count
    // that would pass it, is reported as diskFull.
    if (m_nPosition > m_data.max_size() || count > m_data.max_size() - m_nPosition)
        throw CFileException(CFileException::diskFull, ENOSPC);
    size_t endPos = static_cast<size_t>(m_nPosition) + count;
    try {
        // A write after seeking past the end grows the vector and resize zero-fills the gap;
        // position 10 on a 4-byte buffer writing 2 bytes gives 12 bytes, with bytes 4 to 9 zero.
        if (endPos > m_data.size())
            m_data.resize(endPos);
    } catch (const std::bad_alloc&) {
        throw CFileException(CFileException::diskFull, ENOMEM);
    }
    std::memcpy(m_data.data() + m_nPosition, buf, count);
    m_nPosition = endPos;
}

uint64_t CMemFile::Seek(int64_t off, SeekPosition from)
{
    int64_t base;
    switch (from) {
    case begin:
        base = 0;
        break;
    case current:
        base = static_cast<int64_t>(m_nPosition);
        break;
    case end:
        base = static_cast<int64_t>(m_data.size());
        break;
    default:
        throw CFileException(CFileException::badSeek, EINVAL);
    }
    int64_t pos;
    // Catches base + off wrapping and any negative result; a position past the end is allowed and
    // only takes effect on the next write.
    if (__builtin_add_overflow(base, off, &pos) || pos < 0)
        throw CFileException(CFileException::badSeek, EINVAL);
    m_nPosition = static_cast<uint64_t>(pos);
    return m_nPosition;
}

uint64_t CMemFile::GetPosition() const
{
    return m_nPosition;
}

uint64_t CMemFile::GetLength() const
{
    return m_data.size();
}

void CMemFile::SetLength(uint64_t length)
{
    if (length > m_data.max_size())
        throw CFileException(CFileException::diskFull, ENOSPC);
    try {
        // The position is left alone, so after shrinking below it reads return 0 and the next
        // write regrows the data with zeros.
        m_data.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        throw CFileException(CFileException::diskFull, ENOMEM);
    }
}

void CMemFile::Flush() {}

void CMemFile::Close() {}

bool CMemFile::IsOpen() const
{
    return true;
}

const std::vector<uint8_t>& CMemFile::GetData() const
{
    return m_data;
}

std::vector<uint8_t> CMemFile::Detach()
{
    std::vector<uint8_t> out = std::move(m_data);
    // A moved-from vector is valid but unspecified, so clear guarantees the file really is empty
    // afterwards.
    m_data.clear();
    m_nPosition = 0;
    return out;
}
