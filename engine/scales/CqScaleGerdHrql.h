#pragma once
// GERD-HRQL, reflux quality of life: the sum of items 1 to 10.
#include "scales/CqItemScale.h"

class CqScaleGerdHrql : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleGerdHrql, CqItemScale)
public:
    CqScaleGerdHrql() : CqItemScale("1.5.309.1", 1, 10) {}
};
