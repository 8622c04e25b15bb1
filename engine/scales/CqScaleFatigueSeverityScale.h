#pragma once
// Fatigue Severity Scale: items 1 to 9; the score is the item sum divided
// by 9 however many items were answered, a float shown with two decimals.
#include "scales/CqItemScale.h"

class CqScaleFatigueSeverityScale : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFatigueSeverityScale, CqItemScale)
public:
    CqScaleFatigueSeverityScale() : CqItemScale("1.5.264.1", 1, 9, valueFloat) {}

protected:
    // Single precision throughout, so every build gives the same digits.
    void ComputeScore() override;
};
