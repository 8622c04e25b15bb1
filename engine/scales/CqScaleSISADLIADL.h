#pragma once
// SIS activities of daily living: items 1 to 12, each answer stored as its value - 1, scored S
// x 100 / 48 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSISADLIADL : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSISADLIADL, CqScaledItemScale)
public:
    CqScaleSISADLIADL() : CqScaledItemScale("1.5.292.1.4", 1, 12, {.lFactor = 100, .lDivisor = 48, .lValueShift = 1}) {}
};
