#pragma once
// IIEF-15 erectile function domain: the sum of items 1 to 6.
#include "scales/CqItemScale.h"

class CqScaleIIEF15ErectileFunction : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIIEF15ErectileFunction, CqItemScale)
public:
    CqScaleIIEF15ErectileFunction() : CqItemScale("1.5.270.1.1", 1, 6) {}
};
