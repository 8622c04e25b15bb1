#pragma once
// PSC-17 total, youth form 616: the sum of items 1 to 17.
#include "scales/CqItemScale.h"

class CqScalePSC17Youth616 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Youth616, CqItemScale)
public:
    CqScalePSC17Youth616() : CqItemScale("1.5.295.1", 1, 17) {}
};
