#pragma once
// PSC-17 parent form 616, externalising subscale: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScalePSC17Parent616External : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Parent616External, CqItemScale)
public:
    CqScalePSC17Parent616External() : CqItemScale("1.5.294.1.3", 1, 7) {}
};
