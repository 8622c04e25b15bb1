#pragma once
// PSC-17 parent form 616, attention subscale: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScalePSC17Parent616Attention : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Parent616Attention, CqItemScale)
public:
    CqScalePSC17Parent616Attention() : CqItemScale("1.5.294.1.1", 1, 5) {}
};
