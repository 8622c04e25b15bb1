#pragma once
// MMAS-4, four-item medication adherence scale: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleMMAS4 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMMAS4, CqItemScale)
public:
    CqScaleMMAS4() : CqItemScale("1.5.298.1", 1, 4) {}
};
