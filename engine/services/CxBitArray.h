#pragma once
// A growable set of non-negative integers held as bits, least significant
// bit first in each byte.
#include <cstdint>
#include <vector>

#include "platform/CObject.h"

class CxBitArray : public CObject {
    DECLARE_SERIAL(CxBitArray)
public:
    static constexpr uint32_t kVersion = 1;

    CxBitArray() = default;
    CxBitArray(const CxBitArray& other) = default;
    CxBitArray& operator=(const CxBitArray& other) = default;
    ~CxBitArray() override = default;

    // Eight bits per byte held, capped at the largest index plus one: the
    // spare byte after bit INT32_MAX would not fit the count.
    int32_t GetSize() const
    {
        const int64_t nBits = static_cast<int64_t>(m_bytes.size()) * 8;
        return nBits > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nBits);
    }
    // False outside the array.
    bool GetAt(int32_t nBit) const;
    // Nothing outside the array.
    void SetAt(int32_t nBit, bool bValue);
    // Grows to nBit + 1 bits first when needed; nothing for a negative bit.
    void SetAtGrow(int32_t nBit, bool bValue);
    // n bits take n / 8 + 1 bytes (none for 0); new bytes are 0.
    void SetSize(int32_t nBits);
    int32_t GetByteCount() const { return static_cast<int32_t>(m_bytes.size()); }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    // Indexes of the set bits, ascending.
    std::vector<int32_t> GetSetBits() const;

    // Version 1 only; any other stored version fails the read.
    void Serialize(CArchive& ar) override;

private:
    std::vector<uint8_t> m_bytes;
};
