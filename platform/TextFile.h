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
// disk and renames it over `path`. On failure the temporary file is removed,
// the old file is untouched, and CFileException is thrown.
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);
// The same, reporting failure through the result and errno-style code.
[[nodiscard]] bool TryWriteFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                                         int* errorCode = nullptr);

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
