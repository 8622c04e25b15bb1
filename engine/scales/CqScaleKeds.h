#pragma once
// KEDS, exhaustion disorder scale: the sum of items 1 to 9.
#include "scales/CqItemScale.h"

class CqScaleKeds : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleKeds, CqItemScale)
public:
    CqScaleKeds() : CqItemScale("1.5.364.1", 1, 9) {}
};
