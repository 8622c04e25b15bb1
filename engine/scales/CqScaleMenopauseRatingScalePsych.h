#pragma once
// Menopause Rating Scale, psychological subscale: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleMenopauseRatingScalePsych : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMenopauseRatingScalePsych, CqItemScale)
public:
    CqScaleMenopauseRatingScalePsych() : CqItemScale("1.5.300.1.1", 1, 4) {}
};
