#pragma once
// KOOS knee sport and recreation: items 1 to 5, scored 100 - S x 100 / 20 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleKoosSports : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleKoosSports, CqScaledItemScale)
public:
    CqScaleKoosSports() : CqScaledItemScale("1.5.310.1.4", 1, 5, {.lBase = 100, .lFactor = -100, .lDivisor = 20}) {}
};
