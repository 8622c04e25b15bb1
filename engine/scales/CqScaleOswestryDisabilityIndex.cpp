/*
 * Scores the answered sections' sum as a share of their maximum, truncated. For example, two
 * sections answered 2 and 3 give 500 / 10 = 50.
 */
#include "scales/CqScaleOswestryDisabilityIndex.h"

void CqScaleOswestryDisabilityIndex::ComputeScore()
{
    int64_t lSum = 0;
    int64_t nAnswered = 0;
    for (int32_t n = 1; n <= GetHighestPosition(); ++n)
        if (const int32_t v = ItemAt(n); v >= 0) {
            lSum += v;
            ++nAnswered;
        }
    PublishScore(nAnswered == 0 ? 0 : ScaleWrap32(lSum * 100 / (5 * nAnswered)));
}
