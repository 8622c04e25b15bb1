#pragma once
// two-question depression test: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleTwoQuestionDepressionTest : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleTwoQuestionDepressionTest, CqItemScale)
public:
    CqScaleTwoQuestionDepressionTest() : CqItemScale("1.5.290.1", 1, 2) {}
};
