#pragma once
// HADS anxiety: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScaleHadsAnxiety : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHadsAnxiety, CqItemScale)
public:
    CqScaleHadsAnxiety() : CqItemScale("1.5.255.10.1", 1, 7) {}
};
