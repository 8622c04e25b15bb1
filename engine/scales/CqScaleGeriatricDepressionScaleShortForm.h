#pragma once
// Geriatric Depression Scale, short form: the sum of items 1 to 15.
#include "scales/CqItemScale.h"

class CqScaleGeriatricDepressionScaleShortForm : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleGeriatricDepressionScaleShortForm, CqItemScale)
public:
    CqScaleGeriatricDepressionScaleShortForm() : CqItemScale("1.5.380.1", 1, 15) {}
};
