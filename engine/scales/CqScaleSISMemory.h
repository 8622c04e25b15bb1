#pragma once
// SIS memory: items 1 to 8, each answer stored as its value - 1, scored S x 100 / 32 (S the
// item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISMemory : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISMemory, CqScaledItemScale)
public:
    CqScaleSISMemory() : CqScaledItemScale("1.5.292.1.5", 1, 8, {.lFactor = 100, .lDivisor = 32, .lValueShift = 1}) {}
};
