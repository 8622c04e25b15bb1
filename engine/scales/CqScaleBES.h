#pragma once
// Binge Eating Scale: the sum of items 1 to 16.
#include "scales/CqItemScale.h"

class CqScaleBES : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleBES, CqItemScale)
public:
    CqScaleBES() : CqItemScale("1.5.19.1", 1, 16) {}
};
