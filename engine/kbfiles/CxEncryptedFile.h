#pragma once
// A file whose bytes are scrambled by their position: the byte at file
// position p is XORed with entry p mod 26 of one fixed table. Reading and
// writing are the same operation, so a block may be read or written at any
// offset. The knowledge-base file and the screening files use it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/CFile.h"

class CxEncryptedFile : public CFile {
public:
    static constexpr size_t kTableSize = 26;

    CxEncryptedFile() = default;
    ~CxEncryptedFile() override = default;

    size_t Read(void* buf, size_t count) override;
    void Write(const void* buf, size_t count) override;

    // Scrambles a block in memory as if it began at file position 0.
    static void ScrambleBuffer(void* buf, size_t count);
    // Scrambles a block as if it began at file position nPosition.
    static void ScrambleAt(void* buf, size_t count, uint64_t nPosition);

    static const std::array<uint8_t, kTableSize>& GetTable();
};
