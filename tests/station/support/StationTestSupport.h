#pragma once
// Helpers shared by the station's tests: a temporary program folder with
// its options file, little-endian byte builders for archive fixtures, and a
// scope that installs the scripted engine as the station's engine.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeVexaEngine.h"

namespace station_test {

// A fresh folder standing for the program folder; CVL and CVL.INI live in it.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path Ini() const { return m_path / "CVL.INI"; }
    std::string ReadIni() const;
    void WriteIni(const std::string& text) const;

private:
    std::filesystem::path m_path;
};

// Installs an engine as the station's engine for the life of the scope.
class ScopedStationEngine {
public:
    explicit ScopedStationEngine(IxVexaEngine& engine);
    ~ScopedStationEngine();
    ScopedStationEngine(const ScopedStationEngine&) = delete;
    ScopedStationEngine& operator=(const ScopedStationEngine&) = delete;

private:
    IxVexaEngine* m_previous;
};

// Archive bytes written by hand from the format rules.
class Bytes {
public:
    Bytes& U32(uint32_t v);
    Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Bytes& U16(uint16_t v);
    Bytes& U8(uint8_t v);
    Bytes& F64(double v);
    // 8-bit string with its one-byte length (shorter than 255 bytes).
    Bytes& Str(const std::string& s);
    Bytes& Raw(const std::vector<uint8_t>& v);
    const std::vector<uint8_t>& Get() const { return m_bytes; }
    std::string AsString() const { return std::string(m_bytes.begin(), m_bytes.end()); }

private:
    std::vector<uint8_t> m_bytes;
};

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace station_test

#include "platform/CArchive.h"
#include "platform/CFile.h"

namespace station_test {

// The bytes a record's Serialize stores.
template <class T>
std::vector<uint8_t> Store(T& record)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
        ar.Close();
    }
    return file.Detach();
}

// Loads a record from bytes; the archive must be read to its end.
template <class T>
void Load(T& record, const std::vector<uint8_t>& bytes, bool bExpectEnd = true)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    record.Serialize(ar);
    if (bExpectEnd && ar.BytesRemaining() != 0)
        throw std::runtime_error("bytes left after the record");
    ar.Close();
}

}  // namespace station_test
