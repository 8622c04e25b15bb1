#pragma once
// One globally unique identifier, 16 bytes in the Windows layout (a 32-bit,
// two 16-bit and eight 8-bit fields, little-endian).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CqGUID : public CObject {
    DECLARE_SERIAL(CqGUID)
public:
    static constexpr uint32_t kSchema = 1;

    CqGUID();
    CqGUID(const CqGUID& other);
    // Every caller passes true: a new identifier from the generator.
    explicit CqGUID(bool bCreate);
    ~CqGUID() override;

    CqGUID& operator=(const CqGUID& other);
    bool operator==(const CqGUID& other) const;
    bool operator!=(const CqGUID& other) const { return !(*this == other); }

    void Create();
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
    std::string GetString() const;
    std::string GetStringNoBraces() const;

    // Grows a shorter array to 16 bytes; bytes beyond 16 are kept.
    void ToByteArray(std::vector<uint8_t>& bytes) const;
    // The zero GUID unless the array holds exactly 16 bytes.
    void FromByteArray(const std::vector<uint8_t>& bytes);

    const std::array<uint8_t, 16>& GetBytes() const { return m_bytes; }

    void Serialize(CArchive& ar) override;

private:
    std::array<uint8_t, 16> m_bytes{};
};
