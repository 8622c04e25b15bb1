#pragma once
// COPD Assessment Test: the sum of items 1 to 8.
#include "scales/CqItemScale.h"

class CqScaleCopdAssessmentTest : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCopdAssessmentTest, CqItemScale)
public:
    CqScaleCopdAssessmentTest() : CqItemScale("1.5.353.1", 1, 8) {}
};
