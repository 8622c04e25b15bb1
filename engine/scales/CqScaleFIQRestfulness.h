#pragma once
// FIQ restfulness: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQRestfulness : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQRestfulness, CqItemScale)
public:
    CqScaleFIQRestfulness() : CqItemScale("1.5.268.1.7", 1, 20) {}
};
