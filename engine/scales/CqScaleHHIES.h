#pragma once
// HHIE-S, hearing handicap inventory for the elderly, screening version: the sum of items 1 to 10.
#include "scales/CqItemScale.h"

class CqScaleHHIES : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHHIES, CqItemScale)
public:
    CqScaleHHIES() : CqItemScale("1.5.288.1", 1, 10) {}
};
