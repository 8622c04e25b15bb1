#pragma once
// MMAS-8, eight-item medication adherence scale: the sum of items 1 to 8.
#include "scales/CqItemScale.h"

class CqScaleMMAS8 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMMAS8, CqItemScale)
public:
    CqScaleMMAS8() : CqItemScale("1.5.299.1", 1, 8) {}
};
