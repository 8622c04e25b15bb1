#pragma once
// PSC-17 total, parent form 616: the sum of items 1 to 17.
#include "scales/CqItemScale.h"

class CqScalePSC17Parent616 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Parent616, CqItemScale)
public:
    CqScalePSC17Parent616() : CqItemScale("1.5.294.1", 1, 17) {}
};
