#pragma once
// IQCODE, short form: items 1 to 16; the score is the item sum times 1/16
// however many items were answered, a float shown with two decimals.
#include "scales/CqItemScale.h"

class CqScaleIqcodeShort : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIqcodeShort, CqItemScale)
public:
    CqScaleIqcodeShort() : CqItemScale("1.5.311.1", 1, 16, valueFloat) {}

protected:
    void ComputeScore() override;
};
