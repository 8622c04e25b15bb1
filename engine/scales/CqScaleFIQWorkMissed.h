#pragma once
// FIQ work missed: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQWorkMissed : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQWorkMissed, CqItemScale)
public:
    CqScaleFIQWorkMissed() : CqItemScale("1.5.268.1.3", 1, 20) {}
};
