#pragma once
// HIT-6, headache impact test: the sum of items 1 to 6.
#include "scales/CqItemScale.h"

class CqScaleHit6 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHit6, CqItemScale)
public:
    CqScaleHit6() : CqItemScale("1.5.34.7", 1, 6) {}
};
