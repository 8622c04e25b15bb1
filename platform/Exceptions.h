#pragma once
// Exceptions of the file and archive layer. Cause numbers are those of the
// class library the stored formats come from; the engine turns them into
// status codes at its boundaries.
#include <cstdint>
#include <exception>
#include <string>

class CException : public std::exception {
public:
    virtual ~CException();
    const char* what() const noexcept override;

protected:
    CException() = default;
    std::string m_strWhat;  // filled by the derived constructors
};

class CArchiveException : public CException {
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,   // write attempted on a loading archive
        endOfFile = 3,  // also: a length or count larger than the data left
        writeOnly = 4,  // read attempted on a storing archive
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 8
    };

    explicit CArchiveException(int cause = none, std::string fileName = {});

    // "end of file" and so on; "unknown" outside the table.
    static const char* CauseName(int cause);

    int m_cause;
    std::string m_strFileName;
};

class CFileException : public CException {
public:
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14
    };

    CFileException(int cause = none, int32_t lOsError = -1, std::string fileName = {});

    static const char* CauseName(int cause);

    // errno -> cause; 0 -> none, anything unlisted -> genericException.
    static int OsErrorToException(int errnoValue);
    [[noreturn]] static void ThrowOsError(int errnoValue, const std::string& fileName);

    int m_cause;
    int32_t m_lOsError;  // the errno value, -1 when there is none
    std::string m_strFileName;
};
