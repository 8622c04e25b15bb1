#pragma once
// MADRS-S, self-rated depression: the sum of items 1 to 9.
#include "scales/CqItemScale.h"

class CqScaleMadrss : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMadrss, CqItemScale)
public:
    CqScaleMadrss() : CqItemScale("1.5.365.1", 1, 9) {}
};
