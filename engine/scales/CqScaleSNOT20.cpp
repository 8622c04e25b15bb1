// Built without contracted multiply-adds: the same digits in every build.
#include "scales/CqScaleSNOT20.h"

void CqScaleSNOT20::ComputeScore()
{
    const int32_t nHighest = GetHighestPosition();
    if (nHighest == 0) {
        PublishFloatScore(0.0f);
        return;
    }
    float fSum = 0.0f;
    for (int32_t n = 1; n <= nHighest; ++n)
        fSum += static_cast<float>(ItemAt(n));
    PublishFloatScore(fSum / static_cast<float>(nHighest));
}
