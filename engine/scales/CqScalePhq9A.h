#pragma once
// PHQ-9, adolescent form: the sum of items 1 to 9.
#include "scales/CqItemScale.h"

class CqScalePhq9A : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePhq9A, CqItemScale)
public:
    CqScalePhq9A() : CqItemScale("1.5.314.1", 1, 9) {}
};
