#pragma once
// SIS hand function: items 1 to 5, each answer stored as its value - 1, scored S x 100 / 20 (S
// the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISHandFunction : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISHandFunction, CqScaledItemScale)
public:
    CqScaleSISHandFunction()
        : CqScaledItemScale("1.5.292.1.2", 1, 5, {.lFactor = 100, .lDivisor = 20, .lValueShift = 1})
    {
    }
};
