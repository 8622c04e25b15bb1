#pragma once
// FIQ anxiety: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQAnxiety : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQAnxiety, CqItemScale)
public:
    CqScaleFIQAnxiety() : CqItemScale("1.5.268.1.9", 1, 20) {}
};
