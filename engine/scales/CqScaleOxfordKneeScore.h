#pragma once
// Oxford Knee Score: the sum of items 1 to 12.
#include "scales/CqItemScale.h"

class CqScaleOxfordKneeScore : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleOxfordKneeScore, CqItemScale)
public:
    CqScaleOxfordKneeScore() : CqItemScale("1.5.312.1", 1, 12) {}
};
