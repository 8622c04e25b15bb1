#pragma once
// RAND-36 bodily pain: items 1 to 2, scored S / 2 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleRAND36BodilyPain : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleRAND36BodilyPain, CqScaledItemScale)
public:
    CqScaleRAND36BodilyPain() : CqScaledItemScale("1.5.279.1.3", 1, 2, {.lDivisor = 2}) {}
};
