#pragma once
// SIS recovery: item 1, each answer stored as its value - 1, scored S x 100 / 8 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISRecovery : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISRecovery, CqScaledItemScale)
public:
    CqScaleSISRecovery() : CqScaledItemScale("1.5.292.1.10", 1, 1, {.lFactor = 100, .lDivisor = 8, .lValueShift = 1}) {}
};
