#pragma once
// PSC-17 parent form 45, internalising subscale: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScalePSC17Parent45Internal : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Parent45Internal, CqItemScale)
public:
    CqScalePSC17Parent45Internal() : CqItemScale("1.5.293.1.2", 1, 5) {}
};
