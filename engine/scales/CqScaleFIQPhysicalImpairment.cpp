// Single precision with the steps in a fixed order, as the FIQ total.
#include "scales/CqScaleFIQPhysicalImpairment.h"

#include <algorithm>

void CqScaleFIQPhysicalImpairment::ComputeScore()
{
    float fAccumulator = 0.0f;
    const int32_t nLast = std::min(GetHighestPosition(), 11);
    for (int32_t n = 1; n <= nLast; ++n) {
        const float v = static_cast<float>(m_arrItemValues[static_cast<size_t>(n)]);
        fAccumulator = static_cast<float>(static_cast<double>(v) / 11.0 + static_cast<double>(fAccumulator));
    }
    PublishScore(ScaleRoundHalfUp(fAccumulator));
}
