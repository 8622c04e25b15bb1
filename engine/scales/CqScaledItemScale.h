#pragma once
// Item scales whose score is a fixed linear rescaling of the item sum S:
// base + (S - offset) x factor / divisor, in 32-bit arithmetic with the
// multiplication first and a division that truncates toward zero. Means
// over a fixed item count, percentages of a fixed maximum and the
// normalised 0-to-100 subscales are all of this shape. A class may also
// store each answer shifted down (a value v stored as v - shift).
#include <cstdint>

#include "scales/CqItemScale.h"

struct CqItemScaling {
    int32_t lBase = 0;
    int32_t lOffset = 0;
    int32_t lFactor = 1;
    // Never 0 in a class's table; a zero divisor would score 0.
    int32_t lDivisor = 1;
    int32_t lValueShift = 0;
};

class CqScaledItemScale : public CqItemScale {
    DECLARE_DYNAMIC(CqScaledItemScale)
public:
    const CqItemScaling& GetScaling() const { return m_scaling; }

protected:
    CqScaledItemScale(const char* pszId, int32_t nFirstItem, int32_t nLastItem, const CqItemScaling& scaling)
        : CqItemScale(pszId, nFirstItem, nLastItem), m_scaling(scaling)
    {
    }

    int32_t StoredValue(int32_t nItem, int32_t lValue) const override;
    void ComputeScore() override;

private:
    CqItemScaling m_scaling;
};
