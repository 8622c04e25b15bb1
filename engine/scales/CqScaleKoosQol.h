#pragma once
// KOOS knee quality of life: items 1 to 4, scored 100 - S x 100 / 16 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleKoosQol : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleKoosQol, CqScaledItemScale)
public:
    CqScaleKoosQol() : CqScaledItemScale("1.5.310.1.5", 1, 4, {.lBase = 100, .lFactor = -100, .lDivisor = 16}) {}
};
