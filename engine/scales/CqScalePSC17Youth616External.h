#pragma once
// PSC-17 youth form 616, externalising subscale: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScalePSC17Youth616External : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Youth616External, CqItemScale)
public:
    CqScalePSC17Youth616External() : CqItemScale("1.5.295.1.3", 1, 7) {}
};
