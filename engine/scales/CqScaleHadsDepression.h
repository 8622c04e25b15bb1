#pragma once
// HADS depression: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScaleHadsDepression : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHadsDepression, CqItemScale)
public:
    CqScaleHadsDepression() : CqItemScale("1.5.255.10.2", 1, 7) {}
};
