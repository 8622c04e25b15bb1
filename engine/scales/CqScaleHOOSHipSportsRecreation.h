#pragma once
// HOOS hip sport and recreation: items 1 to 4, scored 100 - S x 100 / 16 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleHOOSHipSportsRecreation : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHOOSHipSportsRecreation, CqScaledItemScale)
public:
    CqScaleHOOSHipSportsRecreation()
        : CqScaledItemScale("1.5.275.1.4", 1, 4, {.lBase = 100, .lFactor = -100, .lDivisor = 16})
    {
    }
};
