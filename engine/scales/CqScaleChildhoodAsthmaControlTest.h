#pragma once
// Childhood Asthma Control Test: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScaleChildhoodAsthmaControlTest : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleChildhoodAsthmaControlTest, CqItemScale)
public:
    CqScaleChildhoodAsthmaControlTest() : CqItemScale("1.5.269.1", 1, 7) {}
};
