#pragma once
// GAD-7, generalised anxiety: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScaleGAD7 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleGAD7, CqItemScale)
public:
    CqScaleGAD7() : CqItemScale("1.5.264.4", 1, 7) {}
};
