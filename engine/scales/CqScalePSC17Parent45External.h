#pragma once
// PSC-17 parent form 45, externalising subscale: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScalePSC17Parent45External : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePSC17Parent45External, CqItemScale)
public:
    CqScalePSC17Parent45External() : CqItemScale("1.5.293.1.3", 1, 7) {}
};
