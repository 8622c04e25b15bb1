#pragma once
// SF-20 mental health: items 1 to 5, scored (S - 5) x 100 / 25 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSf20MentalHealth : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSf20MentalHealth, CqScaledItemScale)
public:
    CqScaleSf20MentalHealth() : CqScaledItemScale("1.5.360.1.4", 1, 5, {.lOffset = 5, .lFactor = 100, .lDivisor = 25})
    {
    }
};
