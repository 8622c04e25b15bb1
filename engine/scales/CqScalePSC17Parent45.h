#pragma once
// PSC-17 total, parent form 45: the sum of items 1 to 17.
#include "scales/CqItemScale.h"

class CqScalePSC17Parent45 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Parent45, CqItemScale)
public:
    CqScalePSC17Parent45() : CqItemScale("1.5.293.1", 1, 17) {}
};
