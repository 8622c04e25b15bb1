/*
 * Reads and writes file bytes XORed with a fixed 26-entry table indexed by each byte's file
 * position, so the same routine both scrambles and unscrambles. Read and Write take the file
 * position before calling CFile and pass it to ScrambleAt, which lets blocks start at any offset.
 */
#include "kbfiles/CxEncryptedFile.h"

#include <vector>

namespace {

// Any 26 values serve; these avoid 0 so no byte passes through unchanged,
// and a file written with another table cannot be read back.
constexpr std::array<uint8_t, CxEncryptedFile::kTableSize> kTable = {
    0x5A, 0xC3, 0x17, 0x8E, 0x61, 0xB4, 0x2D, 0xF9, 0x46, 0x9B, 0x0E, 0xD2, 0x73,
    0xA8, 0x3F, 0xE5, 0x1C, 0x87, 0x54, 0xCB, 0x29, 0x96, 0x6D, 0xB0, 0x0B, 0xFE,
};

}  // namespace

const std::array<uint8_t, CxEncryptedFile::kTableSize>& CxEncryptedFile::GetTable()
{
    return kTable;
}

void CxEncryptedFile::ScrambleAt(void* buf, size_t count, uint64_t nPosition)
{
    auto* p = static_cast<uint8_t*>(buf);
    // Starts the table index at the block's file position, so position 30 uses entry 4; the index
    // then wraps from 25 back to 0.
    size_t k = static_cast<size_t>(nPosition % kTableSize);
    for (size_t i = 0; i < count; ++i) {
        p[i] ^= kTable[k];
        if (++k == kTableSize)
            k = 0;
    }
}

void CxEncryptedFile::ScrambleBuffer(void* buf, size_t count)
{
    ScrambleAt(buf, count, 0);
}

size_t CxEncryptedFile::Read(void* buf, size_t count)
{
    if (count == 0)
        return 0;
    // Taken before CFile::Read, which moves the position past the bytes it reads.
    const uint64_t nPosition = GetPosition();
    const size_t nRead = CFile::Read(buf, count);
    // Only the bytes actually read are unscrambled, so a short read near the end of the file stays
    // correct.
    ScrambleAt(buf, nRead, nPosition);
    return nRead;
}

void CxEncryptedFile::Write(const void* buf, size_t count)
{
    if (count == 0)
        return;
    const uint64_t nPosition = GetPosition();
    const auto* p = static_cast<const uint8_t*>(buf);
    // Scrambles a copy because the caller's buffer is const and must keep its plain bytes.
    std::vector<uint8_t> copy(p, p + count);
    ScrambleAt(copy.data(), copy.size(), nPosition);
    CFile::Write(copy.data(), copy.size());
}
