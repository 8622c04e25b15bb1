#pragma once
// HHIE-S emotional subscale: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleHHIESEmotional : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHHIESEmotional, CqItemScale)
public:
    CqScaleHHIESEmotional() : CqItemScale("1.5.288.1.2", 1, 20) {}
};
