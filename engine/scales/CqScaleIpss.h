#pragma once
// IPSS, prostate symptom score: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScaleIpss : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIpss, CqItemScale)
public:
    CqScaleIpss() : CqItemScale("1.5.363.1", 1, 7) {}
};
