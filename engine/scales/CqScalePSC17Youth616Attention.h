#pragma once
// PSC-17 youth form 616, attention subscale: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScalePSC17Youth616Attention : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Youth616Attention, CqItemScale)
public:
    CqScalePSC17Youth616Attention() : CqItemScale("1.5.295.1.1", 1, 5) {}
};
