#pragma once
// SIS participation: items 1 to 9, each answer stored as its value - 1, scored S x 100 / 36 (S
// the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISParticipation : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISParticipation, CqScaledItemScale)
public:
    CqScaleSISParticipation()
        : CqScaledItemScale("1.5.292.1.8", 1, 9, {.lFactor = 100, .lDivisor = 36, .lValueShift = 1})
    {
    }
};
