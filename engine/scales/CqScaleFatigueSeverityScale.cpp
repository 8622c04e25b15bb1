// Built without contracted multiply-adds: the same digits in every build.
#include "scales/CqScaleFatigueSeverityScale.h"

void CqScaleFatigueSeverityScale::ComputeScore()
{
    float fSum = 0.0f;
    for (uint32_t v : m_arrItemValues)
        fSum += static_cast<float>(v);
    PublishFloatScore(fSum / 9.0f);
}
