#pragma once
// MDI, major depression inventory: items 1 to 10, scored S x 100 / 30 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleMDI : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMDI, CqScaledItemScale)
public:
    CqScaleMDI() : CqScaledItemScale("1.5.307.1", 1, 10, {.lFactor = 100, .lDivisor = 30}) {}
};
