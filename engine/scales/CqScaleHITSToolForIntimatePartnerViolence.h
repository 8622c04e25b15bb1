#pragma once
// HITS tool for intimate partner violence: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleHITSToolForIntimatePartnerViolence : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHITSToolForIntimatePartnerViolence, CqItemScale)
public:
    CqScaleHITSToolForIntimatePartnerViolence() : CqItemScale("1.5.264.5", 1, 4) {}
};
