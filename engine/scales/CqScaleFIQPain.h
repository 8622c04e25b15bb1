#pragma once
// FIQ pain: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQPain : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQPain, CqItemScale)
public:
    CqScaleFIQPain() : CqItemScale("1.5.268.1.5", 1, 20) {}
};
