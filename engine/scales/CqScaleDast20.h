#pragma once
// DAST-20, drug abuse screening test: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleDast20 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleDast20, CqItemScale)
public:
    CqScaleDast20() : CqItemScale("1.5.32.2", 1, 20) {}
};
