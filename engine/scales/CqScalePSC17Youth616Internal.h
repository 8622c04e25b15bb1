#pragma once
// PSC-17 youth form 616, internalising subscale: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScalePSC17Youth616Internal : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Youth616Internal, CqItemScale)
public:
    CqScalePSC17Youth616Internal() : CqItemScale("1.5.295.1.2", 1, 5) {}
};
