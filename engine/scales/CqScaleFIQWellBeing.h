#pragma once
// FIQ well-being: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQWellBeing : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQWellBeing, CqItemScale)
public:
    CqScaleFIQWellBeing() : CqItemScale("1.5.268.1.2", 1, 20) {}
};
