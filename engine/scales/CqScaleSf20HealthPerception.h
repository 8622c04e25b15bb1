#pragma once
// SF-20 health perception: items 1 to 5, scored (S - 5) x 100 / 20 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSf20HealthPerception : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSf20HealthPerception, CqScaledItemScale)
public:
    CqScaleSf20HealthPerception()
        : CqScaledItemScale("1.5.360.1.5", 1, 5, {.lOffset = 5, .lFactor = 100, .lDivisor = 20})
    {
    }
};
