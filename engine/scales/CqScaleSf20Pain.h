#pragma once
// SF-20 pain: item 1, scored (S - 1) x 100 / 5 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSf20Pain : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSf20Pain, CqScaledItemScale)
public:
    CqScaleSf20Pain() : CqScaledItemScale("1.5.360.1.6", 1, 1, {.lOffset = 1, .lFactor = 100, .lDivisor = 5}) {}
};
