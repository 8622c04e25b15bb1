#pragma once
// Menopause Rating Scale, total: the sum of items 1 to 11.
#include "scales/CqItemScale.h"

class CqScaleMenopauseRatingScale : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMenopauseRatingScale, CqItemScale)
public:
    CqScaleMenopauseRatingScale() : CqItemScale("1.5.300.1", 1, 11) {}
};
