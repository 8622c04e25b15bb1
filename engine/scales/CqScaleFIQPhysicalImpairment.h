#pragma once
// FIQ physical impairment: the mean of items 1 to 11 over all eleven (an
// unanswered item counts 0), rounded half up; items 12 to 20 are stored but
// do not count.
#include "scales/CqItemScale.h"

class CqScaleFIQPhysicalImpairment : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQPhysicalImpairment, CqItemScale)
public:
    CqScaleFIQPhysicalImpairment() : CqItemScale("1.5.268.1.1", 1, 20) {}

protected:
    void ComputeScore() override;
};
