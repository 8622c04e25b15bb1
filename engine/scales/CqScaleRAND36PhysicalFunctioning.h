#pragma once
// RAND-36 physical functioning: items 1 to 10, scored S / 10 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleRAND36PhysicalFunctioning : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleRAND36PhysicalFunctioning, CqScaledItemScale)
public:
    CqScaleRAND36PhysicalFunctioning() : CqScaledItemScale("1.5.279.1.1", 1, 10, {.lDivisor = 10}) {}
};
