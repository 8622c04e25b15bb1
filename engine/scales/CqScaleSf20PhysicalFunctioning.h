#pragma once
// SF-20 physical functioning: items 1 to 6, scored (S - 6) x 100 / 12 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSf20PhysicalFunctioning : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSf20PhysicalFunctioning, CqScaledItemScale)
public:
    CqScaleSf20PhysicalFunctioning()
        : CqScaledItemScale("1.5.360.1.1", 1, 6, {.lOffset = 6, .lFactor = 100, .lDivisor = 12})
    {
    }
};
