#pragma once
// PHQ-8, eight-item depression screen: the sum of items 1 to 8.
#include "scales/CqItemScale.h"

class CqScalePhq8 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePhq8, CqItemScale)
public:
    CqScalePhq8() : CqItemScale("1.5.315.1", 1, 8) {}
};
