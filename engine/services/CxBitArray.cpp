/*
 * Keeps bits in a byte vector that grows only through SetSize or SetAtGrow. GetAt and SetAt treat
 * any bit past the last byte as outside the array. Serialize writes the version, the byte count
 * and the raw bytes.
 */
#include "services/CxBitArray.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CxBitArray, CObject, CxBitArray::kVersion)

bool CxBitArray::GetAt(int32_t nBit) const
{
    if (nBit < 0 || static_cast<size_t>(nBit / 8) >= m_bytes.size())
        return false;
    // Bit 10 lies in byte 10 / 8 = 1 under mask 1 << (10 % 8) = 4.
    return (m_bytes[static_cast<size_t>(nBit / 8)] & (1u << (nBit % 8))) != 0;
}

void CxBitArray::SetAt(int32_t nBit, bool bValue)
{
    if (nBit < 0 || static_cast<size_t>(nBit / 8) >= m_bytes.size())
        return;
    uint8_t& byte = m_bytes[static_cast<size_t>(nBit / 8)];
    const uint8_t mask = static_cast<uint8_t>(1u << (nBit % 8));
    byte = static_cast<uint8_t>(bValue ? (byte | mask) : (byte & ~mask));
}

void CxBitArray::SetAtGrow(int32_t nBit, bool bValue)
{
    if (nBit < 0)
        return;
    if (static_cast<size_t>(nBit / 8) >= m_bytes.size()) {
        // The largest bit index still fits: INT32_MAX / 8 + 1 bytes.
        SetSize(nBit == INT32_MAX ? nBit : nBit + 1);
    }
    SetAt(nBit, bValue);
}

void CxBitArray::SetSize(int32_t nBits)
{
    if (nBits < 0)
        return;
    // n bits take n / 8 + 1 bytes, so a multiple of 8 gets a spare byte.
    const size_t nBytes = nBits == 0 ? 0 : static_cast<size_t>(nBits / 8) + 1;
    if (nBytes == m_bytes.size())
        return;
    if (nBytes == 0) {
        m_bytes.clear();
        // Zero bits also release the capacity.
        m_bytes.shrink_to_fit();
        return;
    }
    m_bytes.resize(nBytes, 0);
}

std::vector<int32_t> CxBitArray::GetSetBits() const
{
    std::vector<int32_t> bits;
    for (size_t i = 0; i < m_bytes.size(); ++i)
        for (int b = 0; b < 8; ++b)
            if ((m_bytes[i] & (1u << b)) != 0)
                bits.push_back(static_cast<int32_t>(i * 8 + static_cast<size_t>(b)));
    return bits;
}

void CxBitArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<int32_t>(m_bytes.size());
        if (!m_bytes.empty())
            ar.Write(m_bytes.data(), m_bytes.size());
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    int32_t nBytes = 0;
    ar >> nBytes;
    // The count is checked against what the archive still holds before anything is allocated.
    if (nBytes < 0 || static_cast<uint64_t>(nBytes) > ar.BytesRemaining())
        ar.ThrowArchive(CArchiveException::endOfFile);
    std::vector<uint8_t> bytes(static_cast<size_t>(nBytes));
    if (nBytes > 0)
        ar.Read(bytes.data(), bytes.size());
    // Read into a temporary first, so a read that throws leaves the old bits in place.
    m_bytes.swap(bytes);
}
