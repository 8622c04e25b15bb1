#pragma once
// ACE category 5, mental illness in the household: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleAceMentalIllness : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAceMentalIllness, CqItemScale)
public:
    CqScaleAceMentalIllness() : CqItemScale("1.5.301.1.5", 1, 2) {}
};
