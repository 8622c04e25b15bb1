#pragma once
// FIQ depression: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQDepression : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQDepression, CqItemScale)
public:
    CqScaleFIQDepression() : CqItemScale("1.5.268.1.10", 1, 20) {}
};
