#pragma once
// PSC-17 parent form 616, internalising subscale: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScalePSC17Parent616Internal : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Parent616Internal, CqItemScale)
public:
    CqScalePSC17Parent616Internal() : CqItemScale("1.5.294.1.2", 1, 5) {}
};
