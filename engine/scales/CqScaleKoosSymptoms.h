#pragma once
// KOOS knee symptoms: items 1 to 7, scored 100 - S x 100 / 28 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleKoosSymptoms : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleKoosSymptoms, CqScaledItemScale)
public:
    CqScaleKoosSymptoms() : CqScaledItemScale("1.5.310.1.2", 1, 7, {.lBase = 100, .lFactor = -100, .lDivisor = 28}) {}
};
