/*
 * Gives each test a program folder of its own under the system temp directory, points the
 * station's program path at it, and clears that path and deletes the folder on destruction.
 * ScopedStationEngine installs an engine and puts the previous one back when it ends. Bytes
 * appends values in little-endian order for hand-built archives, and ReadFile and WriteFile move
 * whole files in binary mode.
 */
#include "StationTestSupport.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "station/app/CxOptions.h"
#include "station/app/CxPasswordHash.h"
#include "station/app/CxStationPaths.h"
#include "station/files/StationRegistration.h"

namespace station_test {

TempProgramFolder::TempProgramFolder()
{
    RegisterStationClasses();
    station::SetCheapPasswordHashing(true);
    std::random_device rd;
    // The process id plus a random number, for example "cvl-test-4242-3141592", keeps concurrent
    // test processes apart.
    m_path = std::filesystem::temp_directory_path() /
             ("cvl-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
    station::SetProgramFilePath(m_path / "CVL");
    CxOptions::SetIniFilePath({});
}

TempProgramFolder::~TempProgramFolder()
{
    // The error_code overload stops a failed removal from throwing out of the destructor.
    station::SetProgramFilePath({});
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string TempProgramFolder::ReadIni() const
{
    std::ifstream in(Ini(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempProgramFolder::WriteIni(const std::string& text) const
{
    std::ofstream out(Ini(), std::ios::binary | std::ios::trunc);
    out << text;
}

// SetStationEngine returns the engine it replaced, which is kept so the destructor can restore it.
ScopedStationEngine::ScopedStationEngine(IxVexaEngine& engine) : m_previous(SetStationEngine(&engine)) {}

ScopedStationEngine::~ScopedStationEngine()
{
    SetStationEngine(m_previous);
}

Bytes& Bytes::U32(uint32_t v)
{
    // Least significant byte first: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
}

Bytes& Bytes::U16(uint16_t v)
{
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
}

Bytes& Bytes::U8(uint8_t v)
{
    m_bytes.push_back(v);
    return *this;
}

Bytes& Bytes::F64(double v)
{
    uint64_t bits = 0;
    // Copies the raw IEEE bits, so 1.0 is written as 00 00 00 00 00 00 F0 3F.
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        m_bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
}

Bytes& Bytes::Str(const std::string& s)
{
    // One length byte, then the characters with no terminator: "abc" gives 03 61 62 63.
    m_bytes.push_back(static_cast<uint8_t>(s.size()));
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    return *this;
}

Bytes& Bytes::Raw(const std::vector<uint8_t>& v)
{
    m_bytes.insert(m_bytes.end(), v.begin(), v.end());
    return *this;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace station_test
