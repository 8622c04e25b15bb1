#pragma once
// HOOS hip quality of life: items 1 to 4, scored 100 - S x 100 / 16 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleHOOSHipQOL : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHOOSHipQOL, CqScaledItemScale)
public:
    CqScaleHOOSHipQOL() : CqScaledItemScale("1.5.275.1.5", 1, 4, {.lBase = 100, .lFactor = -100, .lDivisor = 16}) {}
};
