#pragma once
// Cincinnati Knee Rating System, function: items 4 to 8, scored 2 x S (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleCincinnatiKneeRatingSystemFunction : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCincinnatiKneeRatingSystemFunction, CqScaledItemScale)
public:
    CqScaleCincinnatiKneeRatingSystemFunction() : CqScaledItemScale("1.5.274.1.2", 4, 8, {.lFactor = 2}) {}
};
