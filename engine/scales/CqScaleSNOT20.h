#pragma once
// SNOT-20, sino-nasal outcome test: items 1 to 20; the score is the mean of
// the items up to the highest one answered (an unanswered item below it
// counts 0), a float shown with two decimals; 0 before any answer.
#include "scales/CqItemScale.h"

class CqScaleSNOT20 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSNOT20, CqItemScale)
public:
    CqScaleSNOT20() : CqItemScale("1.5.264.6", 1, 20, valueFloat) {}

protected:
    // Values are signed: a negative answer value lowers the mean.
    void ComputeScore() override;
};
