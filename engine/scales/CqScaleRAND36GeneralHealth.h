#pragma once
// RAND-36 general health: items 1 to 5, scored S / 5 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleRAND36GeneralHealth : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleRAND36GeneralHealth, CqScaledItemScale)
public:
    CqScaleRAND36GeneralHealth() : CqScaledItemScale("1.5.279.1.4", 1, 5, {.lDivisor = 5}) {}
};
