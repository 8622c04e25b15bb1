#pragma once
// FIQ, fibromyalgia impact questionnaire, total: items 1 to 20 weighted
// (items 1 to 11 by 10/33, items 12 and 13 by 1.428571, the rest by 1),
// added in single precision and rounded half up.
#include "scales/CqItemScale.h"

class CqScaleFIQ : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFIQ, CqItemScale)
public:
    CqScaleFIQ() : CqItemScale("1.5.268.1", 1, 20) {}

protected:
    void ComputeScore() override;
};
