#pragma once
// IIEF-15 overall satisfaction domain: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleIIEF15OverallSatisfaction : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIIEF15OverallSatisfaction, CqItemScale)
public:
    CqScaleIIEF15OverallSatisfaction() : CqItemScale("1.5.270.1.5", 1, 2) {}
};
