#pragma once
// ISI, insomnia severity index: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScaleIsi : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIsi, CqItemScale)
public:
    CqScaleIsi() : CqItemScale("1.5.368.1", 1, 7) {}
};
