/*
 * Builds the messages of the file and archive exceptions and maps errno values to file causes.
 * Each derived constructor stores its cause, composes text with Describe from the cause name and
 * file name, and keeps it in m_strWhat, which what() hands out. ThrowOsError joins the errno
 * mapping to the constructor and keeps the raw errno in m_lOsError, so callers can still test for
 * exact values such as ENOENT.
 */
#include "platform/Exceptions.h"

#include <cerrno>
#include <utility>

namespace {

// Builds "kind: cause (file)" and leaves out the parenthesised part when the file name is empty,
// e.g. "file exception: disk full (a.ini)" or "archive exception: bad schema".
std::string Describe(const char* kind, const char* cause, const std::string& fileName)
{
    std::string s = kind;
    s += ": ";
    s += cause;
    if (!fileName.empty()) {
        s += " (";
        s += fileName;
        s += ')';
    }
    return s;
}

}  // namespace

CException::~CException() = default;

// The pointer stays valid only while this exception object lives and m_strWhat is not changed.
const char* CException::what() const noexcept
{
    return m_strWhat.c_str();
}

CArchiveException::CArchiveException(int cause, std::string fileName)
    : m_cause(cause), m_strFileName(std::move(fileName))
{
    m_strWhat = Describe("archive exception", CauseName(m_cause), m_strFileName);
}

const char* CArchiveException::CauseName(int cause)
{
    switch (cause) {
    case none:
        return "none";
    case genericException:
        return "generic error";
    case readOnly:
        return "write to an archive opened for loading";
    case endOfFile:
        return "end of file";
    case writeOnly:
        return "read from an archive opened for storing";
    case badIndex:
        return "bad index";
    case badClass:
        return "bad class";
    case badSchema:
        return "bad schema";
    case bufferFull:
        return "buffer full";
    default:
        return "unknown";
    }
}

CFileException::CFileException(int cause, int32_t lOsError, std::string fileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(std::move(fileName))
{
    m_strWhat = Describe("file exception", CauseName(m_cause), m_strFileName);
}

const char* CFileException::CauseName(int cause)
{
    switch (cause) {
    case none:
        return "none";
    case genericException:
        return "generic error";
    case fileNotFound:
        return "file not found";
    case badPath:
        return "bad path";
    case tooManyOpenFiles:
        return "too many open files";
    case accessDenied:
        return "access denied";
    case invalidFile:
        return "invalid file";
    case removeCurrentDir:
        return "cannot remove the current directory";
    case directoryFull:
        return "directory full";
    case badSeek:
        return "bad seek";
    case hardIO:
        return "hardware I/O error";
    case sharingViolation:
        return "sharing violation";
    case lockViolation:
        return "lock violation";
    case diskFull:
        return "disk full";
    case endOfFile:
        return "end of file";
    default:
        return "unknown";
    }
}

// Several errno values share one cause: ENOSPC, EDQUOT and EFBIG all become diskFull, and EEXIST
// becomes accessDenied. That loss is why the errno itself is kept beside the cause.
int CFileException::OsErrorToException(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EMLINK:
        return directoryFull;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOLCK:
    case EDEADLK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

// Never returns. The cause comes from OsErrorToException and the errno is stored unchanged, so
// EINTR, for one, throws genericException with m_lOsError set to EINTR.
void CFileException::ThrowOsError(int errnoValue, const std::string& fileName)
{
    throw CFileException(OsErrorToException(errnoValue), errnoValue, fileName);
}
