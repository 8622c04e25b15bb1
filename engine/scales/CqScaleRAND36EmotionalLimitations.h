#pragma once
// RAND-36 role limitations, emotional: items 1 to 3, scored S / 3 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleRAND36EmotionalLimitations : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleRAND36EmotionalLimitations, CqScaledItemScale)
public:
    CqScaleRAND36EmotionalLimitations() : CqScaledItemScale("1.5.279.1.7", 1, 3, {.lDivisor = 3}) {}
};
