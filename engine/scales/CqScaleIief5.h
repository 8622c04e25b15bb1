#pragma once
// IIEF-5, erectile function: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScaleIief5 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIief5, CqItemScale)
public:
    CqScaleIief5() : CqItemScale("1.5.358.1", 1, 5) {}
};
