#pragma once
// Cincinnati Knee Rating System, symptoms: items 1 to 3, scored 2 x S (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleCincinnatiKneeRatingSystemSymptoms : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCincinnatiKneeRatingSystemSymptoms, CqScaledItemScale)
public:
    CqScaleCincinnatiKneeRatingSystemSymptoms() : CqScaledItemScale("1.5.274.1.1", 1, 3, {.lFactor = 2}) {}
};
