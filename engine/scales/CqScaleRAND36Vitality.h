#pragma once
// RAND-36 vitality: items 1 to 4, scored S / 4 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleRAND36Vitality : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleRAND36Vitality, CqScaledItemScale)
public:
    CqScaleRAND36Vitality() : CqScaledItemScale("1.5.279.1.5", 1, 4, {.lDivisor = 4}) {}
};
