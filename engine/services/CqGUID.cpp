/*
 * Keeps a 16-byte identifier, makes new ones from the generator, prints it in the braced
 * hexadecimal form, copies it to and from byte vectors and writes it to archives as schema, count
 * and bytes.
 */
#include "services/CqGUID.h"

#include <cstring>

#include "platform/CArchive.h"
#include "platform/Guid.h"

IMPLEMENT_SERIAL(CqGUID, CObject, CqGUID::kSchema)

CqGUID::CqGUID() = default;

// Only the bytes are copied; the base is built fresh.
CqGUID::CqGUID(const CqGUID& other) : CObject(), m_bytes(other.m_bytes) {}

CqGUID::CqGUID(bool bCreate)
{
    if (bCreate)
        Create();
}

CqGUID::~CqGUID() = default;

CqGUID& CqGUID::operator=(const CqGUID& other)
{
    if (this != &other)
        m_bytes = other.m_bytes;
    return *this;
}

bool CqGUID::operator==(const CqGUID& other) const
{
    return m_bytes == other.m_bytes;
}

void CqGUID::Create()
{
    m_bytes.fill(0);
    m_bytes = vexa::GuidToBytes(vexa::NewGuid());
}

std::string CqGUID::GetString() const
{
    static const char kHex[] = "0123456789ABCDEF";
    // Data1, Data2 and Data3 are little-endian numbers; Data4 is written in
    // byte order.
    static const int kOrder[16] = {3, 2, 1, 0, -1, 5, 4, -1, 7, 6, -1, 8, 9, -1, 10, 11};
    std::string text = "{";
    // Each index is one byte printed as two hex digits and -1 is a hyphen: bytes 3 to 0 give the
    // first group, 5 and 4 the second, 7 and 6 the third, and 8 and 9 begin the fourth.
    for (int index : kOrder) {
        if (index < 0) {
            text += '-';
            continue;
        }
        text += kHex[m_bytes[static_cast<size_t>(index)] >> 4];
        text += kHex[m_bytes[static_cast<size_t>(index)] & 0x0F];
    }
    // Bytes 12 to 15 close the last group after 10 and 11, twelve digits in all.
    for (int index = 12; index < 16; ++index) {
        text += kHex[m_bytes[static_cast<size_t>(index)] >> 4];
        text += kHex[m_bytes[static_cast<size_t>(index)] & 0x0F];
    }
    text += '}';
    return text;
}

std::string CqGUID::GetStringNoBraces() const
{
    std::string text = GetString();
    // Drops the first and last characters, the two braces.
    return text.substr(1, text.size() - 2);
}

void CqGUID::ToByteArray(std::vector<uint8_t>& bytes) const
{
    if (bytes.size() < m_bytes.size())
        bytes.resize(m_bytes.size());
    std::memcpy(bytes.data(), m_bytes.data(), m_bytes.size());
}

void CqGUID::FromByteArray(const std::vector<uint8_t>& bytes)
{
    m_bytes.fill(0);
    if (bytes.size() == m_bytes.size())
        std::memcpy(m_bytes.data(), bytes.data(), m_bytes.size());
}

void CqGUID::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        ar.WriteCount(static_cast<uint32_t>(m_bytes.size()));
        ar.Write(m_bytes.data(), m_bytes.size());
        return;
    }
    uint32_t schema = 0;
    ar >> schema;
    // Another schema leaves the bytes as they were and reads nothing further.
    if (schema != kSchema)
        return;
    const uint32_t count = ar.ReadCount();
    // Only a count of exactly 16 loads the bytes.
    if (count == m_bytes.size()) {
        ar.Read(m_bytes.data(), m_bytes.size());
        return;
    }
    // Any other length gives the zero GUID; the bytes are consumed in small
    // pieces so a hostile count cannot make us allocate.
    m_bytes.fill(0);
    uint8_t buffer[256];
    for (uint32_t left = count; left > 0;) {
        const uint32_t piece = left < sizeof(buffer) ? left : static_cast<uint32_t>(sizeof(buffer));
        ar.Read(buffer, piece);
        left -= piece;
    }
}
