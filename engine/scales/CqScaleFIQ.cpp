// The FIQ scores accumulate in single precision with the steps in a fixed
// order (the library is built without contracted multiply-adds), so the
// rounding, and with it the score, is the same in every build.
#include "scales/CqScaleFIQ.h"

void CqScaleFIQ::ComputeScore()
{
    float fAccumulator = 0.0f;
    const int32_t nHighest = GetHighestPosition();
    for (int32_t n = 1; n <= nHighest; ++n) {
        const float v = static_cast<float>(m_arrItemValues[static_cast<size_t>(n)]);
        if (n <= 11) {
            fAccumulator =
                static_cast<float>(static_cast<double>(v) * 0.30303030303030304 + static_cast<double>(fAccumulator));
        } else if (n <= 13) {
            const float fWeighted = v * 1.428571f;
            fAccumulator += fWeighted;
        } else {
            fAccumulator += v;
        }
    }
    PublishScore(ScaleRoundHalfUp(fAccumulator));
}
