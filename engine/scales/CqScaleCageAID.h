#pragma once
// CAGE adapted to include drugs: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleCageAID : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCageAID, CqItemScale)
public:
    CqScaleCageAID() : CqItemScale("1.5.278.1", 1, 4) {}
};
