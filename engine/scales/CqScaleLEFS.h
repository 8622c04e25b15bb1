#pragma once
// LEFS, lower extremity functional scale: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleLEFS : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleLEFS, CqItemScale)
public:
    CqScaleLEFS() : CqItemScale("1.5.306.1", 1, 20) {}
};
