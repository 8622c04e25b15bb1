#pragma once
// Tegner Lysholm knee scoring scale: the sum of items 1 to 8.
#include "scales/CqItemScale.h"

class CqScaleTegnerLysholmKneeScoringScale : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleTegnerLysholmKneeScoringScale, CqItemScale)
public:
    CqScaleTegnerLysholmKneeScoringScale() : CqItemScale("1.5.276.1", 1, 8) {}
};
