#pragma once
// ACE category 7, criminal behaviour in the household: the sum of item 1.
#include "scales/CqItemScale.h"

class CqScaleAceCriminalBehavior : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAceCriminalBehavior, CqItemScale)
public:
    CqScaleAceCriminalBehavior() : CqItemScale("1.5.301.1.7", 1, 1) {}
};
