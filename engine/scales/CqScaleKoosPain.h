#pragma once
// KOOS knee pain: items 1 to 9, scored 100 - S x 100 / 36 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleKoosPain : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleKoosPain, CqScaledItemScale)
public:
    CqScaleKoosPain() : CqScaledItemScale("1.5.310.1.1", 1, 9, {.lBase = 100, .lFactor = -100, .lDivisor = 36}) {}
};
