#pragma once
// Cincinnati Knee Rating System, overall: the sum of items 1 to 8.
#include "scales/CqItemScale.h"

class CqScaleCincinnatiKneeRatingSystem : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCincinnatiKneeRatingSystem, CqItemScale)
public:
    CqScaleCincinnatiKneeRatingSystem() : CqItemScale("1.5.274.1", 1, 8) {}
};
