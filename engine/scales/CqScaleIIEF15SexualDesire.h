#pragma once
// IIEF-15 sexual desire domain: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleIIEF15SexualDesire : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIIEF15SexualDesire, CqItemScale)
public:
    CqScaleIIEF15SexualDesire() : CqItemScale("1.5.270.1.3", 1, 2) {}
};
