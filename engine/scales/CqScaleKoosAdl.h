#pragma once
// KOOS knee activities of daily living: items 1 to 17, scored 100 - S x 100 / 68 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleKoosAdl : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleKoosAdl, CqScaledItemScale)
public:
    CqScaleKoosAdl() : CqScaledItemScale("1.5.310.1.3", 1, 17, {.lBase = 100, .lFactor = -100, .lDivisor = 68}) {}
};
