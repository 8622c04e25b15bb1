#pragma once
// SIS emotion: items 1 to 9, each answer stored as its value - 1, scored S x 100 / 36 (S the
// item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISEmotion : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISEmotion, CqScaledItemScale)
public:
    CqScaleSISEmotion() : CqScaledItemScale("1.5.292.1.7", 1, 9, {.lFactor = 100, .lDivisor = 36, .lValueShift = 1}) {}
};
