#pragma once
// HOOS hip pain: items 1 to 10, scored 100 - S x 100 / 40 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleHOOSHipPain : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHOOSHipPain, CqScaledItemScale)
public:
    CqScaleHOOSHipPain() : CqScaledItemScale("1.5.275.1.1", 1, 10, {.lBase = 100, .lFactor = -100, .lDivisor = 40}) {}
};
