#pragma once
// Epworth Sleepiness Scale: the sum of items 1 to 8.
#include "scales/CqItemScale.h"

class CqScaleEpworthSleepinessScale : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleEpworthSleepinessScale, CqItemScale)
public:
    CqScaleEpworthSleepinessScale() : CqItemScale("1.5.18.2", 1, 8) {}
};
