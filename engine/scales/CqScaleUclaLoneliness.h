#pragma once
// UCLA loneliness scale: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleUclaLoneliness : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleUclaLoneliness, CqItemScale)
public:
    CqScaleUclaLoneliness() : CqItemScale("1.5.376.1", 1, 20) {}
};
