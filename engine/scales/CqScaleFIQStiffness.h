#pragma once
// FIQ stiffness: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleFIQStiffness : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQStiffness, CqItemScale)
public:
    CqScaleFIQStiffness() : CqItemScale("1.5.268.1.8", 1, 20) {}
};
