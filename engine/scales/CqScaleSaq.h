#pragma once
// SAQ: items 1 to 16; the score is the mean of the items up to the highest
// one answered (an unanswered item below it counts 0), a float shown with
// two decimals; 0 before any answer. The band follows the score.
#include "scales/CqItemScale.h"

class CqScaleSaq : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSaq, CqItemScale)
public:
    CqScaleSaq() : CqItemScale("1.5.384.1", 1, 16, valueFloat) {}

protected:
    void ComputeScore() override;
};
