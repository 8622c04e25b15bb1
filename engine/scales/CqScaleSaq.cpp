// Built without contracted multiply-adds: the same digits in every build.
#include "scales/CqScaleSaq.h"

void CqScaleSaq::ComputeScore()
{
    const int32_t nHighest = GetHighestPosition();
    const float fMean = nHighest == 0 ? 0.0f : static_cast<float>(Sum()) / static_cast<float>(nHighest);
    PublishFloatScore(fMean);
    SetForcedBand(-1);
}
