#pragma once
// PHQ-2, two-item depression screen: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScalePHQ2 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePHQ2, CqItemScale)
public:
    CqScalePHQ2() : CqItemScale("1.5.308.1", 1, 2) {}
};
