#pragma once
// Asthma Control Test: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScaleAsthmaControlTest : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAsthmaControlTest, CqItemScale)
public:
    CqScaleAsthmaControlTest() : CqItemScale("1.5.18.1", 1, 5) {}
};
