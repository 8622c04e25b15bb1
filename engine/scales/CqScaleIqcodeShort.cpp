// Built without contracted multiply-adds: the same digits in every build.
#include "scales/CqScaleIqcodeShort.h"

void CqScaleIqcodeShort::ComputeScore()
{
    float fSum = 0.0f;
    for (uint32_t v : m_arrItemValues)
        fSum += static_cast<float>(v);
    PublishFloatScore(fSum * 0.0625f);
}
