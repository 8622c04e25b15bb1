#pragma once
// Oxford Shoulder Score: the sum of items 1 to 12.
#include "scales/CqItemScale.h"

class CqScaleOxfordShoulderScore : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleOxfordShoulderScore, CqItemScale)
public:
    CqScaleOxfordShoulderScore() : CqItemScale("1.5.272.1", 1, 12) {}
};
