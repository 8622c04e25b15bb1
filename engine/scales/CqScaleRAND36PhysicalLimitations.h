#pragma once
// RAND-36 role limitations, physical: items 1 to 4, scored S / 4 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleRAND36PhysicalLimitations : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleRAND36PhysicalLimitations, CqScaledItemScale)
public:
    CqScaleRAND36PhysicalLimitations() : CqScaledItemScale("1.5.279.1.2", 1, 4, {.lDivisor = 4}) {}
};
