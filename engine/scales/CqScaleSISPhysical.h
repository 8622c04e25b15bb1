#pragma once
// SIS physical domain: items 1 to 32, each answer stored as its value - 1, scored S x 100 / 128
// (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISPhysical : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISPhysical, CqScaledItemScale)
public:
    CqScaleSISPhysical() : CqScaledItemScale("1.5.292.1.9", 1, 32, {.lFactor = 100, .lDivisor = 128, .lValueShift = 1})
    {
    }
};
