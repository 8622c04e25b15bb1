/*
 * Creates, compares, formats, parses and byte-converts GUIDs. NewGuid takes 16 random bytes, reads
 * them with GuidFromBytes and stamps in the version and variant bits. Text uses the big-endian
 * digit order of the printed form. GuidToBytes and GuidFromBytes use little-endian integer fields,
 * so the two orders differ in the first eight bytes.
 */
#include "platform/Guid.h"

#include "platform/StringUtil.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <sys/random.h>

bool GUID::operator==(const GUID& other) const
{
    return Data1 == other.Data1 && Data2 == other.Data2 && Data3 == other.Data3 &&
           std::memcmp(Data4, other.Data4, sizeof Data4) == 0;
}

namespace vexa {

namespace {

// Loops because getrandom may return fewer bytes than asked, and it is retried on EINTR. Any other
// error ends the loop, and std::random_device fills the rest, one byte per call from the low eight
// bits.
void FillRandom(uint8_t* bytes, size_t count)
{
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::getrandom(bytes + done, count - done, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (done < count) {
        std::random_device device;
        for (; done < count; ++done)
            bytes[done] = static_cast<uint8_t>(device());
    }
}

}  // namespace

GUID NewGuid()
{
    uint8_t bytes[16];
    FillRandom(bytes, sizeof bytes);
    GUID guid = GuidFromBytes(bytes);
    // Keeps the low 12 bits and sets the version nibble to 4, so 0xABCD becomes 0x4BCD. The next
    // line sets the top two bits of Data4[0] to binary 10, so 0xFF becomes 0xBF.
    guid.Data3 = static_cast<uint16_t>((guid.Data3 & 0x0FFF) | 0x4000);
    guid.Data4[0] = static_cast<uint8_t>((guid.Data4[0] & 0x3F) | 0x80);
    return guid;
}

bool IsNullGuid(const GUID& guid)
{
    return guid == GUID{};
}

std::string GuidToStringNoBraces(const GUID& guid)
{
    return Format("%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
                  guid.Data4[7]);
}

std::string GuidToString(const GUID& guid)
{
    return "{" + GuidToStringNoBraces(guid) + "}";
}

bool ParseGuid(std::string_view text, GUID& out)
{
    // Cleared first so every false return leaves a zero GUID.
    out = GUID{};
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}')
            return false;
        text = text.substr(1, 36);
    }
    if (text.size() != 36)
        return false;
    // Hex digits in big-endian text order; the first three groups are the
    // integer fields, the last two the byte array.
    uint8_t value[16];
    size_t k = 0;
    // Dash positions 8, 13, 18 and 23 are checked and skipped, and each other pair of hex digits
    // fills the next byte, giving exactly 16 bytes.
    for (size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return false;
            ++i;
            continue;
        }
        int hi = HexDigitValue(text[i]);
        int lo = HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        value[k++] = static_cast<uint8_t>(hi * 16 + lo);
        i += 2;
    }
    GUID guid;
    // Most significant byte first, as printed: "6B29FC40-CA47-..." gives Data1 0x6B29FC40 and
    // Data2 0xCA47.
    guid.Data1 = (uint32_t{value[0]} << 24) | (uint32_t{value[1]} << 16) | (uint32_t{value[2]} << 8) | value[3];
    guid.Data2 = static_cast<uint16_t>((value[4] << 8) | value[5]);
    guid.Data3 = static_cast<uint16_t>((value[6] << 8) | value[7]);
    std::memcpy(guid.Data4, value + 8, 8);
    out = guid;
    return true;
}

std::array<uint8_t, 16> GuidToBytes(const GUID& guid)
{
    std::array<uint8_t, 16> b{};
    // Least significant byte first, so Data1 0x6B29FC40 is stored as 40 FC 29 6B, while Data4 is
    // copied as it stands. GuidFromBytes is the exact inverse.
    b[0] = static_cast<uint8_t>(guid.Data1);
    b[1] = static_cast<uint8_t>(guid.Data1 >> 8);
    b[2] = static_cast<uint8_t>(guid.Data1 >> 16);
    b[3] = static_cast<uint8_t>(guid.Data1 >> 24);
    b[4] = static_cast<uint8_t>(guid.Data2);
    b[5] = static_cast<uint8_t>(guid.Data2 >> 8);
    b[6] = static_cast<uint8_t>(guid.Data3);
    b[7] = static_cast<uint8_t>(guid.Data3 >> 8);
    std::memcpy(b.data() + 8, guid.Data4, 8);
    return b;
}

GUID GuidFromBytes(const uint8_t* b)
{
    GUID guid;
    // A null pointer gives the zero GUID.
    if (!b)
        return guid;
    guid.Data1 = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    guid.Data2 = static_cast<uint16_t>(b[4] | (b[5] << 8));
    guid.Data3 = static_cast<uint16_t>(b[6] | (b[7] << 8));
    std::memcpy(guid.Data4, b + 8, 8);
    return guid;
}

}  // namespace vexa
