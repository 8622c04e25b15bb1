#pragma once
// Menopause Rating Scale, somatic subscale: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleMenopauseRatingScaleSomatic : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMenopauseRatingScaleSomatic, CqItemScale)
public:
    CqScaleMenopauseRatingScaleSomatic() : CqItemScale("1.5.300.1.2", 1, 4) {}
};
