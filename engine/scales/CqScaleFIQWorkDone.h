#pragma once
// FIQ work done: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQWorkDone : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQWorkDone, CqItemScale)
public:
    CqScaleFIQWorkDone() : CqItemScale("1.5.268.1.4", 1, 20) {}
};
