#pragma once
// Byte streams under the archive: a file on a POSIX descriptor and a file
// in memory. Failures throw CFileException with errno mapped onto the
// class library's causes; Open alone reports through its result.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Exceptions.h"

class CFile {
public:
    enum OpenFlags : uint32_t {
        modeRead = 0x0,
        modeWrite = 0x1,
        modeReadWrite = 0x2,
        modeCreate = 0x1000,  // create, truncating unless modeNoTruncate
        modeNoTruncate = 0x2000,
        typeBinary = 0x8000,  // always binary here; accepted for the callers' sake
        shareDenyNone = 0x40  // no sharing modes on POSIX; accepted and ignored
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile();
    // Opens at once; throws CFileException when that fails.
    CFile(const std::string& path, uint32_t flags);
    virtual ~CFile();  // closes, ignoring errors (call Close to see them)

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False on failure, with *pError filled when given. A directory is
    // refused with accessDenied.
    [[nodiscard]] virtual bool Open(const std::string& path, uint32_t flags, CFileException* pError = nullptr);

    // Bytes read, fewer than count only at the end. Throws on I/O errors.
    virtual size_t Read(void* buf, size_t count);
    // Writes all of it or throws (diskFull, hardIO, ...).
    virtual void Write(const void* buf, size_t count);
    // New position; a position before the start throws badSeek.
    virtual uint64_t Seek(int64_t off, SeekPosition from);
    uint64_t SeekToBegin() { return Seek(0, begin); }
    uint64_t SeekToEnd() { return Seek(0, end); }
    virtual uint64_t GetPosition() const;
    virtual uint64_t GetLength() const;
    virtual void SetLength(uint64_t length);
    virtual void Flush();
    virtual void Close();
    virtual bool IsOpen() const;

    const std::string& GetFilePath() const;

protected:
    [[noreturn]] void ThrowNotOpen() const;

    int m_fd = -1;
    std::string m_strFilePath;
};

// A file held in a byte vector; it is open from construction on and
// grows as it is written. Close keeps the bytes.
class CMemFile : public CFile {
public:
    CMemFile();
    explicit CMemFile(std::vector<uint8_t> bytes);
    ~CMemFile() override;

    // Refused: a memory file has no path.
    [[nodiscard]] bool Open(const std::string& path, uint32_t flags, CFileException* pError = nullptr) override;
    size_t Read(void* buf, size_t count) override;
    void Write(const void* buf, size_t count) override;
    uint64_t Seek(int64_t off, SeekPosition from) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    void SetLength(uint64_t length) override;
    void Flush() override;
    void Close() override;
    bool IsOpen() const override;

    const std::vector<uint8_t>& GetData() const;
    // Hands the bytes over and leaves the file empty at position 0.
    std::vector<uint8_t> Detach();

private:
    std::vector<uint8_t> m_data;
    uint64_t m_nPosition = 0;  // may lie past the end; a write there fills with zeros
};
