#pragma once
// Start and end offsets of a placeholder found in a text.
#include <cstdint>

#include "platform/CObject.h"

class CqPosition : public CObject {
    DECLARE_SERIAL(CqPosition)
public:
    static constexpr uint32_t kSchema = 1;

    CqPosition() = default;
    CqPosition(const CqPosition& other) : CObject(), m_nStart(other.m_nStart), m_nEnd(other.m_nEnd) {}
    CqPosition& operator=(const CqPosition& other);

    int32_t GetStart() const { return m_nStart; }
    int32_t GetEnd() const { return m_nEnd; }
    void SetStart(int32_t nStart) { m_nStart = nStart; }
    void SetEnd(int32_t nEnd) { m_nEnd = nEnd; }

    // Only the schema word is stored; the offsets never are.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nStart = 0;  // first character of the found text
    int32_t m_nEnd = 0;    // just behind it
};
