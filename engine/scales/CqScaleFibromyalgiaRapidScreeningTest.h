#pragma once
// Fibromyalgia Rapid Screening Test: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScaleFibromyalgiaRapidScreeningTest : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFibromyalgiaRapidScreeningTest, CqItemScale)
public:
    CqScaleFibromyalgiaRapidScreeningTest() : CqItemScale("1.5.267.1", 1, 5) {}
};
