#pragma once
// SIS communication: items 1 to 7, each answer stored as its value - 1, scored S x 100 / 28 (S
// the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISCommunication : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISCommunication, CqScaledItemScale)
public:
    CqScaleSISCommunication()
        : CqScaledItemScale("1.5.292.1.6", 1, 7, {.lFactor = 100, .lDivisor = 28, .lValueShift = 1})
    {
    }
};
