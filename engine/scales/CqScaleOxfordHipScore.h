#pragma once
// Oxford Hip Score: the sum of items 1 to 12.
#include "scales/CqItemScale.h"

class CqScaleOxfordHipScore : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleOxfordHipScore, CqItemScale)
public:
    CqScaleOxfordHipScore() : CqItemScale("1.5.313.1", 1, 12) {}
};
