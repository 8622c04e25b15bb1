#pragma once
// Menopause Rating Scale, urogenital subscale: the sum of items 1 to 3.
#include "scales/CqItemScale.h"

class CqScaleMenopauseRatingScaleUrogenital : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMenopauseRatingScaleUrogenital, CqItemScale)
public:
    CqScaleMenopauseRatingScaleUrogenital() : CqItemScale("1.5.300.1.3", 1, 3) {}
};
