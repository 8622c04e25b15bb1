/*
 * Linear rescaling of an item sum, with each answer shifted as it is stored.
 */
#include "scales/CqScaledItemScale.h"

IMPLEMENT_DYNAMIC(CqScaledItemScale, CqItemScale)

int32_t CqScaledItemScale::StoredValue(int32_t, int32_t lValue) const
{
    return ScaleWrap32(int64_t{lValue} - m_scaling.lValueShift);
}

void CqScaledItemScale::ComputeScore()
{
    // SF-20 mental health with sum 15: (15 - 5) x 100 = 1000, then / 25 = 40.
    const int32_t lShifted = ScaleWrap32(int64_t{Sum()} - m_scaling.lOffset);
    const int32_t lProduct = ScaleWrap32(int64_t{lShifted} * m_scaling.lFactor);
    PublishScore(ScaleWrap32(int64_t{m_scaling.lBase} + ScaleDivide(lProduct, m_scaling.lDivisor)));
}
