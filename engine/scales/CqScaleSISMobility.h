#pragma once
// SIS mobility: items 1 to 10, each answer stored as its value - 1, scored S x 100 / 40 (S the
// item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISMobility : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISMobility, CqScaledItemScale)
public:
    CqScaleSISMobility() : CqScaledItemScale("1.5.292.1.3", 1, 10, {.lFactor = 100, .lDivisor = 40, .lValueShift = 1})
    {
    }
};
