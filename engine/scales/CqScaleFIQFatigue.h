#pragma once
// FIQ fatigue: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQFatigue : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQFatigue, CqItemScale)
public:
    CqScaleFIQFatigue() : CqItemScale("1.5.268.1.6", 1, 20) {}
};
