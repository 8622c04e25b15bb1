#pragma once
// RAND-36 mental health: items 1 to 5, scored S / 5 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleRAND36MentalHealth : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleRAND36MentalHealth, CqScaledItemScale)
public:
    CqScaleRAND36MentalHealth() : CqScaledItemScale("1.5.279.1.8", 1, 5, {.lDivisor = 5}) {}
};
