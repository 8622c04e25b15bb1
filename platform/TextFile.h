#pragma once
// Text files with Windows line ends (CR LF), as the formats want them, and
// writes that replace a file without ever leaving it half written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vexa {

// "\n" -> "\r\n". A "\r\n" already present is kept as it is (not doubled).
std::string ToCrLf(std::string_view text);

// Writes the bytes to a temporary file in the same folder, flushes it to
// disk, renames it over `path` and syncs the folder (best effort: the new
// file is in place by then). A short write goes on with the remainder. On
// failure the temporary file is removed, the old file is untouched, and
// CFileException is thrown.
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);
// The same, reporting failure through the result and errno-style code. A
// file made new gets newFileMode less the umask; a replaced one keeps its
// mode.
[[nodiscard]] bool TryWriteFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                                         int* errorCode = nullptr, unsigned newFileMode = 0666);

// The longest file name, in bytes, that the file system of `folder` takes;
// a folder not made yet is answered by the nearest one above it that exists.
size_t MaxFileNameBytes(const std::filesystem::path& folder);
// A name beside `path` for a file of the writer's own: prefix, the file's
// name and suffix, the file's name cut (never inside a UTF-8 sequence) so
// that the whole fits the folder's name limit.
std::filesystem::path SiblingPath(const std::filesystem::path& path, std::string_view prefix, std::string_view suffix);

// Syncs the folder holding `path`, so a rename into it lasts; best effort.
void SyncParentFolder(const std::filesystem::path& path);

// Appends the bytes to the open file `fd` whole or not at all: a failed
// or partial write (or a failed sync) cuts the file back to its length
// before the call. The caller holds whatever lock the file needs. Without
// bSync the bytes are not flushed to disk (a trace).
bool TryAppendWhole(int fd, std::string_view bytes, int* errorCode = nullptr, bool bSync = true);
// Opens (creating) the file for appending and does the same.
bool TryAppendToFile(const std::filesystem::path& path, std::string_view bytes, int* errorCode = nullptr);

// Copies `source` over `destination` through WriteFileReplacing's steps.
bool TryCopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& destination,
                          int* errorCode = nullptr, uint64_t maxBytes = 256ull * 1024 * 1024);

// Reads a whole file. Throws CFileException when it cannot be opened or read,
// or when it is larger than maxBytes (outside files are never trusted to be
// small).
std::string ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes = 64ull * 1024 * 1024);

// Collects text and writes it with CR LF line ends, replacing the file, on
// Close(). Nothing reaches the disk when Close() is never called.
class TextFileWriter {
public:
    explicit TextFileWriter(std::filesystem::path path) : m_path(std::move(path)) {}

    void Write(std::string_view text) { m_text.append(text); }
    void WriteLine(std::string_view text)
    {
        m_text.append(text);
        m_text += '\n';
    }
    const std::string& Text() const { return m_text; }
    // Throws CFileException on failure.
    void Close();
    [[nodiscard]] bool TryClose(int* errorCode = nullptr);

private:
    std::filesystem::path m_path;
    std::string m_text;
};

}  // namespace vexa
