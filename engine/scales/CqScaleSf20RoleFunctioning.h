#pragma once
// SF-20 role functioning: items 1 to 2, scored (S - 3) x 100 / 3 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSf20RoleFunctioning : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSf20RoleFunctioning, CqScaledItemScale)
public:
    CqScaleSf20RoleFunctioning() : CqScaledItemScale("1.5.360.1.2", 1, 2, {.lOffset = 3, .lFactor = 100, .lDivisor = 3})
    {
    }
};
