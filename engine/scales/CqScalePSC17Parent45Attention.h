#pragma once
// PSC-17 parent form 45, attention subscale: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScalePSC17Parent45Attention : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Parent45Attention, CqItemScale)
public:
    CqScalePSC17Parent45Attention() : CqItemScale("1.5.293.1.1", 1, 5) {}
};
