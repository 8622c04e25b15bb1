#pragma once
// SIS strength: items 1 to 4, each answer stored as its value - 1, scored S x 100 / 16 (S the
// item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISStrength : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISStrength, CqScaledItemScale)
public:
    CqScaleSISStrength() : CqScaledItemScale("1.5.292.1.1", 1, 4, {.lFactor = 100, .lDivisor = 16, .lValueShift = 1}) {}
};
