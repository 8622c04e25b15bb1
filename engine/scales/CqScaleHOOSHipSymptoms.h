#pragma once
// HOOS hip symptoms: items 1 to 5, scored 100 - S x 100 / 20 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleHOOSHipSymptoms : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHOOSHipSymptoms, CqScaledItemScale)
public:
    CqScaleHOOSHipSymptoms() : CqScaledItemScale("1.5.275.1.2", 1, 5, {.lBase = 100, .lFactor = -100, .lDivisor = 20})
    {
    }
};
