#pragma once
// A copy of the engine's opaque screening data block. The station never
// looks inside it; it stores it in screening files and hands it back.
#include <cstdint>
#include <vector>

#include "platform/CObject.h"

struct QScreeningDataInfo;

class CxScreeningData : public CObject {
    DECLARE_SERIAL(CxScreeningData)
public:
    static constexpr uint32_t kVersion = 1;
    CxScreeningData() = default;
    CxScreeningData(const CxScreeningData&) = default;
    CxScreeningData& operator=(const CxScreeningData&) = default;

    void SetBytes(const uint8_t* p, uint32_t count);
    void Free()
    {
        m_bytes.clear();
        m_bytes.shrink_to_fit();
    }
    const uint8_t* GetBytes() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    uint32_t GetCount() const { return static_cast<uint32_t>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }
    // Describes the held bytes to the engine (the holder keeps them).
    void FillInfo(QScreeningDataInfo* pInfo) const;
    // A count larger than the bytes left in the archive is refused before
    // anything is allocated; the holder then keeps its bytes.
    void Serialize(CArchive& ar) override;

private:
    std::vector<uint8_t> m_bytes;
};
